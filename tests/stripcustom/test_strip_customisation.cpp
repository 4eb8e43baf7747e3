// Strip customisation: a long input field divided into markers of whole
// pitch steps with an optional header, the generator rows that follow the
// markers, the reset, and a customised job saved and read back.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/generator/GenRec.h"
#include "core/model/FastArtInfo.h"
#include "core/model/JobFile.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "draw/DrawTestSupport.h"
#include "genrun/GenRunJobs.h"
#include "support/TestSupport.h"

using genrun_jobs::Range;
using genrun_jobs::RowIndexes;
using genrun_jobs::Texts;
using Strings = std::vector<std::string>;
using Indexes = std::vector<int32_t>;
using Rect = std::array<int32_t, 4>;  // x, y, width, height, relative to the strip field

namespace {

// Returns the values in Rect's order, so expected geometries can be written as literals.
Rect Geometry(const TBaseField& field) { return {field.X, field.Y, field.Width, field.Height}; }

// left, top, right, bottom
std::array<uint8_t, 4> Borders(const TBaseField& field) {
  // Borders come from the field's attribute set, so fields that share one set also share these
  // values.
  const TAttrField& set = *field.AttrSet();
  return {set.BorderLeft, set.BorderTop, set.BorderRight, set.BorderBottom};
}

// Each constant is in Borders' order of left, top, right, bottom. A horizontal marker's separator
// is kRight, a vertical marker's is kTop, and a horizontal header's is kBottom. The last marker
// and plain fields take kNone.
constexpr std::array<uint8_t, 4> kRight{0, 0, 1, 0};
constexpr std::array<uint8_t, 4> kTop{0, 1, 0, 0};
constexpr std::array<uint8_t, 4> kBottom{0, 0, 0, 1};
constexpr std::array<uint8_t, 4> kNone{0, 0, 0, 0};

// An article of one strip whose input fields are the given rectangles.
std::unique_ptr<TArticolo> StripOf(const std::vector<Rect>& inputs) {
  // The article is 10000 by 6000. Each input field's Position is set to its index in inputs.
  auto article = model_builders::MakeArticle(10000, 6000);
  article->Code = "S";
  for (size_t i = 0; i < inputs.size(); ++i) {
    const Rect& r = inputs[i];
    model_builders::AddField(*article->Fields, fkInput, "", r[0], r[1], r[2], r[3])->Position =
        static_cast<int32_t>(i);
  }
  auto pool = std::make_unique<TAttrMng>();
  auto set = job_builders::NamedSet("strip", 0);
  set->Font.Name = "Arial";
  const int32_t id = pool->Intern(std::move(set));
  // Every field starts on the one interned set. That is why the horizontal test checks that the
  // borders given to the markers do not show on the second input field.
  for (int32_t i = 0; i < article->Fields->Count(); ++i) article->Field(i)->AttrId = id;
  article->SetOwnPool(std::move(pool));
  article->LinkTemplateFields();
  return article;
}

// Three horizontal input fields 10000 x 1000, one under the other.
std::unique_ptr<TTrPrj> HorizontalJob() {
  // Each field is 10000 long, so a pitch of 1750 fits five whole steps plus a remainder.
  return genrun_jobs::Job(StripOf({{0, 0, 10000, 1000}, {0, 1000, 10000, 1000}, {0, 2000, 10000, 1000}}));
}

// One marker as the window lists it. width is in pitch steps. subField is the sub-field that
// already shows the marker, or null for a new one.
struct Marker {
  int32_t width;
  std::string text;
  TBaseField* subField = nullptr;
};

class StripCustomTest : public ::testing::Test {
 protected:
  // Stream classes are registered and global settings are reset before each test. Settings are
  // reset again afterwards, so no test sees another test's settings.
  void SetUp() override {
    RegisterAllStreamClasses();
    ResetGlobalSettings();
  }
  void TearDown() override { ResetGlobalSettings(); }

  static TBaseField* StripField(TTrPrj& job, int32_t index) {
    // Input fields are looked up by index under the first anchor of the first plate.
    return job.Plate(0)->Anchor(0)->StripField(index);
  }

