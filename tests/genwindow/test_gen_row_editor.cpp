// The row editor's logic on both parsers: confirming typed rows, the
// inserts of insert mode, and the changes of modify mode on marked rows.
#include <gtest/gtest.h>

#include "core/generator/GenBridge.h"
#include "core/generator/GenTextFunctions.h"
#include "genwindow/GenWindowFakes.h"
#include "output/generator/GenRowEditorLogic.h"
#include "output/generator/GenWindowState.h"

namespace {

using genwindow_test::FakeGrid;
using genwindow_test::FakePeers;
using genwindow_test::StartTexts;

// Each test runs once for each parser. It starts from a bound job with no rows, in new mode.
class RowEditorTest : public genrun_jobs::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    job = genwindow_test::JobWithRows({});
    state.BindJob(job.get());
    state.EditMode = TGenWindowState::emNew;
  }
  TGenMng& Gen() { return *job->Generator; }
  // Only valid after at least one row has been added.
  const TGenRec& LastRow() { return *Gen().Row(Gen().RowCount() - 1); }

  // Sets only the start, the end and the step; every other field keeps its default value.
  static TGenEditorValues Values(const std::string& start, const std::string& end, std::optional<double> step = 1.0) {
    TGenEditorValues values;
    values.StartText = start;
    values.EndText = end;
    values.Step = step;
    return values;
  }

  FakeGrid grid;
  FakePeers peers;
  // Members are built in declaration order, so the grid and the peers exist before the state, and
  // the state exists before the logic.
  TGenWindowState state{peers, grid};
  TGenRowEditorLogic logic{state};
  std::unique_ptr<TTrPrj> job;
};

// true selects the built-in engine, as OptionsOnlyWithTheBuiltInEngine shows by its branch.
INSTANTIATE_TEST_SUITE_P(Parsers, RowEditorTest, ::testing::Values(true, false), genrun_jobs::EngineName);

TEST_P(RowEditorTest, ConfirmedRowsTakeTheirTextsStepAndDirection) {
  struct Case {
    const char* name;
    std::string start, end;
    std::optional<double> step;
    std::string storedEnd;
    double storedStep;
  };
  const Case cases[] = {
      {"empty end is the start", " X1-1 ", "", 1.0, "X1-1", 1.0},
      {"descending range turns the step negative", "10", "1", 2.0, "1", -2.0},
      {"ascending range turns a negative step positive", "1", "10", -2.0, "10", 2.0},
      {"step 0 parses and stores as 1", "1", "5", 0.0, "5", 1.0},
      {"step 0 on a descending range gives -1", "5", "1", 0.0, "1", -1.0},
      {"blank step counts as 1", "1", "5", std::nullopt, "5", 1.0},
  };
  // The cases run one after another on the same generator, so rows pile up and LastRow is always
  // the row just kept. For example, "10" to "1" with step 2 is stored with step -2.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(logic.ConfirmRow(Values(c.start, c.end, c.step)), TGenConfirmResult::Added);
    EXPECT_EQ(LastRow().StartText, TrimGeneratorText(c.start));
    EXPECT_EQ(LastRow().EndText, c.storedEnd);
    EXPECT_DOUBLE_EQ(LastRow().Step, c.storedStep);
    EXPECT_FALSE(LastRow().AllPartsEmpty());
  }
  // No parse row is left in the global pointer once a confirm returns.
  EXPECT_EQ(GenParseRow, nullptr);
  EXPECT_TRUE(Gen().RowsChanged);
  EXPECT_TRUE(Gen().RunPending);
  // A kept row makes a run pending and locks the properties window through the peers.
  EXPECT_TRUE(peers.Locked());
}

TEST_P(RowEditorTest, EmptyStartGivesARowWithoutPartsAndKeepsTheOtherFields) {
  TGenEditorValues values = Values("  ", "X9");
  values.Copies = 3;
  values.Group = " G ";
  values.Head1 = "H1";
  values.Reference = "R";
  values.NumberingItem = 2;
  ASSERT_EQ(logic.ConfirmRow(values), TGenConfirmResult::Added);
  // A blank start clears both texts; the end is dropped even though "X9" was typed.
  EXPECT_EQ(LastRow().StartText, "");
  EXPECT_EQ(LastRow().EndText, "");
  EXPECT_TRUE(LastRow().AllPartsEmpty());
  EXPECT_EQ(LastRow().Copies, 3);
  // The group is trimmed here but not upper-cased.
  EXPECT_EQ(LastRow().Group, "G");
  EXPECT_EQ(LastRow().Head1, "H1");
  EXPECT_EQ(LastRow().Reference, "R");
  EXPECT_EQ(LastRow().Numbering, "H");
}

