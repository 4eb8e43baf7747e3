// A field drawn on its own in the field editor's sizing box.
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "draw/DrawTestSupport.h"

using namespace draw_test;

namespace {

// A box on a 254 dpi screen that paints on a recording canvas.
class PaintingBox : public TFieldPaintBox {
 public:
  void ModelToDevice(int32_t& x, int32_t& y, long double zoom) const override {
    x = static_cast<int32_t>(std::nearbyint(x * zoom / 10));
    y = static_cast<int32_t>(std::nearbyint(y * zoom / 10));
  }
  void DeviceToModel(int32_t& x, int32_t& y, long double zoom) const override {
    x = static_cast<int32_t>(std::nearbyint(x * 10 / zoom));
    y = static_cast<int32_t>(std::nearbyint(y * 10 / zoom));
  }
  TBoxBounds Bounds() const override { return {}; }
  void SetBounds(const TBoxBounds&) override {}
  bool ScrollPositions(int32_t&, int32_t&) const override { return false; }
  void BindFieldEvents(TBaseField*) override {}
  Canvas* PaintCanvas() override { return &canvas; }

  RecordingCanvas canvas{Caps(254, Technology::RasterDisplay)};
};

TEST(EditorPaint, YellowBoxRedOutlineAndTheContent) {
  RegisterAllStreamClasses();
  TArticolo article;
  auto pool = std::make_unique<TAttrMng>();
  auto set = std::make_unique<TAttrField>();
  set->Font.Name = "Arial";
  const int32_t id = pool->Intern(std::move(set));
  article.SetOwnPool(std::move(pool));

  TBaseField field;
  field.Width = 1000;
  field.Height = 600;
  field.Zoom = 2.0L;
  field.Text = "AB";
  field.AttrId = id;
  field.SetArticle(&article);
  PaintingBox box;
  field.SetPaintBox(&box);
  field.PaintAll();

  const auto rects = CallsOf(box.canvas, CanvasOp::Rectangle);
  ASSERT_EQ(rects.size(), 1u);
  EXPECT_EQ(rects[0].rect, (CanvasRect{0, 0, 200, 120}));
  EXPECT_EQ(rects[0].brush.color, 0x00FFFFu);
  EXPECT_EQ(rects[0].pen.color, 0x0000FFu);
  // The content in the editing view at the field's zoom, from (0, 0).
  const auto fills = CallsOf(box.canvas, CanvasOp::FillRect);
  ASSERT_EQ(fills.size(), 1u);
  EXPECT_EQ(fills[0].rect, (CanvasRect{0, 0, 200, 120}));
  EXPECT_EQ(TextOf(box.canvas), "AB");

  // Without a set only the box is drawn.
  box.canvas.ClearCalls();
  field.AttrId = 0;
  field.EditorPaint();
  EXPECT_EQ(box.canvas.Calls().size(), 1u);
  field.SetPaintBox(nullptr);
}

}  // namespace
