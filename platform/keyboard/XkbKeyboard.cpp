// The X11 keyboard layouts: the groups of the XKB keyboard map.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XKBstr.h>

#include <cstdio>

#include "platform/keyboard/KeyboardLayouts.h"

namespace {

// Pairs an XKB layout name with a Windows language identifier and an English language name; InfoOf
// looks names up here.
struct LayoutLanguage {
  const char* layout;
  int languageId;  // Windows language identifier
  const char* name;
};

// Searched in order, and the first entry whose layout matches wins. Several layout names share a
// language: "gb" and "us" both give English, "pt" and "br" both give Portuguese.
constexpr LayoutLanguage kLayoutLanguages[] = {
    {"us", 0x0409, "English"},   {"gb", 0x0809, "English"},    {"it", 0x0410, "Italian"},
    {"fr", 0x040C, "French"},    {"es", 0x0C0A, "Spanish"},    {"de", 0x0407, "German"},
    {"ch", 0x0807, "German"},    {"at", 0x0C07, "German"},     {"ru", 0x0419, "Russian"},
    {"ua", 0x0422, "Ukrainian"}, {"by", 0x0423, "Belarusian"}, {"bg", 0x0402, "Bulgarian"},
    {"pl", 0x0415, "Polish"},    {"cz", 0x0405, "Czech"},      {"sk", 0x041B, "Slovak"},
    {"hu", 0x040E, "Hungarian"}, {"si", 0x0424, "Slovenian"},  {"hr", 0x041A, "Croatian"},
    {"ro", 0x0418, "Romanian"},  {"gr", 0x0408, "Greek"},      {"tr", 0x041F, "Turkish"},
    {"il", 0x040D, "Hebrew"},    {"ara", 0x0401, "Arabic"},    {"lt", 0x0427, "Lithuanian"},
    {"lv", 0x0426, "Latvian"},   {"ee", 0x0425, "Estonian"},   {"vn", 0x042A, "Vietnamese"},
    {"pt", 0x0816, "Portuguese"}, {"br", 0x0416, "Portuguese"}, {"nl", 0x0413, "Dutch"},
    {"se", 0x041D, "Swedish"},   {"no", 0x0414, "Norwegian"},  {"dk", 0x0406, "Danish"},
    {"fi", 0x040B, "Finnish"},
};

// Builds the entry for one XKB group. A layout missing from the table keeps language id 0 and uses
// its own name as both language names.
TKeybLocaleInfo InfoOf(int group, const std::string& layout) {
  TKeybLocaleInfo info;
  info.Handle = group;
  info.Name = layout;
  info.CodePage = LayoutCodePage(layout);
  int languageId = 0;
  info.EnglishName = layout;
  for (const LayoutLanguage& entry : kLayoutLanguages) {
    if (layout == entry.layout) {
      languageId = entry.languageId;
      info.EnglishName = entry.name;
      break;
    }
  }
  char identifier[16];
  // Zero-padded to six hexadecimal digits: "us" (0x0409) gives "0x000409", and an unknown layout
  // gives "0x000000".
  std::snprintf(identifier, sizeof identifier, "0x%06X", static_cast<unsigned>(languageId));
  info.Identifier = identifier;
  info.LanguageName = info.EnglishName;
  return info;
}

// Owns the display connection it is given and closes it on destruction. Copying is deleted, so the
// connection is closed exactly once.
class TXkbKeyboard : public TKeyboardBackend {
 public:
  explicit TXkbKeyboard(Display* display) : display_(display) {}
  ~TXkbKeyboard() override { XCloseDisplay(display_); }
  TXkbKeyboard(const TXkbKeyboard&) = delete;
  TXkbKeyboard& operator=(const TXkbKeyboard&) = delete;

  // The symbols string is read again on each call, so a layout added since the last call shows up.
  // Each handle is the layout's position in that string, which is taken as its XKB group number.
  // Layouts past the XKB group limit are left out.
  std::vector<TKeybLocaleInfo> Layouts() override {
    std::vector<TKeybLocaleInfo> list;
    const std::vector<std::string> layouts = LayoutsOfSymbols(SymbolsName());
    for (size_t i = 0; i < layouts.size() && i < XkbNumKbdGroups; ++i) {
      list.push_back(InfoOf(static_cast<int>(i), layouts[i]));
    }
    return list;
  }

  // The group held in the keyboard state is matched to a name by its position in the symbols
  // string. The result is empty when the state cannot be read or the group lies beyond the listed
  // layouts.
  std::string ActiveLayoutName() override {
    XkbStateRec state{};
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return {};
    const std::vector<std::string> layouts = LayoutsOfSymbols(SymbolsName());
    return state.group < layouts.size() ? layouts[state.group] : std::string();
  }

  bool Activate(int handle) override {
    // Handles outside the range of XKB groups are refused before anything is sent to the server.
    if (handle < 0 || handle >= XkbNumKbdGroups) return false;
    const Bool done = XkbLockGroup(display_, XkbUseCoreKbd, static_cast<unsigned>(handle));
    // XSync makes the server handle the lock request before this returns, so a following read of
    // the active layout sees the switch.
    XSync(display_, False);
    return done == True;
  }

 private:
  // The keyboard map's symbols name, e.g. "pc+us+ru:2+inet(evdev)".
  std::string SymbolsName() {
    std::string symbols;
    // A temporary keyboard description that only carries the names. Every path after a successful
    // allocation frees it at the end.
    XkbDescPtr keyboard = XkbAllocKeyboard();
    if (keyboard == nullptr) return symbols;
    if (XkbGetNames(display_, XkbSymbolsNameMask, keyboard) == Success && keyboard->names != nullptr &&
        keyboard->names->symbols != None) {
      // The atom name is allocated by Xlib, so it is copied into the string and released with
      // XFree.
      if (char* name = XGetAtomName(display_, keyboard->names->symbols)) {
        symbols = name;
        XFree(name);
      }
    }
    XkbFreeKeyboard(keyboard, 0, True);
    return symbols;
  }

  Display* display_;
};

}  // namespace

std::unique_ptr<TKeyboardBackend> MakeXkbKeyboardBackend(const std::string& displayName) {
  int major = XkbMajorVersion;
  int minor = XkbMinorVersion;
  int reason = 0;
  // An empty name is passed as nullptr, which makes Xlib use $DISPLAY. XkbOpenDisplay takes a
  // non-const char*, hence the cast. major and minor carry the XKB version the code was built for.
  Display* display = XkbOpenDisplay(displayName.empty() ? nullptr : const_cast<char*>(displayName.c_str()), nullptr,
                                    nullptr, &major, &minor, &reason);
  // Failing to open the display or to find the keyboard extension gives no backend.
  if (display == nullptr) return nullptr;
  return std::make_unique<TXkbKeyboard>(display);
}
