// The application object and program folders for the window tests.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace app_test {

// Creates the application object once for the test program.
void EnsureApplication();

// Copies what start-up needs from the build's program folder (language
// files, pictures) into folder and makes it the program folder; with
// withArchive an empty article archive "ARTDB.DBO" is written too.
void LayOutProgramFolder(const std::filesystem::path& folder, bool withArchive);

// Runs action on the next modal window as soon as one is shown.
void OnNextModal(std::function<void(QWidget*)> action);
// Drops the watchers that found no modal window.
void CancelModalWatchers();

// Processes events for a while (queued calls, timers).
void ProcessEventsFor(int milliseconds);

// Processes events until done answers true or the time is over; done's
// last answer.
bool WaitUntil(const std::function<bool()>& done, int milliseconds = 10000);

// Forgets a request to end the program (QCoreApplication::exit without a
// running main loop), which would otherwise end every later modal window at
// once.
void ForgetQuitRequest();

// Messages of the error boxes shown since the last call.
std::vector<QString> TakeErrorMessages();

}  // namespace app_test
