// The workbook reader's side of the reading child: whatever the child does
// (crash, hang, flood, exit badly, write a report that does not check), the
// reader gives the damaged-workbook error; only a clean, well-formed report
// gives rows. The children here are small scripts standing in for torlenxls.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/xls/XlsReader.h"
#include "platform/xls/XlsReport.h"
#include "support/TestSupport.h"

namespace {

using Rows = std::vector<std::vector<std::string>>;
using namespace std::chrono_literals;

std::string Sheet(const Rows& rows, uint32_t columns) {
  std::string out = XlsSheetHeader(static_cast<uint32_t>(rows.size()), columns);
  for (const auto& row : rows) {
    for (const std::string& cell : row) AppendXlsCell(out, cell);
  }
  return out + XlsReportEnd();
}

class WorkbookChildTest : public ::testing::Test {
 protected:
  // A child program: a shell script with the given body; "report" is a file
  // it may copy to its output.
  std::filesystem::path Child(const std::string& body, const std::string& report = {}) {
    testing_support::WriteFileBytes(dir_ / "report", report);
    const std::filesystem::path script = dir_ / "child";
    testing_support::WriteFileBytes(script, "#!/bin/sh\n" + body + "\n");
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
  }

  std::string Report() const { return testing_support::QuoteArg((dir_ / "report").string()); }

  Rows Read(const std::filesystem::path& child, std::chrono::milliseconds timeout = 10s) {
    return ReadFirstWorksheetWith(child, dir_ / "grid.xls", 11, timeout);
  }

  testing_support::TempDir dir_;
};

TEST_F(WorkbookChildTest, AWellFormedReportGivesTheRowsAndAnErrorReportFreeXlsError) {
  const Rows rows = {{"A1", "", "12"}, {"B\xc3\xbc", "x", ""}};
  EXPECT_EQ(Read(Child("exec cat " + Report(), Sheet(rows, 3))), rows);
  try {
    Read(Child("exec cat " + Report(), XlsErrorReport(-7, TXlsStep::Open)));
    FAIL() << "an error report must raise";
  } catch (const EXlsError& e) {
    EXPECT_EQ(e.Code, -7);
    EXPECT_NE(std::string(e.what()).find("grid.xls cannot be read (open, error -7)"), std::string::npos) << e.what();
  }
}

// The child gets exactly the column count and the workbook's path, even one
// that starts with "-" or holds blanks and shell characters, and none of
// the reader's open files (descriptor 3 on is closed).
TEST_F(WorkbookChildTest, TheChildGetsTheColumnsAndThePathAsTheyStand) {
  const std::filesystem::path odd = dir_ / "-n $(x) ;a b.xls";
  testing_support::WriteFileBytes(odd, "");
  const int open = ::open(odd.c_str(), O_RDONLY);  // not closed on exec
  ASSERT_GE(open, 3);
  const std::string fd = "/proc/self/fd/" + std::to_string(open);
  const std::filesystem::path child = Child("[ $# -eq 2 ] && [ \"$1\" = 11 ] && [ -f \"$2\" ] && [ ! -e " + fd +
                                                " ] && exec cat " + Report(),
                                            Sheet({{"ok"}}, 1));
  EXPECT_EQ(ReadFirstWorksheetWith(child, odd, 11, 10s), (Rows{{"ok"}}));
  ::close(open);
}

TEST_F(WorkbookChildTest, AChildThatFailsInAnyWayGivesTheDamagedError) {
  const std::string good = Sheet({{"a", "b"}}, 2);
  std::string truncated = Sheet({{"a", "b"}, {"c", "d"}}, 2);
  truncated.resize(truncated.size() - 10);
  struct Case {
    const char* what;
    std::string body;
    std::string report;
  };
  const std::vector<Case> cases = {
      {"crash", "kill -SEGV $$", ""},
      {"abort after a whole report", "cat " + Report() + "; kill -ABRT $$", good},
      {"exit code", "cat " + Report() + "; exit 3", good},
      {"garbage", "printf 'not a report'", ""},
      {"no output", "exit 0", ""},
      {"truncated report", "exec cat " + Report(), truncated},
      {"bytes after the end", "cat " + Report() + "; printf x", good},
      {"counts beyond the bytes", "exec cat " + Report(), XlsSheetHeader(65536, 11) + XlsReportEnd()},
      {"more columns than asked", "exec cat " + Report(), Sheet({std::vector<std::string>(12, "c")}, 12)},
      {"endless output", "exec cat /dev/zero", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      Read(Child(c.body, c.report));
      ADD_FAILURE() << "no error";
    } catch (const EXlsError& e) {
      EXPECT_EQ(e.Code, kXlsDamagedCode);
      EXPECT_NE(std::string(e.what()).find("grid.xls cannot be read (damaged"), std::string::npos) << e.what();
    }
  }
}

TEST_F(WorkbookChildTest, AHangingChildIsKilledAtTheDeadline) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(Read(Child("exec sleep 60"), 300ms), EXlsError);
  // A child that closes its output but does not end is not waited for either.
  EXPECT_THROW(Read(Child("exec sleep 60 >&-"), 300ms), EXlsError);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 20s);
}

TEST_F(WorkbookChildTest, AMissingChildIsAnErrorOfItsOwn) {
  EXPECT_THROW(Read(dir_ / "missing"), std::runtime_error);
}

TEST(XlsReportTest, ReportsThatDoNotCheckAreRefused) {
  const std::string good = Sheet({{"a", "b"}}, 2);
  std::string longCell = XlsSheetHeader(1, 1);
  AppendXlsCell(longCell, std::string(kXlsReportMaxCellBytes + 1, 'x'));
  longCell += XlsReportEnd();
  std::string unknownKind = good;
  unknownKind[4] = 2;
  ASSERT_TRUE(ParseXlsReport(good, 11).has_value());
  const std::vector<std::pair<const char*, std::string>> bad = {
      {"empty", ""},
      {"another start", "TXL2" + good.substr(4)},
      {"unknown kind", unknownKind},
      {"a cell beyond the limit", longCell},
      {"rows beyond the format", XlsSheetHeader(kXlsReportMaxRows + 1, 0) + XlsReportEnd()},
      {"a success code as error", XlsErrorReport(0, TXlsStep::Open)},
      {"a positive error code", XlsErrorReport(5, TXlsStep::Cell)},
      {"an unknown step", XlsErrorReport(-3, static_cast<TXlsStep>(4))},
  };
  for (const auto& [what, bytes] : bad) EXPECT_FALSE(ParseXlsReport(bytes, 11).has_value()) << what;
  EXPECT_FALSE(ParseXlsReport(good, 1).has_value()) << "more columns than asked";
}

}  // namespace
