// Faults of the print server while the spool window prints, on a private
// server of the test's own that the test stops: each message says what
// happened and names the server or the queue, the plates stay unprinted and
// the spool file is left as it was.
#include <gtest/gtest.h>

#include <cups/cups.h>

#include <functional>

#include "SpoolWinFixture.h"
#include "app/widgets/UiText.h"
#include "support/TestSupport.h"

namespace {

class PrintServerFaultsTest : public spoolwin::SpoolWindowTest {
 protected:
  void TearDown() override {
    PrintProgress = nullptr;
    // The shared server is the program's print server again.
    setenv("CUPS_SERVER", cupsd_->Server().c_str(), 1);
    cupsSetServer(cupsd_->Server().c_str());
    SpoolWindowTest::TearDown();
  }
};

struct TFaultCase {
  const char* Name;
  std::function<void()> Arrange;
  std::string Message;
};

TEST_F(PrintServerFaultsTest, MessagesSayWhatHappenedAndThePlatesStayInTheQueue) {
  if (!NeedServer()) GTEST_SKIP();
  PrivateCupsd own(7919);
  ASSERT_TRUE(own.Failure().empty()) << own.Failure();
  ASSERT_TRUE(own.AddQueue("Laser", false));
  UsePrinter("Laser");
  const std::string server = "\"" + own.Server() + "\"\n" + UiText(6802).toStdString();
  // In this order: the last two need the server gone.
  const TFaultCase cases[] = {
      {"queue rejecting", [&] { EXPECT_EQ(own.Run("cupsreject", "Laser").exitCode, 0); },
       "The printer \"Laser\" did not take the print job: "},
      {"server stopped during the job", [&] { PrintProgress = [&](const std::string&) { own.Stop(); }; },
       UiText(6801).toStdString() + " " + server},
      {"server down", [&] { PrintProgress = nullptr; }, UiText(6800).toStdString() + " " + server},
  };
  for (const TFaultCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFileSpool* spool = AddSpool({"Faults", 2, 2});
    const std::string bytes = testing_support::ReadFileBytes(spool->Path);
    Select(spool);
    c.Arrange();
    std::string message;
    try {
      FormSpool->APrintExecute();
    } catch (const std::exception& e) {
      message = e.what();
    }
    EXPECT_EQ(message.substr(0, c.Message.size()), c.Message) << message;
    EXPECT_EQ(PrintedFlags(spool), (std::vector<int>{0, 0}));
    EXPECT_EQ(testing_support::ReadFileBytes(spool->Path), bytes);
    EXPECT_TRUE(FormSpool->isEnabled());
  }
}

}  // namespace
