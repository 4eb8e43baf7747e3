// What the set-up window tests share: a program folder with the language
// files and the row pictures, the program's message box answered by the
// test, a private print server with a raw and two PostScript queues, and
// the settings and device files decoded by a script.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "print/PrivateCupsd.h"
#include "support/TestSupport.h"

class TSpinEdit;

namespace setup_test {

// Copies the multi-device dialog's pictures from the build's program folder.
void CopyRowPictures(const std::filesystem::path& folder);

// The items of a file as the decoder reads them ("settings" or "device").
std::map<std::string, std::string> Decode(const std::string& mode, const std::filesystem::path& file);

// Types text into a numeric box as a user does (an empty text clears it).
void TypeInto(TSpinEdit* edit, const char* text);

// Answers the next `count` program message boxes with `button` (1 OK, 6
// Yes, 7 No) and collects their texts into `texts`.
void AnswerMessageBoxes(int count, int button, std::vector<QString>* texts);

// Answers the next print set-up dialog: the queue chosen and OK, or Cancel
// for an empty queue name.
void AnswerPrintSetup(const QString& queue);

class SetupWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite();
  static void TearDownTestSuite();
  void SetUp() override;
  void TearDown() override;

  // Skips, or fails where CI is set, without a print server.
  bool NeedServer();
  size_t JobCount() const { return cupsd_->Jobs().size(); }
  // The documents of the jobs after the first `from`, named "Test".
  std::vector<std::string> TestJobsSince(size_t from) const;

  testing_support::TempDir dir;
  static PrivateCupsd* cupsd_;
};

}  // namespace setup_test
