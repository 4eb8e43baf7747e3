// The settings file against a record laid out by hand from its table of
// offsets and sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "support/TestSupport.h"
#include "app/widgets/SettingsFile.h"
#include "core/attr/AttrState.h"
#include "core/settings/GlobalSettings.h"
#include "platform/paths/StoredPath.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

void PutI32(std::string& record, size_t offset, int32_t value) {
  for (int i = 0; i < 4; ++i) record[offset + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
}

void PutF32(std::string& record, size_t offset, float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, 4);
  PutI32(record, offset, static_cast<int32_t>(bits));
}

// A record with a distinct value in every item.
std::string HandMadeRecord() {
  std::string r(838, '\0');
  PutI32(r, 0, 101);    // printer offset X
  PutI32(r, 4, -102);   // printer offset Y
  PutI32(r, 8, 103);    // plotter offset X
  PutI32(r, 12, 104);   // plotter offset Y
  PutI32(r, 16, 7);     // font precision, first copy
  PutI32(r, 20, 57);    // job counter
  PutI32(r, 24, 5);     // overflow H
  PutI32(r, 28, 30);    // overflow V
  PutI32(r, 32, 12);    // font precision, second copy
  PutI32(r, 36, 3);     // plotter type
  PutI32(r, 40, 2);     // Windows version
  r[44] = 0;            // multi-device mode off
  for (int n = 0; n < 20; ++n) {
    PutI32(r, 45 + 8 * n, 1000 + n);
    PutI32(r, 49 + 8 * n, -2000 - n);
    PutI32(r, 205 + 4 * n, n % 5);
    r[285 + n] = static_cast<char>(n % 2);
    r[306 + n] = static_cast<char>((n + 1) % 2);
    PutF32(r, 334 + 8 * n, 100.5f + n);
    PutF32(r, 338 + 8 * n, 200.25f + n);
    PutF32(r, 494 + 8 * n, -1.0f);
    PutF32(r, 498 + 8 * n, 50.0f + n);
    PutI32(r, 654 + 4 * n, n - 1);
    PutI32(r, 734 + 4 * n, 19 - n);
  }
  r[305] = 1;           // thermal printer
  PutI32(r, 326, -150); // thermal correction V
  PutI32(r, 330, 275);  // thermal correction H
  PutF32(r, 814, 99.75f);
  PutF32(r, 818, 49.5f);
  PutF32(r, 822, 100.0f);
  PutF32(r, 826, -1.0f);
  PutI32(r, 830, 4);
  PutI32(r, 834, -1);
  return r;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalSettings();
    FontPrecision = 2;
    OverflowPercentH = 3;
    OverflowPercentV = 20;
    SetProgramFolder(dir_.path());
  }
  void TearDown() override { ResetGlobalSettings(); }
  TempDir dir_;
};

TEST_F(SettingsFileTest, NameIsTheProgramsWithDef) {
  EXPECT_EQ(SettingsFileName(), dir_.path() / "torlenapp.def");
}

TEST_F(SettingsFileTest, EveryItemLoadsIntoItsVariable) {
  WriteFileBytes(SettingsFileName(), HandMadeRecord());
  LoadSettingsFile();
  EXPECT_EQ(PrinterOffsetX, 101);
  EXPECT_EQ(PrinterOffsetY, -102);
  EXPECT_EQ(PlotterOffsetX, 103);
  EXPECT_EQ(PlotterOffsetY, 104);
  EXPECT_EQ(FontPrecision, 12) << "the second copy at offset 32 stays";
  EXPECT_EQ(JobCounter, 1) << "the stored counter is discarded";
  EXPECT_EQ(OverflowPercentH, 5);
  EXPECT_EQ(OverflowPercentV, 30);
  EXPECT_EQ(PlotterType, 3);
  EXPECT_EQ(WindowsVersion, 2);
  EXPECT_EQ(MultiDeviceMode, 0);
  for (int n = 0; n < 20; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(DeviceOffsets[n].X, 1000 + n);
    EXPECT_EQ(DeviceOffsets[n].Y, -2000 - n);
    EXPECT_EQ(DevicePlotterType[n], n % 5);
    EXPECT_EQ(DeviceThermal[n], n % 2);
    EXPECT_EQ(DeviceLandscape[n], (n + 1) % 2);
    EXPECT_FLOAT_EQ(DeviceCalibration[n].X, 100.5f + n);
    EXPECT_FLOAT_EQ(DeviceCalibration[n].Y, 200.25f + n);
    EXPECT_FLOAT_EQ(DeviceCalibrationRef[n].X, -1.0f);
    EXPECT_FLOAT_EQ(DeviceCalibrationRef[n].Y, 50.0f + n);
    EXPECT_EQ(DeviceCalibArticleX[n], n - 1);
    EXPECT_EQ(DeviceCalibArticleY[n], 19 - n);
  }
  EXPECT_EQ(ThermalPrinter, 1);
  EXPECT_EQ(ThermalCorrectionV, -150);
  EXPECT_EQ(ThermalCorrectionH, 275);
  EXPECT_FLOAT_EQ(Calibration.X, 99.75f);
  EXPECT_FLOAT_EQ(Calibration.Y, 49.5f);
  EXPECT_FLOAT_EQ(CalibrationRef.X, 100.0f);
  EXPECT_FLOAT_EQ(CalibrationRef.Y, -1.0f);
  EXPECT_EQ(CalibArticleX, 4);
  EXPECT_EQ(CalibArticleY, -1);
}

