// The helper that runs a part of a test as an ordinary user fails the test
// cleanly: the part's own process never goes on into the test program.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Leaves a mark in folder when it goes in another process than the one that
// made it: the part run as an ordinary user went back into the test.
class TEscapeMark {
 public:
  explicit TEscapeMark(fs::path folder) : folder_(std::move(folder)), maker_(::getpid()) {}
  ~TEscapeMark() {
    if (::getpid() != maker_) testing_support::WriteFileBytes(folder_ / "escaped", "x");
  }
  TEscapeMark(const TEscapeMark&) = delete;
  TEscapeMark& operator=(const TEscapeMark&) = delete;

 private:
  fs::path folder_;
  pid_t maker_;
};

TEST(OrdinaryUser, AnExceptionFromThePartFailsTheTestAndEndsThePart) {
  TempDir dir;
  TempDir marks;
  fs::permissions(marks.path(), fs::perms::all);
  {
    const TEscapeMark mark(marks.path());
    EXPECT_NONFATAL_FAILURE(
        testing_support::RunAsOrdinaryUser(dir.path(), [] { throw std::runtime_error("part failed"); }),
        ::geteuid() == 0 ? "the part run as an ordinary user failed" : "part failed");
  }
  EXPECT_FALSE(fs::exists(marks / "escaped"));
}

TEST(OrdinaryUser, AFolderThatCannotBeGivenRunsNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root hands a folder over";
  TempDir dir;
  TempDir marks;
  fs::permissions(marks.path(), fs::perms::all);
  const fs::path ran = marks / "ran";
  EXPECT_NONFATAL_FAILURE(testing_support::RunAsOrdinaryUser(dir / "missing",
                                                             [&] { testing_support::WriteFileBytes(ran, "x"); }),
                          "cannot give");
  EXPECT_FALSE(fs::exists(ran));
}

}  // namespace
