/*
 * Checks that a job reads its test plates from the drawing kept in the program folder and gains
 * none when that folder does not exist.
 */
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/dxf/DxfReaderUi.h"
#include "platform/canvas/CanvasTypes.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "platform/paths/StoredPath.h"

namespace {

TEST(DxfTestPlates, JobGainsPlatesFromTheProgramsTestDrawing) {
  RegisterAllStreamClasses();
  SetProgramFolder(TRL_PROGRAM_DIR);
  TTrPrj job;
  TDxfSilentUi ui;
  const DeviceCaps printer{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};
  // The return value is the number of plates added; the drawing holds two rows of four slots 120
  // wide.
  EXPECT_EQ(job.AddTestPlates(2, printer, ui), 2);
  ASSERT_EQ(job.PlateCount(), 2);
  const TPiastra& plate = *job.Plate(1);
  EXPECT_EQ(plate.Job, &job);
  EXPECT_EQ(plate.AnchorCount(), 8);
  EXPECT_EQ(plate.RowCount, 2);
  EXPECT_EQ(plate.ColumnCount, 4);
  EXPECT_EQ(plate.Width(), 12000);
  // Slot index 4 opens the second row, because slots are numbered row by row.
  EXPECT_EQ(plate.Anchor(4)->Row, 2);
  EXPECT_EQ(plate.Anchor(4)->Column, 1);
  // The program folder is not restored afterwards, and a failed read leaves the job's two plates
  // as they were.
  SetProgramFolder("/nonexistent-folder");
  EXPECT_EQ(job.AddTestPlates(1, printer, ui), 0);
  EXPECT_EQ(job.PlateCount(), 2);
}

}  // namespace
