// The generator's list operations for the generator window and the copying
// of rows through the clipboard.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/Beep.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace {

// Keeps the row count and current line as plain fields, and records each repaint, the draw handler
// the generator installs and the text of each painted cell, so a test can read back everything the
// generator did to its grid.
class FakeGrid : public TGenGrid {
 public:
  int32_t RowCount() const override { return rows; }
  void SetRowCount(int32_t count) override { rows = count; }
  int32_t CurrentLine() const override { return line; }
  void SetCurrentLine(int32_t value) override { line = value; }
  void Repaint() override { ++repaints; }
  void SetOnDrawCell(std::function<void(int32_t, int32_t, const TRect&, uint32_t)> handler) override {
    onDrawCell = std::move(handler);
  }
  void PaintCell(int32_t column, int32_t row, const TRect&, const TGenCell& cell) override {
    painted[{column, row}] = cell.Text;
  }

  int32_t rows = 0;
  int32_t line = 1;
  int repaints = 0;
  std::function<void(int32_t, int32_t, const TRect&, uint32_t)> onDrawCell;
  std::map<std::pair<int32_t, int32_t>, std::string> painted;
};

class GenMngTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{6264, "Dec"}, {6265, "Oct"}, {6378, "Start"}, {6379, "End"}, {6380, "Copies"},
                            {6381, "Step"}, {6382, "Group"}, {6383, "Head 1"}, {6384, "Head 2"}});
    // Copy and paste go through an in-memory clipboard and a clipboard file in the temporary
    // folder, under a fixed generator format; beeps are collected instead of sounded, so the tests
    // can count them.
    SetProgramClipboard(&clipboard_);
    savedClipboardFile_ = ClipboardFileName;
    ClipboardFileName = (dir_ / "Clp.tmp").string();
    ClipboardFormatGen = 0xC0DE;
    SetBeepHook([this](uint32_t kind) { beeps_.push_back(kind); });
  }
  void TearDown() override {
    // The clipboard, the beep hook and the clipboard file name are process-wide, so each is put
    // back for the next test.
    SetProgramClipboard(nullptr);
    SetBeepHook(nullptr);
    ClipboardFileName = savedClipboardFile_;
  }

  // Start texts of the rows in order.
  static std::string Starts(const TGenMng& gen) {
    std::string text;
    // Joins the start texts with commas; rows A, B and C give "A,B,C".
    for (int32_t i = 0; i < gen.RowCount(); ++i) text += (i ? "," : "") + gen.Row(i)->StartText;
    return text;
  }

  testing_support::TempDir dir_;
  TMemoryClipboard clipboard_;
  std::string savedClipboardFile_;
  std::vector<uint32_t> beeps_;
};