  // The list the customisation window hands over.
  static std::unique_ptr<TCollection> Items(TBaseField* field, bool horizontal, int32_t pitch,
                                            const std::vector<Marker>& markers,
                                            std::optional<std::string> header = std::nullopt, bool reset = false,
                                            TBaseField* headerSub = nullptr) {
    // The strip-wide settings come first, then one item per marker in the given order. The tests
    // read items back by these positions.
    auto items = std::make_unique<TCollection>();
    auto* settings = new TGenFastArtInfo();
    settings->Field = field;
    settings->Horizontal = horizontal;
    settings->Pitch = pitch;
    settings->Reset = reset;
    if (header) {
      settings->SetHeader(true);
      settings->HeaderItem->Text = *header;
    } else if (headerSub != nullptr) {
      settings->SetHeader(true);
      settings->SetHeader(false);
    }
    if (settings->HeaderItem) settings->HeaderItem->SubField = headerSub;
    items->Insert(settings);
    for (const Marker& m : markers) {
      auto* item = new TFastArtInfo();
      item->Width = m.width;
      item->Text = m.text;
      item->SubField = m.subField;
      items->Insert(item);
    }
    return items;
  }

  // "start..end" of every row ("start" alone for equal texts), with the
  // marker width after a "/" when it is set.
  static Strings Rows(const TGenMng& gen) {
    Strings rows;
    for (int32_t i = 0; i < gen.RowCount(); ++i) {
      const TGenRec& row = *gen.Row(i);
      // Rows with equal texts print once. A marker row for A of width 2 reads "A/2", and a plain
      // row for X2 reads "X2".
      std::string text = row.StartText == row.EndText ? row.StartText : row.StartText + ".." + row.EndText;
      if (row.StripWidth != 0) text += "/" + std::to_string(row.StripWidth);
      rows.push_back(text);
    }
    return rows;
  }

  // The next run writes back what the fields hold.
  static void RunKeeps(TTrPrj& job) {
    const Strings before = Texts(job);
    job.Generator->Run();
    EXPECT_EQ(Texts(job), before);
  }

  // A job whose three input fields were filled by one run of X1..X3.
  static std::unique_ptr<TTrPrj> GeneratedJob() {
    auto job = HorizontalJob();
    job->Generator->AddRow(Range("X1", "X3"));
    job->Generator->Run();
    EXPECT_EQ(Texts(*job), (Strings{"X1", "X2", "X3"}));
    return job;
  }
};

TEST_F(StripCustomTest, HorizontalMarkersFollowThePitchAndTheLastIsCutAtTheFarEdge) {
  struct Case {
    std::optional<std::string> header;
    int32_t markerY, markerHeight;
  };
  for (const Case& c : {Case{std::nullopt, 0, 1000}, Case{"Head", 500, 500}}) {
    SCOPED_TRACE(c.header ? "with header" : "without header");
    auto job = HorizontalJob();
    // Cleared first, so the check below proves that applying marks the job as modified.
    job->Modified = false;
    TBaseField* strip = StripField(*job, 0);
    // Widths 2, 1 and 3 at pitch 1750 give lengths 3500, 1750 and 5250, starting at 0, 3500 and
    // 5250. The last would end at 10500, so it is cut to 4750 at the far edge, 10000.
    auto items = Items(strip, true, 1750, {{2, "A"}, {1, "B"}, {3, "C"}}, c.header);
    job->ApplyStripCustomization(*items, false);

    EXPECT_TRUE(job->HasCustomStrips);
    EXPECT_TRUE(job->Modified);
    EXPECT_EQ(strip->StripPitch, 1750);
    // With a header, the header is child 0 and the markers start at index 1.
    const int32_t first = c.header ? 1 : 0;
    ASSERT_EQ(strip->ChildCount(), first + 3);
    if (c.header) {
      // The header takes the top half of the 1000-high field, and the markers take the bottom half
      // from y 500.
      EXPECT_EQ(Geometry(*strip->Child(0)), (Rect{0, 0, 10000, 500}));
      EXPECT_EQ(strip->Child(0)->Text, "Head");
      EXPECT_EQ(Borders(*strip->Child(0)), kBottom);
    }
    const std::vector<Rect> expected = {
        {0, c.markerY, 3500, c.markerHeight}, {3500, c.markerY, 1750, c.markerHeight}, {5250, c.markerY, 4750, c.markerHeight}};
    for (int32_t i = 0; i < 3; ++i) {
      const TBaseField& marker = *strip->Child(first + i);
      EXPECT_EQ(Geometry(marker), expected[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(marker.Text, std::string(1, static_cast<char>('A' + i)));
      EXPECT_EQ(marker.Parent, strip);
      EXPECT_EQ(marker.Anchor, strip->Anchor);
      EXPECT_EQ(marker.Kind, fkInput);
      // Every marker but the last gets a right border as its separator from the next one.
      EXPECT_EQ(Borders(marker), i < 2 ? kRight : kNone) << i;
    }
    // The items now point at the sub-fields that show them.
    EXPECT_EQ(items->ItemAs<TFastArtInfo>(1)->SubField, strip->Child(first));
    // Only the markers' own sets took the borders.
    EXPECT_EQ(Borders(*StripField(*job, 1)), kNone);
  }
}

TEST_F(StripCustomTest, ImportKeepsTheLastMarkersSeparator) {
  auto job = HorizontalJob();
  TBaseField* strip = StripField(*job, 0);
  // Passing true keeps the right border on the last marker, which here is B at index 1.
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{2, "A"}, {1, "B"}}), true);
  EXPECT_EQ(Borders(*strip->Child(1)), kRight);
}