TEST_P(RowEditorTest, DotsAreEscapedForAWholeStepOnly) {
  // With a whole step, the dot is escaped in the row's parts, so the row does not count on it as a
  // decimal point.
  ASSERT_EQ(logic.ConfirmRow(Values("1.5", "3.5", 1.0)), TGenConfirmResult::Added);
  const TGenRec& whole = LastRow();
  const std::string parts = whole.Prefix + whole.Counter1From + whole.Counter1To + whole.Middle +
                            whole.Counter2From + whole.Counter2To + whole.Suffix;
  EXPECT_NE(parts.find(kGenEscapedDot), std::string::npos) << parts;
  EXPECT_EQ(whole.StartText, "1.5");

  // With a step of 0.5, the dot is kept, so the counter runs 1.5, 2.0, 2.5 and so on up to 3.5.
  ASSERT_EQ(logic.ConfirmRow(Values("1.5", "3.5", 0.5)), TGenConfirmResult::Added);
  EXPECT_EQ(LastRow().Counter1From, "1.5");
  EXPECT_EQ(LastRow().Counter1To, "3.5");
  EXPECT_DOUBLE_EQ(LastRow().Step, 0.5);
}

TEST_P(RowEditorTest, OptionsOnlyWithTheBuiltInEngine) {
  TGenEditorValues values = Values("A1", "A3");
  values.InvertLeftRight = true;
  ASSERT_EQ(logic.ConfirmRow(values), TGenConfirmResult::Added);
  // Only the built-in engine writes options: its own flag as "1", the invert flag that was set,
  // and swap as "0". The other parser leaves Options empty.
  if (GetParam()) {
    EXPECT_EQ(GetGeneratorOption(kGenOptionBuiltInEngine, LastRow().Options, ""), "1");
    EXPECT_TRUE(LastRow().GetBoolOption(kGenOptionInvertLeftRight));
    EXPECT_EQ(GetGeneratorOption(kGenOptionSwap, LastRow().Options, ""), "0");
  } else {
    EXPECT_EQ(LastRow().Options, "");
  }
}

TEST_P(RowEditorTest, UnrecognisedRangeIsRefusedWithTheMessage) {
  EXPECT_EQ(logic.ConfirmRow(Values("1", "A")), TGenConfirmResult::Refused);
  EXPECT_EQ(Gen().RowCount(), 0);
  ASSERT_EQ(peers.asked.size(), 1u);
  // One question is asked, with text 3108, caption 1001 and flags 0x40, and nothing in the
  // generator changes.
  EXPECT_EQ(peers.asked[0].text, 3108);
  EXPECT_EQ(peers.asked[0].caption, 1001);
  EXPECT_EQ(peers.asked[0].flags, 0x40);
  EXPECT_FALSE(Gen().RowsChanged);
  EXPECT_EQ(GenParseRow, nullptr);
}

TEST_P(RowEditorTest, NothingInBrowseOrModifyModeAndNothingKeptWithoutAGenerator) {
  // Confirm does nothing in browse or modify mode.
  for (uint8_t mode : {TGenWindowState::emBrowse, TGenWindowState::emModify}) {
    state.EditMode = mode;
    EXPECT_EQ(logic.ConfirmRow(Values("A1", "A2")), TGenConfirmResult::Ignored);
  }
  state.EditMode = TGenWindowState::emNew;
  // The fixture still owns the job, so Gen() stays readable after the window state is unbound from
  // it.
  state.BindJob(nullptr);
  EXPECT_EQ(logic.ConfirmRow(Values("A1", "A2")), TGenConfirmResult::Discarded);
  EXPECT_EQ(Gen().RowCount(), 0);
  // A discarded row makes no call to lock the properties window.
  EXPECT_TRUE(peers.locks.empty());
}

TEST_P(RowEditorTest, InsertsLandInTypingOrderBeforeTheChosenRow) {
  Gen().AddRow(genrun_jobs::Range("A", "A"));
  Gen().AddRow(genrun_jobs::Range("B", "B"));
  state.EditMode = TGenWindowState::emInsert;
  state.InsertPosition = 1;
  // X goes in at 1 and the position moves on, so Y follows it at 2, and the rows keep the order
  // they were typed in.
  for (const char* start : {"X", "Y"}) ASSERT_EQ(logic.ConfirmRow(Values(start, "")), TGenConfirmResult::Added);
  EXPECT_EQ(StartTexts(Gen()), (std::vector<std::string>{"A", "X", "Y", "B"}));
  EXPECT_EQ(state.InsertPosition, 3);
  EXPECT_EQ(grid.line, 3);  // the inserted row is the current one
  // The grid shows the 4 rows plus one, which gives 5.
  EXPECT_EQ(grid.rows, 5);
}

