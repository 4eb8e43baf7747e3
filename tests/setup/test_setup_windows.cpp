// The printer centring window, the options dialog, the multi-device set-up
// and the main window's set-up commands, driven as a user drives them.
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "SetupFixture.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/SpinEdit.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "output/setup/FormCentraStampante.h"
#include "output/setup/FormOptions.h"
#include "output/setup/FormSetupMultiPlotter.h"
#include "platform/print/PrinterObject.h"

namespace {

using setup_test::TypeInto;
using testing_support::WriteFileBytes;

class PrinterCentringTest : public setup_test::SetupWindowTest {
 protected:
  void SetUp() override {
    SetupWindowTest::SetUp();
    MultiDeviceMode = 0;
    // One X article and two Y articles, so Y index 0 is 'Solo' with nominal length 50.25 and Y
    // index 1 is 'Lunga|Long'.
    WriteFileBytes(dir / "Calinfo.txt", "X 20 100 Striscia|Strip\nY 5 50.25 Solo\nY 7 80 Lunga|Long\n");
  }
};

TEST_F(PrinterCentringTest, EditsMoveTheStoredOffsets) {
  struct Case {
    int32_t storedX, storedY;
    const char *x, *y;
    int32_t wantX, wantY;
  };
  // Edits are in millimetres and offsets in hundredths of a millimetre; a blank edit moves
  // nothing.
  const Case cases[] = {
      {0, 150, "", "1.0", 0, 50},     // Y counts upwards: -150 + 100
      {10, 10, "0.4", "-0.2", 50, 30},  // 0.4 mm right, 0.2 mm down
      {0, 0, "0.125", "", 12, 0},     // halves to even
  };
  for (const Case& c : cases) {
    PrinterOffsetX = c.storedX;
    PrinterOffsetY = c.storedY;
    TFormCentraStampante form(nullptr);
    form.FormShow();
    form.show();
    // The form holds Y with the stored sign flipped, so the second case gives -(-10 - 20) = 30,
    // while X simply adds: 10 + 40 = 50.
    EXPECT_EQ(form.OffsetY(), -c.storedY);
    // Setup is shown in single-device mode and hidden for a numbered device, as the landscape test
    // checks.
    EXPECT_TRUE(form.BtnSetup()->isVisibleTo(&form));
    TypeInto(form.EditX(), c.x);
    TypeInto(form.EditY(), c.y);
    QTest::mouseClick(form.BtnOK(), Qt::LeftButton);
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(PrinterOffsetX, c.wantX) << c.x;
    EXPECT_EQ(PrinterOffsetY, c.wantY) << c.y;
  }
}

TEST_F(PrinterCentringTest, CalibrationIsStoredWithTheChosenArticles) {
  ThermalPrinter = 1;
  CalibArticleX = 5;  // outside the list: no choice shown
  CalibArticleY = 1;
  TFormCentraStampante form(nullptr);
  form.FormShow();
  form.show();
  EXPECT_EQ(form.CBoxArtX()->currentIndex(), -1);
  EXPECT_EQ(form.CBoxArtY()->currentText(), "Long");
  // ThermalPrinter 1 ticks the thermal box and hides the target print button.
  EXPECT_TRUE(form.CKTermica()->isChecked());
  EXPECT_FALSE(form.BtnPrintTarget()->isVisibleTo(&form));
  TypeInto(form.ECalX(), "99.5");
  form.CBoxArtY()->setCurrentIndex(0);
  form.CKTermica()->setChecked(false);
  QTest::mouseClick(form.BtnOK(), Qt::LeftButton);
  // The blank Y measurement is stored as 0; the X nominal is -1 because no X article was chosen,
  // and the Y nominal of 50.25 comes from article 0.
  const auto items = setup_test::Decode("settings", SettingsFileName());
  EXPECT_EQ(items.at("CalMeasured"), "99.5 0");
  EXPECT_EQ(items.at("CalNominal"), "-1 50.25");
  EXPECT_EQ(items.at("CalArticleX"), "-1");
  EXPECT_EQ(items.at("CalArticleY"), "0");
  EXPECT_EQ(items.at("ThermalPrinter"), "0");
}

TEST_F(PrinterCentringTest, DeviceLandscapeFollowsThePrinterAtOk) {
  MultiDeviceMode = 1;
  DeviceOffsets[2] = {10, 150};
  DeviceCalibArticleY[2] = -1;
  TDeviceSettings settings;
  // Orientation 2 stores DeviceLandscape3 as 1 and orientation 1 stores it as 0; the value is read
  // from the printer when OK is pressed.
  for (int32_t orientation : {2, 1}) {
    settings.Orientation = orientation;
    Printer().SetPrinter("Laser", "", "", TDeviceMode::FromSettings(settings));
    TFormCentraStampante form(nullptr);
    // Device 3 uses index 2 of the per-device arrays and writes keys ending in 3.
    form.DeviceNumber = 3;
    form.FormShow();
    form.show();
    EXPECT_FALSE(form.BtnSetup()->isVisibleTo(&form));
    EXPECT_EQ(form.OffsetY(), -150);
    form.CBoxArtX()->setCurrentIndex(0);
    QTest::mouseClick(form.BtnOK(), Qt::LeftButton);
    const auto items = setup_test::Decode("settings", SettingsFileName());
    EXPECT_EQ(items.at("DeviceLandscape3"), orientation == 2 ? "1" : "0");
    EXPECT_EQ(items.at("DeviceOffsets3"), "10 150");
    // X article 0 gives nominal 100 and the Y article set to -1 gives -1, while the single-device
    // PrinterOffsetY stays 0.
    EXPECT_EQ(items.at("DeviceCalNominal3"), "100 -1");
    EXPECT_EQ(items.at("DeviceCalArticleX3"), "0");
    EXPECT_EQ(items.at("PrinterOffsetY"), "0");
  }
}

TEST_F(PrinterCentringTest, ADamagedArticleFileKeepsTheWindowClosed) {
  WriteFileBytes(dir / "Calinfo.txt", "X twenty 100 Bad\n");
  TFormCentraStampante form(nullptr);
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  const auto boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Message.contains("Calinfo.txt, line 1"));
}

