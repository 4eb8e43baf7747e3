// Plates: fitting and neighbour rules, filling, counts, zoom and the snap of
// a dragged strip.
#include <gtest/gtest.h>

#include <cmath>


#include "core/Registration.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelBuilders.h"

using model_builders::AddSlot;
using model_builders::AddSolid;
using model_builders::MakeArticle;
using model_builders::MakePlate;

namespace {

// A screen of the given resolution.
struct FakeDevice : TDeviceMetrics {
  int dpi = 2540;  // one pixel per model unit at zoom 1
  int LogPixelsX() const override { return dpi; }
  int LogPixelsY() const override { return dpi; }
  int HorzSizeMm() const override { return 320; }
  int VertSizeMm() const override { return 240; }
  int HorzRes() const override { return 1280; }
  int VertRes() const override { return 960; }
  TDeviceTechnology DeviceTechnology() const override { return TDeviceTechnology::RasterDisplay; }
};

struct FakeView : TPlateView {
  FakeDevice device;
  TPoint scroll;
  TRect client{0, 0, 1000, 800};
  TPoint paintBoxSize;
  int draws = 0;

  const TDeviceMetrics& Device() const override { return device; }
  void SetPaintBoxSize(int32_t w, int32_t h) override { paintBoxSize = {w, h}; }
  TPoint ScrollPosition() const override { return scroll; }
  void SetScrollPosition(const TPoint& p) override { scroll = p; }
  TRect ClientRect() const override { return client; }
  void DrawPlate(TPiastra&, long double) override { ++draws; }
};

class PlateTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

TEST_F(PlateTest, AnArticleFitsUpToThePlateEdges) {
  auto plate = MakePlate(1000, 500);
  auto article = MakeArticle(200, 100, 50, 20);  // origin inside the article
  struct Case {
    int32_t x, y;
    bool fits;
  };
  const Case cases[] = {
      {850, 420, true},   // right edge 1000, bottom 500: touching fits
      {851, 420, false},  // 1 beyond the right edge
      {850, 421, false},  // 1 beyond the bottom edge
      {50, 20, true},     // left and top at 0
      {49, 20, false},    // left at -1
      {50, 19, false},    // top at -1
  };
  for (const Case& c : cases) {
    TAnchorPoint* slot = AddSlot(*plate, c.x, c.y, 1, 1);
    EXPECT_EQ(plate->Fits(*slot, *article), c.fits) << c.x << "," << c.y;
    EXPECT_EQ(plate->CanPlace(*slot, article.get()), c.fits) << c.x << "," << c.y;
  }
}

TEST_F(PlateTest, NeighboursOverlapOnlyWhereSolidsMeet) {
  // Articles 300 wide at a pitch of 200: the rectangles overlap by 100.
  auto plate = MakePlate(5000, 1000);
  plate->ColumnCount = 3;
  TAnchorPoint* a = AddSlot(*plate, 0, 0, 1, 1);
  TAnchorPoint* b = AddSlot(*plate, 200, 0, 2, 1);
  auto plain = MakeArticle(300, 100);
  a->SetArticle(plain.get());
  EXPECT_FALSE(plate->CanPlace(*b, plain.get()));

  // With solid outlines that leave the overlap empty the strips fit.
  auto solid = MakeArticle(300, 100);
  AddSolid(*solid, 0, 0, 200, 100);
  a->SetArticle(solid.get());
  EXPECT_TRUE(plate->CanPlace(*b, solid.get()));
  // Solids that only touch along an edge do not overlap either; one unit
  // more and they do.
  auto wider = MakeArticle(300, 100);
  AddSolid(*wider, 0, 0, 201, 100);
  EXPECT_TRUE(plate->CanPlace(*b, solid.get()));
  a->SetArticle(wider.get());
  EXPECT_FALSE(plate->CanPlace(*b, solid.get()));
  // One article without a solid outline: the rectangles decide.
  a->SetArticle(solid.get());
  EXPECT_FALSE(plate->CanPlace(*b, plain.get()));
  // An occupied slot takes nothing.
  EXPECT_FALSE(plate->CanPlace(*a, solid.get()));
}

TEST_F(PlateTest, NeighbourSearchStopsAtRowEndsTheNearestStripAndDraggedStrips) {
  // Two rows of two slots; strips 300 wide overlap anything within 300.
  auto plate = MakePlate(5000, 1000);
  plate->ColumnCount = 2;
  TAnchorPoint* r1c1 = AddSlot(*plate, 0, 0, 1, 1);
  TAnchorPoint* r1c2 = AddSlot(*plate, 1000, 0, 2, 1);
  TAnchorPoint* r2c1 = AddSlot(*plate, 1100, 50, 1, 2);
  TAnchorPoint* r2c2 = AddSlot(*plate, 3000, 50, 2, 2);
  auto wide = MakeArticle(300, 100);
  // Column 1 looks only forward: the strip on the previous slot in plate
  // order (end of row 1) overlaps, but is not examined.
  r1c2->SetArticle(wide.get());
  EXPECT_TRUE(plate->CanPlace(*r2c1, wide.get()));
  // The last column looks only back: the next slot's strip is not examined.
  r1c2->SetArticle(nullptr);
  r2c1->SetArticle(wide.get());
  EXPECT_TRUE(plate->CanPlace(*r1c2, wide.get()));
  r2c1->SetArticle(nullptr);
  (void)r1c1;
  (void)r2c2;

  // Only the nearest strip on each side counts.
  auto row = MakePlate(5000, 1000);
  row->ColumnCount = 3;
  TAnchorPoint* s1 = AddSlot(*row, 0, 0, 1, 1);
  TAnchorPoint* s2 = AddSlot(*row, 150, 0, 2, 1);
  TAnchorPoint* s3 = AddSlot(*row, 300, 0, 3, 1);
  auto huge = MakeArticle(1000, 100);
  auto narrow = MakeArticle(100, 100);
  s1->SetArticle(huge.get());
  s2->SetArticle(narrow.get());
  EXPECT_TRUE(row->CanPlace(*s3, narrow.get()));  // s1 overlaps, but s2 is nearer
  // A dragged strip is passed over: s1 becomes the neighbour again.
  s2->Dragging = 1;
  EXPECT_FALSE(row->CanPlace(*s3, narrow.get()));
  // With nothing in between, the search goes back as far as it must.
  s2->Dragging = 0;
  s2->SetArticle(nullptr);
  EXPECT_FALSE(row->CanPlace(*s3, narrow.get()));
}

TEST_F(PlateTest, FillingAlternatesArticleAndSubArticleAndStopsAtTheFirstFailure) {
  // Slots every 200 on a plate 900 wide: the article (150 wide) does not
  // fit on the last slot, the sub-article (100 wide) would.
  auto plate = MakePlate(900, 100);
  plate->ColumnCount = 5;
  for (int i = 0; i < 5; ++i) AddSlot(*plate, i * 200, 0, i + 1, 1);
  auto article = MakeArticle(150, 100);
  auto sub = MakeArticle(100, 100);
  auto entry = std::make_unique<TArticolo>();
  entry->SubCopy = sub.get();
  article->SubArticles->Insert(entry.release());

  plate->FillWithArticle(*article);
  EXPECT_EQ(plate->Anchor(0)->Article, article.get());
  EXPECT_EQ(plate->Anchor(1)->Article, sub.get());
  EXPECT_EQ(plate->Anchor(2)->Article, article.get());
  EXPECT_EQ(plate->Anchor(3)->Article, sub.get());
  EXPECT_EQ(plate->Anchor(4)->Article, nullptr);
  EXPECT_EQ(plate->StripCount(), 4);
}

TEST_F(PlateTest, FillingARowPlacesSubArticlesAnywhere) {
  auto plate = MakePlate(2000, 1000);
  plate->ColumnCount = 2;
  TAnchorPoint* a = AddSlot(*plate, 0, 0, 1, 1);
  TAnchorPoint* b = AddSlot(*plate, 0, 500, 1, 2);
  TAnchorPoint* c = AddSlot(*plate, 1000, 0, 2, 1);
  auto article = MakeArticle(100, 100);
  auto sub = MakeArticle(100, 100);
  auto entry = std::make_unique<TArticolo>();
  entry->SubCopy = sub.get();
  article->SubArticles->Insert(entry.release());

  plate->FillSecondRow(*article);
  EXPECT_EQ(b->Article, article.get());
  EXPECT_EQ(a->Article, sub.get());  // the first free slot of the plate
  EXPECT_EQ(c->Article, nullptr);
}

TEST_F(PlateTest, StripCountsAndIndexes) {
  auto plate = MakePlate(5000, 1000);
  for (int i = 0; i < 6; ++i) AddSlot(*plate, i * 500, 0, i + 1, 1);
  auto article = MakeArticle(100, 100);
  model_builders::AddField(*article->Fields, fkInput, "1");
  model_builders::AddField(*article->Fields, fkInput, "2")->Visible = 0;
  model_builders::AddField(*article->Refs, fkReference, "r1");
  model_builders::AddField(*article->Refs, fkReference, "r2");
  for (int i : {3, 5}) {
    plate->Anchor(i)->SetArticle(article.get());
    plate->Anchor(i)->CreateFields();
  }
  EXPECT_EQ(plate->StripCount(), 2);
  EXPECT_EQ(plate->StripAnchorIndex(1), 3);
  EXPECT_EQ(plate->StripAnchorIndex(2), 5);
  EXPECT_EQ(plate->StripAnchorIndex(3), 0);
  EXPECT_EQ(plate->VisibleInputFieldCount(), 2);  // one visible input per strip
  EXPECT_EQ(plate->ArticleIndex(article.get()), 0);  // no job, no spool list
}

TEST_F(PlateTest, ZoomToRectangleIsClampedAndRemembered) {
  auto plate = MakePlate(20000, 10000);
  FakeView view;
  plate->ZoomToRect({0, 0, 100, 80});  // no view: nothing
  EXPECT_EQ(plate->ZoomHistory().Count(), 1);
  plate->View = &view;
  struct Case {
    TRect rect;
    long double zoom;
  };
  const Case cases[] = {
      {{300, 200, 400, 280}, 10.0L},   // ten times smaller than the client area
      {{0, 0, 50, 40}, 10.0L},         // twenty times smaller: clamped
      {{0, 0, 20000, 16000}, 0.1L},    // 0.05 scale: clamped
      {{0, 0, 2000, 500}, 0.5L},       // width decides
  };
  for (const Case& c : cases) {
    plate->SetView(0, 0, 1.0L);
    plate->ZoomToRect(c.rect);
    EXPECT_NEAR(static_cast<double>(plate->Zoom), static_cast<double>(c.zoom), 1e-6) << c.rect.Right;
    EXPECT_EQ(plate->ScrollX, c.rect.Left);
    EXPECT_EQ(plate->ScrollY, c.rect.Top);
  }

  plate->SetView(0, 0, 1.0L);
  plate->ZoomToWidth();  // 1000 / 20000 = 0.05, clamped
  EXPECT_NEAR(static_cast<double>(plate->Zoom), 0.1, 1e-6);
  view.client = {0, 0, 4000, 1000};
  plate->ZoomToFit();
  EXPECT_NEAR(static_cast<double>(plate->Zoom), 0.1, 1e-6);
  view.client = {0, 0, 40000, 40000};
  plate->ZoomToWidth();
  EXPECT_NEAR(static_cast<double>(plate->Zoom), 2.0, 1e-6);
  plate->ZoomToFit();
  EXPECT_NEAR(static_cast<double>(plate->Zoom), 2.0, 1e-6);
}

TEST_F(PlateTest, ZoomHistoryGoesBackToTheFirstEntryOnly) {
  const std::string bytes = [] {
    auto plate = MakePlate(20000, 10000);
    plate->Zoom = 3.0L;
    plate->ScrollX = 400;
    auto s = TObjectStream::CreateMemory();
    s->Put(*plate);
    return s->MemoryBytes();
  }();
  auto s = TObjectStream::FromBytes(bytes);
  auto plate = s->GetAs<TPiastra>();
  EXPECT_EQ(plate->Zoom, 3.0L);
  EXPECT_EQ(plate->ZoomHistory().Count(), 1);
  plate->SetView(10, 20, 2.0L);
  plate->SetView(30, 40, 4.0L);
  plate->ZoomBack();
  EXPECT_EQ(plate->Zoom, 2.0L);
  EXPECT_EQ(plate->ScrollY, 20);
  plate->ZoomBack();
  plate->ZoomBack();
  EXPECT_EQ(plate->Zoom, 1.0L);
  // A zoom of 0 or NaN is refused and leaves no entry.
  plate->SetZoom(0.0L);
  plate->SetView(5, 5, std::nanl(""));
  EXPECT_EQ(plate->Zoom, 1.0L);
  EXPECT_EQ(plate->ScrollX, 0);
  EXPECT_EQ(plate->ScrollX, 0);
  EXPECT_EQ(plate->ZoomHistory().Count(), 1);
}

TEST_F(PlateTest, ViewFollowsZoomAndScroll) {
  auto plate = MakePlate(2540, 1270);
  FakeView view;
  view.device.dpi = 96;
  plate->View = &view;
  plate->Zoom = 2.0L;
  plate->ScrollX = 1270;
  plate->UpdateView();
  EXPECT_EQ(view.paintBoxSize, (TPoint{193, 97}));
  EXPECT_EQ(view.scroll, (TPoint{96, 0}));
  // SetZoom takes the scroll position at the old zoom.
  view.scroll = {48, 96};
  plate->SetZoom(1.0L);
  EXPECT_EQ(plate->ScrollX, 635);
  EXPECT_EQ(plate->ScrollY, 1270);
  view.scroll = {96, 0};
  plate->Paint();
  EXPECT_EQ(plate->ScrollX, 2540);
  EXPECT_EQ(view.draws, 1);

  TAnchorPoint* slot = AddSlot(*plate, 1270, 635, 1, 1);
  auto article = MakeArticle(100, 100, 0, 635);
  plate->ScrollToOrigin();  // no strip: nothing
  EXPECT_EQ(view.scroll, (TPoint{96, 0}));
  slot->SetArticle(article.get());
  plate->ScrollToOrigin();
  EXPECT_EQ(view.scroll, (TPoint{48, 0}));
}

TEST_F(PlateTest, MouseHitsPlacedStripsThroughTheirSolids) {
  auto plate = MakePlate(5000, 5000);
  FakeView view;
  plate->View = &view;
  plate->Zoom = 2.0L;
  TAnchorPoint* slot = AddSlot(*plate, 1000, 1000, 1, 1);
  AddSlot(*plate, 3000, 1000, 2, 1);  // a free slot is never hit
  auto article = MakeArticle(400, 400, 100, 100);
  AddSolid(*article, 0, 0, 400, 200);
  slot->SetArticle(article.get());
  // Model (900..1300, 900..1100) is device (1800..2600, 1800..2200) at zoom 2.
  EXPECT_EQ(plate->AnchorAt({1800, 1800}), slot);
  EXPECT_EQ(plate->AnchorAt({2598, 2198}), slot);
  EXPECT_EQ(plate->AnchorAt({2600, 1800}), nullptr);  // right edge misses
  EXPECT_EQ(plate->AnchorAt({1800, 2400}), nullptr);  // inside the picture, outside the solids
  plate->View = nullptr;
  EXPECT_EQ(plate->AnchorAt({1800, 1800}), nullptr);
}

TEST_F(PlateTest, NearestAnchorSnapsToTheNearestSlotFirstOnTies) {
  auto plate = MakePlate(200000, 200000);
  FakeView view;
  plate->View = &view;
  TAnchorPoint* from = AddSlot(*plate, 1000, 1000, 1, 1);
  TAnchorPoint* left = AddSlot(*plate, 500, 2000, 2, 1);
  TAnchorPoint* right = AddSlot(*plate, 1500, 2000, 3, 1);
  auto article = MakeArticle(100, 100);
  from->SetArticle(article.get());
  TPoint snap;
  // Dragged by (0, 1000): equally far from both slots below; the first wins.
  EXPECT_EQ(plate->NearestAnchor({1050, 1050}, {0, 1000}, from, snap), left);
  EXPECT_EQ(snap, (TPoint{550, 2050}));
  EXPECT_EQ(plate->NearestAnchor({1050, 1050}, {1, 1000}, from, snap), right);
  EXPECT_EQ(plate->NearestAnchor({1050, 1050}, {-1, 1000}, from, snap), left);
}

TEST_F(PlateTest, NearestAnchorMeasuresLongDistancesWithoutWrapping) {
  // 70000 squared wraps a 32-bit sum into a small number; the slot at
  // 30000 is the nearer one.
  auto plate = MakePlate(200000, 200000);
  FakeView view;
  plate->View = &view;
  TAnchorPoint* far = AddSlot(*plate, 70000, 0, 1, 1);
  TAnchorPoint* near = AddSlot(*plate, 30000, 0, 2, 1);
  TAnchorPoint free;  // a free slot: the delta is taken as it is
  TPoint snap;
  EXPECT_EQ(plate->NearestAnchor({0, 0}, {0, 0}, &free, snap), near);
  (void)far;
}

}  // namespace