TEST_F(GenMngTest, GridLinesAndCellTexts) {
  TGenMng gen;
  FakeGrid grid;
  gen.BindGrid(&grid);
  // With no rows the grid still gets the heading plus one empty line.
  EXPECT_EQ(grid.rows, 2);  // heading and one empty line
  auto row = job_builders::Row("A\r\nB", "G", "H1", "H2");
  row->Step = 0.5;
  row->Copies = 12;
  row->Numbering = "H";
  row->EndText = "Z";
  gen.AddRow(std::move(row));
  gen.AddRow(job_builders::Row("2"));
  gen.Row(1)->Numbering = "O";
  gen.AddRow(job_builders::Row("3"));
  gen.Row(2)->Step = -1.0;
  gen.Row(2)->Numbering = "x";
  gen.BindGrid(&grid);
  // Three rows give four lines, because the empty line appears only while there are no rows.
  EXPECT_EQ(grid.rows, 4);
  EXPECT_EQ(grid.line, 3);  // the last row added is current

  const std::vector<std::string> line1 = {"A\x01\x02" "B", "Z", "12", "0.50", "G", "H1", "H2", "Hex"};
  for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(gen.CellContent(c, 1).Text, line1[static_cast<size_t>(c)]) << c;
  EXPECT_EQ(gen.CellContent(2, 1).Align, TGenCellAlign::Right);
  EXPECT_EQ(gen.CellContent(3, 1).Align, TGenCellAlign::Right);
  EXPECT_EQ(gen.CellContent(4, 1).Align, TGenCellAlign::Left);
  EXPECT_EQ(gen.CellContent(7, 2).Text, "Oct");
  // A numbering of "x", which matches no known base, shows as an empty cell.
  EXPECT_EQ(gen.CellContent(7, 3).Text, "");
  EXPECT_EQ(gen.CellContent(3, 3).Text, "-1.00");
  EXPECT_TRUE(gen.CellContent(0, 4).Empty);

  gen.Row(0)->Marked = true;
  gen.Row(1)->ParseError = true;
  EXPECT_TRUE(gen.CellContent(0, 1).Marked);
  EXPECT_FALSE(gen.CellContent(0, 1).ErrorBackground);
  EXPECT_TRUE(gen.CellContent(5, 2).ErrorBackground);

  // Headings: the sorted column shows the marker and is left-aligned.
  const std::vector<std::string> headings = {"Start", "End", "Copies", "Step", "Group", "Head 1", "Head 2", "8-10-16"};
  for (int32_t c = 0; c < 8; ++c) EXPECT_EQ(gen.CellContent(c, 0).Text, headings[static_cast<size_t>(c)]);
  gen.SortByColumn(TGenMng::scHead1);
  for (int32_t c = 0; c < 8; ++c) {
    EXPECT_EQ(gen.CellContent(c, 0).SortMarker, c == 5) << c;
    EXPECT_EQ(gen.CellContent(c, 0).Align, c == 5 ? TGenCellAlign::Left : TGenCellAlign::Centre) << c;
  }

  // The installed event paints through the grid.
  ASSERT_TRUE(grid.onDrawCell);
  // Calling the handler the generator installed reaches PaintCell, which records the heading text
  // of column 6.
  grid.onDrawCell(6, 0, TRect{}, 0);
  EXPECT_EQ(grid.painted.at({6, 0}), "Head 2");
}

TEST_F(GenMngTest, SortingIsByBytesAndKeepsTheOrderOfEqualTexts) {
  TGenMng gen;
  FakeGrid grid;
  gen.BindGrid(&grid);
  gen.AddRow(job_builders::Row("1", "", "B"));
  gen.AddRow(job_builders::Row("2", "", "A"));
  gen.AddRow(job_builders::Row("3", "", "B"));
  gen.AddRow(job_builders::Row("4", "", "a"));
  const int repaints = grid.repaints;
  gen.SortByColumn(TGenMng::scHead1);
  // Head 1 values B, A, B, a sort bytewise as A < B < a, so "a" comes last; the two rows with B
  // keep their order 1 then 3.
  EXPECT_EQ(Starts(gen), "2,1,3,4");
  EXPECT_EQ(gen.SortColumn, TGenMng::scHead1);
  EXPECT_GT(grid.repaints, repaints);

  // Texts longer than the padded width sort by their whole text.
  TGenMng longTexts;
  // The two long starts are 36 characters and differ only in the last one, so a key cut short
  // would tie them; they still sort 1 before 2, and "Y" follows both.
  const std::string base(35, 'X');
  longTexts.AddRow(job_builders::Row(base + "2"));
  longTexts.AddRow(job_builders::Row(base + "1"));
  longTexts.AddRow(job_builders::Row("Y"));
  longTexts.SortByColumn(TGenMng::scStartText);
  EXPECT_EQ(longTexts.Row(0)->StartText, base + "1");
  EXPECT_EQ(longTexts.Row(2)->StartText, "Y");
  // A column number with no sort column leaves the rows as they are.
  longTexts.SortByColumn(9);  // no such column: the order stays
  EXPECT_EQ(longTexts.Row(2)->StartText, "Y");
}