using OptionsTest = setup_test::SetupWindowTest;

TEST_F(OptionsTest, DefaultThenCancelKeepsTheEditsButNotTheSwitches) {
  OverflowPercentH = 5;
  OverflowPercentV = 25;
  JobsFolderSetting = "/somewhere/";
  UseNewGen = 0;
  AutoOpenNewTabGen = 1;
  TFormOptions form(nullptr);
  form.FormShow();
  form.show();
  EXPECT_EQ(form.LPrjPath()->text(), "/somewhere/");
  QTest::mouseClick(form.BtnDefault(), Qt::LeftButton);
  EXPECT_EQ(form.EOvY()->Value(), 10);
  EXPECT_TRUE(form.CkGen()->isChecked());
  EXPECT_EQ(form.LPrjPath()->text(), "Projects\\");
  // Default reset the form's edits and switches; Cancel keeps the overflow percentages, but the
  // folder and both generator switches already hold the defaults, and no settings file is written.
  QTest::mouseClick(form.BtnCancel(), Qt::LeftButton);
  EXPECT_EQ(OverflowPercentH, 5);
  EXPECT_EQ(OverflowPercentV, 25);
  EXPECT_EQ(JobsFolderSetting, "Projects\\");
  EXPECT_EQ(UseNewGen, 1);
  EXPECT_EQ(AutoOpenNewTabGen, 0);
  EXPECT_FALSE(std::filesystem::exists(SettingsFileName()));
}

TEST_F(OptionsTest, OkStoresEveryEdit) {
  // Stored in hundredths and shown as 1.25.
  ThermalCorrectionV = 125;
  MultiDeviceMode = 1;
  TFormOptions form(nullptr);
  form.FormShow();
  form.show();
  EXPECT_EQ(form.ETermErrV()->Value(), 1.25);
  // A blank overflow edit is stored as 0.
  TypeInto(form.EOvX(), "");
  TypeInto(form.EOvY(), "12");
  form.CKMultiPlotter()->setChecked(false);
  form.CKAutoNewGen()->setChecked(true);
  EXPECT_EQ(AutoOpenNewTabGen, 1);  // at once
  QTest::mouseClick(form.BtnOK(), Qt::LeftButton);
  const auto items = setup_test::Decode("settings", SettingsFileName());
  EXPECT_EQ(items.at("OverflowPercentH"), "0");
  EXPECT_EQ(items.at("OverflowPercentV"), "12");
  EXPECT_EQ(items.at("ThermalCorrectionV"), "125");
  EXPECT_EQ(items.at("MultiDeviceMode"), "0");
}

TEST_F(OptionsTest, BrowseSetsTheJobsFolderAtOnce) {
  const std::filesystem::path jobs = dir / "Jobs";
  std::filesystem::create_directories(jobs);
  TFormOptions form(nullptr);
  form.FormShow();
  form.show();
  QString title;
  // The next modal dialog is answered by choosing the Jobs folder; the chosen path gets a trailing
  // '/' and reaches both the global and the label without OK.
  app_test::OnNextModal([&](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    dialog->setDirectory(QString::fromStdString(jobs.string()));
    QMetaObject::invokeMethod(dialog, "accept");
  });
  QTest::mouseClick(form.BtnBrowse(), Qt::LeftButton);
  EXPECT_EQ(title, "Jobs folder");
  EXPECT_EQ(JobsFolderSetting, jobs.string() + "/");
  EXPECT_EQ(form.LPrjPath()->text().toStdString(), jobs.string() + "/");
}

