/*
 * Reads small hand-built DXF drawings into plates and articles and checks what the readers make of
 * them. Drawing wraps entity group-code pairs in a HEADER that fixes the extents and an ENTITIES
 * section, Solid and Text build SOLID and TEXT entities, and the fixture's Write joins them into
 * one file for the readers. The tests cover slot numbering and the row tolerance, article field
 * numbering from texts and its warnings, and an outline checked by an outside converter.
 */
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/dxf/DxfTemplates.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Outline.h"
#include "core/model/Piastra.h"
#include "dxf/DxfTestSupport.h"
#include "support/TestSupport.h"

using testing_support::TempDir;

namespace {

// Device descriptions handed to the readers: the plate tests read with kPrinter and the article
// tests with kScreen.
const DeviceCaps kScreen{96, 96, 1920, 1080, 508, 286, Technology::RasterDisplay, false};
const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};

// A drawing with extents (1, 1) .. (101, 51) holding the given entity pairs.
std::string Drawing(const std::vector<std::string>& entities) {
  // Group 9 names a header variable and 10/20 give its x and y, so the extents are 100 wide and 50
  // high; the readers turn these into the 10000 by 5000 that the tests expect.
  std::vector<std::string> all{"0", "SECTION", "2", "HEADER", "9", "$EXTMIN", "10", "1", "20", "1",
                               "9", "$EXTMAX", "10", "101", "20", "51", "0", "ENDSEC",
                               "0", "SECTION", "2", "ENTITIES"};
  all.insert(all.end(), entities.begin(), entities.end());
  all.insert(all.end(), {"0", "ENDSEC", "0", "EOF"});
  return Pairs(all);
}

// A SOLID rectangle with its top-left corner at (x, top), colour number colour.
std::vector<std::string> Solid(double x, double top, double w, double h, int colour, const std::string& layer = "L") {
  auto s = [](double v) { return std::to_string(v); };
  // Group 8 is the layer and 62 the colour; the four corners run top-left, top-right, bottom-left,
  // bottom-right. std::to_string keeps six decimals, so a top of 50 - 0.09 is written as
  // 49.910000.
  return {"0", "SOLID", "8", layer, "62", std::to_string(colour), "10", s(x), "20", s(top), "11", s(x + w), "21",
          s(top), "12", s(x), "22", s(top - h), "13", s(x + w), "23", s(top - h)};
}

std::vector<std::string> Text(double x, double y, const std::string& text, const std::string& layer = "L") {
  // Group 40 sets a text height of 1 and group 1 holds the string.
  return {"0", "TEXT", "8", layer, "10", std::to_string(x), "20", std::to_string(y), "40", "1", "1", text};
}

class DxfTemplateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
  // Each call overwrites the same t.dxf in the temporary folder, so a test may write and read
  // several drawings in turn.
  std::filesystem::path Write(const std::vector<std::vector<std::string>>& parts) {
    std::vector<std::string> entities;
    for (const auto& part : parts) entities.insert(entities.end(), part.begin(), part.end());
    const auto file = dir_ / "t.dxf";
    testing_support::WriteFileBytes(file, Drawing(entities));
    return file;
  }
  TempDir dir_;
  RecordingDxfUi readerUi_;
};

// Red (colour 1) is no slot, so only the six yellow squares count. A square at x 2 has its centre
// at 7, which lies 6 from the left extent, hence X 600. The lower row's centre at 25 lies 26 below
// the top extent of 51 (Y 2600), and the upper row's centre at 45 lies 6 below it (Y 600).
TEST_F(DxfTemplateTest, PlateSlotsNumberedByRowThenColumn) {
  // Two rows of three yellow squares in shuffled order; the first one met
  // lies in the lower row, which therefore becomes row 1.
  const auto file = Write({Solid(28, 30, 10, 10, 2), Solid(15, 50, 10, 10, 2), Solid(2, 30, 10, 10, 2),
                           Solid(28, 50, 10, 10, 2), Solid(2, 50, 10, 10, 2), Solid(15, 30, 10, 10, 2),
                           Solid(60, 50, 10, 10, 1)});
  auto plate = PlateFromDxf(file, kPrinter, readerUi_);
  ASSERT_NE(plate, nullptr);
  ASSERT_EQ(plate->AnchorCount(), 6);
  EXPECT_EQ(plate->RowCount, 2);
  EXPECT_EQ(plate->ColumnCount, 3);
  const int32_t xs[] = {600, 1900, 3200};
  for (int32_t i = 0; i < 6; ++i) {
    const TAnchorPoint& a = *plate->Anchor(i);
    EXPECT_EQ(a.Row, i / 3 + 1);
    EXPECT_EQ(a.Column, i % 3 + 1);
    EXPECT_EQ(a.X, xs[i % 3]);
    EXPECT_EQ(a.Y, i < 3 ? 2600 : 600);
    EXPECT_EQ(a.MarkSize, 500);
    EXPECT_EQ(a.Plate, plate.get());
  }
  EXPECT_EQ(plate->Width(), 10000);  // the extents in whole millimetres
  EXPECT_EQ(plate->Height(), 5000);
  // A missing file yields no plate.
  EXPECT_EQ(PlateFromDxf(dir_ / "none.dxf", kPrinter, readerUi_), nullptr);
}

TEST_F(DxfTemplateTest, RowsWithinATenthOfAMillimetre) {
  auto rowsFor = [&](double shift) {
    const auto file = Write({Solid(2, 50, 10, 10, 2), Solid(20, 50 - shift, 10, 10, 2)});
    // The result is dereferenced unchecked, so each drawing here must produce a plate.
    return PlateFromDxf(file, kPrinter, readerUi_)->RowCount;
  };
  // Centres 0.09 apart share a row; from 0.1 on they form separate rows.
  EXPECT_EQ(rowsFor(0.09), 1);
  EXPECT_EQ(rowsFor(0.1), 2);
}

