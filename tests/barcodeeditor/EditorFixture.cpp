/*
 * Sets up and tears down the state the editor tests share: a scratch program folder with a
 * BarCodes folder, reset settings, language 2, registered barcode classes, millimetre units, a
 * global message box and a beep hook that counts into beeps_. AnswerBox and PickFile only queue a
 * handler for the next modal window, so they must be called before the action that opens it.
 * WriteFormat writes a format through the core stream, and DecodeFormat reads it back through an
 * external script.
 */
#include "EditorFixture.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramWindows.h"
#include "core/barcode/BarcodeFile.h"
#include "core/settings/Beep.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/stream/ObjectStream.h"

namespace barcode_editor_test {

void EditorTest::SetUp() {
  app_test::EnsureApplication();
  app_test::LayOutProgramFolder(dir_.path(), false);
  ResetGlobalSettings();
  LoadLanguage(2);
  RegisterBarcodeClasses();
  std::filesystem::create_directories(Formats());
  BarcodeEditorMillimetres = 1;
  FormMessageBox = new TFormMessageBox(nullptr);
  SetBeepHook([this](uint32_t) { ++beeps_; });
  // Drains error boxes raised during set-up, so that a test's TakeErrorBoxes counts only its own.
  app_test::TakeErrorBoxes();
}

void EditorTest::TearDown() {
  // Queued handlers are dropped first, so an unused one cannot answer a window that opens while
  // settling.
  app_test::CancelModalWatchers();
  Settle();
  delete FormMessageBox;
  FormMessageBox = nullptr;
  SetBeepHook(nullptr);
  BarcodeEditorMillimetres = 1;
}

void EditorTest::AnswerBox(int32_t button) {
  app_test::OnNextModal([this, button](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    if (box == nullptr) {
      ADD_FAILURE() << "expected a message box, got " << modal->objectName().toStdString();
      modal->close();
      return;
    }
    messages_.push_back(box->LMessage()->text());
    // done gives the box the button as its result, as if the operator had pressed it.
    box->done(button);
  });
}

void EditorTest::PickFile(const std::filesystem::path& file) {
  app_test::OnNextModal([file](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      ADD_FAILURE() << "expected a file dialog, got " << modal->objectName().toStdString();
      modal->close();
      return;
    }
    // The name typed into the dialog's own name box, as an operator would.
    dialog->setDirectory(QString::fromStdString(file.parent_path().string()));
    auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
    ASSERT_NE(name, nullptr);
    name->setText(QString::fromStdString(file.filename().string()));
    // QFileDialog::accept is protected, and the call through QDialog still dispatches to it, so
    // the typed name is taken.
    static_cast<QDialog*>(dialog)->accept();
  });
}

void EditorTest::WriteFormat(const std::filesystem::path& file, const TBaseCodBar& barcode) {
  TObjectStream stream(file, fmCreate);
  stream.Put(barcode);
}

std::string EditorTest::DecodeFormat(const std::filesystem::path& file) {
  const auto result = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " + TRL_SOURCE_DIR "/tests/barcodeeditor/brc_file.py decode " +
      testing_support::QuoteArg(file.string()));
  EXPECT_EQ(result.exitCode, 0) << result.output;
  return result.output;
}

void EditorTest::Settle() {
  for (int i = 0; i < 3; ++i) {
    QCoreApplication::processEvents();
    // processEvents does not run deferred deletes, so they are sent explicitly; the loop repeats
    // because one round can post more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
}

}  // namespace barcode_editor_test