TEST_F(GenMngTest, FindNextIgnoresCaseAndWrapsOnce) {
  TGenMng gen;
  FakeGrid grid;
  gen.BindGrid(&grid);
  for (const char* start : {"PX10", "Q", "px11", "R"}) gen.AddRow(job_builders::Row(start));
  struct Case {
    int32_t fromLine;
    const char* text;
    bool found;
    int32_t line;
  };
  const Case cases[] = {
      {1, "x1", true, 3},   // after the current row
      {3, "x1", true, 1},   // past the end, once from the first
      {4, "q", true, 2},
      {1, "px10", true, 1},   // from the first row the wrap comes back to it
      {1, "x1", true, 3},     // a match after the first row comes first
      {0, "px10", true, 1},   // without a current row from the first
      {2, "zz", false, 2},
  };
  for (const Case& c : cases) {
    grid.line = c.fromLine;
    EXPECT_EQ(gen.FindNext(c.text), c.found) << c.fromLine << " " << c.text;
    EXPECT_EQ(grid.line, c.line) << c.fromLine << " " << c.text;
  }
}

TEST_F(GenMngTest, GroupAndHeadListsAreDistinctSortedAndMayBeNone) {
  TGenMng gen;
  // With no rows there is no list at all; a group made of blanks gives an empty list, while empty
  // heads give no list.
  EXPECT_FALSE(gen.GroupList().has_value());
  gen.AddRow(job_builders::Row("1", "  ", ""));
  EXPECT_EQ(gen.GroupList(), TTextList{});
  EXPECT_FALSE(gen.Head1List().has_value());
  EXPECT_FALSE(gen.Head2List().has_value());
  gen.AddRow(job_builders::Row("2", "beta", "K", " x "));
  gen.AddRow(job_builders::Row("3", "Alpha", "k", ""));
  gen.AddRow(job_builders::Row("4", "BETA", "J", ""));
  // Texts that differ only in case count once, and the first one seen is kept ("beta" rather than
  // "BETA"); sorting ignores case, and blanks around " x " are kept.
  EXPECT_EQ(gen.GroupList(), (TTextList{"Alpha", "beta"}));
  EXPECT_EQ(gen.Head1List(), (TTextList{"J", "K"}));
  EXPECT_EQ(gen.Head2List(), (TTextList{" x "}));
}

TEST_F(GenMngTest, MarkedRowsTravelThroughTheClipboardFile) {
  TGenMng source;
  FakeGrid grid;
  source.BindGrid(&grid);
  source.AddRow(job_builders::Row("A"));
  source.AddRow(job_builders::Row("B"));
  source.AddRow(job_builders::Row("C"));
  source.Row(0)->Marked = true;
  source.Row(2)->Marked = true;
  source.Row(2)->Spare2 = 9;
  // Data in another format shows that copying empties the whole clipboard first.
  clipboard_.SetData(1, "other data");
  source.CopyMarkedRows();
  EXPECT_FALSE(clipboard_.HasFormat(1));  // the clipboard was emptied first
  // The clipboard holds a 256-byte block with the clipboard file's name, padded with NULs; the
  // rows themselves are in that file.
  const std::string block = clipboard_.GetData(ClipboardFormatGen).value();
  EXPECT_EQ(block.size(), 256u);
  EXPECT_EQ(block.substr(0, block.find('\0')), ClipboardFileName);
  EXPECT_EQ(source.RowCount(), 3);  // the rows stay with their generator

  TGenMng target;
  FakeGrid targetGrid;
  target.BindGrid(&targetGrid);
  target.AddRow(job_builders::Row("Z"));
  target.Row(0)->Marked = true;
  // Pasting clears the target's own marks and appends the pasted rows still marked, along with
  // their spare fields.
  target.PasteRows();
  EXPECT_EQ(Starts(target), "Z,A,C");
  EXPECT_FALSE(target.Row(0)->Marked);
  EXPECT_TRUE(target.Row(1)->Marked && target.Row(2)->Marked);
  EXPECT_EQ(target.Row(2)->Spare2, 9);
  EXPECT_EQ(targetGrid.rows, 4);
  EXPECT_TRUE(beeps_.empty());

  // Nothing marked: an empty collection and still the path.
  source.ClearMarks();
  // With nothing marked, the copy writes an empty collection and still puts the path on the
  // clipboard, so the paste adds nothing and does not beep.
  source.CopyMarkedRows();
  target.PasteRows();
  EXPECT_EQ(target.RowCount(), 3);
  EXPECT_TRUE(beeps_.empty());
}

