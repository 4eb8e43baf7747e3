// The generator window's state: marking rows by clicks, the row commands,
// sorting, the pending state and the binding of jobs.
#include <gtest/gtest.h>

#include "core/model/FieldInterface.h"
#include "genwindow/GenWindowFakes.h"
#include "output/generator/GenWindowState.h"

namespace {

using genwindow_test::FakeGrid;
using genwindow_test::FakePeers;
using genwindow_test::Marks;
using genwindow_test::StartTexts;
using Strings = std::vector<std::string>;
using Bools = std::vector<bool>;

// Each test starts from a job whose five rows have the start texts E, B, D, A, C. The job is
// marked open among the peers before it is bound to the window state.
class WindowStateTest : public ::testing::Test {
 protected:
  // The job goes into peers.openJobs before BindJob, so a later BindJob treats it as an open job
  // to let go of, as AnOpenJobLetGoOfKeepsNoPointerToTheGrid relies on.
  void SetUp() override {
    RegisterAllStreamClasses();
    job = genwindow_test::JobWithRows({"E", "B", "D", "A", "C"});
    peers.openJobs.insert(job.get());
    state.BindJob(job.get());
  }
  // Valid only while job holds a job; AClosedJobIsNotTouched resets job and never calls it.
  TGenMng& Gen() { return *job->Generator; }

