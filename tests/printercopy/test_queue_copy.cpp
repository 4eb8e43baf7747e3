// Finding the model's USB queues and copying one, on a private print server.
#include <QDir>
#include <gtest/gtest.h>

#include "CopyTestSupport.h"
#include "printercopy/lib/CPrinterCopyApp.h"
#include "printercopy/lib/CopyErrorCode.h"
#include "printercopy/lib/CopyWorker.h"
#include "printercopy/lib/CupsQueueServer.h"
#include "printercopy/lib/PrinterDiscovery.h"
#include "support/TestSupport.h"

using copy_test::CopyServer;
using copy_test::WriteIni;

namespace {

class QueueCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    copy_test::EnsureApplication();
    // The test is skipped rather than failed when the private print server could not start, with
    // the server's reason in the message.
    REQUIRE_TOOL(server_.Failure().empty(), "a private print server (" + server_.Failure() + ")");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(dir_.path().string()));
  }

  // Loads an INI of the model with the given names; the app's table.
  IniTable& LoadIni(const std::vector<std::string>& names) {
    // The model name comes from the test server, so the server's queues count as the model's, and
    // the three error texts let tests tell the failures apart.
    std::string text = ";x\n[AppInfo]\nAPP_TITLE=Copy\nERR_FAIL_PRINTER_COPY=copy failed\n"
                       "ERR_NOT_ADD_PRINTER=too many\nERR_PRINTER_ALREADY_EXIST=exists\nMODEL_NAME=" +
                       std::string(CopyServer::kModel) + "\n[CopyInfo]\nCount=" + std::to_string(names.size()) + "\n";
    for (size_t k = 0; k < names.size(); ++k) text += "Name" + std::to_string(k + 1) + "=" + names[k] + "\n";
    WriteIni(dir_ / "QTXCOPY.INI", text);
    // EXPECT instead of ASSERT because ASSERT macros need a void function, and this one returns
    // the table.
    EXPECT_EQ(app_.Ini().ReadIniFile(QString::fromStdString(dir_.path().string())), 0);
    return app_.Ini();
  }

  // Runs the worker on this thread; its status, the progress in `done`.
  int RunWorker(int osVersionCode = 6) {
    CupsQueueServer cups;
    // The worker copies "SrcUsb" once per INI name with the chosen version code; each progress
    // step it reports is appended to done_.
    CopyWorker worker(app_.Ini(), app_.Messages(), cups,
                      CopyWorker::Settings{"SrcUsb", app_.Ini().CopyCount(), osVersionCode, nullptr},
                      [this](int k) { done_.push_back(k); });
    return worker.CopyPrinterThread();
  }

  bool HasQueue(const std::string& name) {
    // lpstat prints "device for" only for an existing queue; the name is quoted so blanks reach it
    // as one argument.
    return server_.Client("lpstat -v " + testing_support::QuoteArg(name)).find("device for") != std::string::npos;
  }

  CopyServer server_;
  testing_support::TempDir dir_;
  // Built with an empty folder; LoadIni fills its table later from the temporary folder.
  CPrinterCopyApp app_{QString()};
  copy_test::BoxRecorder boxes_;
  std::vector<int> done_;
};

TEST_F(QueueCopy, SourcesAreTheLocalUsbQueuesOfTheModel) {
  ASSERT_TRUE(server_.AddSourceUsb());
  ASSERT_TRUE(server_.AddQueue("SrcNet", "socket://192.0.2.1:9100", CopyServer::kModelPpd));
  ASSERT_TRUE(server_.AddQueue("Other", "usb://Stub/Other", CopyServer::kOtherPpd));
  CupsQueueServer cups;
  std::vector<PrinterEntry> sources;
  // Only the queue that has both a USB device and the model's driver is a source; its text is the
  // name and the device URI in parentheses.
  EXPECT_EQ(FindSourcePrinters(cups, "generic postscript printer", &sources), 0);
  ASSERT_EQ(sources.size(), 1u);
  EXPECT_EQ(sources[0].Text(), "SrcUsb (usb://Stub/Label%20Printer?serial=42)");
  int listed = 0;
  int ofDriver = 0;
  CountQueuesOfDriver(cups, CopyServer::kModel, &listed, &ofDriver);
  // All three queues are listed; two use the model's driver, USB or not.
  EXPECT_EQ(listed, 3);
  EXPECT_EQ(ofDriver, 2);
  // The name is matched without case, and a model queue that is not on USB is refused.
  EXPECT_EQ(CheckSourceQueue(cups, "srcusb"), 0);
  EXPECT_EQ(CheckSourceQueue(cups, "SrcNet"), CopyErrorCode::kNoUsbPort);

  ASSERT_TRUE(server_.Lpadmin("-x SrcUsb"));
  // With model queues left but none on USB the result is kNoUsbPort; with none left at all it is
  // kNoPrinter.
  EXPECT_EQ(FindSourcePrinters(cups, CopyServer::kModel, &sources), CopyErrorCode::kNoUsbPort);
  EXPECT_TRUE(sources.empty());
  EXPECT_EQ(CheckSourceQueue(cups, "SrcUsb"), CopyErrorCode::kNoPrinter);
  ASSERT_TRUE(server_.Lpadmin("-x SrcNet"));
  EXPECT_EQ(FindSourcePrinters(cups, CopyServer::kModel, &sources), CopyErrorCode::kNoPrinter);
}

