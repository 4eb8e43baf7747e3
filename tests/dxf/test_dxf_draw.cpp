/*
 * Draws single DXF entities onto a recording canvas and checks the recorded calls. The fixture
 * maps drawing units to device units through TenPerUnit. Each test builds entities directly, calls
 * Draw with no matrix or with a given one, and inspects the recorded op, points, font, alignment
 * and colour. ClearCalls between the parts of a test keeps the call indexes starting at zero.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/dxf/DxfEntities.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

// 10 device units per drawing unit, y pointing down from 1000.
DxfDevicePoint TenPerUnit(const Point3D& p, const Matrix4x4* m) {
  // The matrix is applied before scaling, so a block transform reaches the device mapping; for
  // (1,2) with no matrix the result is (10, 1000 - 20) = (10, 980).
  const Point3D q = TransformPoint(p, m);
  return DxfDevicePoint{static_cast<int32_t>(std::nearbyint(q.x * 10)),
                        static_cast<int32_t>(std::nearbyint(1000 - q.y * 10))};
}

class DxfDrawTest : public ::testing::Test {
 protected:
  RecordingCanvas canvas{DeviceCaps{}};
  MapPointFn map = TenPerUnit;
};

TEST_F(DxfDrawTest, TextsTakeTheirHeightAndAlignment) {
  Text_ text(ZAxis3D, Point3D{1, 2, 0}, Origin3D, "A1", 2.5, 1, 0);
  text.Draw(canvas, nullptr, map);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  const CanvasCall& call = canvas.Calls()[0];
  EXPECT_EQ(call.op, CanvasOp::Text);
  // Font height and colour are checked as the exact values Draw computes from this text's height
  // 2.5 and its other constructor arguments.
  EXPECT_EQ(call.font->GetLogFont().lfHeight, 27);
  EXPECT_EQ(call.textAlign, kTaBaseline | kTaLeft);
  EXPECT_EQ(call.color, 0x0000FFu);
  EXPECT_EQ(call.text.point, QPoint(10, 980));
  EXPECT_EQ(call.text.bytes, "A1");

  // With the last constructor argument 4, Draw leaves the canvas alignment as it is set here, so
  // the call records kTaTop | kTaRight.
  canvas.SetTextAlign(kTaTop | kTaRight);
  Text_ odd(ZAxis3D, Point3D{1, 2, 0}, Origin3D, "B", 2.5, 1, 4);
  odd.Draw(canvas, nullptr, map);
  EXPECT_EQ(canvas.Calls().back().textAlign, kTaTop | kTaRight);

  // A matrix handed down does not move a text.
  const Matrix4x4 shift = TranslationMatrix(Point3D{50, 0, 0});
  text.Draw(canvas, &shift, map);
  EXPECT_EQ(canvas.Calls().back().text.point, QPoint(10, 980));
}

TEST_F(DxfDrawTest, ShapesPointsAndSmallCircles) {
  Point_ point(ZAxis3D, Point3D{1, 1, 0}, 5);
  point.Draw(canvas, nullptr, map);
  ASSERT_EQ(canvas.Calls().size(), 2u);
  // Point (1,1) maps to (10,990), and the recorded pair of points runs from (8,988) to (13,993)
  // around it, drawn with pen colour 0xFF0000.
  EXPECT_EQ(canvas.Calls()[0].points, (std::vector<QPoint>{QPoint(8, 988), QPoint(13, 993)}));
  EXPECT_EQ(canvas.Calls()[0].pen.color, 0xFF0000u);

  canvas.ClearCalls();
  Circle_ small(ZAxis3D, Point3D{5, 5, 0}, 0.05, 0);  // one device unit across
  small.Draw(canvas, nullptr, map);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  // A circle this small is drawn as a single pixel instead of an ellipse.
  EXPECT_EQ(canvas.Calls()[0].op, CanvasOp::SetPixel);

  canvas.ClearCalls();
  Circle_ big(ZAxis3D, Point3D{5, 5, 0}, 2, 0);
  big.Draw(canvas, nullptr, map);
  EXPECT_EQ(canvas.Calls()[0].op, CanvasOp::Ellipse);
  // Centre (5,5) maps to (50,950) and radius 2 becomes 20 device units, which gives the box 30..70
  // by 930..970.
  EXPECT_EQ(canvas.Calls()[0].rect, (CanvasRect{30, 930, 70, 970}));

  canvas.ClearCalls();
  Solid_ solid(ZAxis3D, {Origin3D, Point3D{1, 0, 0}, Point3D{1, 1, 0}, Point3D{0, 1, 0}}, 2, 0);
  solid.Draw(canvas, nullptr, map);
  EXPECT_EQ(canvas.Calls()[0].op, CanvasOp::Polygon);
  // The four solid corners become one polygon call.
  EXPECT_EQ(canvas.Calls()[0].points.size(), 4u);
}

TEST_F(DxfDrawTest, InsertsDrawTheirBlockThroughTheirMatrix) {
  Entity_List blocks("Block_");
  auto block = std::make_unique<Block_>("B", Origin3D);
  block->Entities->Add(std::make_unique<Line_>(Origin3D, Point3D{1, 0, 0}, 0));
  blocks.Add(std::move(block));
  Insert_ insert(ZAxis3D, Point3D{10, 20, 0}, Point3D{2, 2, 1}, 90, 0, {}, "B");
  insert.SetBlockList(&blocks);
  insert.Draw(canvas, nullptr, map);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  // Block point (1,0) is doubled to (2,0), turned 90 degrees to (0,2) and moved to (10,22), which
  // maps to (100,780); the block origin lands on (10,20), which maps to (100,800).
  EXPECT_EQ(canvas.Calls()[0].points, (std::vector<QPoint>{QPoint(100, 800), QPoint(100, 780)}));

  canvas.ClearCalls();
  std::vector<std::unique_ptr<Attrib_>> attribs;
  attribs.push_back(std::make_unique<Attrib_>(ZAxis3D, Point3D{1, 1, 0}, Origin3D, "T", "V", 0, 0, 1.0, 0));
  // An insert with an empty block name and no block list still draws its attributes, so only the
  // value V is written.
  Insert_ bare(ZAxis3D, Origin3D, Point3D{1, 1, 1}, 0, 0, std::move(attribs), "");
  bare.Draw(canvas, nullptr, map);
  ASSERT_EQ(canvas.Calls().size(), 1u);
  EXPECT_EQ(canvas.Calls()[0].text.bytes, "V");
}

}  // namespace