TEST_F(StripCustomTest, VerticalMarkersRunUpFromTheBottomEdgeAndPastTheTopGetNoLength) {
  auto job = genrun_jobs::Job(StripOf({{0, 0, 1000, 6000}}));
  TBaseField* strip = StripField(*job, 0);
  // Markers run up from y 6000. A is 3500 long and spans 2500..6000. B would start at -1000, so it
  // is cut at the top edge to 0..2500. C starts past the top and gets height 0.
  job->ApplyStripCustomization(*Items(strip, false, 1750, {{2, "A"}, {2, "B"}, {1, "C"}}), false);
  ASSERT_EQ(strip->ChildCount(), 3);
  EXPECT_EQ(Geometry(*strip->Child(0)), (Rect{0, 2500, 1000, 3500}));
  EXPECT_EQ(Geometry(*strip->Child(1)), (Rect{0, 0, 1000, 2500}));  // cut from 3500
  EXPECT_EQ(Geometry(*strip->Child(2)), (Rect{0, 0, 1000, 0}));
  EXPECT_EQ(Borders(*strip->Child(0)), kTop);
  EXPECT_EQ(Borders(*strip->Child(1)), kTop);
  EXPECT_EQ(Borders(*strip->Child(2)), kNone);
  // Even the marker of length 0 has its own row.
  EXPECT_EQ(Rows(*job->Generator), (Strings{"A/2", "B/2", "C/1"}));

  // With a header the markers take the right half, the header the left.
  auto withHeader = genrun_jobs::Job(StripOf({{0, 0, 1000, 6000}}));
  strip = StripField(*withHeader, 0);
  // The vertical header takes the left 500 and gets a right border. Marker A, 1750 long, sits at x
  // 500 and spans 4250 down to the bottom edge at 6000.
  withHeader->ApplyStripCustomization(*Items(strip, false, 1750, {{1, "A"}}, "H"), false);
  EXPECT_EQ(Geometry(*strip->Child(0)), (Rect{0, 0, 500, 6000}));
  EXPECT_EQ(Borders(*strip->Child(0)), kRight);
  EXPECT_EQ(Geometry(*strip->Child(1)), (Rect{500, 4250, 500, 1750}));
}

