// Device files: their layout, their round trip, and the queue they select on
// a print server of the test's own.
#include <gtest/gtest.h>

#include <memory>

#include "PrivateCupsd.h"
#include "app/widgets/DeviceFile.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/StreamErrors.h"
#include "platform/print/PrinterObject.h"
#include "support/TestSupport.h"

namespace {

using testing_support::HexBytes;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::ToHex;
using testing_support::WriteFileBytes;

// The number is zero-padded to two digits between the prefix and the extension.
TEST(DeviceFileNames, NumberedDevicesHaveTwoDigits) {
  EXPECT_EQ(DeviceFileNName(7), "PRNDef07.cfg");
  EXPECT_EQ(DeviceFileNName(12), "PRNDef12.cfg");
  EXPECT_EQ(DeviceFileNName(1), "PRNDef01.cfg");
}

TEST(DeviceMode, SettingsRoundTripAndDamagedBlocksGiveDefaults) {
  TDeviceSettings settings;
  settings.Orientation = 2;
  settings.PaperWidth = 2100;
  settings.PaperHeight = 2970;
  settings.Resolution = 600;
  settings.Copies = 3;
  settings.Options = {{"media", "A4"}, {"sides", "one-sided"}};
  const TDeviceMode mode = TDeviceMode::FromSettings(settings);
  // Pins the first eight bytes of the block so any change to its layout shows up.
  EXPECT_EQ(ToHex(mode.Bytes().substr(0, 8)), "18 00 19 00 02 00 00 00");
  const TDeviceSettings back = mode.Settings();
  EXPECT_EQ(back.Orientation, 2);
  EXPECT_EQ(back.PaperWidth, 2100);
  EXPECT_EQ(back.Copies, 3);
  EXPECT_EQ(back.Options, settings.Options);

  // The block cut to ten bytes, the block with one byte too many, and an empty block each read
  // back as defaults: orientation 1, paper width 0, no options.
  for (const std::string& damaged : {mode.Bytes().substr(0, 10), mode.Bytes() + "x", std::string()}) {
    const TDeviceSettings defaults = TDeviceMode(damaged).Settings();
    EXPECT_EQ(defaults.Orientation, 1);
    EXPECT_EQ(defaults.PaperWidth, 0);
    EXPECT_TRUE(defaults.Options.empty());
  }
}

// The layout: three strings (u16 length and bytes), the size, the block.
TEST(DeviceFiles, LayoutAndRoundTrip) {
  TempDir dir;
  TPrinterObject printer;
  // The three-byte block is stored after the size field, so the expected bytes end with it.
  printer.SetPrinter("Laser", "Generic", "file:/x", TDeviceMode(HexBytes("01 02 03")));
  SaveDeviceFile(dir / "PRNDef.cfg", printer);
  EXPECT_EQ(ToHex(ReadFileBytes(dir / "PRNDef.cfg")),
            "05 00 4C 61 73 65 72 07 00 47 65 6E 65 72 69 63 07 00 66 69 6C 65 3A 2F 78 03 00 00 00 01 02 03");

  TPrinterObject loaded;
  LoadDeviceFile(dir / "PRNDef.cfg", loaded);
  EXPECT_EQ(loaded.Device(), "Laser");
  EXPECT_EQ(loaded.Driver(), "Generic");
  EXPECT_EQ(loaded.Port(), "file:/x");
  EXPECT_EQ(loaded.DeviceMode().Bytes(), HexBytes("01 02 03"));
}

TEST(DeviceFiles, NumberedFileCarriesTheTechnology) {
  TempDir dir;
  WriteFileBytes(dir / "PRNDef03.cfg", HexBytes("02 00 50 31 00 00 00 00 00 00 00 00 01 00 00 00 AA"));
  std::string device = "old", driver = "old", port = "old";
  int32_t technology = -1;
  // A missing numbered file answers false and leaves every output as it was.
  EXPECT_FALSE(ReadDeviceInfoN(dir / "PRNDef04.cfg", device, driver, port, technology));
  EXPECT_EQ(device, "old");
  ASSERT_TRUE(ReadDeviceInfoN(dir / "PRNDef03.cfg", device, driver, port, technology));
  EXPECT_EQ(device, "P1");
  EXPECT_EQ(driver, "");
  EXPECT_EQ(technology, 0);

  TPrinterObject printer;
  LoadDeviceFileN(dir / "PRNDef03.cfg", printer);
  EXPECT_EQ(printer.Device(), "P1");
  EXPECT_EQ(printer.DeviceMode().Bytes(), HexBytes("AA"));

  DeleteDeviceFileN(dir / "PRNDef03.cfg");
  EXPECT_FALSE(std::filesystem::exists(dir / "PRNDef03.cfg"));
  // Deleting a file that is no longer there must not throw.
  EXPECT_NO_THROW(DeleteDeviceFileN(dir / "PRNDef03.cfg"));
}

// A size beyond the bytes present is refused before anything is allocated,
// and the printer object keeps its printer.
TEST(DeviceFiles, DamagedFileLeavesThePrinterAsItWas) {
  TempDir dir;
  TPrinterObject printer;
  printer.SetPrinter("Kept", "d", "p", TDeviceMode("xy"));
  // Each of the four inputs must throw EDamagedFile; the hex of the failing input labels the
  // assertion.
  for (const std::string& bytes : {HexBytes("01 00 41 00 00 00 00 FF FF FF 7F 00"), HexBytes("01 00 41 00 00 00"),
                                   HexBytes("01 00 41 00 00 00 00 FF FF FF FF"), HexBytes("09 00 41")}) {
    WriteFileBytes(dir / "PLTDef.cfg", bytes);
    EXPECT_THROW(LoadDeviceFile(dir / "PLTDef.cfg", printer), EDamagedFile) << ToHex(bytes);
    EXPECT_EQ(printer.Device(), "Kept");
    EXPECT_EQ(printer.DeviceMode().Bytes(), "xy");
  }
}

TEST(PrinterScope, PlotterIsCurrentForTheScopeAndThePrinterComesBack) {
  TPrinterObject* before = &Printer();
  // The exception leaves the scope early, and the previous printer must come back anyway.
  try {
    TCurrentPrinterScope scope(PlotterPrinter());
    EXPECT_EQ(&Printer(), &PlotterPrinter());
    throw std::runtime_error("plot failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(&Printer(), before);
}

// One server and its queues are shared by every test of the suite; each test gets a fresh dir_.
class CupsQueues : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // HOME points at an empty folder and PRINTER and LPDEST are removed, so the user's own CUPS
    // options and destination cannot pick the default; the server's default queue does.
    setenv("HOME", home_.path().c_str(), 1);
    unsetenv("PRINTER");
    unsetenv("LPDEST");
    cupsd_ = std::make_unique<PrivateCupsd>();
    if (!cupsd_->Failure().empty()) return;
    // laser has the generic driver and is the default, plotter1 is raw, and gone exists only to be
    // removed by a test; the chain stops at the first step that fails.
    ok_ = cupsd_->AddQueue("laser", false) && cupsd_->AddQueue("plotter1", true) &&
          cupsd_->AddQueue("gone", false) && cupsd_->SetDefault("laser");
  }
  static void TearDownTestSuite() { cupsd_.reset(); }
  void SetUp() override {
    REQUIRE_TOOL(cupsd_->Failure().empty(), "a private print server (" + cupsd_->Failure() + ")");
    // A server that started but could not take the queues is a failure, not a skip.
    ASSERT_TRUE(ok_) << "the test queues could not be set up";
  }

  // Static so the home folder lives as long as the shared server.
  static inline TempDir home_;
  static inline std::unique_ptr<PrivateCupsd> cupsd_;
  static inline bool ok_ = false;
  TempDir dir_;
};

// Loading a file that does not exist replaces the earlier plotter1 selection with the server's
// default, and the port shows the file: device of that queue.
TEST_F(CupsQueues, MissingFileSelectsTheDefaultQueue) {
  TPrinterObject printer;
  printer.SetPrinter("plotter1", "", "", TDeviceMode());
  LoadDeviceFile(dir_ / "PLTDef.cfg", printer);
  EXPECT_EQ(printer.Device(), "laser");
  EXPECT_TRUE(printer.QueueExists());
  EXPECT_NE(printer.Port().find("file:"), std::string::npos);
}

TEST_F(CupsQueues, StoredQueueNameSelectsItsQueue) {
  TPrinterObject printer;
  printer.SetDefault();
  ASSERT_EQ(printer.Device(), "laser");
  TPrinterObject plotter;
  plotter.SetPrinter("plotter1", "Local Raw Printer", "", TDeviceMode::FromSettings({}));
  // The raw queue goes to number 5 and the default printer to number 6, so both technologies can
  // be read back.
  SaveDeviceFileN(dir_ / DeviceFileNName(5), plotter);
  SaveDeviceFileN(dir_ / DeviceFileNName(6), printer);

  std::string device, driver, port;
  int32_t technology = -1;
  ASSERT_TRUE(ReadDeviceInfoN(dir_ / "PRNDef05.cfg", device, driver, port, technology));
  EXPECT_EQ(device, "plotter1");
  EXPECT_EQ(technology, 0) << "a queue without driver is a plotter";
  ASSERT_TRUE(ReadDeviceInfoN(dir_ / "PRNDef06.cfg", device, driver, port, technology));
  // The queue with the generic driver reports technology 2, against 0 for the raw one.
  EXPECT_EQ(technology, 2);

  // Loading file 5 moves the printer object from laser to plotter1.
  LoadDeviceFileN(dir_ / "PRNDef05.cfg", printer);
  EXPECT_EQ(printer.Device(), "plotter1");
  EXPECT_TRUE(printer.QueueExists());
  EXPECT_NO_THROW(printer.CheckQueue());
}

// A queue removed from the system stays selected by its name; printing to
// it fails with a message naming it.
TEST_F(CupsQueues, RemovedQueueStaysSelectedAndPrintingToItFails) {
  TPrinterObject printer;
  printer.SetPrinter("gone", "", "", TDeviceMode());
  SaveDeviceFile(dir_ / "PRNDef.cfg", printer);
  // The queue is removed only after the file naming it was saved.
  ASSERT_TRUE(cupsd_->DeleteQueue("gone"));
  TPrinterObject loaded;
  LoadDeviceFile(dir_ / "PRNDef.cfg", loaded);
  EXPECT_EQ(loaded.Device(), "gone");
  EXPECT_FALSE(loaded.QueueExists());
  try {
    loaded.CheckQueue();
    FAIL() << "no error for a missing queue";
  } catch (const std::runtime_error& e) {
    // The message must carry the queue's name in double quotes.
    EXPECT_NE(std::string(e.what()).find("\"gone\""), std::string::npos) << e.what();
  }
}

}  // namespace
