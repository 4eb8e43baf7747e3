// The DXF reader's progress box on a real widget, and the reader's boxes and
// waits as the program shows them.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "AppTestSupport.h"
#include "app/mainwindow/DxfWindowUi.h"
#include "app/widgets/FixedFont.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ThinkingBox.h"
#include "core/dxf/DxfReader.h"
#include "support/TestSupport.h"

namespace {

// Each test gets its own box, installed as the global Thinking_box that the reader's interface
// uses. The box's waiter is replaced by a recorder, so every wait the code asks for is stored
// together with what the box showed at that moment.
class ThinkingBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    // Emptying the recorded error boxes first means that TakeErrorBoxes later in a test returns
    // only that test's boxes.
    app_test::TakeErrorBoxes();
    Thinking_box = &box_;
    box_.SetWaiter([this](int ms) {
      // The snapshot is taken inside the wait. That way a test checks what stood on screen during
      // the pause, not only what is left once reading ends.
      waits_.push_back({ms, box_.isVisible(), box_.think_msg->text(), box_.barpanel->isVisible()});
    });
  }
  void TearDown() override {
    // Clearing the global keeps later code from reaching the fixture's box after it is destroyed.
    // The empty answer list drops any queued answers that were not used.
    Thinking_box = nullptr;
    app_test::AnswerNextBoxes({});
  }

  // One recorded wait: the milliseconds asked for, whether the box was shown, its message, and
  // whether the bar panel was shown. The defaulted equality lets a whole record be checked in one
  // comparison.
  struct TWaitSeen {
    int Ms;
    bool Visible;
    QString Message;
    bool Bar;
    bool operator==(const TWaitSeen&) const = default;
  };

  TThinking_box box_;
  std::vector<TWaitSeen> waits_;
  testing_support::TempDir dir_;
};

TEST_F(ThinkingBoxTest, IsAFramelessTopWindowThatTakesNoInput) {
  EXPECT_EQ(box_.parentWidget(), nullptr);
  const Qt::WindowFlags flags = box_.windowFlags();
  for (Qt::WindowType flag : {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus,
                              Qt::WindowTransparentForInput}) {
    EXPECT_TRUE(flags.testFlag(flag)) << flag;
  }
  EXPECT_TRUE(box_.testAttribute(Qt::WA_ShowWithoutActivating));
  EXPECT_FALSE(box_.isEnabled());
  // This is the size the box has before any message has been shown.
  EXPECT_EQ(box_.size(), QSize(272, 98));
  // The program's fixed-pitch face 12 pixels high: "8" is as wide as any
  // other character.
  const QFont font = box_.think_msg->font();
  EXPECT_EQ(font.pixelSize(), 12);
  const QFontInfo info(font);
  EXPECT_EQ(info.family(), QString::fromLatin1(FixedFontFamily));
  EXPECT_TRUE(info.fixedPitch());
  const QFontMetrics metrics(font);
  // With a fixed-pitch face every character advances as far as 'W', so a message's width below is
  // simply its length times this width.
  EXPECT_EQ(box_.CharSize(), QSize(metrics.horizontalAdvance('W'), metrics.height()));
  EXPECT_GT(box_.CharSize().width(), 0);
}