TEST_F(StripCustomTest, OutlandishWidthsNeitherOverflowNorRunBackwards) {
  auto job = HorizontalJob();
  TBaseField* strip = StripField(*job, 0);
  // 2147483647 steps times 1750 exceeds int32, yet A is held to the field, 0..10000. B's negative
  // width gives length 0 at the far edge instead of a span that runs back.
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{2147483647, "A"}, {-4, "B"}}), false);
  EXPECT_EQ(Geometry(*strip->Child(0)), (Rect{0, 0, 10000, 1000}));
  EXPECT_EQ(Geometry(*strip->Child(1)), (Rect{10000, 0, 0, 1000}));
}

TEST_F(StripCustomTest, GeneratorRowsFollowTheMarkers) {
  struct Case {
    const char* name;
    int32_t strip;  // which input field is customised
    bool header;
    Strings rows;
    Indexes fieldRows;
  };
  // Only the customised field's share of the X1..X3 range becomes marker rows. The other fields
  // keep rows of their own, and a header gets its row before the markers.
  const std::vector<Case> cases = {
      {"first field of the row", 0, false, {"A/2", "B/1", "C/3", "X2", "X3"}, {0, 1, 2, 3, 4}},
      {"middle field of the row", 1, false, {"X1", "A/2", "B/1", "C/3", "X3"}, {0, 1, 2, 3, 4}},
      {"with header", 0, true, {"H", "A/2", "B/1", "C/3", "X2", "X3"}, {0, 1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = GeneratedJob();
    TBaseField* strip = StripField(*job, c.strip);
    job->ApplyStripCustomization(
        *Items(strip, true, 1750, {{2, "A"}, {1, "B"}, {3, "C"}},
               c.header ? std::optional<std::string>("H") : std::nullopt),
        false);
    EXPECT_EQ(Rows(*job->Generator), c.rows);
    EXPECT_EQ(RowIndexes(*job), c.fieldRows);
    // The customised field gives up its own row, and its sub-fields carry the rows instead.
    EXPECT_EQ(strip->GenRow, -1);
    // The run checks that rows and fields still line up one to one.
    RunKeeps(*job);
  }
}

TEST_F(StripCustomTest, ApplyingAgainWithResetMakesNewMarkers) {
  auto job = GeneratedJob();
  TBaseField* strip = StripField(*job, 0);
  // After this apply the children are header H, A and B.
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{2, "A"}, {1, "B"}}, "H"), false);
  // Tagging the first sub-fields lets the check after the reset show that every sub-field is now a
  // new one.
  for (int32_t i = 0; i < strip->ChildCount(); ++i) strip->Child(i)->GenGroup = "old";
  // Focus on a marker that is about to be freed.
  job->Focus = strip->Child(2);
  // The strip field itself survives, so a range that starts at it must stay.
  job->RangeStart = strip;

  // This is a reset with pitch 1000 and no header. P and Q name old sub-fields, but all three
  // markers are made new. Q, at 4 steps, spans 1000..5000. The items then point at the new
  // sub-fields, and the header item's sub-field is cleared.
  auto items = Items(strip, true, 1000, {{1, "P", strip->Child(1)}, {4, "Q", strip->Child(2)}, {2, "R"}},
                     std::nullopt, true, strip->Child(0));
  job->ApplyStripCustomization(*items, false);
  ASSERT_EQ(strip->ChildCount(), 3);
  for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(strip->Child(i)->GenGroup, "") << i;
  EXPECT_EQ(Geometry(*strip->Child(1)), (Rect{1000, 0, 4000, 1000}));
  EXPECT_EQ(strip->StripPitch, 1000);
  EXPECT_EQ(items->ItemAs<TFastArtInfo>(1)->SubField, strip->Child(0));
  EXPECT_EQ(items->ItemAs<TGenFastArtInfo>(0)->HeaderItem->SubField, nullptr);
  // The focused marker was freed, so focus is dropped.
  EXPECT_EQ(job->Focus, nullptr);
  EXPECT_EQ(job->RangeStart, strip);
  EXPECT_EQ(Rows(*job->Generator), (Strings{"P/1", "Q/4", "R/2", "X2", "X3"}));
  RunKeeps(*job);
}

