// Damaged copies of good files, made the ways a user meets them, and a
// watcher that answers the program's message boxes and keeps their texts.
#pragma once

#include <QString>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

namespace damaged_test {

enum class Damage { CutInHalf, CutToTen, Flipped, Empty, Random, RenamedText, FFAt60, LastByteFF };

const char* DamageName(Damage damage);

// good damaged as named: cut after half or ten bytes, the second half's
// bits inverted, nothing, 400 bytes of noise, a text file, 16 bytes of 0xFF
// written over it at 60 % of its length, or its last byte set to 0xFF.
std::string Damaged(const std::string& good, Damage damage);

// Answers every program message box (OK) and every file dialog (with the
// file set by ChooseFile) while it lives; Take gives the texts of the boxes
// shown since the last call, error boxes included.
class TBoxWatcher {
 public:
  TBoxWatcher();
  ~TBoxWatcher();
  TBoxWatcher(const TBoxWatcher&) = delete;
  TBoxWatcher& operator=(const TBoxWatcher&) = delete;

  void ChooseFile(const std::filesystem::path& file) { file_ = file; }
  std::vector<QString> Take();

 private:
  void Poll();

  QTimer timer_;
  std::filesystem::path file_;
  std::vector<QString> shown_;
};

}  // namespace damaged_test