TEST_F(SettingsFileTest, WritingBackKeepsEveryByteButCounterAndFirstPrecision) {
  const std::string original = HandMadeRecord();
  WriteFileBytes(SettingsFileName(), original);
  LoadSettingsFile();
  SaveSettingsFile();
  std::string expected = original;
  PutI32(expected, 20, 1);
  PutI32(expected, 16, 12);
  EXPECT_EQ(testing_support::ToHex(ReadFileBytes(SettingsFileName())), testing_support::ToHex(expected));
}

TEST_F(SettingsFileTest, WithoutFileTheStartValuesStay) {
  LoadSettingsFile();
  EXPECT_EQ(MultiDeviceMode, 1);
  EXPECT_EQ(FontPrecision, 2);
  EXPECT_EQ(OverflowPercentH, 3);
  EXPECT_EQ(OverflowPercentV, 20);
  EXPECT_EQ(PlotterType, 0);
  EXPECT_EQ(WindowsVersion, 1);
  EXPECT_FALSE(std::filesystem::exists(SettingsFileName()));
}

// A shorter file fills the items it covers; an item cut by the end takes
// the bytes present over its first bytes.
TEST_F(SettingsFileTest, ShortFileFillsWhatItCovers) {
  CalibArticleX = 0x11223344;
  CalibArticleY = 9;
  WriteFileBytes(SettingsFileName(), HandMadeRecord().substr(0, 830));
  LoadSettingsFile();
  EXPECT_FLOAT_EQ(CalibrationRef.Y, -1.0f);
  EXPECT_EQ(CalibArticleX, 0x11223344);
  EXPECT_EQ(CalibArticleY, 9);

  std::string cut = HandMadeRecord().substr(0, 832);  // two bytes of item 26 (value 4)
  WriteFileBytes(SettingsFileName(), cut);
  LoadSettingsFile();
  EXPECT_EQ(CalibArticleX, 0x11220004);

  FontPrecision = 2;
  WriteFileBytes(SettingsFileName(), HandMadeRecord().substr(0, 20));
  LoadSettingsFile();
  EXPECT_EQ(FontPrecision, 7) << "item 9 is not in the file: item 5's value stays";
  EXPECT_EQ(JobCounter, 1);
}

// Another running copy saved since this one loaded: its values stay, this
// copy's changes go over them (one entry of a table, one member of a pair
// at a time), the counter is written; a value this copy changed in an
// earlier save is not written again unless it changes again.
TEST_F(SettingsFileTest, ASaveKeepsWhatAnotherCopySavedSince) {
  std::string other = HandMadeRecord();
  WriteFileBytes(SettingsFileName(), other);
  LoadSettingsFile();
  PutI32(other, 0, 555);             // printer offset X
  PutI32(other, 24, 9);              // overflow H, changed here too
  PutI32(other, 45 + 8 * 3 + 4, 9);  // device 4 offset Y
  other[285 + 4] = 1;                // device 5 thermal
  PutF32(other, 334 + 8 * 2, 7.5f);  // device 3 measured X
  WriteFileBytes(SettingsFileName(), other);

  PrinterOffsetY = -7;
  OverflowPercentH = 11;
  DeviceOffsets[3].X = 4;
  DeviceThermal[5] = 1;
  DeviceCalibration[2].Y = 8.5f;
  JobCounter = 3;
  SaveSettingsFile();
  std::string expected = other;
  PutI32(expected, 4, -7);
  PutI32(expected, 24, 11);
  PutI32(expected, 45 + 8 * 3, 4);
  expected[285 + 5] = 1;
  PutF32(expected, 338 + 8 * 2, 8.5f);
  PutI32(expected, 20, 3);
  PutI32(expected, 16, 12);
  EXPECT_EQ(testing_support::ToHex(ReadFileBytes(SettingsFileName())), testing_support::ToHex(expected));

  PutI32(expected, 4, -8);   // the other copy again
  PutI32(expected, 32, 6);
  PutI32(expected, 16, 6);
  WriteFileBytes(SettingsFileName(), expected);
  FontPrecision = 5;
  SaveSettingsFile();
  PutI32(expected, 16, 5);
  PutI32(expected, 32, 5);
  EXPECT_EQ(testing_support::ToHex(ReadFileBytes(SettingsFileName())), testing_support::ToHex(expected));
}

TEST_F(SettingsFileTest, SavedFileIsTheRecordOfTheVariables) {
  JobCounter = 57;
  FontPrecision = 4;
  DeviceThermal[19] = 1;
  SaveSettingsFile();
  const std::string bytes = ReadFileBytes(SettingsFileName());
  ASSERT_EQ(bytes.size(), 838u);
  EXPECT_EQ(testing_support::ToHex(bytes.substr(16, 8)), "04 00 00 00 39 00 00 00");
  EXPECT_EQ(testing_support::ToHex(bytes.substr(32, 4)), "04 00 00 00");
  EXPECT_EQ(bytes[44], 1);
  EXPECT_EQ(bytes[285 + 19], 1);
}

}  // namespace
