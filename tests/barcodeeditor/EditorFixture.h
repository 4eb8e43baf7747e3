// The program folder, language, message box and beep hook the barcode
// editor tests share, and helpers that answer the editor's modal windows.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/TestSupport.h"

class QWidget;
class TBaseCodBar;

namespace barcode_editor_test {

class EditorTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Answers the next program message box with a button (1 OK, 6 Yes, 7 No)
  // and keeps its text in messages_.
  void AnswerBox(int32_t button);
  // Picks a file in the next file dialog.
  static void PickFile(const std::filesystem::path& file);
  // Writes a barcode into a format file as the core stores it.
  static void WriteFormat(const std::filesystem::path& file, const TBaseCodBar& barcode);
  // The fields of a format file as the record layout script reads them.
  static std::string DecodeFormat(const std::filesystem::path& file);
  // Processes events, deferred deletes included.
  static void Settle();

  std::filesystem::path Formats() const { return dir_.path() / "BarCodes"; }

  testing_support::TempDir dir_;
  std::vector<QString> messages_;
  int beeps_ = 0;
};

}  // namespace barcode_editor_test
