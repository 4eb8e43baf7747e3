// The application object and program folders for the window tests.
#pragma once

#include <QString>
#include <gtest/gtest.h>
#include <cstdint>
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

// Whether the article catalogue is cancelled as soon as it shows (on by
// default: the first paint of the main window opens it).
void SetCatalogueAutoCancel(bool cancel);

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
// The error and system boxes shown since the last call, with caption and
// flags.
struct TRecordedBox {
  QString Message;
  QString Caption;
  int32_t Flags = 0;
};
std::vector<TRecordedBox> TakeErrorBoxes();
// The answers of the next system boxes, in order; once they are used up a
// box answers its default button.
void AnswerNextBoxes(std::vector<int32_t> answers);

}  // namespace app_test
