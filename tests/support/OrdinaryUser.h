// Running a part of a test as an ordinary user, who, unlike root, may not
// read or write every file.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace testing_support {

// Runs body as an ordinary user. A test program that such a user runs runs
// it at once; one that root runs gives folder (and what it holds) to the
// system's unprivileged user ("nobody") and runs body in a child process
// that takes that user's ids. A failed expectation of body fails the test
// either way. body must not start threads, and in the child it sees the
// test program's memory as it was at the call.
// An exception that escapes body fails the test too; a folder that cannot
// be given to the user fails the test without running body.
// Where root runs it, the child is also a member of groups (the user's
// second groups); an ordinary user runs body in the groups it is in.
void RunAsOrdinaryUser(const std::filesystem::path& folder, const std::function<void()>& body,
                       const std::vector<gid_t>& groups = {});

// The user RunAsOrdinaryUser runs its body as.
uid_t OrdinaryUserId();

}  // namespace testing_support
