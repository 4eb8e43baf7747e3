// The plate view's rules without a screen: the rubber band's scroll rule,
// scrolling a field into the client area, the zoom box's text, the dual
// list's moves and the enabling of the plate view and Edit commands.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/widgets/DualListModel.h"
#include "app/mainwindow/FieldScroll.h"
#include "app/mainwindow/MainCommandState.h"
#include "app/mainwindow/PlateZoom.h"
#include "app/mainwindow/ZoomTracker.h"
#include "core/Registration.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "jobs/JobBuilders.h"

namespace {

// Builds a view whose scroll range is 0..300 by 0..200 and whose client area is 400 by 300, so its
// content spans 0..700 by 0..500.
TTrackView View(TPoint scroll) {
  TTrackView view;
  view.Scroll = scroll;
  view.MaxScroll = TPoint{300, 200};
  view.ClientWidth = 400;
  view.ClientHeight = 300;
  return view;
}

// A point within 4 pixels of an edge (x or y at most 4, or at least 396 and 296) scrolls 2 pixels
// toward that edge, but only while the scroll position has room. For example, x 396 at scroll 299
// steps +2, while at scroll 300, the MaxScroll, it steps 0.
TEST(ZoomTrackerTest, ScrollsTwoPixelsAtAnEdgeWhileThereIsRangeLeft) {
  struct Case {
    TPoint client;
    TPoint scroll;
    TPoint step;
  };
  // A point outside the client area counts as being at the edge it passed, so (-30, 500) scrolls
  // on both axes at once.
  const Case cases[] = {
      {{4, 100}, {1, 0}, {-2, 0}},      {{4, 100}, {0, 0}, {0, 0}},        {{5, 100}, {50, 0}, {0, 0}},
      {{396, 100}, {299, 0}, {2, 0}},   {{396, 100}, {300, 0}, {0, 0}},    {{395, 100}, {0, 0}, {0, 0}},
      {{100, 4}, {0, 1}, {0, -2}},      {{100, 5}, {0, 1}, {0, 0}},        {{100, 296}, {0, 199}, {0, 2}},
      {{100, 296}, {0, 200}, {0, 0}},   {{-30, 500}, {10, 10}, {-2, 2}},   {{450, -8}, {10, 0}, {2, 0}},
  };
  for (const Case& c : cases) {
    // The message names the point and the scroll position, so a failing row of the table can be
    // found.
    const TPoint step = TZoomTracker::ScrollStep(c.client, View(c.scroll));
    EXPECT_EQ(step, c.step) << c.client.X << "," << c.client.Y << " at " << c.scroll.X << "," << c.scroll.Y;
  }
}

// The tracker stores plate points, which are the client point plus the scroll. Start gives (150,
// 90) and MoveEnd gives (60, 210), so ZoomRect, with sides sorted, is 60, 90, 150, 210.
TEST(ZoomTrackerTest, BandIsNormalisedAndMovesWithTheScrollPositions) {
  TZoomTracker tracker;
  tracker.Start(TPoint{120, 80}, TPoint{30, 10});
  EXPECT_TRUE(tracker.Tracking);
  EXPECT_FALSE(tracker.Moved());
  tracker.MoveEnd(TPoint{20, 200}, TPoint{40, 10});
  EXPECT_TRUE(tracker.Moved());
  EXPECT_EQ(tracker.ZoomRect(), (TRect{60, 90, 150, 210}));
  // BandRect subtracts the given scroll again, (40, 10) here. For the limit below, (-90, 900) at
  // scroll (30, 10) is plate (-60, 910), clamped to (0, 500), then shifted back to (-30, 490).
  EXPECT_EQ(tracker.BandRect(TPoint{40, 10}), (TRect{20, 80, 110, 200}));
  // A move beyond the content stops at its edge (content 0..700, 0..500).
  EXPECT_EQ(TZoomTracker::LimitToContent(TPoint{-90, 900}, View({30, 10})), (TPoint{-30, 490}));
}

// Zoom commands step by 0.1 and stop at 3.0 above and 0.2 below. The box reads a whole percentage,
// clamped to the same limits: "10" gives 0.1, which becomes 0.2.
TEST(PlateZoomTest, LimitsOfTheZoomCommandsAndTheBox) {
  EXPECT_EQ(ZoomedIn(2.9L), 3.0L);
  EXPECT_EQ(ZoomedIn(1.0L), 1.1L);
  EXPECT_EQ(ZoomedOut(0.21L), 0.2L);
  EXPECT_EQ(ZoomedOut(1.0L), 0.9L);
  struct Case {
    const char* text;
    std::optional<long double> zoom;
  };
  // Text that is not a whole number fits no zoom and gives no value. The expected results read
  // "-50" as 50 percent and "-2147483648" as beyond the upper limit.
  const Case cases[] = {{"500", 3.0L},     {"-50", 0.5L},    {" 75 ", 0.75L}, {"10", 0.2L},
                        {"abc", {}},        {"", {}},          {"12.5", {}},    {"99999999999", {}},
                        {"-2147483648", 3.0L}};
  for (const Case& c : cases) EXPECT_EQ(ZoomFromBoxText(c.text), c.zoom) << c.text;
}

// The step brings the rect's left or top edge into view when it lies before that edge or does not
// fit. Otherwise it aligns the far edge: right 450 minus width 400 gives 50.
TEST(FieldScrollTest, ScrollsAnEdgeIntoTheClientFromTheLeftOrTopEdge) {
  struct Case {
    TRect rect;
    TPoint step;
  };
  const Case cases[] = {
      {{-40, 10, 20, 50}, {-40, 0}},      // left of the view
      {{350, 10, 450, 50}, {50, 0}},      // beyond the right edge
      {{300, 10, 900, 50}, {300, 0}},     // wider than the view: its left edge first
      {{10, 280, 50, 320}, {0, 20}},      // below
      {{10, -5, 50, 700}, {0, -5}},       // above and taller
      {{0, 0, 400, 300}, {0, 0}},         // just fits
  };
  for (const Case& c : cases) EXPECT_EQ(ScrollIntoClient(c.rect, 400, 300), c.step) << c.rect.Left;
}

// The strip field's plate rect is 2000, 100, 3000, 200. The child's X and Y are offsets from that
// corner, so it lands at 2030, 140 and keeps its size of 200 by 50. A field with no parent gives
// no rect.
TEST(FieldScrollTest, SubFieldLiesRelativeToItsParent) {
  RegisterAllStreamClasses();
  auto article = job_builders::StripArticle("A", 1);
  auto plate = job_builders::RowPlate(2);
  job_builders::Place(*plate, article.get(), {1});
  TBaseField* parent = plate->Anchor(1)->StripField(1);
  TRect rect;
  ASSERT_TRUE(FieldPlateRect(*parent, rect));
  EXPECT_EQ(rect, (TRect{2000, 100, 3000, 200}));
  TBaseField child;
  child.X = 30;
  child.Y = 40;
  child.Width = 200;
  child.Height = 50;
  child.Parent = parent;
  ASSERT_TRUE(FieldPlateRect(child, rect));
  EXPECT_EQ(rect, (TRect{2030, 140, 2230, 190}));
  TBaseField loose;
  EXPECT_FALSE(FieldPlateRect(loose, rect));
}

// Both lists stay sorted without regard to case: A, b, G1, g2. MoveItems takes indices into the
// source list in any order and skips one out of range, such as 9. Moved items are merged into
// their sorted place.
TEST(DualListModelTest, MovesKeepBothListsSorted) {
  TDualListModel model({"g2", "G1", "b", "A"}, {});
  EXPECT_EQ(model.First(), (std::vector<std::string>{"A", "b", "G1", "g2"}));
  model.MoveItems(true, {2, 0, 9});
  EXPECT_EQ(model.First(), (std::vector<std::string>{"b", "g2"}));
  EXPECT_EQ(model.Second(), (std::vector<std::string>{"A", "G1"}));
  model.MoveItems(false, {1});
  EXPECT_EQ(model.First(), (std::vector<std::string>{"b", "G1", "g2"}));
  model.MoveAll(true);
  EXPECT_TRUE(model.First().empty());
  EXPECT_EQ(model.Second(), (std::vector<std::string>{"A", "b", "G1", "g2"}));
  model.MoveAll(false);
  EXPECT_EQ(model.First().size(), 4u);
  EXPECT_TRUE(model.Second().empty());
}

// The outputs of the rules for the inputs, as "name=e" / "name=d" (and the
// check marks for the selection modes).
std::string Enabled(const TCommandInputs& in, std::initializer_list<const char*> names) {
  // "?" marks a command with no rule or no enabled state. A check mark is added only when the rule
  // sets one.
  const TMainCommandState::TFlags flags = TMainCommandState::Compute(in);
  std::string out;
  for (const char* name : names) {
    const auto it = flags.find(name);
    out += std::string(name) + "=";
    out += it == flags.end() || !it->second.Enabled ? "?" : (*it->second.Enabled ? "e" : "d");
    if (it != flags.end() && it->second.Checked) out += *it->second.Checked ? "+" : "-";
    out += " ";
  }
  return out;
}

// The expectations show three things. With a job current, search and select all are enabled only
// while the selection is empty. Pasting a job needs a selection as well as the clipboard.
// Selection mode 0 checks ASelModeAll and mode 1 checks ASelModeType.
TEST(PlateCommandStateTest, EnablingRules) {
  const auto names = {"EditCopyLav", "EditCutLav", "EditPasteLav", "ACopyRecGen", "APasteRecGen", "EditSearch",
                      "ASelAll",     "ASelToFirst", "AZoomIn",     "CBZoom",      "ASelModeAll",  "ASelModeType"};
  TCommandInputs none;
  EXPECT_EQ(Enabled(none, names),
            "EditCopyLav=d EditCutLav=d EditPasteLav=d ACopyRecGen=d APasteRecGen=d EditSearch=d ASelAll=d "
            "ASelToFirst=d AZoomIn=d CBZoom=d ASelModeAll=e ASelModeType=e ");
  TCommandInputs job;
  job.JobCurrent = true;
  job.HasGenerator = true;
  job.ClipboardHasJob = true;
  EXPECT_EQ(Enabled(job, names),
            "EditCopyLav=d EditCutLav=d EditPasteLav=d ACopyRecGen=e APasteRecGen=d EditSearch=e ASelAll=e "
            "ASelToFirst=d AZoomIn=e CBZoom=e ASelModeAll=e+ ASelModeType=e- ");
  TCommandInputs selected = job;
  selected.SelectionEmpty = false;
  selected.ClipboardHasGenerator = true;
  selected.GeneratorPending = true;
  selected.SelectionMode = 1;
  EXPECT_EQ(Enabled(selected, names),
            "EditCopyLav=e EditCutLav=e EditPasteLav=e ACopyRecGen=e APasteRecGen=e EditSearch=d ASelAll=d "
            "ASelToFirst=e AZoomIn=e CBZoom=e ASelModeAll=e- ASelModeType=e+ ");
  TCommandInputs otherMode = selected;
  // With mode 5 and several articles, the edit and generator commands are all disabled and neither
  // mode gets a check mark, while zoom stays enabled.
  otherMode.SelectionMode = 5;
  otherMode.MultiArticleMode = true;
  EXPECT_EQ(Enabled(otherMode, names),
            "EditCopyLav=d EditCutLav=d EditPasteLav=d ACopyRecGen=d APasteRecGen=d EditSearch=d ASelAll=d "
            "ASelToFirst=d AZoomIn=e CBZoom=e ASelModeAll=e ASelModeType=e ");
}

}  // namespace
