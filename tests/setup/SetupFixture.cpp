/*
 * Implements the shared set-up window fixture and its helpers. The suite starts one private print
 * server and adds a Plotter queue and two Laser queues only if it started without failure. Each
 * test lays out a fresh program folder with the row pictures, resets the settings, loads English
 * and creates the program message box. TearDown cancels pending modal watchers before deleting
 * that box. The Answer helpers queue a callback for the next modal window, and they queue
 * themselves again when some other window opens first.
 */
#include "SetupFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QPrintDialog>
#include <QPushButton>
#include <sstream>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"

namespace setup_test {

// Shared by every test of the suite; it is null outside the span from SetUpTestSuite to
// TearDownTestSuite.
PrivateCupsd* SetupWindowTest::cupsd_ = nullptr;

void CopyRowPictures(const std::filesystem::path& folder) {
  const std::filesystem::path built = std::filesystem::path(TRL_PROGRAM_DIR) / "imgs" / "sys";
  std::filesystem::create_directories(folder / "imgs" / "sys");
  for (const char* name : {"gear.bmp", "add2.bmp"}) {
    std::filesystem::copy_file(built / name, folder / "imgs" / "sys" / name,
                               std::filesystem::copy_options::overwrite_existing);
  }
}

// Runs the decoder script and parses its key=value output lines; a line with no equals sign is
// skipped, and a repeated key keeps its last value.
std::map<std::string, std::string> Decode(const std::string& mode, const std::filesystem::path& file) {
  const auto run = testing_support::RunCommand(
      testing_support::Python() + " " + testing_support::QuoteArg(TRL_SOURCE_DIR "/tests/setup/decode_setup_files.py") +
      " " + mode + " " + testing_support::QuoteArg(file.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  std::map<std::string, std::string> items;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t eq = line.find('=');
    // Splits at the first equals sign, so a value may itself contain one.
    if (eq != std::string::npos) items[line.substr(0, eq)] = line.substr(eq + 1);
  }
  return items;
}

void TypeInto(TSpinEdit* edit, const char* text) {
  QLineEdit* line = edit->findChild<QLineEdit*>();
  // Selecting everything first makes the typed text replace the old value; Backspace on that
  // selection clears it, since keyClicks with an empty text would type nothing.
  line->selectAll();
  if (*text == '\0') QTest::keyClick(line, Qt::Key_Backspace);
  else QTest::keyClicks(line, text);
}

void AnswerMessageBoxes(int count, int button, std::vector<QString>* texts) {
  if (count <= 0) return;
  // Registering for the remaining boxes before the click means a box opened by this click is
  // already watched.
  app_test::OnNextModal([count, button, texts](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    if (box == nullptr) {
      // Another modal window (the one under test): wait for the box.
      AnswerMessageBoxes(count, button, texts);
      return;
    }
    texts->push_back(box->LMessage()->text());
    AnswerMessageBoxes(count - 1, button, texts);
    // 6 answers Yes, 7 answers No, and any other value answers OK.
    QPushButton* answer = button == 6 ? box->BtnYes() : button == 7 ? box->BtnNo() : box->BtnOk();
    answer->click();
  });
}

void AnswerPrintSetup(const QString& queue) {
  app_test::OnNextModal([queue](QWidget* modal) {
    auto* dialog = qobject_cast<QPrintDialog*>(modal);
    if (dialog == nullptr) {
      AnswerPrintSetup(queue);
      return;
    }
    if (queue.isEmpty()) {
      dialog->reject();
      return;
    }
    auto* printers = dialog->findChild<QComboBox*>("printers");
    if (printers != nullptr) printers->setCurrentIndex(printers->findText(queue));
    dialog->accept();
  });
}

void SetupWindowTest::SetUpTestSuite() {
  app_test::EnsureApplication();
  cupsd_ = new PrivateCupsd();
  // Queues are added only when the server started; tests call NeedServer before relying on them.
  if (cupsd_->Failure().empty()) {
    cupsd_->AddQueue("Plotter", true);
    cupsd_->AddQueue("Laser", false);
    cupsd_->AddQueue("Laser2", false);
  }
}

void SetupWindowTest::TearDownTestSuite() {
  delete cupsd_;
  cupsd_ = nullptr;
}

void SetupWindowTest::SetUp() {
  app_test::LayOutProgramFolder(dir.path(), false);
  CopyRowPictures(dir.path());
  ResetGlobalSettings();
  LoadLanguage(2);
  FormMessageBox = new TFormMessageBox(nullptr);
  app_test::TakeErrorBoxes();
}

void SetupWindowTest::TearDown() {
  // Watchers are cancelled before the box is deleted, so no pending callback reaches a deleted
  // window.
  app_test::CancelModalWatchers();
  delete FormMessageBox;
  FormMessageBox = nullptr;
  ResetGlobalSettings();
}

bool SetupWindowTest::NeedServer() {
  if (cupsd_->Failure().empty()) return true;
  // Outside CI a missing server only returns false, so the caller can skip; in CI it also records
  // a failure.
  if (testing_support::InCi()) ADD_FAILURE() << "No private print server: " << cupsd_->Failure();
  return false;
}

std::vector<std::string> SetupWindowTest::TestJobsSince(size_t from) const {
  std::vector<std::string> documents;
  const auto jobs = cupsd_->Jobs();
  // Jobs before `from` belong to earlier steps, and every later job is expected to be named Test.
  for (size_t i = from; i < jobs.size(); ++i) {
    EXPECT_EQ(jobs[i].Name, "Test");
    documents.push_back(jobs[i].Document);
  }
  return documents;
}

}  // namespace setup_test
