// The guard of tests that need an outside tool: a missing tool fails the
// test under CI and skips it elsewhere. The guarded tests run in a second
// run of this program, with and without CI set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

TEST(RequiredTools, DISABLED_NeedsAMissingTool) { REQUIRE_PROGRAM("trl-no-such-tool"); }

TEST(RequiredTools, DISABLED_NeedsAToolThatIsThere) { REQUIRE_PROGRAM("sh"); }

TEST(RequiredTools, AMissingToolFailsUnderCiAndSkipsElsewhere) {
  const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
  struct Case {
    const char* environment;
    const char* test;
    int exitCode;
    const char* result;
  };
  const Case cases[] = {
      {"CI=true", "NeedsAMissingTool", 1, "[  FAILED  ]"},
      {"CI=1", "NeedsAMissingTool", 1, "[  FAILED  ]"},
      {"-u CI", "NeedsAMissingTool", 0, "[  SKIPPED ]"},
      {"CI=", "NeedsAMissingTool", 0, "[  SKIPPED ]"},
      {"CI=true", "NeedsAToolThatIsThere", 0, "[  PASSED  ] 1 test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.environment) + " " + c.test);
    const auto run = RunCommand("env " + std::string(c.environment) + " ASAN_OPTIONS=detect_leaks=0 " +
                                QuoteArg(self) + " --gtest_also_run_disabled_tests --gtest_filter=RequiredTools.DISABLED_" +
                                c.test);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    EXPECT_NE(run.output.find(c.result), std::string::npos) << run.output;
    if (c.exitCode != 0) {
      EXPECT_NE(run.output.find("trl-no-such-tool is missing (CI is set)"), std::string::npos) << run.output;
    }
  }
}

}  // namespace
