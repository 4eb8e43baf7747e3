// Converting older generator tables (".gen", dBase III) into generator lines.
// The tables are written by an independent dBase writer (python3-dbf).
#include "VorivuvaLibrary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using genlib_test::Capture;
using genlib_test::HookLog;
using genlib_test::Library;
using testing_support::QuoteArg;
using testing_support::RunCommand;
namespace fs = std::filesystem;

namespace {

// The exact text the library reports, through the error-box hook or on standard error, when a
// table cannot be converted.
const char* const kFailure = "Conversion not Possible !";

// The line for a record that sets only its group: sixteen quoted fields, with the step as 0.00,
// the repeat count as 0 and every other field empty.
std::string Blank(const std::string& group) {
  return "'" + group + "','','','','','','','','','','0.00','','0','','',''";
}

class GenTable : public ::testing::Test {
 protected:
  // TMPDIR points at a folder of the test's own, so ExpectNoWorkingCopy can check that folder; the
  // old value is kept for TearDown.
  void SetUp() override {
    HookLog::Install();
    fs::create_directory(privateTemp());
    fs::create_directory(programFolder());
    const char* old = std::getenv("TMPDIR");
    oldTmpDir_ = old == nullptr ? "" : old;
    ::setenv("TMPDIR", privateTemp().c_str(), 1);
  }

  // Unsets TMPDIR when the saved value is empty, and removes the hooks so later tests get the
  // library's default output.
  void TearDown() override {
    if (oldTmpDir_.empty()) ::unsetenv("TMPDIR");
    else ::setenv("TMPDIR", oldTmpDir_.c_str(), 1);
    HookLog::Remove();
  }

  fs::path privateTemp() const { return dir_ / "tmp"; }
  fs::path programFolder() const { return dir_ / "program"; }

  // Writes a .gen table with the Python helper from records given as a JSON list. The counter
  // gives each call a new file name, and omit names a field left out of the table.
  fs::path Table(const std::string& records, const std::string& omit = "") {
    const fs::path file = dir_ / ("table" + std::to_string(++tables_) + ".gen");
    const std::string script = std::string(TRL_SOURCE_DIR) + "/tests/genlib/make_gen_table.py";
    std::string command = QuoteArg(testing_support::Python()) + " " + QuoteArg(script) + " " + QuoteArg(file.string()) +
                          " " + QuoteArg(records);
    if (!omit.empty()) command += " --omit " + omit;
    const auto result = RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    return file;
  }

  std::vector<std::string> Convert(const fs::path& table) {
    Capture::Reset();
    const std::string folder = programFolder().string() + "/";
    EXPECT_EQ(Library().genTxt(table.c_str(), folder.c_str(), Capture::buffer.data(), &Capture::Callback), 0);
    return Capture::results;
  }

  // After every call no working copy is left anywhere.
  void ExpectNoWorkingCopy() const {
    // Covers both places a working copy could be left: the private TMPDIR folder and TMP.DBF in
    // the program folder.
    EXPECT_TRUE(fs::is_empty(privateTemp()));
    EXPECT_FALSE(fs::exists(programFolder() / "TMP.DBF"));
  }

  // A failed conversion shows exactly one error box with text number 0, still calls back once with
  // an empty buffer, and cleans up as a successful one does.
  void ExpectFailure(const std::vector<std::string>& results) const {
    EXPECT_EQ(HookLog::errorBoxes, (std::vector<HookLog::ErrorBox>{{0, kFailure}}));
    EXPECT_EQ(results, std::vector<std::string>{""});
    EXPECT_EQ(Capture::buffer[0], '\0');
    ExpectNoWorkingCopy();
  }

  testing_support::TempDir dir_;
  std::string oldTmpDir_;
  int tables_ = 0;
};

TEST_F(GenTable, ARecordBecomesOneQuotedLine) {
  const auto table = Table(R"([{"AGRU": "G1", "AINT1": "H1", "ATE": "X", "AC1A": "1", "AC2A": "24", "ASTE": 1,
      "ARIP": 1, "PARTENZA": "X1", "ARRIVO": "X24", "DEC_OTT": "D", "SCELTO": "S", "AFAM": "F1", "DAETI": 3},
     {"AGRU": " G2 ", "AINT2": "it's", "AME": "-", "AC1B": "A", "AC2B": "C", "ACO": "\u00e9", "ASTE": 0.5,
      "ARIF": "R", "ARIP": 12, "DEC_OTT": "H"},
     {"AGRU": "G3", "ASTE": -1.25, "ARIP": 99999}])");
  // The group " G2 " comes back trimmed, steps get two decimals, the repeat count stays an
  // integer, the apostrophe in it's is not doubled, é arrives as the single byte 0xE9, and fields
  // a record lacks become ''.
  EXPECT_EQ(Convert(table), (std::vector<std::string>{
                                "'G1','H1','','X','1','24','','','','','1.00','','1','X1','X24','D'",
                                "'G2','','it's','','','','-','A','C','\xE9','0.50','R','12','','','H'",
                                "'G3','','','','','','','','','','-1.25','','99999','','',''",
                            }));
  EXPECT_TRUE(HookLog::errorBoxes.empty());
  ExpectNoWorkingCopy();
}

