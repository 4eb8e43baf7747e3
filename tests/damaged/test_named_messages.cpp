// Every message about a file that cannot be read names it, and a command
// never fails silently: the open dialog's preview of a damaged job, a
// semicolon-separated job cut short, and the barcode page's "Modifica" for
// a damaged format.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "DamagedFiles.h"
#include "MainWindowFixture.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/properties/FormProp.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

using NamedMessageTest = damaged_test::MainWindowTest;

// The preview only shows what it can read; opening the file names it.
TEST_F(NamedMessageTest, TheOpenDialogPreviewShowsNothingOfADamagedJob) {
  TFormSavePrj dialog(nullptr);
  dialog.SetSaveMode(false);
  const fs::path good = dir_ / "good.tlv";
  // The head of a job: code 1240, version 2000, a reserved i32, then the
  // name, the notes and the article list as u16-counted strings.
  const std::string head = std::string("\xd8\x04\xd0\x07\x00\x00\x00\x00\x00\x00", 10) +
                           std::string("\x01\x00", 2) + "J" + std::string("\x05\x00", 2) + "notes" +
                           std::string("\x01\x00", 2) + "A";
  WriteFileBytes(good, head);
  for (const std::string& bytes : {std::string("\xd8\x04\xd0\x07\x00\x00\x00", 7), std::string()}) {
    SCOPED_TRACE(bytes.size());
    const fs::path damaged = dir_ / ("damaged" + std::to_string(bytes.size()) + ".tlv");
    WriteFileBytes(damaged, bytes);
    dialog.SetFileName(QString::fromStdString(good.string()));
    EXPECT_EQ(dialog.ENotes()->toPlainText(), "notes");
    dialog.SetFileName(QString::fromStdString(damaged.string()));
    app_test::ProcessEventsFor(20);
    EXPECT_TRUE(app_test::TakeErrorMessages().empty());
    EXPECT_TRUE(dialog.ENotes()->toPlainText().isEmpty());
    EXPECT_TRUE(dialog.ERif()->text().isEmpty());

    damaged_test::TBoxWatcher watcher;
    LogoAppForm->OpenJobFile(damaged.string());
    app_test::ProcessEventsFor(20);
    const std::vector<QString> shown = watcher.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(QString::fromStdString(damaged.string()) + "\n")) << shown[0].toStdString();
  }
}

// A file cut inside its last line: the rows before it make the job, and the
// message says which file has too few values.
TEST_F(NamedMessageTest, ACsvJobCutShortIsNamed) {
  const fs::path csv = dir_ / "cut.csv";
  WriteFileBytes(csv, "K;;;;1;X1;TB5-10\r\nK;;;;1;X2\r\nK;;;");
  damaged_test::TBoxWatcher watcher;
  LogoAppForm->OpenCsvJob(csv.string());
  app_test::ProcessEventsFor(20);
  const std::vector<QString> shown = watcher.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], QString::fromStdString(csv.string()) + "\n" + UiText(6469));
  ASSERT_EQ(Projects().Count(), 1);
  EXPECT_EQ(Projects().Current()->Generator->RowCount(), 2);
}

}  // namespace