TEST_F(ThinkingBoxTest, BoxSizedByTheCharacterAndCentredOnTheScreen) {
  const QSize c = box_.CharSize();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  struct Case {
    bool withBar;
    std::string message;
    int height;
  };
  const Case cases[] = {{false, "No Header or invalid Header section in DXF file", c.height() + 6},
                        {true, "Reading DXF file...", c.height() + 30},
                        {false, "abc", c.height() + 6}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.message);
    if (k.withBar) {
      box_.ShowThinkingBar(k.message);
    } else {
      box_.ShowThinking(k.message);
    }
    // The width is the character count times the character width plus 12. For example, "abc" with
    // 7-pixel characters gives 3 × 7 + 12 = 33. The height is the character height plus 6, or plus
    // 30 with the bar. The box is centred with integer division on the primary screen.
    const int width = static_cast<int>(k.message.size()) * c.width() + 12;
    EXPECT_EQ(box_.geometry(), QRect(screen.x() + (screen.width() - width) / 2,
                                     screen.y() + (screen.height() - k.height) / 2, width, k.height));
    EXPECT_TRUE(box_.isVisible());
    EXPECT_EQ(box_.think_msg->text(), QString::fromStdString(k.message));
    EXPECT_EQ(box_.barpanel->isVisible(), k.withBar);
    if (k.withBar) {
      // The bar panel takes the bottom 24 pixels at full width, and the message fills what is
      // above it. The bar is inset by 8 pixels on each side.
      EXPECT_EQ(box_.barpanel->geometry(), QRect(0, k.height - 24, width, 24));
      EXPECT_EQ(box_.think_msg->geometry(), QRect(0, 0, width, k.height - 24));
      EXPECT_EQ(box_.bar->x(), 8);
      EXPECT_EQ(box_.bar->width(), width - 16);
    } else {
      EXPECT_EQ(box_.think_msg->geometry(), QRect(0, 0, width, k.height));
    }
  }
  box_.HideThinking();
  EXPECT_FALSE(box_.isVisible());
  // isVisibleTo checks the panel's own hidden state. Plain isVisible would be false for any child
  // once the box itself is hidden.
  EXPECT_FALSE(box_.barpanel->isVisibleTo(&box_));
}

// A maximum of 0 must still leave a range, since a QProgressBar whose minimum equals its maximum
// shows a busy indicator. Steps past the maximum are dropped: three steps with a maximum of 2 end
// at 2.
TEST_F(ThinkingBoxTest, ProgressStopsAtItsMaximum) {
  box_.SetProgressMax(0);  // a file smaller than one block
  box_.StepProgress();
  EXPECT_EQ(box_.bar->value(), 0);
  EXPECT_GT(box_.bar->maximum(), box_.bar->minimum());  // no busy indicator
  box_.SetProgressMax(2);
  box_.SetProgressPosition(0);
  for (int i = 0; i < 3; ++i) box_.StepProgress();
  EXPECT_EQ(box_.bar->value(), 2);
}

// The reader through the program's interface: the waits stand with the
// message box on screen, questions and errors go to the system boxes.
TEST_F(ThinkingBoxTest, ReaderShowsItsMessagesWaitsAndAsks) {
  const auto file = dir_ / "broken.dxf";
  // No HEADER, TABLES or BLOCKS; a LINE whose x is no number.
  testing_support::WriteFileBytes(file, "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\nL\r\n10\r\nabc\r\n"
                                        "0\r\nENDSEC\r\n0\r\nEOF\r\n");
  // The single queued answer is for the first question box, the one about the bad number.
  app_test::AnswerNextBoxes({static_cast<int32_t>(BoxResult::Cancel)});
  auto drawing = DXF_Object::CreateFromFile(file, nullptr, ProgramDxfReaderUi());
  ASSERT_NE(drawing, nullptr);
  // Each missing section gives its own message and wait. The first shows the box with no bar for
  // 1500 ms.
  ASSERT_GE(waits_.size(), 3u);
  EXPECT_EQ(waits_[0], (TWaitSeen{1500, true, "No Header or invalid Header section in DXF file", false}));
  EXPECT_EQ(waits_[1].Message, "No Layers or invalid Tables section in DXF file");
  EXPECT_EQ(waits_[2].Message, "No Blocks or invalid Blocks section in DXF file");
  const std::vector<app_test::TRecordedBox> boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  // The conversion error is asked with OK and Cancel. The queued Cancel makes the reader stop and
  // report the abort in a second box.
  EXPECT_TRUE(boxes[0].Message.startsWith("Invalid Floating point conversion")) << boxes[0].Message.toStdString();
  EXPECT_EQ(boxes[0].Caption, "DXF read error warning");
  EXPECT_EQ(boxes[0].Flags, MB_OKCANCEL);
  // Cancel ends the reading.
  EXPECT_EQ(boxes[1].Message, "User aborted");
  EXPECT_EQ(boxes[1].Caption, "DXF Read Error");
  EXPECT_EQ(boxes[1].Flags, MB_OK | MB_ICONWARNING);
  // The box is hidden once reading has ended.
  EXPECT_FALSE(box_.isVisible());
}

}  // namespace