  FakeGrid grid;
  FakePeers peers;
  // Declared after grid and peers, so both are constructed before the state that takes them.
  TGenWindowState state{peers, grid};
  std::unique_ptr<TTrPrj> job;
};

TEST_F(WindowStateTest, PlainCtrlAndShiftClicks) {
  // A plain click marks only the clicked row and puts both the anchor and the insert position on
  // its index.
  EXPECT_EQ(state.ClickRow(1, false, false), Gen().Row(1));
  EXPECT_EQ(Marks(Gen()), (Bools{false, true, false, false, false}));
  EXPECT_EQ(state.MarkAnchor, 1);
  EXPECT_EQ(state.InsertPosition, 1);

  // A Ctrl click toggles one row and moves the anchor to it; the second Ctrl click on row 3
  // unmarks it again.
  state.ClickRow(3, true, false);
  EXPECT_EQ(Marks(Gen()), (Bools{false, true, false, true, false}));
  EXPECT_EQ(state.MarkAnchor, 3);
  state.ClickRow(3, true, false);
  EXPECT_EQ(Marks(Gen()), (Bools{false, true, false, false, false}));

  // Shift above the anchor marks up to it; the anchor stays the larger index.
  state.ClickRow(0, false, true);
  // With the anchor at 3, a Shift click on row 0 marks rows 0 through 3, and the insert position
  // follows the click.
  EXPECT_EQ(Marks(Gen()), (Bools{true, true, true, true, false}));
  EXPECT_EQ(state.MarkAnchor, 3);
  EXPECT_EQ(state.InsertPosition, 0);

  // An anchor past the last row is clamped first.
  state.ClickRow(0, false, false);
  state.MarkAnchor = 9;
  // The anchor of 9 becomes 4, the last index of five rows. Rows 2 to 4 are marked, and row 0
  // keeps its mark from the plain click, so a Shift click adds to the marks rather than replacing
  // them.
  state.ClickRow(2, false, true);
  EXPECT_EQ(Marks(Gen()), (Bools{true, false, true, true, true}));
  EXPECT_EQ(state.MarkAnchor, 4);
}

TEST_F(WindowStateTest, ClicksThatDoNothing) {
  state.Filling = true;
  EXPECT_EQ(state.ClickRow(0, false, false), nullptr);
  state.Filling = false;
  // Index 5 is one past the last row and -1 is before the first; neither click marks anything.
  EXPECT_EQ(state.ClickRow(5, false, false), nullptr);
  EXPECT_EQ(state.ClickRow(-1, false, false), nullptr);
  EXPECT_EQ(Marks(Gen()), Bools(5, false));

  auto empty = genwindow_test::JobWithRows({});
  state.BindJob(empty.get());
  EXPECT_EQ(grid.rows, 2);  // the header and one empty line
  EXPECT_EQ(state.ClickRow(0, false, false), nullptr);
  EXPECT_FALSE(state.ToggleCurrentRow());
}

TEST_F(WindowStateTest, CtrlSpaceTogglesTheCurrentRowAndKeepsTheAnchor) {
  state.ClickRow(0, false, false);
  grid.line = 3;
  EXPECT_TRUE(state.ToggleCurrentRow());
  EXPECT_EQ(Marks(Gen()), (Bools{true, false, true, false, false}));
  EXPECT_EQ(state.InsertPosition, 2);
  EXPECT_EQ(state.MarkAnchor, 0);
}

TEST_F(WindowStateTest, NavigationStaysWithinTheRows) {
  state.MoveLast();
  EXPECT_EQ(grid.line, 5);
  state.MoveNext();
  EXPECT_EQ(grid.line, 5);
  state.MoveFirst();
  state.MovePrevious();
  EXPECT_EQ(grid.line, 1);
  state.MoveNext();
  EXPECT_EQ(grid.line, 2);
  EXPECT_EQ(Marks(Gen()), Bools(5, false));
}

TEST_F(WindowStateTest, HeaderClicksSortAndSetThePendingStateOnlyForANewColumn) {
  // These columns leave the order alone and lock nothing.
  for (int32_t column : {2, 3, 7}) {
    state.SortByGridColumn(column);
    EXPECT_EQ(StartTexts(Gen()), (Strings{"E", "B", "D", "A", "C"}));
  }
  EXPECT_TRUE(peers.locks.empty());

  state.SortByGridColumn(0);
  EXPECT_EQ(StartTexts(Gen()), (Strings{"A", "B", "C", "D", "E"}));
  EXPECT_TRUE(Gen().RowsChanged);
  state.RunGenerator();
  Gen().Row(0)->StartText = "Z";
  // Sorting by the same column again reorders the rows (Z goes last) but sets neither RowsChanged
  // nor RunPending.
  state.SortByGridColumn(0);
  EXPECT_EQ(StartTexts(Gen()), (Strings{"B", "C", "D", "E", "Z"}));
  EXPECT_FALSE(Gen().RowsChanged);
  EXPECT_FALSE(Gen().RunPending);
}

TEST_F(WindowStateTest, DeleteFreesTheMarkedRowsAfterYes) {
  peers.answer = BoxResult::No;
  state.ClickRow(1, false, false);
  state.DeleteMarkedRows();
  EXPECT_EQ(Gen().RowCount(), 5);
  EXPECT_FALSE(Gen().RowsChanged);

  peers.answer = BoxResult::Yes;
  // Row 1 (B) is still marked after the No answer; adding row 3 (A) makes the Yes delete remove B
  // and A. Four grid rows are the header plus three.
  state.ClickRow(3, true, false);
  state.DeleteMarkedRows();
  EXPECT_EQ(StartTexts(Gen()), (Strings{"E", "D", "C"}));
  EXPECT_EQ(grid.rows, 4);
  EXPECT_TRUE(Gen().RowsChanged);
  ASSERT_EQ(peers.asked.size(), 2u);
  EXPECT_EQ(peers.asked[1].text, 5006);
  EXPECT_EQ(peers.asked[1].caption, 1000);
  EXPECT_EQ(peers.asked[1].flags, 0x24);
  // The position chosen before the delete is past the end now.
  EXPECT_EQ(state.InsertPosition, 3);
  EXPECT_EQ(state.ClampedInsertPosition(), 3);
  state.InsertPosition = 4;
  EXPECT_EQ(state.ClampedInsertPosition(), 3);
}

TEST_F(WindowStateTest, DeleteWithNothingMarkedOnlySetsThePendingState) {
  state.DeleteMarkedRows();
  EXPECT_EQ(Gen().RowCount(), 5);
  EXPECT_TRUE(Gen().RowsChanged);
  EXPECT_TRUE(Gen().RunPending);
  EXPECT_TRUE(peers.Locked());
}

TEST_F(WindowStateTest, ClearRunsOnNoRowsAndLeavesNothingPending) {
  // The run fills the fields first, so the clear can be seen emptying all ten of them.
  Gen().Run();
  ASSERT_EQ(job->FieldList().Field(0)->Text, "E");
  state.InsertPosition = 4;
  state.SetModified(true);
  state.ClearAllRows();
  ASSERT_EQ(peers.asked.size(), 1u);
  EXPECT_EQ(peers.asked[0].text, 5007);
  EXPECT_EQ(peers.asked[0].flags, 0x124);
  EXPECT_EQ(Gen().RowCount(), 0);
  EXPECT_EQ(genrun_jobs::Texts(*job), Strings(10, ""));
  EXPECT_FALSE(Gen().RowsChanged);
  EXPECT_FALSE(Gen().RunPending);
  EXPECT_FALSE(peers.Locked());
  EXPECT_EQ(peers.confirmDefault.back(), true);
  EXPECT_EQ(state.InsertPosition, 0);
  EXPECT_EQ(peers.leaves, 1);
  EXPECT_EQ(peers.clears, 1);
  EXPECT_EQ(grid.rows, 2);
  ASSERT_EQ(job->Selection.size(), 1u);
  EXPECT_EQ(job->Selection[0], job->FieldList().Field(0));
}

TEST_F(WindowStateTest, NoGeneratorNoCommands) {
  // Unbinding clears the grid's draw callback, and every command that follows does nothing.
  state.BindJob(nullptr);
  EXPECT_FALSE(static_cast<bool>(grid.draw));
  EXPECT_EQ(grid.rows, 2);
  state.SetModified(true);
  state.RunGenerator();
  state.DeleteMarkedRows();
  state.ClearAllRows();
  state.SortByGridColumn(0);
  EXPECT_TRUE(peers.locks.empty());
  EXPECT_TRUE(peers.asked.empty());
  EXPECT_EQ(peers.plateRepaints, 0);
}

TEST_F(WindowStateTest, AnOpenJobLetGoOfKeepsNoPointerToTheGrid) {
  ASSERT_EQ(Gen().Grid(), &grid);
  auto other = genwindow_test::JobWithRows({"X"});
  state.BindJob(other.get());
  EXPECT_EQ(Gen().Grid(), nullptr);
  EXPECT_EQ(other->Generator->Grid(), &grid);
  EXPECT_EQ(grid.rows, 2);
  // A later run of the first job does not resize the list with its rows.
  Gen().AutoGroupRows = true;
  Gen().Run();
  EXPECT_EQ(grid.rows, 2);
}

TEST_F(WindowStateTest, AClosedJobIsNotTouched) {
  peers.openJobs.clear();
  job.reset();  // freed before the window hears of it, as the main window does
  // With the job freed and out of openJobs, unbinding must not reach through the old pointer.
  state.BindJob(nullptr);
  EXPECT_EQ(state.Generator(), nullptr);
  EXPECT_EQ(grid.rows, 2);
}

}  // namespace
