// A folder into which no file can be written, for tests of saves that
// fail: a tiny file system filled up when the tests run as the super-user
// (who writes into read-only folders too), a read-only folder otherwise.
#pragma once

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace testing_support {

class FullFolder {
 public:
  FullFolder();
  ~FullFolder();
  FullFolder(const FullFolder&) = delete;
  FullFolder& operator=(const FullFolder&) = delete;

  // False, with the reason, when neither way was possible here.
  bool Ready() const { return why_.empty(); }
  const std::string& Why() const { return why_; }
  const std::filesystem::path& path() const { return folder_; }
  std::filesystem::path operator/(const std::string& name) const { return folder_ / name; }
  // The folder takes writes again; what it holds stays.
  void MakeRoom();
  // It takes none again.
  void Fill();

 private:
  TempDir dir_;
  std::filesystem::path folder_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace testing_support

// Makes a test fail under CI and skip elsewhere when the folder could not
// be made full.
#define REQUIRE_FULL_FOLDER(folder)                                                                  \
  do {                                                                                               \
    if (!(folder).Ready()) {                                                                         \
      if (::testing_support::InCi()) GTEST_FAIL() << "no full folder: " << (folder).Why();           \
      GTEST_SKIP() << "no full folder: " << (folder).Why();                                          \
    }                                                                                                \
  } while (false)