TEST_F(StripCustomTest, ApplyingAgainRemovesTheHeaderAndMarkersOfWidthZero) {
  auto job = GeneratedJob();
  TBaseField* strip = StripField(*job, 0);
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{2, "A"}, {1, "B"}, {3, "C"}}, "H"), false);
  TBaseField* header = strip->Child(0);
  TBaseField* a = strip->Child(1);
  TBaseField* b = strip->Child(2);
  TBaseField* c = strip->Child(3);
  // Both selection and focus are put on C, which the next apply removes.
  job->SelectField(c);
  job->Focus = c;

  // B and C get width 0 and the header is dropped. Only A is kept, as the same object, now 1 step
  // or 1750 long with text A2. As the last marker it has no separator.
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{1, "A2", a}, {0, "", b}, {0, "", c}}, std::nullopt, false, header), false);
  ASSERT_EQ(strip->ChildCount(), 1);
  EXPECT_EQ(strip->Child(0), a);
  EXPECT_EQ(Geometry(*a), (Rect{0, 0, 1750, 1000}));
  EXPECT_EQ(a->Text, "A2");
  EXPECT_EQ(Borders(*a), kNone);
  EXPECT_EQ(job->Focus, nullptr);
  EXPECT_TRUE(job->Selection.empty());
  EXPECT_EQ(Rows(*job->Generator), (Strings{"A2/1", "X2", "X3"}));
  RunKeeps(*job);

  // All markers removed: the strip field is a plain field with a row again.
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{0, "", a}}), false);
  EXPECT_FALSE(strip->HasChildren());
  EXPECT_EQ(Texts(*job)[0], strip->Text);
  EXPECT_GE(strip->GenRow, 0);
  RunKeeps(*job);
}

TEST_F(StripCustomTest, ResetMovesTheLaterInputFieldsUp) {
  auto job = HorizontalJob();
  TBaseField* strip = StripField(*job, 0);
  // Typed texts, each with a fixed row of its own.
  for (int32_t i : {1, 2}) {
    // Fields 1 and 2 get typed texts P and Q, each with a row made for that field.
    StripField(*job, i)->SetText(i == 1 ? "P" : "Q");
    job->Generator->AddRowForField(StripField(*job, i));
  }
  job->ApplyStripCustomization(*Items(strip, true, 1750, {{2, "A"}, {1, "B"}}, "H"), false);
  job->Focus = strip->Child(1);
  job->Modified = false;
  // Resetting field 0 drops its header and markers. The later fields' texts and rows move up one
  // field: P to field 0 and Q to field 1. Field 2 is left empty.
  job->ResetStripCustomization(
      *Items(strip, true, 1750, {{2, "A", strip->Child(1)}, {1, "B", strip->Child(2)}}, "H", false, strip->Child(0)));

  EXPECT_EQ(job->Focus, nullptr);
  EXPECT_TRUE(job->Modified);
  EXPECT_FALSE(strip->HasChildren());
  EXPECT_EQ(Texts(*job), (Strings{"P", "Q", ""}));
  EXPECT_EQ(Rows(*job->Generator), (Strings{"P", "Q", ""}));
  EXPECT_EQ(RowIndexes(*job), (Indexes{0, 1, 2}));
  RunKeeps(*job);
}

TEST_F(StripCustomTest, ResetTakesOverTheNextFieldsMarkers) {
  auto job = HorizontalJob();
  TBaseField* first = StripField(*job, 0);
  TBaseField* second = StripField(*job, 1);
  job->ApplyStripCustomization(*Items(first, true, 1750, {{1, "A"}}), false);
  job->ApplyStripCustomization(*Items(second, true, 1750, {{2, "B"}, {2, "C"}}), false);
  TBaseField* b = second->Child(0);
  // Resetting the first field moves the second field's markers B and C, as the same objects, under
  // the first field. The second becomes a plain field.
  job->ResetStripCustomization(*Items(first, true, 1750, {{1, "A", first->Child(0)}}));
  ASSERT_EQ(first->ChildCount(), 2);
  EXPECT_EQ(first->Child(0), b);
  EXPECT_EQ(b->Parent, first);
  EXPECT_FALSE(second->HasChildren());
  // There are four texts: B and C under the first field, then the emptied second field and the
  // third field.
  EXPECT_EQ(Texts(*job), (Strings{"B", "C", "", ""}));
  RunKeeps(*job);
}

