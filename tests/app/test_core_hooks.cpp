// The messages and beeps of the document core and of the range generator
// library reach the user through the program's message box and beep once
// the program has started.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <array>

#include "AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramBeep.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/model/TrPrj.h"
#include "genlib/vorivuva.h"
#include "support/TestSupport.h"

namespace {

int beeps = 0;

struct ShownBox {
  QString text;
  QString caption;
};

// Closes the next message box with its OK button and tells what it showed.
void CloseNextBox(ShownBox& shown) {
  app_test::OnNextModal([&shown](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    shown.text = box->LMessage()->text();
    shown.caption = box->windowTitle();
    box->BtnOk()->click();
  });
}

class CoreHooksTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    beeps = 0;
    SetProgramBeepHook([] { ++beeps; });
  }
  void TearDown() override {
    SetProgramBeepHook(nullptr);
    StartedProgramTest::TearDown();
  }
};

TEST_F(CoreHooksTest, MissingPictureShowsItsMessageInTheProgramsBox) {
  TAttrField set;
  set.SetKind(akPicture);
  ShownBox shown;
  CloseNextBox(shown);
  testing::internal::CaptureStderr();
  set.SetPicturePath("C:\\gone\\nothing.bmp");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(shown.text, UiText(6385) + "C:\\gone\\nothing.bmp");
  EXPECT_EQ(shown.text, "Picture file not found: C:\\gone\\nothing.bmp");
  EXPECT_EQ(shown.caption, UiText(1001));
}

TEST_F(CoreHooksTest, CoreAndLibraryBeepsSoundThroughTheProgram) {
  TTrPrj job;
  job.CopySelection();  // nothing selected
  EXPECT_EQ(beeps, 1);
  std::array<char, VORIVUVA_BUFFER_SIZE> buffer{};
  INP_ORE("AB", "CD", buffer.data(), [] {});  // a pair the library refuses
  EXPECT_EQ(beeps, 2);
}

TEST_F(CoreHooksTest, RangeTooLargeIsReportedInTheUsersLanguage) {
  std::array<char, VORIVUVA_BUFFER_SIZE> buffer{};
  ShownBox shown;
  CloseNextBox(shown);
  ORE_ATO("", "1", "999999999999", "", "", "", "", "1", "D", 1, buffer.data(), [] { ADD_FAILURE() << "a text"; });
  EXPECT_EQ(shown.text, UiText(6738));
  EXPECT_EQ(shown.text, "The range needs more than 1,000,000 texts (or more than 256 MiB) and was not generated.");
  EXPECT_EQ(shown.caption, UiText(1001));
}

}  // namespace
