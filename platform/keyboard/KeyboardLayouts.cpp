/*
 * Keeps one process-wide keyboard backend with the layout list it reports, and maps XKB layout
 * names to code pages. The backend is created on first use as a single-layout fallback unless
 * SetKeyboardBackend installed another. The layout list is read from the backend once and cached
 * until the backend is replaced. The activation functions find layouts in that cached list and
 * pass their Handle to the backend, while LayoutCodePage and LayoutsOfSymbols work on names only.
 */
#include "platform/keyboard/KeyboardLayouts.h"

#include <QGuiApplication>
#include <algorithm>
#include <stdexcept>

#include "platform/codepage/CharsetCodePage.h"

namespace {

class TSingleKeyboard : public TKeyboardBackend {
 public:
  // codePage may be empty, in which case Layouts reports 1252.
  explicit TSingleKeyboard(std::function<int()> codePage) : codePage_(std::move(codePage)) {}
  std::vector<TKeybLocaleInfo> Layouts() override {
    TKeybLocaleInfo info;
    info.Identifier = "0x000409";
    info.LanguageName = info.EnglishName = "English";
    // The callback is asked on each Layouts call; once KeyboardLocales has cached the list, the
    // cached code page is what callers see.
    info.CodePage = codePage_ ? codePage_() : 1252;
    info.Name = "us";
    return {info};
  }
  std::string ActiveLayoutName() override { return "us"; }
  // Every handle is accepted, as there is only the one layout.
  bool Activate(int) override { return true; }

 private:
  std::function<int()> codePage_;
};

struct TKeyboardState {
  std::unique_ptr<TKeyboardBackend> backend;
  std::vector<TKeybLocaleInfo> locales;
  bool built = false;
};

TKeyboardState& State() {
  // Created on first use and kept for the life of the process.
  static TKeyboardState state;
  return state;
}

TKeyboardBackend& Backend() {
  TKeyboardState& state = State();
  // The fallback created here gets no code page callback, so its layout reports 1252.
  if (!state.backend) state.backend = MakeSingleKeyboardBackend(nullptr);
  return *state.backend;
}

struct LayoutPage {
  const char* layouts;  // blank-separated XKB layout names
  int codePage;
};

constexpr LayoutPage kLayoutPages[] = {
    {"ru ua by bg mk rs kz mn kg tj", 1251},
    {"cz pl sk hu si hr ro al ba me", 1250},
    {"gr", 1253},
    {"tr az", 1254},
    {"il", 1255},
    {"ara iq sy ir af pk eg ma dz", 1256},
    {"lt lv ee", 1257},
    {"vn", 1258},
};

bool InList(const std::string& list, const std::string& name) {
  size_t start = 0;
  while (start < list.size()) {
    size_t end = list.find(' ', start);
    if (end == std::string::npos) end = list.size();
    // Only whole names match: "ru" does, but "r" or "rus" does not.
    if (list.compare(start, end - start, name) == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

std::unique_ptr<TKeyboardBackend> MakeSingleKeyboardBackend(std::function<int()> codePage) {
  return std::make_unique<TSingleKeyboard>(std::move(codePage));
}

std::unique_ptr<TKeyboardBackend> MakeKeyboardBackend(std::function<int()> codePage) {
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    // A null result falls through to the single-layout backend.
    if (auto xkb = MakeXkbKeyboardBackend(std::string())) return xkb;
  }
  return MakeSingleKeyboardBackend(std::move(codePage));
}

void SetKeyboardBackend(std::unique_ptr<TKeyboardBackend> backend) {
  TKeyboardState& state = State();
  state.backend = std::move(backend);
  // Clearing the cache makes the next KeyboardLocales call ask the new backend.
  state.built = false;
  state.locales.clear();
}

const std::vector<TKeybLocaleInfo>& KeyboardLocales() {
  TKeyboardState& state = State();
  if (!state.built) {
    // Layouts is called once per backend, so layouts the backend gains later are not picked up.
    state.locales = Backend().Layouts();
    state.built = true;
  }
  return state.locales;
}

std::string ActiveKeyboardLayoutName() {
  std::string name = Backend().ActiveLayoutName();
  // An empty name from the backend counts as unreadable.
  if (name.empty()) throw std::runtime_error("the active keyboard layout cannot be read");
  return name;
}

void ActivateKeyboardLayout(const std::string& name) {
  const auto& locales = KeyboardLocales();
  // Names must match exactly, and the first locale with that name is used.
  auto it = std::find_if(locales.begin(), locales.end(), [&](const TKeybLocaleInfo& info) { return info.Name == name; });
  if (it == locales.end()) throw std::runtime_error("no keyboard layout " + name);
  if (!Backend().Activate(it->Handle)) throw std::runtime_error("keyboard layout " + name + " cannot be activated");
}

void ActivateKeyboardForCharset(int charset) {
  const int codePage = CharsetCodePage(charset);
  for (const TKeybLocaleInfo& info : KeyboardLocales()) {
    // The first locale in backend order with a matching code page wins. When none matches, nothing
    // changes, and the answer of Activate is not checked.
    if (info.CodePage == codePage) {
      Backend().Activate(info.Handle);
      return;
    }
  }
}

int LayoutCodePage(const std::string& layout) {
  for (const LayoutPage& entry : kLayoutPages) {
    // Example: "ua" is in the first list and gives 1251, while "de" is in no list and gives 1252.
    if (InList(entry.layouts, layout)) return entry.codePage;
  }
  return 1252;
}

std::vector<std::string> LayoutsOfSymbols(const std::string& symbols) {
  std::vector<std::string> layouts;
  size_t start = 0;
  // Using <= lets the text after the last '+' be taken. For empty symbols it yields one empty
  // token, which is then skipped.
  while (start <= symbols.size()) {
    size_t end = symbols.find('+', start);
    if (end == std::string::npos) end = symbols.size();
    std::string token = symbols.substr(start, end - start);
    start = end + 1;
    // "ru:2" is the second group's layout, "de(nodeadkeys)" a variant.
    token = token.substr(0, token.find(':'));
    token = token.substr(0, token.find('('));
    // Example: "pc+us+ru:2+inet(evdev)" gives us and ru, since pc and inet are in the skip list
    // below.
    if (token.empty() || token == "pc" || token == "inet" || token == "group" || token == "level3" ||
        token == "compose" || token == "altwin" || token == "ctrl" || token == "capslock" || token == "terminate" ||
        token == "keypad" || token == "kpdl" || token == "nbsp" || token == "lv3" || token == "shift" ||
        token == "eurosign" || token == "srvr_ctrl" || token == "apple" || token == "evdev" || token == "aliases") {
      continue;
    }
    layouts.push_back(token);
  }
  return layouts;
}
