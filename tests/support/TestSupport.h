// Helpers shared by the test programs.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace testing_support {

// A fresh folder under the system's temporary folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Bytes from a list of values written as hex pairs ("00 00 80 FF 3F").
std::string HexBytes(std::string_view hex);
// Hex pairs of bytes, space-separated, upper case.
std::string ToHex(std::string_view bytes);

std::string ReadFileBytes(const std::filesystem::path& file);
void WriteFileBytes(const std::filesystem::path& file, std::string_view bytes);

struct CommandResult {
  int exitCode;
  std::string output;  // standard output and standard error
};
// Runs a shell command line; the caller quotes its arguments (QuoteArg).
CommandResult RunCommand(const std::string& commandLine);
std::string QuoteArg(const std::string& arg);
// True when an outside program is on the PATH.
bool HaveProgram(const std::string& name);
// True when the environment variable CI is set and not empty (continuous
// integration).
bool InCi();
// Debian's python3 (it sees the python3-* packages the tests use).
std::string Python();

}  // namespace testing_support

// Guards a test that needs an outside tool: when `available` is false the
// test fails under CI (a package dropped from the install script must not
// turn checks into silent skips) and is skipped elsewhere. `what` names the
// tool in the message. Use it in a test body, SetUp or a void helper.
#define REQUIRE_TOOL(available, what)                                                      \
  do {                                                                                     \
    if (!(available)) {                                                                    \
      if (::testing_support::InCi()) GTEST_FAIL() << (what) << " is missing (CI is set)";  \
      GTEST_SKIP() << (what) << " is missing";                                             \
    }                                                                                      \
  } while (false)

// REQUIRE_TOOL for a program on the PATH.
#define REQUIRE_PROGRAM(name) REQUIRE_TOOL(::testing_support::HaveProgram(name), (name))
