// The plotter centring window against a private print server: the moves,
// steps and tests it sends as raw jobs, what OK and Cancel store, and a
// queue that cannot take a job.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "SetupFixture.h"
#include "app/widgets/DeviceFile.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/SpinEdit.h"
#include "core/settings/GlobalSettings.h"
#include "output/setup/FormCentraPlotter.h"
#include "output/setup/PlotterCommands.h"
#include "platform/print/PrinterObject.h"

namespace {

const std::string kEtx(1, '\x03');

class PlotterWindowTest : public setup_test::SetupWindowTest {
 protected:
  // Single-device mode, with offsets that convert to the default pen point, so the window's first
  // move, checked below, goes to (1690, 10740).
  void SetUp() override {
    SetupWindowTest::SetUp();
    MultiDeviceMode = 0;
    PlotterOffsetX = -568;
    PlotterOffsetY = -2345;
  }
  // The window takes its plotter queue from PLTDef.cfg in the test folder; the last test names a
  // queue the print server lacks.
  void UsePlotterQueue(const std::string& queue) {
    TPrinterObject plotter;
    plotter.SetPrinter(queue, "", "", TDeviceMode());
    SaveDeviceFile(dir / "PLTDef.cfg", plotter);
  }
};

TEST_F(PlotterWindowTest, MovesStepsTestsAndOk) {
  if (!NeedServer()) GTEST_SKIP();
  UsePlotterQueue("Plotter");
  TPrinterObject& before = Printer();
  size_t from = JobCount();
  auto form = std::make_unique<TFormCentraPlotter>(nullptr);
  form->FormShow();
  form->show();
  // While the window is open, Printer() is the plotter printer; OK hands the earlier one back, as
  // checked after the click.
  EXPECT_EQ(&Printer(), &PlotterPrinter());
  EXPECT_EQ(Printer().Device(), "Plotter");
  EXPECT_TRUE(form->Timer1()->isActive());
  EXPECT_EQ(form->Timer1()->interval(), 3000);
  // The 3000 ms interval is checked first, then stretched so that no timed job mixes into the
  // counted ones.
  form->Timer1()->setInterval(3600 * 1000);  // no tick while the test runs
  EXPECT_EQ(TestJobsSince(from), std::vector<std::string>{"J1,M16000,0,P." + kEtx + "J1,M1690,10740,P " + kEtx});

  from = JobCount();
  // Step button 1 is 10 units, so Right moves x from 1690 to 1700.
  form->StepButtons()->button(1)->click();
  QTest::mouseClick(form->BtnRight(), Qt::LeftButton);
  EXPECT_EQ(TestJobsSince(from), std::vector<std::string>{"J1,M1700,10740,P " + kEtx});

  from = JobCount();
  QTest::mouseClick(form->BtnTest1(), Qt::LeftButton);
  EXPECT_FALSE(form->Timer1()->isActive());
  // After a test pattern, the next move again opens with the (16000, 0) pre-move, as the first
  // move does.
  QTest::mouseClick(form->BtnUp(), Qt::LeftButton);
  EXPECT_EQ(TestJobsSince(from), (std::vector<std::string>{PlotterCommands(0).TestPattern(1, 1700, 10740),
                                                           "J1,M16000,0,P." + kEtx + "J1,M1700,10750,P " + kEtx}));

  from = JobCount();
  QTest::mouseClick(form->BtnOk(), Qt::LeftButton);
  EXPECT_EQ(form->result(), QDialog::Accepted);
  EXPECT_EQ(TestJobsSince(from), std::vector<std::string>{"J0,M16000,0,P " + kEtx});
  EXPECT_EQ(&Printer(), &before);
  // 1700 x 2.5 - 5200 + 407 and 2000 - 750 x 2.5 - 4700 + 2205.
  const auto items = setup_test::Decode("settings", SettingsFileName());
  EXPECT_EQ(items.at("PlotterOffsetX"), "-543");
  EXPECT_EQ(items.at("PlotterOffsetY"), "-2370");
}

TEST_F(PlotterWindowTest, CancelParksAndKeepsTheFileButTakesTheLists) {
  if (!NeedServer()) GTEST_SKIP();
  UsePlotterQueue("Plotter");
  testing_support::WriteFileBytes(SettingsFileName(), BuildSettingsRecord());
  const std::string stored = testing_support::ReadFileBytes(SettingsFileName());
  TFormCentraPlotter form(nullptr);
  form.FormShow();
  form.show();
  form.Timer1()->setInterval(3600 * 1000);
  // Choosing family 3 and type 2 recomputes the pen from the stored offsets and moves it there in
  // HP-GL; Cancel then parks with the HP-GL park and leaves the settings file byte for byte, yet
  // PlotterType and WindowsVersion keep the new choices while the offsets stay.
  form.CBSys()->setCurrentIndex(3);
  form.CBType()->setCurrentIndex(2);  // the pen moves to the point in HP-GL
  EXPECT_EQ(form.Pen(), QPoint(1685, 10722));
  const size_t from = JobCount();
  QTest::mouseClick(form.BtnCancel(), Qt::LeftButton);
  EXPECT_EQ(TestJobsSince(from), std::vector<std::string>{"PA0,0;SP0;PA16000,0;IN;"});
  EXPECT_EQ(testing_support::ReadFileBytes(SettingsFileName()), stored);
  EXPECT_EQ(PlotterType, 2);
  EXPECT_EQ(WindowsVersion, 3);
  EXPECT_EQ(PlotterOffsetX, -568);
}

TEST_F(PlotterWindowTest, BlankXLaysTheTestRoundZero) {
  if (!NeedServer()) GTEST_SKIP();
  UsePlotterQueue("Plotter");
  TFormCentraPlotter form(nullptr);
  form.FormShow();
  form.show();
  form.Timer1()->setInterval(3600 * 1000);
  // A blank X edit reads as 0, so test two is laid at x 0 while y stays 10740.
  setup_test::TypeInto(form.EditX(), "");
  const size_t from = JobCount();
  QTest::mouseClick(form.BtnTest2(), Qt::LeftButton);
  EXPECT_EQ(TestJobsSince(from), std::vector<std::string>{PlotterCommands(0).TestPattern(2, 0, 10740)});
  form.reject();
}

TEST_F(PlotterWindowTest, AMissingQueueIsReportedForTheMoveAndThePark) {
  if (!NeedServer()) GTEST_SKIP();
  UsePlotterQueue("Gone");
  std::vector<QString> boxes;
  // Two boxes are answered, one for the failed move on showing and one for the failed park on
  // closing; the window ends rejected, with its timer stopped and Printer() no longer the plotter
  // printer.
  setup_test::AnswerMessageBoxes(2, 1, &boxes);
  TFormCentraPlotter form(nullptr);
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  ASSERT_EQ(boxes.size(), 2u);
  for (const QString& text : boxes) EXPECT_EQ(text, "Cannot send data to the plotter queue Gone");
  EXPECT_FALSE(form.Timer1()->isActive());
  EXPECT_NE(&Printer(), &PlotterPrinter());
}

}  // namespace