TEST_F(QueueCopy, NamesAreCutToTheServersLimitAndAnInvalidNameStopsTheCopy) {
  ASSERT_TRUE(server_.AddSourceUsb());
  const std::string longName(200, 'L');
  LoadIni({"  " + longName, "Bad name", "Never"});
  // The first name is stripped of its leading blanks and cut to kMaxQueueNameBytes. "Bad name"
  // stops the run with one box that quotes it, so "Never" is never made. Progress still counts the
  // refused name (1, 2), and no server error is stored.
  EXPECT_EQ(RunWorker(), CopyErrorCode::kAlreadyShown);
  EXPECT_TRUE(HasQueue(longName.substr(0, kMaxQueueNameBytes)));
  EXPECT_FALSE(HasQueue("Never"));
  EXPECT_EQ(done_, (std::vector<int>{1, 2}));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_NE(boxes_.Boxes()[0].text.indexOf("\"Bad name\" is not valid"), -1);
  EXPECT_FALSE(app_.Messages().Stored().IsSet());
}

TEST_F(QueueCopy, ExclamationMarkIsRefusedOnlyOnOlderSystems) {
  ASSERT_TRUE(server_.AddSourceUsb());
  LoadIni({"Lab!1"});
  // A name with "!" is refused with version code 4 and accepted with 6.
  EXPECT_EQ(RunWorker(4), CopyErrorCode::kAlreadyShown);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "invalid printer name");
  EXPECT_FALSE(HasQueue("Lab!1"));
  boxes_.Clear();
  EXPECT_EQ(RunWorker(6), 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
  EXPECT_TRUE(HasQueue("Lab!1"));
}

TEST_F(QueueCopy, MoreThanFortyQueuesOfTheModelStopTheCopyAndTheStart) {
  ASSERT_TRUE(server_.AddSourceUsb());
  // Together with the source this makes 40 queues of the model, which CheckStart still accepts;
  // the worker adds the 41st and then refuses the next with the "too many" text.
  for (int i = 1; i < 40; ++i) {
    ASSERT_TRUE(server_.AddQueue("Q" + std::to_string(i), "usb://Stub/Q", CopyServer::kModelPpd));
  }
  LoadIni({"Fortyfirst", "Fortysecond"});
  CupsQueueServer cups;
  EXPECT_EQ(app_.CheckStart(cups), 0);
  EXPECT_EQ(RunWorker(), CopyErrorCode::kAlreadyShown);
  EXPECT_TRUE(HasQueue("Fortyfirst"));
  EXPECT_FALSE(HasQueue("Fortysecond"));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "too many");

  // The program itself stops before its dialog.
  boxes_.Clear();
  // With 41 queues, InitInstance returns 0 after showing the same box, captioned with APP_TITLE.
  CPrinterCopyApp app(QString::fromStdString(dir_.path().string()));
  EXPECT_EQ(app.InitInstance(), 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "too many");
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Copy");
}

TEST(TrimQueueName, TrimsBlanksAndCutsAtACharacterBoundary) {
  const QString e = QString::fromUtf8("\xC3\xA9");  // two bytes in UTF-8
  // Only blanks are trimmed, so a leading tab stays.
  EXPECT_EQ(TrimQueueName("  a b  "), "a b");
  EXPECT_EQ(TrimQueueName("\tx "), "\tx");
  // 126 letters plus one two-byte character make 128 bytes, so it is dropped. 125 letters plus one
  // such character make 127 bytes, which fits. The cut never splits a character.
  EXPECT_EQ(TrimQueueName(QString(126, 'a') + e + e), QString(126, 'a'));
  EXPECT_EQ(TrimQueueName(QString(125, 'a') + e + e), QString(125, 'a') + e);
  // Blanks, slashes, backslashes, question marks, quotes, "#", control characters, DEL and an
  // empty name each give a problem text.
  for (const char* bad : {"a b", "a/b", "a\\b", "a?b", "a'b", "a\"b", "a#b", "a\x01" "b", "a\x7f" "b", ""}) {
    EXPECT_FALSE(QueueNameProblem(bad).isEmpty()) << bad;
  }
  EXPECT_TRUE(QueueNameProblem("Lab!_-.1").isEmpty());
}

}  // namespace
