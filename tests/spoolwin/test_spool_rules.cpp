// The plain rules of the print queue: which commands and device buttons are
// enabled, the calibration scale, the pen colours of a plotter plate, the
// correction files, the preview's zoom steps and the queue status line.
#include <gtest/gtest.h>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "output/spool/SpoolCommandState.h"
#include "output/spool/SpoolOutputRules.h"
#include "platform/print/QueueStatus.h"
#include "support/TestSupport.h"

namespace {

using S = TSpoolSelection;

// The first field is cleared only for device 6 below, the device without a device file.
TSpoolDeviceInput Device(bool plotter, bool thermal, bool landscape) { return {true, plotter, thermal, landscape}; }

// Device 1 a plotter, 2 a thermal portrait printer, 3 a normal printer,
// 4 a thermal landscape printer, 5 a normal landscape printer; 6 has a
// thermal flag but no device file.
TSpoolCommandInputs Inputs(S selection, uint8_t type) {
  TSpoolCommandInputs in;
  in.Selection = selection;
  in.OutputType = type;
  in.TreeEmpty = false;
  in.SpoolCount = 1;
  in.Devices[0] = Device(true, true, false);
  in.Devices[1] = Device(false, true, false);
  in.Devices[2] = Device(false, false, false);
  in.Devices[3] = Device(false, true, true);
  in.Devices[4] = Device(false, false, true);
  // Device 6 is thermal but never appears enabled in any expected string, since it has no device
  // file.
  in.Devices[5] = {false, false, true, false};
  return in;
}

// Builds e.g. "print invert devices 2 4"; button index n is written as device n + 1.
std::string Enabled(const TSpoolCommandStates& s) {
  std::string out;
  if (s.Print) out += "print ";
  if (s.Plot) out += "plot ";
  if (s.Invert) out += "invert ";
  out += "devices";
  for (int n = 0; n < 6; ++n) {
    if (s.Devices[n]) out += " " + std::to_string(n + 1);
  }
  return out;
}

TEST(SpoolCommandState, CommandsAndDevicesFollowSelectionAndOutputType) {
  struct Case {
    S selection;
    uint8_t type;
    const char* expected;
  };
  // Read across the rows, invert appears only for a whole job of types 3, 6 and 7, and types 0 and
  // 1 enable commands only for a plate.
  const Case cases[] = {
      {S::Job, 6, "print invert devices 2"},  // "TV": thermal portrait only
      {S::Plate, 6, "print devices 2"},       // a plate: no inverted order
      {S::Job, 7, "print invert devices 4"},
      {S::Job, 3, "print invert devices 2 4"},
      {S::Job, 2, "print devices 3 5"},
      {S::Job, 4, "print devices 3"},
      {S::Job, 5, "print devices 5"},
      {S::Job, 0, "devices"},  // type 0 only for a plate
      {S::Plate, 0, "print plot devices 1 2 3 4 5"},
      {S::Job, 1, "devices"},
      {S::Plate, 1, "plot devices 1"},  // "P": plotters only, never printed
      {S::None, 6, "devices"},
  };
  for (const Case& c : cases) {
    TSpoolCommandState state;
    // A fresh state per case, so no case sees what an earlier Update left.
    EXPECT_EQ(Enabled(state.Update(Inputs(c.selection, c.type))), c.expected)
        << "selection " << static_cast<int>(c.selection) << " type " << int(c.type);
  }
}

// Types above 7 leave the earlier plot and device choice, but the second pair shows invert dropped
// for type 8; Delete, DeleteAll and Preview follow the tree and selection instead.
TEST(SpoolCommandState, TypesAboveSevenKeepTheStateAndOtherCommandsFollowTheTree) {
  TSpoolCommandState state;
  state.Update(Inputs(S::Plate, 1));
  EXPECT_EQ(Enabled(state.Update(Inputs(S::Plate, 9))), "plot devices 1");
  state.Update(Inputs(S::Job, 6));
  EXPECT_EQ(Enabled(state.Update(Inputs(S::Job, 8))), "print devices 2");
  // Nothing selected clears what a type above 7 would keep.
  EXPECT_EQ(Enabled(state.Update(Inputs(S::None, 9))), "devices");

  // Delete and DeleteAll stay on with nothing selected while the tree and spool list hold entries;
  // Preview needs a selection.
  TSpoolCommandInputs in = Inputs(S::None, 0);
  const TSpoolCommandStates& none = state.Update(in);
  EXPECT_TRUE(none.Delete);
  EXPECT_TRUE(none.DeleteAll);
  EXPECT_FALSE(none.Preview);
  in.Selection = S::Job;
  EXPECT_TRUE(state.Update(in).Preview);
  // An empty tree with no spools turns Delete and DeleteAll off.
  in.TreeEmpty = true;
  in.SpoolCount = 0;
  in.Selection = S::None;
  EXPECT_FALSE(state.Update(in).Delete);
  EXPECT_FALSE(state.Update(in).DeleteAll);
}

TEST(CalibrationScale, UsesOnlyAUsableCalibration) {
  struct Case {
    float measured, nominal, expected;
  };
  // The scale is nominal / measured, e.g. 100 / 101 ≈ 0.990; every case that is not a usable
  // positive pair gives 1.
  const Case cases[] = {
      {101.0f, 100.0f, 100.0f / 101.0f},
      {0.0f, 100.0f, 1.0f},     // never calibrated
      {0.0005f, 100.0f, 1.0f},  // below the smallest measurement
      {100.0f, -1.0f, 1.0f},    // no calibration article
      {-101.0f, 100.0f, 1.0f},  // would mirror the print
      {100.0f, 0.0f, 1.0f},     // would squash it to a line
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(CalibrationScale(c.measured, c.nominal), c.expected) << c.measured << " " << c.nominal;
  }
}

TEST(CollectPenColours, BorderBeforeFontEachColourOnceInOrder) {
  constexpr int32_t kRed = 0x0000FF, kBlack = 0, kBlue = 0xFF0000, kGreen = 0x00FF00;
  TAttrMng pool;
  int size = 10;
  auto set = [&](int32_t font, int32_t border) {
    auto s = std::make_unique<TAttrField>();
    // Raising the size keeps each set distinct, so Intern stores the two red sets as separate
    // entries.
    s->Font.Size = size++;  // distinct sets, not merged
    s->Font.Color = font;
    // A border colour is given only with BorderBottom set; -1 means no border.
    if (border >= 0) {
      s->BorderBottom = 1;
      s->BorderColor = border;
    }
    pool.Intern(std::move(s));
  };
  set(kRed, -1);
  set(kBlack, -1);
  set(kRed, -1);
  set(kBlack, kBlue);
  // Font colours come before border colours, and the second red and the second black are dropped.
  EXPECT_EQ(CollectPenColours(pool), (std::vector<ColorRef>{kRed, kBlack, kBlue}));
  set(kGreen, kGreen);
  EXPECT_EQ(CollectPenColours(pool), (std::vector<ColorRef>{kRed, kBlack, kBlue, kGreen}));
}

TEST(ReadCorrectionFile, MissingGoodAndDamagedFiles) {
  testing_support::TempDir dir;
  const auto file = dir.path() / "PRNCTR.CFG";
  // A missing file is not an error: both corrections are 0.
  const TCorrection missing = ReadCorrectionFile(file);
  EXPECT_EQ(missing.X, 0);
  EXPECT_EQ(missing.Y, 0);
  // Surrounding spaces and CRLF line ends are accepted.
  testing_support::WriteFileBytes(file, " 200 \r\n-35\r\n");
  const TCorrection good = ReadCorrectionFile(file);
  EXPECT_EQ(good.X, 200);
  EXPECT_EQ(good.Y, -35);
  // Decimal, missing second line, exponent and blank lines all fail, and each error names the file
  // and a line.
  for (const char* bad : {"2.5\n0\n", "200\n", "200\n1e3\n", "\n\n"}) {
    testing_support::WriteFileBytes(file, bad);
    try {
      ReadCorrectionFile(file);
      ADD_FAILURE() << "accepted: " << bad;
    } catch (const ECorrectionFileError& e) {
      EXPECT_NE(std::string(e.what()).find("PRNCTR.CFG"), std::string::npos);
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos);
    }
  }
}