// An @ in the first record's group does not stop reading; the first later record holding one stops
// it and is itself left out. A deleted record is skipped even when its group holds an @.
TEST_F(GenTable, ReadingStopsAtTheFirstLaterRecordWhoseGroupHoldsAnAt) {
  const struct {
    const char* what;
    const char* records;
    std::vector<std::string> expected;
  } cases[] = {
      {"no @", R"([{"AGRU": "A"}, {"AGRU": "B"}, {"AGRU": "C"}])", {Blank("A"), Blank("B"), Blank("C")}},
      {"@ in the second", R"([{"AGRU": "A"}, {"AGRU": "x@y"}, {"AGRU": "C"}])", {Blank("A")}},
      {"@ in the first only", R"([{"AGRU": "@A"}, {"AGRU": "B"}, {"AGRU": "C@"}, {"AGRU": "D"}])",
       {Blank("@A"), Blank("B")}},
      {"deleted records are skipped", R"([{"AGRU": "A"}, {"AGRU": "@", "deleted": true}, {"AGRU": "C"}])",
       {Blank("A"), Blank("C")}},
      {"no records", "[]", {}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Convert(Table(c.records)), c.expected) << c.what;
  }
  EXPECT_TRUE(HookLog::errorBoxes.empty());
  ExpectNoWorkingCopy();
}

TEST_F(GenTable, AMissingTableShowsTheErrorBoxAndDeliversOneEmptyResult) {
  ExpectFailure(Convert(dir_ / "missing.gen"));
  // Cleared between calls because ExpectFailure expects exactly one box.
  HookLog::errorBoxes.clear();
  ExpectFailure(Convert(""));
  HookLog::errorBoxes.clear();
  ExpectFailure(Convert(dir_.path()));  // a folder is no table
}

TEST_F(GenTable, ATableThatCannotBeReadFailsTheSameWay) {
  const fs::path good = Table(R"([{"AGRU": "A"}, {"AGRU": "B"}])");
  const std::string bytes = testing_support::ReadFileBytes(good);

  const fs::path truncated = dir_ / "truncated.gen";
  testing_support::WriteFileBytes(truncated, bytes.substr(0, bytes.size() - 40));
  const fs::path garbage = dir_ / "garbage.gen";
  testing_support::WriteFileBytes(garbage, "this is no dBase table at all");
  // A readable table that lacks the ARIF field fails the same way as a broken file.
  const fs::path withoutReference = Table(R"([{"AGRU": "A"}])", "ARIF");

  for (const fs::path& table : {truncated, garbage, withoutReference}) {
    HookLog::errorBoxes.clear();
    SCOPED_TRACE(table.string());
    ExpectFailure(Convert(table));
  }
}

// A symbolic link already at TMP.DBF must be neither followed nor replaced: the file it points to
// keeps its text, the link stays, and the conversion still succeeds.
TEST_F(GenTable, APlantedLinkInTheProgramFolderIsLeftAlone) {
  const fs::path victim = dir_ / "victim.txt";
  testing_support::WriteFileBytes(victim, "keep me");
  fs::create_symlink(victim, programFolder() / "TMP.DBF");
  EXPECT_EQ(Convert(Table(R"([{"AGRU": "A"}])")), std::vector<std::string>{Blank("A")});
  EXPECT_EQ(testing_support::ReadFileBytes(victim), "keep me");
  EXPECT_TRUE(fs::is_symlink(programFolder() / "TMP.DBF"));
  EXPECT_TRUE(fs::is_empty(privateTemp()));
}

TEST_F(GenTable, WithoutHooksTheErrorGoesToStandardError) {
  HookLog::Remove();
  testing::internal::CaptureStderr();
  Convert(dir_ / "missing.gen");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), std::string(kFailure) + "\n");
  // Without hooks, the empty result is still delivered once.
  EXPECT_EQ(Capture::results, std::vector<std::string>{""});
}

}  // namespace
