/*
 * Checks the DXF arithmetic helpers and entity classes without reading any file: point and matrix
 * functions, object coordinate systems built from extrusion vectors, colour numbers resolved
 * through layers, polyline closing, extents, point editing and block lookup by inserts. Each test
 * constructs entities directly and reads their public fields, so the expectations record how the
 * constructors and SetBlockList fill those fields.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/dxf/DxfEntities.h"
#include "core/dxf/DxfUtils.h"

namespace {

// Compares each coordinate within 1e-12 so that rounding in matrix products does not fail a check.
void ExpectPoint(const Point3D& p, double x, double y, double z) {
  EXPECT_NEAR(p.x, x, 1e-12);
  EXPECT_NEAR(p.y, y, 1e-12);
  EXPECT_NEAR(p.z, z, 1e-12);
}

TEST(DxfArithmetic, PointsVectorsAndMatrices) {
  // SamePoint3D compares exactly: 0.1 + 0.2 differs from 0.3 in the last bit, so the two points
  // count as different.
  EXPECT_FALSE(SamePoint3D(MakePoint3D(0.1 + 0.2, 0, 0), MakePoint3D(0.3, 0, 0)));
  ExpectPoint(NormalizeVector(MakePoint3D(0, 0, 5)), 0, 0, 1);
  EXPECT_THROW(NormalizeVector(Origin3D), EDxfZeroDivide);
  // Planar distance ignores z: (3,4,12) is 5 from the origin, and the squared form gives 25.
  EXPECT_DOUBLE_EQ(PlanarDistance(Origin3D, MakePoint3D(3, 4, 12)), 5);
  EXPECT_DOUBLE_EQ(PlanarDistanceSqr(Origin3D, MakePoint3D(3, 4, 12)), 25);
  ExpectPoint(CrossProduct(YAxis3D, ZAxis3D), 1, 0, 0);

  const Matrix4x4 m = MultiplyMatrix(TranslationMatrix(MakePoint3D(1, 2, 3)), ScaleMatrix(MakePoint3D(2, 2, 2)));
  // MultiplyMatrix(T, S) moves first and scales second: (1,1,1) goes to (2,3,4), then doubles to
  // (4,6,8).
  ExpectPoint(TransformPoint(MakePoint3D(1, 1, 1), &m), 4, 6, 8);

  const Matrix4x4 a = ScaleMatrix(MakePoint3D(2, 2, 2));
  const Matrix4x4 b = TranslationMatrix(MakePoint3D(5, 0, 0));
  const Matrix4x4 c = TranslationMatrix(MakePoint3D(0, 7, 0));
  // CombineMatrices hands back the same storage on each call, so the second result overwrites the
  // first; (1,1,0) is scaled to (2,2,0) and then moved by (0,7,0) to (2,9,0).
  const Matrix4x4* first = CombineMatrices(&a, &b);
  const Matrix4x4* second = CombineMatrices(&a, &c);
  EXPECT_EQ(first, second);
  ExpectPoint(TransformPoint(MakePoint3D(1, 1, 0), second), 2, 9, 0);
  // With one argument null, the other pointer comes back unchanged.
  EXPECT_EQ(CombineMatrices(nullptr, &b), &b);
  EXPECT_EQ(CombineMatrices(&a, nullptr), &a);

  Point3D max = Origin3D;
  Point3D min = Origin3D;
  // GrowMax and GrowMin work per coordinate: starting from the origin, (1,-1,2) raises max x and z
  // and lowers only min y.
  GrowMax(max, MakePoint3D(1, -1, 2));
  GrowMin(min, MakePoint3D(1, -1, 2));
  ExpectPoint(max, 1, 0, 2);
  ExpectPoint(min, 0, -1, 0);

  // FloatText output is checked as exact strings, with three decimals for 2.5 and one for
  // 123456.789; PointText uses two decimals per coordinate.
  EXPECT_EQ(FloatText(2.5), "2.500");
  EXPECT_EQ(FloatText(123456.789), "123456.8");
  EXPECT_EQ(PointText(MakePoint3D(1, -2.345, 0)), "(1.00, -2.35, 0.00)");
  EXPECT_EQ(BoolText(true), "TRUE");
}

TEST(DxfEntities, ObjectCoordinateSystems) {
  Point_ plain(ZAxis3D, Origin3D, 1);
  // An extrusion along +z needs no transform, so no OCS matrix is built.
  EXPECT_EQ(plain.OCSMatrix, nullptr);

  Point_ mirrored(MakePoint3D(0, 0, -1), Origin3D, 1);
  ASSERT_NE(mirrored.OCSMatrix, nullptr);
  const Matrix4x4& m = *mirrored.OCSMatrix;
  // For extrusion -z the first row, the OCS x axis, becomes -x, and the second row stays +y.
  ExpectPoint(MakePoint3D(m[0][0], m[0][1], m[0][2]), -1, 0, 0);
  ExpectPoint(MakePoint3D(m[1][0], m[1][1], m[1][2]), 0, 1, 0);

  // Near the z axis the x axis comes from the world y axis.
  const Point3D n = NormalizeVector(MakePoint3D(0.01, 0, 1));
  Point_ tilted(n, Origin3D, 1);
  const Point3D expected = NormalizeVector(CrossProduct(YAxis3D, n));
  ExpectPoint(MakePoint3D((*tilted.OCSMatrix)[0][0], (*tilted.OCSMatrix)[0][1], (*tilted.OCSMatrix)[0][2]),
              expected.x, expected.y, expected.z);

  // An INSERT rotates, scales, moves and then turns a block point into the world.
  Insert_ insert(ZAxis3D, MakePoint3D(10, 20, 0), MakePoint3D(2, 2, 1), 90, 0, {}, "B");
  // (1,0,0) is scaled to (2,0,0), turned 90 degrees to (0,2,0) and moved by (10,20,0) to
  // (10,22,0).
  ExpectPoint(TransformPoint(MakePoint3D(1, 0, 0), insert.OCSMatrix.get()), 10, 22, 0);
}

TEST(DxfEntities, ColoursAndLayers) {
  DXF_Layer layer("L");
  layer.ColourNumber = 3;
  // Colour number 256 takes the layer's colour number 3, whose colour is 0x00FF00; colour number 7
  // resolves to 0.
  auto* inherited = layer.AddEntity(std::make_unique<Point_>(ZAxis3D, Origin3D, 256));
  auto* black = layer.AddEntity(std::make_unique<Point_>(ZAxis3D, Origin3D, 7));
  auto* red = layer.AddEntity(std::make_unique<Line_>(Origin3D, Origin3D, 14));
  EXPECT_EQ(inherited->ColourNumber, 3);
  EXPECT_EQ(inherited->Colour, 0x00FF00u);
  EXPECT_EQ(black->Colour, 0u);
  EXPECT_EQ(red->Colour, 0x0000FFu);
  // AddEntity keeps one list per class: the two points share the Point_ list, and the line gets a
  // second list.
  EXPECT_EQ(layer.EntityListCount(), 2);
  EXPECT_EQ(layer.ClassNames[0], "Point_");
  EXPECT_EQ(layer.EntityLists[0]->Entities.size(), 2u);

  Point_ off(ZAxis3D, Origin3D, -5);  // a layer switched off keeps its colour
  // A negative colour number looks up the table entry of its absolute value.
  EXPECT_EQ(off.Colour, ColourTable[5]);
  Point_ recoloured(ZAxis3D, Origin3D, 0);
  recoloured.SetColour(0x808080);
  // SetColour maps an RGB value back to a colour number, and 0x808080 is expected to give 12.
  EXPECT_EQ(recoloured.ColourNumber, 12);

  EXPECT_EQ(Point_().DXFName(), "POINT");
  EXPECT_EQ(Text_().DXFName(), "TEXT");
  EXPECT_EQ(Face3D_({Origin3D}, 0, true).DXFName(), "3DFACE");
  EXPECT_EQ(Polygon_mesh_({}, 0, 0, 0, 0).DXFName(), "POLYLINE");
}

TEST(DxfEntities, PolylinesTextsAndExtents) {
  Polyline_ closing(ZAxis3D, {Origin3D, MakePoint3D(1, 0, 0), MakePoint3D(1, 1, 0), Origin3D}, 0, false);
  // A last vertex equal to the first is removed and marks the polyline closed, so four points give
  // three vertices. With a single point the first and last coincide, so it is removed too and no
  // vertex remains.
  EXPECT_TRUE(closing.Closed);
  EXPECT_EQ(closing.VertexCount(), 3);
  Polyline_ single(ZAxis3D, {MakePoint3D(5, 5, 0)}, 0, false);
  EXPECT_TRUE(single.Closed);
  EXPECT_EQ(single.VertexCount(), 0);

  Polyline_ square(ZAxis3D, {Origin3D, MakePoint3D(10, 0, 0), MakePoint3D(10, 10, 0), MakePoint3D(0, 10, 0)}, 0,
                   true);
  EXPECT_TRUE(square.Contains(MakePoint3D(5, 5, 0)));
  EXPECT_FALSE(square.Contains(MakePoint3D(15, 5, 0)));
  EXPECT_EQ(square.ClosedCount(), 1);
  // The nearest part of the square to (11,11) is the corner (10,10), at squared distance 1 + 1 =
  // 2.
  EXPECT_DOUBLE_EQ(square.DistanceSqr(MakePoint3D(11, 11, 0)), 2);

  Text_ text(ZAxis3D, MakePoint3D(1, 2, 0), Origin3D, "A", 2.5, 0, 0);
  // With its alignment point at the origin, the text takes its insertion point (1,2) as the
  // alignment point.
  ExpectPoint(text.AlignPoint, 1, 2, 0);

  auto arcExtents = [](double from, double to) {
    Arc_ arc(ZAxis3D, Origin3D, 10, from, to, 0);
    Point3D max = MakePoint3D(-1e9, -1e9, 0);
    Point3D min = MakePoint3D(1e9, 1e9, 0);
    arc.GrowExtents(max, min);
    return std::make_pair(min, max);
  };
  // Going from 80 around to 10 degrees, the arc passes 90, 180, 270 and 0, so the box reaches
  // radius 10 in every direction.
  const auto all = arcExtents(80, 10);
  EXPECT_NEAR(all.first.x, -10, 1e-9);
  EXPECT_NEAR(all.first.y, -10, 1e-9);
  EXPECT_NEAR(all.second.x, 10, 1e-9);
  EXPECT_NEAR(all.second.y, 10, 1e-9);
  // From 10 to 80 degrees no axis is crossed, so only the end points count: min x is 10 cos 80 ≈
  // 1.74 and max y is 10 sin 80 ≈ 9.85.
  const auto none = arcExtents(10, 80);
  EXPECT_GT(none.first.x, 1.7);
  EXPECT_LT(none.second.y, 9.9);

  Line_ line(Origin3D, MakePoint3D(2, 0, 0), 0);
  ExpectPoint(line.ClosestPoint(MakePoint3D(1, 0, 0)), 2, 0, 0);  // the end point on a tie
  // MovePoint finds the end point at (2,0,0) and moves it, and the quantize step leaves x = 3 in
  // place.
  EXPECT_TRUE(line.MovePoint(MakePoint3D(2, 0, 0), MakePoint3D(3, 0, 0)));
  line.Quantize(1, 2);
  ExpectPoint(line.P2, 3, 0, 0);
}

TEST(DxfEntities, BlocksFindTheirDefinitionsAndRefuseSelfInsertion) {
  Entity_List blocks("Block_");
  auto block = std::make_unique<Block_>("B", MakePoint3D(1, 1, 0));
  Block_* b = block.get();
  blocks.Add(std::move(block));
  Insert_ found(ZAxis3D, Origin3D, MakePoint3D(1, 1, 1), 0, 0, {}, "B");
  found.SetBlockList(&blocks);
  // SetBlockList looks the block up by name in the list and stores a pointer to it.
  EXPECT_EQ(found.Block, b);
  Insert_ missing(ZAxis3D, Origin3D, MakePoint3D(1, 1, 1), 0, 0, {}, "X");
  try {
    missing.SetBlockList(&blocks);
    FAIL();
  } catch (const EDxfEntityError& e) {
    EXPECT_STREQ(e.what(), "Block reference X not found");
  }
  // Block B now contains an insert of B, so linking another insert of B is refused with an
  // exception.
  b->Entities->Add(std::make_unique<Insert_>(ZAxis3D, Origin3D, MakePoint3D(1, 1, 1), 0, 0,
                                             std::vector<std::unique_ptr<Attrib_>>{}, "B"));
  Insert_ outer(ZAxis3D, Origin3D, MakePoint3D(1, 1, 1), 0, 0, {}, "B");
  EXPECT_THROW(outer.SetBlockList(&blocks), EDxfEntityError);

  std::vector<std::unique_ptr<Attrib_>> many;
  // Seventeen attributes exceed the limit of 16, so the constructor throws.
  for (int i = 0; i < 17; ++i) many.push_back(std::make_unique<Attrib_>());
  try {
    Insert_ crowded(ZAxis3D, Origin3D, MakePoint3D(1, 1, 1), 0, 0, std::move(many), "B");
    FAIL();
  } catch (const EDxfEntityError& e) {
    EXPECT_STREQ(e.what(), "This version only handles 16 ATTRIBs");
  }
}

}  // namespace
