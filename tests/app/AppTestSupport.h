// The application object and program folders for the window tests.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class QWidget;

namespace app_test {

// Prepares the program's application object (made by the shared test main)
// for the window tests: error boxes are recorded, modal watchers dropped at
// the end.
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

// A test with the program started in a program folder of its own (English,
// an empty article archive): start-up's hooks installed and its windows
// created; they are freed and the settings reset afterwards.
class StartedProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  testing_support::TempDir dir_;
};

}  // namespace app_test