TEST_P(RowEditorTest, InsertPositionPastTheEndAppends) {
  Gen().AddRow(genrun_jobs::Range("A", "A"));
  state.EditMode = TGenWindowState::emInsert;
  state.InsertPosition = 7;  // chosen before rows were deleted
  // The position 7 lies past the single row, so Z is appended at index 1 and the position becomes
  // 2.
  ASSERT_EQ(logic.ConfirmRow(Values("Z", "")), TGenConfirmResult::Added);
  EXPECT_EQ(StartTexts(Gen()), (std::vector<std::string>{"A", "Z"}));
  EXPECT_EQ(state.InsertPosition, 2);
}

TEST_P(RowEditorTest, ModifyModeReparsesEachMarkedRowWithItsOwnEndAndStep) {
  auto add = [&](const std::string& end, double step, bool marked) {
    auto row = genrun_jobs::Range("1", end, 1, step);
    row->Marked = marked;
    Gen().AddRow(std::move(row));
  };
  add("9", 2.0, true);
  add("A", 1.0, true);  // a letter against a number: refused
  add("0", 3.0, true);
  add("7", 1.0, false);
  state.EditMode = TGenWindowState::emModify;
  TGenEditorValues values = Values(" 5 ", "");

  // Each marked row is parsed again with the new start " 5 ", trimmed to "5", and keeps its own
  // end and step. Row 0 counts 5 to 9 with step 2. Row 1 (5 to A) fails. Row 2 (5 to 0) turns its
  // step 3 into -3. The result is true because one row failed.
  const std::optional<bool> failed = logic.ApplyChange(TGenEditorField::StartText, values);
  ASSERT_TRUE(failed.has_value());
  EXPECT_TRUE(*failed);
  // Row 3 is not marked, so it keeps "1"; the failed row 1 still takes the new start text.
  EXPECT_EQ(StartTexts(Gen()), (std::vector<std::string>{"5", "5", "5", "1"}));
  EXPECT_FALSE(Gen().Row(0)->ParseError);
  EXPECT_DOUBLE_EQ(Gen().Row(0)->Step, 2.0);
  EXPECT_EQ(Gen().Row(0)->Counter1To, "9");
  EXPECT_TRUE(Gen().Row(1)->ParseError);
  EXPECT_TRUE(Gen().Row(1)->AllPartsEmpty());
  EXPECT_FALSE(Gen().Row(2)->ParseError);
  EXPECT_DOUBLE_EQ(Gen().Row(2)->Step, -3.0);
  EXPECT_TRUE(Gen().RowsChanged);

  // A step of 0 typed here is kept; the other fields are written as typed.
  values.Step = 0.0;
  values.Copies = std::nullopt;
  values.Group = " g ";
  // Unlike a confirm, a step of 0 applied here is stored as 0, and the result false means no row
  // failed.
  EXPECT_EQ(logic.ApplyChange(TGenEditorField::Step, values), std::optional<bool>(false));
  EXPECT_DOUBLE_EQ(Gen().Row(0)->Step, 0.0);
  logic.ApplyChange(TGenEditorField::Copies, values);
  logic.ApplyChange(TGenEditorField::Group, values);
  // A blank copies value is stored as 1, and the group is trimmed but not upper-cased.
  EXPECT_EQ(Gen().Row(2)->Copies, 1);
  EXPECT_EQ(Gen().Row(2)->Group, "g");
  EXPECT_EQ(Gen().Row(3)->Group, "");

  state.Filling = true;
  // While the editor is being filled, ApplyChange applies nothing and returns no result.
  EXPECT_FALSE(logic.ApplyChange(TGenEditorField::Group, Values("x", "")).has_value());
}

TEST_P(RowEditorTest, ShowRowAndClearEditor) {
  auto row = genrun_jobs::Range("A1", "A9", 4, -2.0, "O");
  row->SetBoolOption(kGenOptionSwap, true);
  row->ParseError = true;
  // ShowRow turns a row back into editor values: numbering "O" gives item 1, the swap option gives
  // the Swap box, and the parse error gives Error.
  const TGenEditorValues shown = TGenRowEditorLogic::ShowRow(*row);
  EXPECT_EQ(shown.NumberingItem, 1);
  EXPECT_EQ(shown.Copies, 4);
  EXPECT_TRUE(shown.Swap);
  EXPECT_FALSE(shown.InvertLeftRight);
  EXPECT_TRUE(shown.Error);
  row->Numbering = "X";
  EXPECT_EQ(TGenRowEditorLogic::ShowRow(*row).NumberingItem, 2);

  // ClearEditor empties the texts and resets copies to 1, step to 1 and numbering to item 0, but
  // it keeps the check boxes as they were.
  const TGenEditorValues cleared = TGenRowEditorLogic::ClearEditor(shown);
  EXPECT_EQ(cleared.StartText, "");
  EXPECT_EQ(cleared.Copies, 1);
  EXPECT_EQ(cleared.Step, 1.0);
  EXPECT_EQ(cleared.NumberingItem, 0);
  EXPECT_TRUE(cleared.Swap);  // the check boxes stay
}

}  // namespace