TEST_F(StripCustomTest, ResettingTheLastInputFieldLeavesAPlainFieldWithARow) {
  auto job = GeneratedJob();
  TBaseField* last = StripField(*job, 2);
  job->ApplyStripCustomization(*Items(last, true, 1750, {{2, "A"}, {1, "B"}}), false);
  // No later field can move up into the last one, so it is left plain and empty with a row of its
  // own.
  job->ResetStripCustomization(*Items(last, true, 1750, {{2, "A", last->Child(0)}, {1, "B", last->Child(1)}}));
  EXPECT_FALSE(last->HasChildren());
  EXPECT_EQ(Texts(*job), (Strings{"X1", "X2", ""}));
  EXPECT_GE(last->GenRow, 0);
  RunKeeps(*job);
}

TEST_F(StripCustomTest, CustomisedJobAndGeneratorFileReadBack) {
  testing_support::TempDir dir;
  auto job = GeneratedJob();
  job->ApplyStripCustomization(*Items(StripField(*job, 1), true, 1750, {{2, "A"}, {1, "B"}, {3, "C"}}, "H"),
                               false);
  // Geometry, borders, parents, pitch, texts and rows must all survive saving and reopening the
  // job file.
  SaveJobFile(*job, dir / "Custom.tlv");
  std::unique_ptr<TTrPrj> loaded = OpenJobFile(dir / "Custom.tlv");
  EXPECT_TRUE(loaded->HasCustomStrips);
  TBaseField* strip = StripField(*loaded, 1);
  EXPECT_EQ(strip->StripPitch, 1750);
  ASSERT_EQ(strip->ChildCount(), 4);
  // C keeps its cut length of 4750 below the header, at y 500.
  EXPECT_EQ(Geometry(*strip->Child(3)), (Rect{5250, 500, 4750, 500}));
  EXPECT_EQ(strip->Child(3)->Parent, strip);
  EXPECT_EQ(Borders(*strip->Child(3)), kNone);
  EXPECT_EQ(Borders(*strip->Child(1)), kRight);
  // In place of field 1 come the header and the markers, between X1 and X3.
  EXPECT_EQ(Texts(*loaded), (Strings{"X1", "H", "A", "B", "C", "X3"}));
  EXPECT_EQ(Rows(*loaded->Generator), (Strings{"X1", "H", "A/2", "B/1", "C/3", "X3"}));
  EXPECT_EQ(RowIndexes(*loaded), (Indexes{0, 1, 2, 3, 4, 5}));
  RunKeeps(*loaded);
}

TEST_F(StripCustomTest, MarkerOfLengthZeroDrawsWithoutFailing) {
  auto job = HorizontalJob();
  TBaseField* strip = StripField(*job, 0);
  // At pitch 5000, A's 2 steps fill the whole 10000, so B starts at the far edge with width 0.
  job->ApplyStripCustomization(*Items(strip, true, 5000, {{2, "A"}, {1, "B"}}), false);
  TBaseField* empty = strip->Child(1);
  ASSERT_EQ(empty->Width, 0);
  // Every pairing of AutoReduce and WordWrap on the zero-width marker is drawn. The drawing must
  // still finish and show A.
  for (uint8_t autoReduce : {0, 1}) {
    for (uint8_t wordWrap : {0, 1}) {
      SCOPED_TRACE(std::to_string(autoReduce) + "/" + std::to_string(wordWrap));
      TAttrField& set = *empty->AttrSet();
      set.AutoReduce = autoReduce;
      set.WordWrap = wordWrap;
      RecordingCanvas canvas(draw_test::Caps(254));
      DrawPlate(*job->Plate(0), canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
      EXPECT_NE(draw_test::TextOf(canvas).find('A'), std::string::npos);
    }
  }
}

}  // namespace
