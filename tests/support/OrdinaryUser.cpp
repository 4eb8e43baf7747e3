#include "support/OrdinaryUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>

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

void GiveTo(const fs::path& folder, const UserIds& ids) {
  ASSERT_EQ(::lchown(folder.c_str(), ids.uid, ids.gid), 0) << folder;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    ASSERT_EQ(::lchown(entry.path().c_str(), ids.uid, ids.gid), 0) << entry.path();
  }
}

// In the child: takes the user's ids for good, runs body and ends with 0
// when no expectation failed.
[[noreturn]] void RunInChild(const UserIds& ids, const std::function<void()>& body) {
  if (::setgroups(0, nullptr) != 0 || ::setgid(ids.gid) != 0 || ::setuid(ids.uid) != 0 || ::geteuid() == 0) {
    std::fprintf(stderr, "cannot take the ordinary user's ids\n");
    ::_exit(2);
  }
  body();
  std::fflush(nullptr);
  ::_exit(testing::Test::HasFailure() ? 1 : 0);
}

}  // namespace

void RunAsOrdinaryUser(const fs::path& folder, const std::function<void()>& body) {
  if (::geteuid() != 0) {
    body();
    return;
  }
  const UserIds ids = Nobody();
  GiveTo(folder, ids);
  std::fflush(nullptr);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) RunInChild(ids, body);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
      << "the part run as an ordinary user failed (see its output above); status " << status;
}

}  // namespace testing_support