TEST_F(GenMngTest, CopyNeedsACurrentRowAndPasteBeepsWithoutData) {
  TGenMng gen;
  gen.AddRow(job_builders::Row("A"));
  gen.Row(0)->Marked = true;
  clipboard_.SetData(ClipboardFormatGen, "stale");
  // Without a grid there is no current row, so the copy only empties the clipboard and writes no
  // file.
  gen.CopyMarkedRows();  // no grid: only the clipboard is emptied
  EXPECT_FALSE(clipboard_.HasFormat(ClipboardFormatGen));
  EXPECT_FALSE(std::filesystem::exists(ClipboardFileName));

  gen.PasteRows();
  // With no generator data on the clipboard the paste beeps once, after it has already cleared the
  // marks.
  EXPECT_EQ(beeps_, std::vector<uint32_t>{kBeepDefault});
  EXPECT_FALSE(gen.Row(0)->Marked);  // marks go before anything else

  std::string block(256, '\0');
  block.replace(0, ClipboardFileName.size(), ClipboardFileName);
  // A block naming a file that does not exist beeps in the same way and adds no rows.
  clipboard_.SetData(ClipboardFormatGen, block);  // the file named does not exist
  gen.PasteRows();
  EXPECT_EQ(beeps_.size(), 2u);
  EXPECT_EQ(gen.RowCount(), 1);

  // A damaged clipboard file raises the stream error and pastes nothing.
  testing_support::WriteFileBytes(ClipboardFileName, std::string("\x96\x00\x02\x00\x00\x00", 6));
  EXPECT_THROW(gen.PasteRows(), EReadError);
  EXPECT_EQ(gen.RowCount(), 1);
}

TEST_F(GenMngTest, LoadingResetsTheRunTimeState) {
  TGenMng gen;
  FakeGrid grid;
  gen.BindGrid(&grid);
  gen.AddRow(job_builders::Row("A"));
  gen.SortByColumn(TGenMng::scGroup);
  // The loaded generator keeps its rows and its changed flag, but comes back with no pending run,
  // no sort column, no grid and no current row.
  gen.RunPending = true;
  gen.RowsChanged = true;
  auto stream = TObjectStream::CreateMemory();
  stream->Put(gen);
  stream->SetPos(0);
  std::unique_ptr<TGenMng> loaded = stream->GetAs<TGenMng>();
  EXPECT_EQ(loaded->RowCount(), 1);
  EXPECT_TRUE(loaded->RowsChanged);
  EXPECT_FALSE(loaded->RunPending);
  EXPECT_EQ(loaded->SortColumn, TGenMng::scNone);
  EXPECT_EQ(loaded->Grid(), nullptr);
  EXPECT_EQ(loaded->CurrentRow(), nullptr);

  // A generator file whose list holds something other than rows is refused.
  auto bad = TObjectStream::CreateMemory();
  // These writes follow the generator layout (code, an int, the collection, two bytes), but the
  // collection holds a collection instead of rows, and loading refuses it with EObjectStream.
  bad->WriteU16(TGenMng::kStreamCode);
  bad->WriteI32(0);
  TCollection wrong;
  wrong.Insert(new TCollection());
  bad->Put(wrong);
  bad->WriteU8(0);
  bad->WriteU8(0);
  bad->SetPos(0);
  EXPECT_THROW(bad->GetAs<TGenMng>(), EObjectStream);
}

}  // namespace
