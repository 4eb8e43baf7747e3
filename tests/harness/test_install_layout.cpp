// `cmake --install` of the build tree: the installed program folder holds
// what the build made and none of the files that runs of the program leave
// in the build's program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::QuoteArg;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Files a run of the program leaves in its folder, written into the build's
// program folder for the test and removed again (a file that was there
// before is left as it was).
class RunLeftovers {
 public:
  explicit RunLeftovers(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
      const fs::path file = fs::path(TRL_PROGRAM_DIR) / name;
      if (fs::exists(file)) continue;
      WriteFileBytes(file, "[Properties]\r\nLanguageID=2\r\n");
      written_.push_back(file);
    }
  }
  ~RunLeftovers() {
    std::error_code error;
    for (const fs::path& file : written_) fs::remove(file, error);
  }

 private:
  std::vector<fs::path> written_;
};

TEST(InstallLayout, InstalledFolderHoldsOnlyWhatTheBuildMade) {
  const std::vector<std::string> leftovers = {"torlenapp.ini", "torlenapp.def", "PRNDef.cfg",    "PLTDef.cfg",
                                              "PLTPRV.cfg",    "PRNDef07.cfg",  "Clp.tmp",       "Spool/job1.spl",
                                              "Projects/plant.tlv", "Customs/own.art", "Defaults/set.dft"};
  const RunLeftovers left(leftovers);
  TempDir prefix;
  const auto install = RunCommand(QuoteArg(TRL_CMAKE_COMMAND) + " --install " + QuoteArg(TRL_BUILD_DIR) +
                                  " --prefix " + QuoteArg(prefix.path().string()));
  ASSERT_EQ(install.exitCode, 0) << install.output;

  const fs::path& installed = prefix.path();
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(installed / name)) << name;
  for (const char* made : {"torlenapp", "libvorivuva.so", "StrEN.lng", "StrCZ.lng", "ARTDB.DBO", "trvldn.ttf",
                           "SymbolsElec.TTF", "imgs/sys/noimg.jpg"}) {
    EXPECT_TRUE(fs::is_regular_file(installed / made)) << made;
  }
  for (const char* folder : {"Spool", "Projects", "Customs", "Defaults", "Pictures", "BarCodes"}) {
    EXPECT_TRUE(fs::is_directory(installed / folder)) << folder;
    EXPECT_TRUE(fs::is_empty(installed / folder)) << folder;
  }
  EXPECT_EQ(fs::status(installed / "torlenapp").permissions() & fs::perms::owner_exec, fs::perms::owner_exec);
}

}  // namespace