// The program started in its folder, with the print server's queues.
class MultiDeviceTest : public setup_test::SetupWindowTest {
 protected:
  void SetUp() override {
    // The program folder is laid out with language 2 in torlenapp.ini and with the row pictures,
    // the program windows are created, and error boxes raised on the way are thrown away.
    WriteFileBytes(dir / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    app_test::LayOutProgramFolder(dir.path(), true);
    setup_test::CopyRowPictures(dir.path());
    PrepareProgram();
    CreateProgramWindows({});
    app_test::TakeErrorBoxes();
  }
  void TearDown() override {
    // Watchers are cancelled before the windows are freed, and events are processed before the
    // globals are reset.
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }
  void Set(TFormSetupMultiPlotter& form, int32_t n, const char* queue) {
    // The print-setup dialog is answered with the given queue before the device's Set button is
    // clicked; an empty queue cancels it.
    setup_test::AnswerPrintSetup(queue);
    QTest::mouseClick(form.BtnSet(n), Qt::LeftButton);
  }
};

TEST_F(MultiDeviceTest, DevicesAreSetKeptResetAndDeleted) {
  if (!NeedServer()) GTEST_SKIP();
  MultiDeviceMode = 1;
  TFormSetupMultiPlotter form(LogoAppForm);
  form.FormShow();
  form.show();
  EXPECT_EQ(form.LPrn(3)->text(), "(not configured)");
  EXPECT_FALSE(form.BtnCent(3)->isEnabled());

  // Setting device 3 writes PRNDef03.cfg and DeviceThermal3 and enables the device's centring
  // button.
  Set(form, 3, "Laser");
  auto device = setup_test::Decode("device", dir / "PRNDef03.cfg");
  EXPECT_EQ(device["Device"], "Laser");
  EXPECT_EQ(device["Technology"], "2");
  EXPECT_EQ(form.LPrn(3)->text(), "Laser");
  EXPECT_TRUE(form.BtnCent(3)->isEnabled());
  EXPECT_EQ(setup_test::Decode("settings", SettingsFileName()).at("DeviceThermal3"), "1");

  DeviceOffsets[2] = {120, 340};
  // Setting the same queue again keeps the device offsets; a different queue zeroes them.
  Set(form, 3, "Laser");
  EXPECT_EQ(DeviceOffsets[2].X, 120);
  EXPECT_EQ(DeviceOffsets[2].Y, 340);
  Set(form, 3, "Laser2");
  EXPECT_EQ(DeviceOffsets[2].X, 0);
  EXPECT_EQ(DeviceOffsets[2].Y, 0);

  DeviceOffsets[4] = {5, 5};
  // A plotter queue stores technology 0 and resets device 5's offsets to the default pen point,
  // whatever they held before.
  Set(form, 5, "Plotter");
  EXPECT_EQ(setup_test::Decode("device", dir / "PRNDef05.cfg")["Technology"], "0");
  EXPECT_EQ(setup_test::Decode("settings", SettingsFileName()).at("DeviceOffsets5"), "1690 10740");

  Set(form, 6, "");  // cancelled
  EXPECT_FALSE(std::filesystem::exists(dir / "PRNDef06.cfg"));

  std::vector<QString> asked;
  // The one confirmation is answered so the delete goes ahead; the file, the label and the delete
  // button follow it.
  setup_test::AnswerMessageBoxes(1, 6, &asked);
  QTest::mouseClick(form.BtnDel(3), Qt::LeftButton);
  EXPECT_EQ(asked, std::vector<QString>{"Delete this output device?\nLaser2"});
  EXPECT_FALSE(std::filesystem::exists(dir / "PRNDef03.cfg"));
  EXPECT_EQ(form.LPrn(3)->text(), "(not configured)");
  EXPECT_FALSE(form.BtnDel(3)->isEnabled());
  EXPECT_TRUE(app_test::TakeErrorBoxes().empty());
}

TEST_F(MultiDeviceTest, AMissingPictureIsReportedByName) {
  // Without add2.bmp, the set-up window reports the file by name and exec returns Rejected.
  std::filesystem::remove(dir / "imgs" / "sys" / "add2.bmp");
  TFormSetupMultiPlotter form(LogoAppForm);
  EXPECT_EQ(form.exec(), QDialog::Rejected);
  const auto boxes = app_test::TakeErrorBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(boxes[0].Message.contains("add2.bmp")) << boxes[0].Message.toStdString();
}

TEST_F(MultiDeviceTest, PlotterCentringRefusesAPrinter) {
  if (!NeedServer()) GTEST_SKIP();
  MultiDeviceMode = 0;
  // In single-device mode, with the plotter printer set to a laser queue, the zero-plotter menu
  // command shows only this message.
  LogoAppForm->ApplyDeviceMode();
  PlotterPrinter().SetPrinter("Laser", "", "", TDeviceMode());
  std::vector<QString> told;
  setup_test::AnswerMessageBoxes(1, 1, &told);
  LogoAppForm->Action("MenuZeroPlotter")->trigger();
  EXPECT_EQ(told, std::vector<QString>{"The device chosen as plotter is not a plotter."});
}

}  // namespace
