// The installed keyboard layouts: listing them, the active one, and
// switching to a layout by name or to one that suits a character set.
//
// On X11 the layouts are the groups of the keyboard map (XKB); elsewhere
// (offscreen, Wayland) there is one layout, and switching changes nothing.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

// One installed layout.
struct TKeybLocaleInfo {
  int Handle = 0;          // what the backend activates (the XKB group)
  std::string Identifier;  // "0x" + language id in 6 hexadecimal digits
  std::string LanguageName;
  std::string EnglishName;
  int CodePage = 1252;  // ANSI code page of the layout's language
  std::string Name;     // the layout's own name ("us", "ru")
};

// What a platform offers.
class TKeyboardBackend {
 public:
  virtual ~TKeyboardBackend() = default;
  virtual std::vector<TKeybLocaleInfo> Layouts() = 0;
  // The name of the active layout; empty when it cannot be read.
  virtual std::string ActiveLayoutName() = 0;
  // Makes the layout of that handle active; false when it cannot.
  virtual bool Activate(int handle) = 0;
};

// The X11 backend when the program runs on an X display (platform "xcb"),
// else the one-layout backend. codePage gives the current language's code
// page.
std::unique_ptr<TKeyboardBackend> MakeKeyboardBackend(std::function<int()> codePage);
// The X11 backend on display name (empty: $DISPLAY); nullptr when the
// display cannot be opened or has no keyboard extension.
std::unique_ptr<TKeyboardBackend> MakeXkbKeyboardBackend(const std::string& displayName);
// One layout with the current language's code page; activating does nothing.
std::unique_ptr<TKeyboardBackend> MakeSingleKeyboardBackend(std::function<int()> codePage);

// The list, built at its first use (the program builds it before its first
// window); without a backend set, the one-layout backend with code page
// 1252. Building it activates nothing.
const std::vector<TKeybLocaleInfo>& KeyboardLocales();
// Replaces the backend and rebuilds the list (start-up and tests).
void SetKeyboardBackend(std::unique_ptr<TKeyboardBackend> backend);

// The active layout's name; raises std::runtime_error when it cannot be read.
std::string ActiveKeyboardLayoutName();
// Activates the listed layout of that name; raises std::runtime_error when
// no layout has it or the switch fails.
void ActivateKeyboardLayout(const std::string& name);
// Activates the first listed layout whose code page is that of charset;
// nothing when none matches. Raises TCharsetError for a charset without
// code page.
void ActivateKeyboardForCharset(int charset);

// The code page of an XKB layout name by its language: Cyrillic 1251,
// Central European 1250, Greek 1253, Turkish 1254, Hebrew 1255, Arabic 1256,
// Baltic 1257, Vietnamese 1258, others 1252.
int LayoutCodePage(const std::string& layout);
// The layout names of an XKB symbols string ("pc+us+ru:2+inet(evdev)" gives
// "us", "ru").
std::vector<std::string> LayoutsOfSymbols(const std::string& symbols);
