// A spool file cut short after it was listed: printing its plates stops with
// a message that names the file and says what was wrong, the plates stay
// unprinted and the file keeps its bytes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "SpoolWinFixture.h"
#include "support/TestSupport.h"

namespace {

using CutSpoolTest = spoolwin::SpoolWindowTest;

TEST_F(CutSpoolTest, PrintingACutSpoolFileNamesTheFile) {
  if (!NeedServer()) GTEST_SKIP();
  UsePrinter("Laser");
  // Cut inside the last page, and before it.
  for (const int cut : {10, 0}) {
    SCOPED_TRACE(cut);
    TFileSpool* spool = AddSpool({"Cut", 2, 2});
    const std::string whole = testing_support::ReadFileBytes(spool->Path);
    const size_t keep = cut > 0 ? whole.size() - static_cast<size_t>(cut)
                                : static_cast<size_t>(spool->Entry(1)->Offset);
    const std::string bytes = whole.substr(0, keep);
    testing_support::WriteFileBytes(spool->Path, bytes);
    Select(spool);
    std::string message;
    try {
      FormSpool->APrintExecute();
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_EQ(message.substr(0, spool->Path.size() + 1), spool->Path + "\n") << message;
    EXPECT_GT(message.size(), spool->Path.size() + 1) << "what was wrong follows";
    EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{0, 0}));
    EXPECT_EQ(testing_support::ReadFileBytes(spool->Path), bytes);
    EXPECT_TRUE(FormSpool->isEnabled());
  }
}

}  // namespace
