// How the program's message box lays itself out for a Windows message-box
// flag word: bits 0-3 the buttons, bits 4-7 the icon, bits 8-11 the default.
#pragma once

#include <cstdint>

// The answers are the Windows button identifiers.
enum class BoxResult : int32_t { None = 0, Ok = 1, Cancel = 2, Yes = 6, No = 7 };

enum class BoxIcon { None, Stop, Question, Asterisk };

struct BoxLayout {
  bool ok = false;
  bool cancel = false;
  bool yes = false;
  bool no = false;
  BoxResult defaultButton = BoxResult::None;
  BoxIcon icon = BoxIcon::None;
};

// Flags the windows use.
constexpr int32_t MB_OK = 0x00;
constexpr int32_t MB_OKCANCEL = 0x01;
constexpr int32_t MB_YESNOCANCEL = 0x03;
constexpr int32_t MB_YESNO = 0x04;
constexpr int32_t MB_ICONSTOP = 0x10;
constexpr int32_t MB_ICONQUESTION = 0x20;
constexpr int32_t MB_ICONWARNING = 0x30;
constexpr int32_t MB_ICONINFORMATION = 0x40;
constexpr int32_t MB_DEFBUTTON2 = 0x100;
constexpr int32_t MB_DEFBUTTON3 = 0x200;

BoxLayout LayoutForFlags(int32_t flags);
