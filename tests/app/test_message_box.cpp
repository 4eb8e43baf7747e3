// The message box: its layout for each flag word, and the answers of its
// buttons.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"

namespace {

struct FlagCase {
  int32_t flags;
  // The letters always come in the order O, C, Y, N, whatever order the box shows its buttons in,
  // so one string checks both which buttons are present and which are absent.
  const char* buttons;  // O k, C ancel, Y es, N o
  BoxResult defaultButton;
  BoxIcon icon;
};

std::string Buttons(const BoxLayout& layout) {
  std::string s;
  if (layout.ok) s += 'O';
  if (layout.cancel) s += 'C';
  if (layout.yes) s += 'Y';
  if (layout.no) s += 'N';
  return s;
}

// Traced examples from the table: the low digit picks the buttons (0x04 gives Yes and No), 0x100
// and 0x200 move the default (0x103 gives No, 0x203 gives Cancel, 0x204 gives none), and 0x10,
// 0x20 and 0x30 pick the icon. 0x06 and 0x0F show no button at all, and 0x50 and 0xF0 show no
// icon.
TEST(MessageBoxFlags, LayoutFollowsTheFlagWord) {
  const FlagCase cases[] = {
      {0x00, "O", BoxResult::Ok, BoxIcon::None},
      {0x100, "O", BoxResult::Ok, BoxIcon::None},
      {0x300, "O", BoxResult::Ok, BoxIcon::None},
      {0x01, "OC", BoxResult::Ok, BoxIcon::None},
      {0x101, "OC", BoxResult::Cancel, BoxIcon::None},
      {0x201, "OC", BoxResult::Ok, BoxIcon::None},
      {0x02, "CYN", BoxResult::Yes, BoxIcon::None},
      {0x03, "CYN", BoxResult::Yes, BoxIcon::None},
      {0x103, "CYN", BoxResult::No, BoxIcon::None},
      {0x203, "CYN", BoxResult::Cancel, BoxIcon::None},
      {0x303, "CYN", BoxResult::None, BoxIcon::None},
      {0x04, "YN", BoxResult::Yes, BoxIcon::None},
      {0x104, "YN", BoxResult::No, BoxIcon::None},
      {0x204, "YN", BoxResult::None, BoxIcon::None},
      {0x05, "CY", BoxResult::Yes, BoxIcon::None},
      {0x105, "CY", BoxResult::Cancel, BoxIcon::None},
      {0x205, "CY", BoxResult::None, BoxIcon::None},
      {0x06, "", BoxResult::None, BoxIcon::None},
      {0x0F, "", BoxResult::None, BoxIcon::None},
      {0x10, "O", BoxResult::Ok, BoxIcon::Stop},
      {0x24, "YN", BoxResult::Yes, BoxIcon::Question},
      {0x23, "CYN", BoxResult::Yes, BoxIcon::Question},
      {0x31, "OC", BoxResult::Ok, BoxIcon::Asterisk},
      {0x40, "O", BoxResult::Ok, BoxIcon::Asterisk},
      {0x80, "O", BoxResult::Ok, BoxIcon::Asterisk},
      {0x50, "O", BoxResult::Ok, BoxIcon::None},
      {0xF0, "O", BoxResult::Ok, BoxIcon::None},
  };
  for (const FlagCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << c.flags);
    const BoxLayout layout = LayoutForFlags(c.flags);
    EXPECT_EQ(Buttons(layout), c.buttons);
    EXPECT_EQ(layout.defaultButton, c.defaultButton);
    EXPECT_EQ(layout.icon, c.icon);
  }
}

class MessageBoxWindow : public ::testing::Test {
 protected:
  void SetUp() override { app_test::EnsureApplication(); }
  // Watchers that never fired are cancelled so they cannot catch a modal window in a later test.
  void TearDown() override { app_test::CancelModalWatchers(); }
};

// Each button answers its Windows identifier; a second message lays the box
// out afresh.
TEST_F(MessageBoxWindow, ButtonsAnswerTheirIdentifiers) {
  TFormMessageBox box(nullptr);
  struct Press {
    int32_t flags;
    const char* button;
    int32_t answer;
  };
  for (const Press& p : {Press{0x23, "BtnNo", 7}, Press{0x23, "BtnYes", 6}, Press{0x31, "BtnCancel", 2},
                         Press{0x10, "BtnOk", 1}}) {
    SCOPED_TRACE(p.button);
    box.SetMessage(nullptr, "Message text", "Caption", p.flags);
    QString shownText;
    bool stopShown = false;
    bool questionShown = false;
    // The watcher runs once ShowModal's window is up. It reads the text and which icons are
    // visible, then clicks the button, which makes ShowModal return that button's answer.
    app_test::OnNextModal([&](QWidget* modal) {
      auto* shown = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(shown, nullptr);
      shownText = shown->LMessage()->text();
      stopShown = shown->ImStop()->isVisible();
      questionShown = shown->ImQuest()->isVisible();
      shown->findChild<QPushButton*>(p.button)->click();
    });
    EXPECT_EQ(box.ShowModal(), p.answer);
    EXPECT_EQ(shownText, "Message text");
    EXPECT_EQ(box.windowTitle(), "Caption");
    // Per the table, 0x10 is the only press here with the stop icon and 0x23 the only one with the
    // question icon.
    EXPECT_EQ(stopShown, p.flags == 0x10);
    EXPECT_EQ(questionShown, p.flags == 0x23);
  }
  EXPECT_EQ(box.BtnOk()->text(), "&Ok");
  EXPECT_EQ(box.BtnCancel()->text(), "&Cancel");
  EXPECT_EQ(box.BtnYes()->text(), "&Yes");
  EXPECT_EQ(box.BtnNo()->text(), "&No");
}

TEST_F(MessageBoxWindow, DefaultButtonAndHiddenButtons) {
  TFormMessageBox box(nullptr);
  box.SetMessage(nullptr, "text", "caption", 0x104);
  // Layout applies the flags without showing the box.
  box.Layout();
  EXPECT_TRUE(box.BtnNo()->isDefault());
  EXPECT_FALSE(box.BtnYes()->isDefault());
  EXPECT_TRUE(box.BtnCancel()->isHidden());
  EXPECT_TRUE(box.BtnOk()->isHidden());
  // With 0x204 no button is the default, and the No default set by 0x104 must be cleared.
  box.SetMessage(nullptr, "text", "caption", 0x204);
  box.Layout();
  EXPECT_FALSE(box.BtnNo()->isDefault());
  EXPECT_FALSE(box.BtnYes()->isDefault());
}

}  // namespace