TEST(PreviewZoom, StepsStopAtTheLimits) {
  // A step from 1.0 gives 1.1 or 0.9, while 2.8 and 0.21 stop at the limits 3.0 and 0.2 instead of
  // passing them.
  EXPECT_DOUBLE_EQ(static_cast<double>(PreviewZoomIn(2.8L)), 3.0);
  EXPECT_NEAR(static_cast<double>(PreviewZoomIn(1.0L)), 1.1, 1e-12);
  EXPECT_DOUBLE_EQ(static_cast<double>(PreviewZoomOut(0.21L)), 0.2);
  EXPECT_NEAR(static_cast<double>(PreviewZoomOut(1.0L)), 0.9, 1e-12);
}

TEST(QueueStatusText, StatesInTheirOrderThenQueuedJobs) {
  struct Case {
    int state;
    std::vector<std::string> reasons;
    int jobs;
    const char* expected;
  };
  // States 3, 4 and 5 are the IPP idle, processing and stopped values; the expected words are in
  // alphabetical order with the job count last, and an unknown reason adds nothing.
  const Case cases[] = {
      {3, {}, 0, ""},
      {4, {}, 1, "printing, 1 job queued"},
      {3, {}, 3, "3 jobs queued"},
      {5, {"media-empty-error", "cover-open"}, 2, "door open, error, out of paper, paused, 2 jobs queued"},
      {3, {"toner-low-report", "paused"}, 0, "paused, toner low"},
      {3, {"media-jam-error"}, 0, "error, paper jam"},
      {3, {"offline-report", "timed-out", "spool-area-full"}, 0, "not available, offline, out of memory"},
      {3, {"connecting-to-device", "output-area-full", "input-tray-missing"}, 0,
       "initializing, output bin full, paper problem"},
      {3, {"marker-supply-empty-warning", "marker-supply-low-warning"}, 0, "out of toner, toner low"},
      {3, {"shutdown", "media-needed", "interlock-open"}, 0, "door open, not available, out of paper"},
      {3, {"com.vendor-unknown"}, 0, ""},
  };
  for (const Case& c : cases) {
    TQueueStatus status;
    status.State = c.state;
    status.Reasons = c.reasons;
    status.QueuedJobs = c.jobs;
    EXPECT_EQ(QueueStatusText(status), c.expected);
  }
  // Before the poll has answered, every queue gets the status error; after it, a queue missing
  // from the answer gets the printer error.
  TQueueStatusPoll poll;
  EXPECT_EQ(QueueStatusText(poll, "laser"), "Error getting status information");
  poll.Answered = true;
  poll.Queues["laser"].State = 4;
  EXPECT_EQ(QueueStatusText(poll, "laser"), "printing");
  EXPECT_EQ(QueueStatusText(poll, "gone"), "Error opening the printer");
}

}  // namespace
