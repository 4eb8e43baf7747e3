/*
 * Starts and runs the program. RunProgram first builds the application object, which must exist
 * before any widget. It then sets the title and the program folder and calls PrepareProgram, which
 * registers the stream classes, resets the settings and installs hooks. These hooks route the
 * messages of the language loader, the range library and the document core to message boxes, and
 * route their beeps to the program beep. After that it creates the program windows from the
 * arguments after argv[0], shows the main window, runs the event loop, and frees the windows
 * before returning the loop's exit code.
 */
#include "app/mainwindow/ProgramBlock.h"

#include "genlib/vorivuva.h"

#include <QApplication>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramBeep.h"
#include "app/widgets/ProgramWindows.h"
#include "app/mainwindow/TrlApplication.h"
#include "app/widgets/UiText.h"
#include "core/Registration.h"
#include "core/attr/CoreMessages.h"
#include "core/settings/Beep.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"

namespace {

constexpr int32_t kTextErrorCaption = 1001;

// The library's message in the user's language when it has a language text.
void LibraryErrorBox(int32_t textNumber, const char* text) {
  // When the number is 0 or less, or has no language text, the library's own text is used, read in
  // the local 8-bit encoding.
  QString message = textNumber > 0 ? UiText(textNumber) : QString();
  if (message.isEmpty()) message = QString::fromLocal8Bit(text);
  AskUser(message, UiText(1001), MB_OK | MB_ICONSTOP);
}

void LibraryBeep(int32_t, int32_t) { ProgramBeep(); }

// The document core's messages in the program's message box, OK only.
class TProgramMessages : public TCoreMessageSink {
 public:
  void ShowMessage(int captionNumber, const std::string& text) override {
    AskUser(UiString(text), UiText(captionNumber), MB_OK);
  }
  void ShowFileErrorLater(const std::string& message) override {
    const QString text = QString::fromUtf8(message.c_str());
    // The text is copied into the lambda, and the queued call shows the box only once control is
    // back in the event loop, not inside the caller.
    QMetaObject::invokeMethod(
        qApp, [text] { AskUser(text, UiText(kTextErrorCaption), MB_OK | MB_ICONSTOP); }, Qt::QueuedConnection);
  }
};

}  // namespace

void PrepareProgram() {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  SetLanguageMessageHook([](const std::string& text, const std::string& caption) {
    ShowSystemMessage(QString::fromLocal8Bit(text.c_str()), QString::fromLocal8Bit(caption.c_str()));
  });
  VorivuvaSetUiHooks(LibraryErrorBox, LibraryBeep);
  // Only its address is handed over, so it must outlive this function; a function-local static
  // lasts until the program ends.
  static TProgramMessages coreMessages;
  SetCoreMessageSink(&coreMessages);
  SetBeepHook([](uint32_t) { ProgramBeep(); });
}

int RunProgram(int argc, char** argv) {
  TrlApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setApplicationDisplayName(kApplicationTitle);
  SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
  PrepareProgram();
  std::vector<std::string> arguments;
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  CreateProgramWindows(arguments);
  LogoAppForm->show();
  const int result = QApplication::exec();
  FreeProgramWindows();
  return result;
}