TEST_F(DxfTemplateTest, ArticleFieldsNumberedByTexts) {
  std::vector<std::pair<std::string, std::string>> warnings;
  std::string clipboard;
  TDxfTemplateUi ui{[&](const std::string& t, const std::string& c) { warnings.emplace_back(t, c); },
                    [&](const std::string& emf) { clipboard = emf; }};
  // Fields on layer A; their numbers on layer B (walked after A). A TEXT on
  // layer C stands before C's own field, so it numbers nothing.
  const auto file = Write({Solid(2, 50, 10, 5, 0, "A"), Solid(20, 50, 10, 5, 0, "A"), Solid(40, 50, 10, 5, 0, "A"),
                           Solid(2, 30, 10, 5, 1, "A"), Solid(60, 30, 10, 5, 2, "A"), Solid(80, 30, 5, 5, 6, "A"),
                           Text(3, 48, "3", "B"), Text(21, 48, " s1 ", "B"), Text(41, 48, "2d", "B"),
                           Text(3, 28, "2S", "B"), Text(95, 5, "9", "B"),  //
                           Text(21, 10, "7", "C"), Solid(20, 12, 10, 5, 0, "C")});
  // Colour 0 squares become fields, colour 1 the header, colour 2 the origin (centre 65, so X
  // 6400) and colour 6 the solid outline (width 5, so 500). A text numbers the field it lies in:
  // "3" alone gives no side, "s" sets the left side and "d" the right, in either case and with
  // spaces trimmed. "9" lies in no field and is dropped.
  auto article = ArticleFromDxf(file, kScreen, readerUi_, ui);
  ASSERT_NE(article, nullptr);
  ASSERT_EQ(article->Fields->Count(), 4);
  std::vector<std::tuple<int32_t, int, int, int32_t>> seen;
  for (int32_t i = 0; i < 4; ++i) {
    const auto* f = article->Fields->ItemAs<TBaseField>(i);
    seen.emplace_back(f->Position, f->HasSide, f->LeftSide, f->X);
  }
  // The field of layer C kept its unset number and sorts first.
  EXPECT_EQ(seen, (std::vector<std::tuple<int32_t, int, int, int32_t>>{
                      {-1, 0, 0, 1900}, {1, 1, 1, 1900}, {2, 1, 0, 3900}, {3, 0, 1, 100}}));
  ASSERT_EQ(article->Heads->Count(), 1);
  const auto* head = article->Heads->ItemAs<TBaseField>(0);
  EXPECT_EQ(head->Position, 2);
  EXPECT_EQ(head->HasSide, 1);
  // The header's "2S" keeps its number and side but raises this warning.
  EXPECT_EQ(warnings, (std::vector<std::pair<std::string, std::string>>{
                          {"Errata specifica di destra o sinistra in un campo di intestazione!", "Errore"}}));
  ASSERT_NE(article->Origin, nullptr);
  EXPECT_EQ(article->Origin->X, 6400);
  ASSERT_EQ(article->SolidOutline->Solids->Count(), 1);
  EXPECT_EQ(article->SolidOutline->Solid(0)->Width, 500);
  EXPECT_EQ(head->Kind, fkHeader);
  EXPECT_EQ(article->Fields->ItemAs<TBaseField>(0)->Height, 500);
  EXPECT_FALSE(clipboard.empty());
  EXPECT_EQ(clipboard, article->Outline->Bytes());
  EXPECT_EQ(article->Width(), 10000);
}

// "1X" warns, yet the digit read before the bad character stays as the position; a null clipboard
// callback is accepted here.
TEST_F(DxfTemplateTest, BadNumbersWarnAndKeepWhatWasRead) {
  std::vector<std::string> warnings;
  TDxfTemplateUi ui{[&](const std::string& t, const std::string&) { warnings.push_back(t); }, nullptr};
  const auto file = Write({Solid(2, 50, 10, 5, 0), Text(3, 48, "1X")});
  auto article = ArticleFromDxf(file, kScreen, readerUi_, ui);
  EXPECT_EQ(warnings, std::vector<std::string>{"Numero mal scritto!"});
  EXPECT_EQ(article->Fields->ItemAs<TBaseField>(0)->Position, 1);
}

TEST_F(DxfTemplateTest, OutlineReadByAnOutsideConverter) {
  // The test needs the emf2svg-conv program; the line spans the whole extents and the circle has
  // to reach the SVG as an ellipse.
  REQUIRE_PROGRAM("emf2svg-conv");
  const auto file = Write({Solid(2, 50, 10, 10, 2), {"0", "LINE", "10", "1", "20", "1", "11", "101", "21", "51"},
                           {"0", "CIRCLE", "10", "50", "20", "25", "40", "10"}});
  auto plate = PlateFromDxf(file, kPrinter, readerUi_);
  const auto emf = dir_ / "outline.emf";
  const auto svg = dir_ / "outline.svg";
  testing_support::WriteFileBytes(emf, plate->Outline->Bytes());
  const auto result = testing_support::RunCommand("emf2svg-conv -i " + testing_support::QuoteArg(emf.string()) +
                                                  " -o " + testing_support::QuoteArg(svg.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  const std::string text = testing_support::ReadFileBytes(svg);
  EXPECT_NE(text.find("<svg"), std::string::npos);
  EXPECT_NE(text.find("ellipse"), std::string::npos);
}

}  // namespace
