#include "support/OrdinaryUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <system_error>

namespace testing_support {

namespace {

namespace fs = std::filesystem;

constexpr uid_t kNobody = 65534;

struct UserIds {
  uid_t uid = kNobody;
  gid_t gid = kNobody;
};

UserIds Nobody() {
  UserIds ids;
  if (const passwd* user = ::getpwnam("nobody")) {
    ids.uid = user->pw_uid;
    ids.gid = user->pw_gid;
  }
  return ids;
}

// Gives folder and what it holds to the user; false (after failing the
// test) when any of it could not be given.
bool GiveTo(const fs::path& folder, const UserIds& ids) {
  std::error_code error;
  if (::lchown(folder.c_str(), ids.uid, ids.gid) != 0) {
    ADD_FAILURE() << "cannot give " << folder << " to the ordinary user: " << std::strerror(errno);
    return false;
  }
  fs::recursive_directory_iterator it(folder, error);
  for (; !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
    if (::lchown(it->path().c_str(), ids.uid, ids.gid) != 0) {
      ADD_FAILURE() << "cannot give " << it->path() << " to the ordinary user: " << std::strerror(errno);
      return false;
    }
  }
  if (error) ADD_FAILURE() << "cannot list " << folder << ": " << error.message();
  return !error;
}

// Runs body; an exception that escapes it fails the test.
void RunCatching(const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    ADD_FAILURE() << "the part run as an ordinary user raised: " << e.what();
  } catch (...) {
    ADD_FAILURE() << "the part run as an ordinary user raised an exception";
  }
}

// In the child: takes the user's ids for good, runs body and ends with 0
// when no expectation failed. The child never returns into the test
// program, whatever body does.
[[noreturn]] void RunInChild(const UserIds& ids, const std::vector<gid_t>& groups, const std::function<void()>& body) {
  if (::setgroups(groups.size(), groups.data()) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0 || ::geteuid() == 0) {
    std::fprintf(stderr, "cannot take the ordinary user's ids\n");
    ::_exit(2);
  }
  // The body's results are gathered here, not by the reporter the child
  // was forked with (a test may be checking for an expected failure), and
  // told on the error output: the parent sees the child's status only.
  testing::TestPartResultArray results;
  {
    const testing::ScopedFakeTestPartResultReporter reporter(
        testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    RunCatching(body);
  }
  bool failed = false;
  for (int i = 0; i < results.size(); ++i) {
    const testing::TestPartResult& result = results.GetTestPartResult(i);
    if (!result.failed()) continue;
    failed = true;
    std::fprintf(stderr, "%s:%d: as an ordinary user: %s\n", result.file_name() ? result.file_name() : "?",
                 result.line_number(), result.message());
  }
  std::fflush(nullptr);
  ::_exit(failed ? 1 : 0);
}

}  // namespace

uid_t OrdinaryUserId() { return ::geteuid() == 0 ? Nobody().uid : ::geteuid(); }

void RunAsOrdinaryUser(const fs::path& folder, const std::function<void()>& body, const std::vector<gid_t>& groups) {
  if (::geteuid() != 0) {
    RunCatching(body);
    return;
  }
  const UserIds ids = Nobody();
  if (!GiveTo(folder, ids)) return;
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunInChild(ids, groups, body);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part run as an ordinary user failed (see its output above); status " << status;
}

}  // namespace testing_support
