/*
 * Start-up and run of the program. PrepareProgram registers the stream classes, resets the global
 * settings and routes the language table's messages and the generator library's errors and beeps
 * to the program's boxes. RunProgram creates the application, sets its title and folder, builds
 * the windows from the arguments, runs the event loop and frees the windows before returning the
 * loop's result.
 */
#include "app/lib/ProgramBlock.h"

#include "genlib/vorivuva.h"

#include <QApplication>

#include "app/lib/ErrorBox.h"
#include "app/lib/FormMessageBox.h"
#include "app/lib/LogoAppForm.h"
#include "app/lib/MessageBoxFlags.h"
#include "app/lib/ProgramWindows.h"
#include "app/lib/TrlApplication.h"
#include "app/lib/UiText.h"
#include "core/Registration.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"

namespace {

void LibraryErrorBox(const char* text) {
  AskUser(QString::fromLocal8Bit(text), UiText(1001), MB_OK | MB_ICONSTOP);
}

void LibraryBeep(int32_t, int32_t) { QApplication::beep(); }

}  // namespace

void PrepareProgram() {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  SetLanguageMessageHook([](const std::string& text, const std::string& caption) {
    ShowSystemMessage(QString::fromLocal8Bit(text.c_str()), QString::fromLocal8Bit(caption.c_str()));
  });
  VorivuvaSetUiHooks(LibraryErrorBox, LibraryBeep);
}

int RunProgram(int argc, char** argv) {
  TrlApplication application(argc, argv);
  QApplication::setApplicationName(kApplicationTitle);
  QApplication::setApplicationDisplayName(kApplicationTitle);
  SetProgramFolder(QCoreApplication::applicationDirPath().toStdString());
  PrepareProgram();
  std::vector<std::string> arguments;
  // argv[0], the program path, is left out.
  for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
  CreateProgramWindows(arguments);
  LogoAppForm->show();
  const int result = QApplication::exec();
  FreeProgramWindows();
  return result;
}
