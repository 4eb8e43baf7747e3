/*
 * Turns a message-box flag word into a BoxLayout: the low four bits choose the buttons and, with
 * bits 8-11, the default button; bits 4-7 choose the icon.
 */
#include "app/widgets/MessageBoxFlags.h"

namespace {

// Buttons of a buttons value, in the order of the default-button choices.
void ChooseButtons(int32_t buttons, int32_t defaultValue, BoxLayout& layout) {
  // Takes the first, second or third choice for default 0x000, 0x100 or 0x200; any other default
  // value leaves the default at None.
  auto pick = [&](BoxResult first, BoxResult second, BoxResult third) {
    if (defaultValue == 0x000) layout.defaultButton = first;
    if (defaultValue == 0x100) layout.defaultButton = second;
    if (defaultValue == 0x200) layout.defaultButton = third;
  };
  switch (buttons) {
    case 0:
      layout.ok = true;
      layout.defaultButton = BoxResult::Ok;
      break;
    case 1:
      layout.ok = layout.cancel = true;
      pick(BoxResult::Ok, BoxResult::Cancel, BoxResult::Ok);
      break;
    case 2:
    case 3:
      layout.yes = layout.no = layout.cancel = true;
      pick(BoxResult::Yes, BoxResult::No, BoxResult::Cancel);
      break;
    case 4:
      layout.yes = layout.no = true;
      pick(BoxResult::Yes, BoxResult::No, BoxResult::None);
      break;
    case 5:
      layout.yes = layout.cancel = true;
      pick(BoxResult::Yes, BoxResult::Cancel, BoxResult::None);
      break;
    default:
      break;
  }
}

BoxIcon IconOf(int32_t iconValue) {
  switch (iconValue) {
    case 0x10:
      return BoxIcon::Stop;
    case 0x20:
      return BoxIcon::Question;
    case 0x30:
    case 0x40:
    case 0x80:
      return BoxIcon::Asterisk;
    default:
      return BoxIcon::None;
  }
}

}  // namespace

// For 0x124, buttons 4 give Yes and No, default 0x100 picks No, and icon 0x20 gives Question.
BoxLayout LayoutForFlags(int32_t flags) {
  BoxLayout layout;
  ChooseButtons(flags & 0x0F, flags & 0xF00, layout);
  layout.icon = IconOf(flags & 0xF0);
  return layout;
}
