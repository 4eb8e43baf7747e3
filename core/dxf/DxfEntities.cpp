/*
 * Implements the DXF entity classes: construction with a colour and an object coordinate system
 * (OCS), writing as DXF group-code/value pairs, text descriptions, and the geometric queries
 * (extents, nearest point, containment, moving a vertex). Each entity turns its OCS axis into
 * OCSMatrix, which the drawing code combines with the matrix handed down from an Insert_ or
 * Block_. An Insert_ always builds a matrix from its rotation, scale, insertion point and axes.
 * SetBlockList links inserts to blocks by name, and a block that reaches itself through its
 * inserts makes it throw. A DXF_Layer keeps one Entity_List per class name and gives uncoloured
 * entities its own colour number.
 */
#include "core/dxf/DxfEntities.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "core/stream/StreamErrors.h"

// Entity colours, indexed by ColourIndex. SetColourNumber reduces a colour number to 0..12 to read
// this table, and SetColour searches it in reverse.
const uint32_t ColourTable[13] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0x800080,
                                  0x000000, 0x008080, 0xFF00FF, 0x808000, 0x808080, 0x808080};

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kArbitraryAxisLimit = 1.0 / 64.0;

// Arbitrary axis rule: when both x and y of the normal are under 1/64, the OCS x axis is Y x N;
// otherwise it is Z x N.
Point3D ArbitraryXAxis(const Point3D& n) {
  const bool nearZ = std::fabs(n.x) < kArbitraryAxisLimit && std::fabs(n.y) < kArbitraryAxisLimit;
  return NormalizeVector(CrossProduct(nearZ ? YAxis3D : ZAxis3D, n));
}

// Rounds to the nearest multiple of 1/factor using the current rounding mode; e.g. c = 1.26 and
// factor = 10 give 13/10 = 1.3.
double QuantizeValue(double c, double factor) { return std::nearbyint(c * factor) / factor; }

// axes is a bit mask: 1 is x, 2 is y and 4 is z; e.g. 3 rounds x and y and leaves z unchanged.
void QuantizePoint(Point3D& p, uint8_t axes, double factor) {
  if (axes & 1) p.x = QuantizeValue(p.x, factor);
  if (axes & 2) p.y = QuantizeValue(p.y, factor);
  if (axes & 4) p.z = QuantizeValue(p.z, factor);
}

// Each group is written as the code and the value on separate lines, each ending in CR LF.
void WritePair(std::ostream& out, int code, const std::string& value) { out << code << "\r\n" << value << "\r\n"; }

void WriteReal(std::ostream& out, int code, double value) {
  char buffer[400];
  // Always uses fixed notation with three decimals, so 2.5 is written as 2.500. The buffer has
  // room for the longest fixed-notation double.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 3);
  WritePair(out, code, std::string(buffer, result.ptr));
}

double Degrees(double radians) { return radians * 180.0 / kPi; }

}  // namespace

int ColourIndex(int32_t colourNumber) {
  // The magnitude is taken in 64 bits so that negating INT32_MIN cannot overflow. E.g. -14 gives
  // 14 % 13 = 1, and 256 gives 9.
  const int64_t magnitude = std::llabs(static_cast<int64_t>(colourNumber));
  return static_cast<int>(magnitude % 13);
}

// ---- DXF_Entity -------------------------------------------------------------

void DXF_Entity::SetOCS(const Point3D& axis) {
  OCSAxis = axis;
  // For the world Z axis no matrix is kept. A null OCSMatrix means the points are already in world
  // coordinates, and WriteHeader then leaves out the 210/220/230 axis.
  if (SamePoint3D(axis, ZAxis3D)) {
    OCSMatrix.reset();
    return;
  }
  const Point3D ax = ArbitraryXAxis(axis);
  // Y is axis x X, perpendicular to both; X, Y and the axis become the rows or columns of the OCS
  // matrix through AxesMatrix.
  const Point3D ay = NormalizeVector(CrossProduct(axis, ax));
  OCSMatrix = std::make_unique<Matrix4x4>(AxesMatrix(ax, ay, axis));
}

// Only entity kinds that link to blocks override this; calling it on any other kind throws
// EAbstractError.
void DXF_Entity::SetBlockList(Entity_List*) { throw EAbstractError(); }

void DXF_Entity::SetColourNumber(int32_t n) {
  ColourNumber = n;
  Colour = ColourTable[ColourIndex(n)];
}

void DXF_Entity::SetColour(uint32_t c) {
  Colour = c;
  ColourNumber = 0;
  // The whole table is scanned, so a colour listed more than once gets its last index, and a
  // colour not in the table gets 0.
  for (int i = 0; i < 13; ++i) {
    if (ColourTable[i] == c) ColourNumber = i;
  }
}

std::string DXF_Entity::DXFName() const {
  // The class name without its last character, in capitals; e.g. a class name Line_ gives LINE.
  std::string name = ClassName();
  if (!name.empty()) name.pop_back();
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void DXF_Entity::WritePoint(std::ostream& out, int code, const Point3D& p) const {
  // A point uses code, code+10 and code+20; e.g. code 10 gives 10, 20 and 30 for x, y and z.
  WriteReal(out, code, p.x);
  WriteReal(out, code + 10, p.y);
  WriteReal(out, code + 20, p.z);
}

void DXF_Entity::WriteHeader(std::ostream& out, const std::string& layerName) const {
  // Every entity starts with 0 (type), 8 (layer) and 62 (colour number). The extrusion axis
  // follows only when an OCS matrix exists, and that is always the case for Insert_.
  WritePair(out, 0, DXFName());
  WritePair(out, 8, layerName);
  WritePair(out, 62, std::to_string(ColourNumber));
  if (OCSMatrix) {
    WriteReal(out, 210, OCSAxis.x);
    WriteReal(out, 220, OCSAxis.y);
    WriteReal(out, 230, OCSAxis.z);
  }
}

void DXF_Entity::WriteDXF(std::ostream& out, const std::string& layerName) const { WriteHeader(out, layerName); }

std::string DXF_Entity::Describe() const {
  std::string text = ClassName() + "\r\n";
  text += OCSMatrix ? "OCS Axis " + PointText(OCSAxis) : std::string("WCS");
  return text + "\r\n";
}

// ---- Point_ and the texts ---------------------------------------------------

Point_::Point_(const Point3D& axis, const Point3D& point, int32_t colour) {
  SetColourNumber(colour);
  // The base OCS rule is used here; Insert_ builds its own matrix later, in its own constructor.
  DXF_Entity::SetOCS(axis);
  P1 = point;
}

void Point_::Translate(const Point3D& offset) { P1 = AddPoint3D(P1, offset); }

void Point_::Quantize(uint8_t axes, double factor) { QuantizePoint(P1, axes, factor); }

void Point_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  WritePoint(out, 10, P1);
}

std::string Point_::Describe() const { return DXF_Entity::Describe() + "Point " + PointText(P1) + "\r\n"; }

void Point_::GrowExtents(Point3D& max, Point3D& min) const {
  GrowMax(max, P1);
  GrowMin(min, P1);
}

double Point_::DistanceSqr(const Point3D& p) const { return PlanarDistanceSqr(P1, p); }

Point3D Point_::ClosestPoint(const Point3D&) const { return P1; }

bool Point_::MovePoint(const Point3D& from, const Point3D& to) {
  if (!SamePoint3D(P1, from)) return false;
  P1 = to;
  return true;
}

Text_::Text_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& text,
             double height, int32_t colour, int32_t hAlign)
    : Point_(axis, insertion, colour), Height(height), HAlign(hAlign) {
  // An empty text leaves Text at its initial value.
  if (!text.empty()) Text = text;
  // An alignment point at the origin counts as none given, so the text aligns at its insertion
  // point.
  AlignPoint = SamePoint3D(align, Origin3D) ? insertion : align;
}

void Text_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Point_::WriteDXF(out, layerName);
  WriteReal(out, 40, Height);
  WritePair(out, 1, Text);
  WritePair(out, 72, std::to_string(HAlign));
  WritePoint(out, 11, AlignPoint);
}

std::string Text_::Describe() const {
  return Point_::Describe() + "Text " + Text + "\r\nHeight " + FloatText(Height) + "\r\nAlign " +
         PointText(AlignPoint) + "\r\n";
}

Attrib_::Attrib_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& tag,
                 const std::string& value, int32_t flags, int32_t hAlign, double height, int32_t colour)
    : Text_(axis, insertion, align, tag, height, colour, hAlign), Value(value), Visible((flags & 1) == 0) {}

// Does not go through Text_::WriteDXF, because an attribute puts its value under 1 and its tag
// under 2; visibility is written under 70 as 0 or 1.
void Attrib_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  WritePoint(out, 10, P1);
  WriteReal(out, 40, Height);
  WritePair(out, 1, Value);
  WritePair(out, 2, Text);
  WritePair(out, 70, Visible ? "0" : "1");
  WritePair(out, 72, std::to_string(HAlign));
  WritePoint(out, 11, AlignPoint);
}

std::string Attrib_::Describe() const {
  return Text_::Describe() + "Value " + Value + "\r\nVisible " + BoolText(Visible) + "\r\n";
}

Attdef_::Attdef_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& tag,
                 const std::string& value, const std::string& prompt, int32_t flags, int32_t hAlign, double height,
                 int32_t colour)
    : Attrib_(axis, insertion, align, tag, value, flags, hAlign, height, colour), Prompt(prompt) {}

void Attdef_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Attrib_::WriteDXF(out, layerName);
  WritePair(out, 3, Prompt);
}

std::string Attdef_::Describe() const { return Attrib_::Describe() + "Prompt " + Prompt + "\r\n"; }

// ---- Insert_ ----------------------------------------------------------------

Insert_::Insert_(const Point3D& axis, const Point3D& insertion, const Point3D& scale, double rotationDegrees,
                 int32_t colour, std::vector<std::unique_ptr<Attrib_>> attributes, const std::string& blockName)
    : Point_(axis, insertion, colour), BlockName(blockName), Scale(scale), Rotation(rotationDegrees * kPi / 180.0) {
  // Called in the body because by now Scale, Rotation (in radians) and P1 are set, and the insert
  // matrix needs all three.
  SetOCS(axis);
  // More than kMaxAttribs attributes is refused with EDxfEntityError.
  if (attributes.size() > static_cast<size_t>(kMaxAttribs)) {
    throw EDxfEntityError("This version only handles " + std::to_string(kMaxAttribs) + " ATTRIBs");
  }
  Attribs = std::move(attributes);
}

// Unlike the base version, this always builds a matrix, even for the Z axis, since rotation, scale
// and the insertion point must still apply. The factors are multiplied in this order: rotation by
// -Rotation, scale, translation to P1, then the OCS axes.
void Insert_::SetOCS(const Point3D& axis) {
  OCSAxis = axis;
  const Point3D ax = ArbitraryXAxis(axis);
  const Point3D ay = NormalizeVector(CrossProduct(axis, ax));
  Matrix4x4 m = RotationZMatrix(std::cos(-Rotation), std::sin(-Rotation));
  m = MultiplyMatrix(m, ScaleMatrix(Scale));
  m = MultiplyMatrix(m, TranslationMatrix(P1));
  m = MultiplyMatrix(m, AxesMatrix(ax, ay, axis));
  OCSMatrix = std::make_unique<Matrix4x4>(m);
}

// A block found once is kept, even if a later call passes another list. A named insert with no
// matching block throws. The block then links its own inserts, so nested blocks resolve depth
// first.
void Insert_::SetBlockList(Entity_List* list) {
  BlockList = list;
  if (BlockName.empty()) return;
  if (Block == nullptr && list != nullptr) {
    for (const auto& entity : list->Entities) {
      auto* block = dynamic_cast<Block_*>(entity.get());
      if (block != nullptr && block->Name == BlockName) {
        Block = block;
        break;
      }
    }
  }
  if (Block == nullptr) throw EDxfEntityError("Block reference " + BlockName + " not found");
  Block->SetBlockList(list);
}

void Insert_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  // Code 66 = 1 announces the attributes that follow, closed by SEQEND. The rotation is written
  // back in degrees.
  if (!Attribs.empty()) WritePair(out, 66, "1");
  WritePair(out, 2, BlockName);
  WritePoint(out, 10, P1);
  WriteReal(out, 41, Scale.x);
  WriteReal(out, 42, Scale.y);
  WriteReal(out, 43, Scale.z);
  WriteReal(out, 50, Degrees(Rotation));
  if (Attribs.empty()) return;
  for (const auto& attrib : Attribs) attrib->WriteDXF(out, layerName);
  WritePair(out, 0, "SEQEND");
  WritePair(out, 8, layerName);
}

std::string Insert_::Describe() const {
  return Point_::Describe() + "Block " + BlockName + "\r\nScale " + PointText(Scale) + "\r\nRotation " +
         FloatText(Degrees(Rotation)) + "\r\nAttributes " + std::to_string(AttribCount()) + "\r\n";
}

// ---- Line_, Circle_, Arc_ ---------------------------------------------------

Line_::Line_(const Point3D& start, const Point3D& end, int32_t colour) : Point_(ZAxis3D, start, colour), P2(end) {}

void Line_::Translate(const Point3D& offset) {
  P1 = AddPoint3D(P1, offset);
  P2 = AddPoint3D(P2, offset);
}

void Line_::Quantize(uint8_t axes, double factor) {
  QuantizePoint(P1, axes, factor);
  QuantizePoint(P2, axes, factor);
}

void Line_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Point_::WriteDXF(out, layerName);
  WritePoint(out, 11, P2);
}

std::string Line_::Describe() const { return Point_::Describe() + "End " + PointText(P2) + "\r\n"; }

void Line_::GrowExtents(Point3D& max, Point3D& min) const {
  Point_::GrowExtents(max, min);
  GrowMax(max, P2);
  GrowMin(min, P2);
}

// This is the squared planar distance to the nearer end point, not to the segment between them.
double Line_::DistanceSqr(const Point3D& p) const { return MinDouble(PlanarDistanceSqr(P1, p), PlanarDistanceSqr(P2, p)); }

Point3D Line_::ClosestPoint(const Point3D& p) const {
  // Ties go to P2.
  return PlanarDistanceSqr(P1, p) < PlanarDistanceSqr(P2, p) ? P1 : P2;
}

bool Line_::MovePoint(const Point3D& from, const Point3D& to) {
  if (Point_::MovePoint(from, to)) return true;
  if (!SamePoint3D(P2, from)) return false;
  P2 = to;
  return true;
}

Circle_::Circle_(const Point3D& axis, const Point3D& centre, double radius, int32_t colour)
    : Point_(axis, centre, colour), Radius(radius) {}

void Circle_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Point_::WriteDXF(out, layerName);
  WriteReal(out, 40, Radius);
}

std::string Circle_::Describe() const { return Point_::Describe() + "Radius " + FloatText(Radius) + "\r\n"; }

void Circle_::GrowExtents(Point3D& max, Point3D& min) const {
  const Point3D r{Radius, Radius, 0};
  GrowMax(max, AddPoint3D(P1, r));
  GrowMin(min, SubPoint3D(P1, r));
}

// Points exactly on the circle count as inside.
bool Circle_::Contains(const Point3D& p) const { return PlanarDistance(p, P1) <= Radius; }

Arc_::Arc_(const Point3D& axis, const Point3D& centre, double radius, double startDegrees, double endDegrees,
           int32_t colour)
    : Circle_(axis, centre, radius, colour), Angle1(startDegrees * kPi / 180.0), Angle2(endDegrees * kPi / 180.0) {}

void Arc_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Circle_::WriteDXF(out, layerName);
  WriteReal(out, 50, Degrees(Angle1));
  WriteReal(out, 51, Degrees(Angle2));
}

std::string Arc_::Describe() const {
  return Circle_::Describe() + "Angles " + FloatText(Degrees(Angle1)) + " " + FloatText(Degrees(Angle2)) + "\r\n";
}

void Arc_::GrowExtents(Point3D& max, Point3D& min) const {
  auto grow = [&](double angle) {
    const Point3D p{P1.x + Radius * std::cos(angle), P1.y + Radius * std::sin(angle), 0};
    GrowMax(max, p);
    GrowMin(min, p);
  };
  grow(Angle1);
  grow(Angle2);
  // After the two end points, the arc adds each axis point (0, 90, 180, 270 degrees) it passes.
  // Angles are truncated to whole degrees in 0..359. first is the next multiple of 90 above the
  // start, and last is the end rounded up to a multiple of 90. Example: start 30 and end 200 give
  // first 90 and last 270, so 90 and 180 are added.
  auto wholeDegrees = [](double radians) {
    const long long d = static_cast<long long>(Degrees(radians));
    return static_cast<int>(((d % 360) + 360) % 360);
  };
  const int s = wholeDegrees(Angle1);
  const int e = wholeDegrees(Angle2);
  const int first = ((s / 90 + 1) * 90) % 360;
  const int last = static_cast<int>(std::ceil(e / 90.0) * 90) % 360;
  // Equal bounds mean either no axis point lies between or the arc wraps. E.g. 10 to 80 gives 90
  // and 90 and adds nothing, while 80 to 10 (Angle2 < Angle1) adds all four.
  if (first == last) {
    if (Angle2 < Angle1) {
      for (int q = 0; q < 360; q += 90) grow(q * kPi / 180.0);
    }
    return;
  }
  // The walk stops before last, after at most four points.
  for (int q = first, steps = 0; q != last && steps < 4; q = (q + 90) % 360, ++steps) grow(q * kPi / 180.0);
}

// ---- Polylines --------------------------------------------------------------

Polyline_::Polyline_(const Point3D& axis, const std::vector<Point3D>& vertices, int32_t colour, bool closed)
    : Polyline_(KeepAll{}, axis, vertices, colour, closed) {
  // A polyline whose last vertex repeats its first is stored as closed with the repeat removed, so
  // a square given as five points keeps four.
  if (!Closed && !Vertices.empty() && SamePoint3D(Vertices.back(), Vertices.front())) {
    Closed = true;
    Vertices.pop_back();
  }
}

// The KeepAll form skips that step; the meshes use it so that no vertex is dropped.
Polyline_::Polyline_(KeepAll, const Point3D& axis, const std::vector<Point3D>& vertices, int32_t colour, bool closed)
    : Closed(closed), Vertices(vertices) {
  SetColourNumber(colour);
  SetOCS(axis);
}

void Polyline_::Translate(const Point3D& offset) {
  for (Point3D& v : Vertices) v = AddPoint3D(v, offset);
}

void Polyline_::Quantize(uint8_t axes, double factor) {
  for (Point3D& v : Vertices) QuantizePoint(v, axes, factor);
}

// vertexFlags is written under 70 on every vertex: 0 for a plain polyline, 64 for a polygon mesh,
// 192 for polyface mesh vertices.
void Polyline_::WriteVertices(std::ostream& out, const std::string& layerName, int vertexFlags) const {
  for (const Point3D& v : Vertices) {
    WritePair(out, 0, "VERTEX");
    WritePair(out, 8, layerName);
    WritePoint(out, 10, v);
    WritePair(out, 70, std::to_string(vertexFlags));
  }
}

void Polyline_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  WritePair(out, 66, "1");
  WritePair(out, 70, Closed ? "1" : "0");
  WriteVertices(out, layerName, 0);
  WritePair(out, 0, "SEQEND");
  WritePair(out, 8, layerName);
}

std::string Polyline_::Describe() const {
  std::string text = DXF_Entity::Describe() + "Closed " + BoolText(Closed) + "\r\nVertices " +
                     std::to_string(VertexCount()) + "\r\n";
  for (const Point3D& v : Vertices) text += PointText(v) + "\r\n";
  return text;
}

void Polyline_::GrowExtents(Point3D& max, Point3D& min) const {
  for (const Point3D& v : Vertices) {
    GrowMax(max, v);
    GrowMin(min, v);
  }
}

double Polyline_::DistanceSqr(const Point3D& p) const {
  // An empty polyline gives 1e10; ClosestPoint then returns a default Point3D.
  double best = 1e10;
  for (const Point3D& v : Vertices) best = MinDouble(best, PlanarDistanceSqr(v, p));
  return best;
}

Point3D Polyline_::ClosestPoint(const Point3D& p) const {
  double best = 1e10;
  Point3D nearest;
  for (const Point3D& v : Vertices) {
    const double d = PlanarDistanceSqr(v, p);
    if (d < best) {
      best = d;
      nearest = v;
    }
  }
  return nearest;
}

bool Polyline_::Contains(const Point3D& p) const {
  if (!Closed || Vertices.empty()) return false;
  bool inside = false;
  // Even-odd ray test: flips inside for each edge crossed by a ray from p towards +x. j trails i,
  // so the first edge runs from the last vertex to the first. Half-open spans count a vertex on
  // the ray once and skip horizontal edges, so b.y - a.y is never zero in the division.
  for (size_t i = 0, j = Vertices.size() - 1; i < Vertices.size(); j = i++) {
    const Point3D& a = Vertices[j];
    const Point3D& b = Vertices[i];
    const bool spans = (a.y <= p.y && p.y < b.y) || (b.y <= p.y && p.y < a.y);
    if (!spans) continue;
    const double xAtY = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
    if (p.x < xAtY) inside = !inside;
  }
  return inside;
}

bool Polyline_::MovePoint(const Point3D& from, const Point3D& to) {
  // Only the first vertex equal to from is moved.
  for (Point3D& v : Vertices) {
    if (SamePoint3D(v, from)) {
      v = to;
      return true;
    }
  }
  return false;
}

Face3D_::Face3D_(const std::vector<Point3D>& corners, int32_t colour, bool)
    : Polyline_(ZAxis3D, corners, colour, true) {}

void Face3D_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  for (size_t i = 0; i < 4; ++i) {
    // Exactly four corners are written, under 10..13 with y and z at +10 and +20. With fewer
    // vertices the last one repeats, so a triangle writes its third corner twice; with none, the
    // origin is written four times.
    const Point3D& corner = Vertices.empty() ? Origin3D : Vertices[i < Vertices.size() ? i : Vertices.size() - 1];
    WritePoint(out, 10 + static_cast<int>(i), corner);
  }
}

Solid_::Solid_(const Point3D& axis, const std::vector<Point3D>& corners, int32_t colour, double thickness)
    : Face3D_(corners, colour, true), Thickness(thickness) {
  // The solid's axis replaces the Z axis that the base constructor set.
  SetOCS(axis);
}

void Solid_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  Face3D_::WriteDXF(out, layerName);
  WriteReal(out, 39, Thickness);
}

std::string Solid_::Describe() const { return Polyline_::Describe() + "Thickness " + FloatText(Thickness) + "\r\n"; }

// Flag 1 closes the mesh in M and 32 closes it in N. On writing, 16 is added to mark a polygon
// mesh.
Polygon_mesh_::Polygon_mesh_(const std::vector<Point3D>& vertices, int32_t m, int32_t n, int32_t flags, int32_t colour)
    : Polyline_(KeepAll{}, ZAxis3D, vertices, colour, false),
      M(m),
      N(n),
      ClosedM((flags & 1) != 0),
      ClosedN((flags & 32) != 0) {}

void Polygon_mesh_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  WritePair(out, 66, "1");
  WritePair(out, 70, std::to_string(16 | (ClosedM ? 1 : 0) | (ClosedN ? 32 : 0)));
  WritePair(out, 71, std::to_string(M));
  WritePair(out, 72, std::to_string(N));
  WriteVertices(out, layerName, 64);
  WritePair(out, 0, "SEQEND");
  WritePair(out, 8, layerName);
}

std::string Polygon_mesh_::Describe() const {
  return Polyline_::Describe() + "M " + std::to_string(M) + " N " + std::to_string(N) + "\r\nClosed M " +
         BoolText(ClosedM) + " N " + BoolText(ClosedN) + "\r\n";
}

Polyface_mesh_::Polyface_mesh_(const std::vector<Point3D>& vertices, const std::vector<Face>& faces, int32_t colour)
    : Polyline_(KeepAll{}, ZAxis3D, vertices, colour, false), Faces(faces) {
  for (const Face& face : Faces) {
    for (int32_t index : face) {
      // Every face index must name an existing vertex; negative entries, which end a face, are
      // allowed.
      if (index >= VertexCount()) throw EDxfEntityError("Polyface mesh face names a missing vertex");
    }
  }
}

void Polyface_mesh_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WriteHeader(out, layerName);
  WritePair(out, 66, "1");
  WritePair(out, 70, "64");
  WriteVertices(out, layerName, 192);
  for (const Face& face : Faces) {
    WritePair(out, 0, "VERTEX");
    WritePair(out, 8, layerName);
    WritePoint(out, 10, Origin3D);
    WritePair(out, 70, "128");
    for (int k = 0; k < 4; ++k) {
      // Face indexes are written 1-based under 71..74; negative entries are left out.
      if (face[k] >= 0) WritePair(out, 71 + k, std::to_string(face[k] + 1));
    }
  }
  WritePair(out, 0, "SEQEND");
  WritePair(out, 8, layerName);
}

std::string Polyface_mesh_::Describe() const {
  return Polyline_::Describe() + "Faces " + std::to_string(FaceCount()) + "\r\n";
}

// ---- Block_ -----------------------------------------------------------------

Block_::Block_(const std::string& name, const Point3D& basePoint)
    : Name(name), BasePoint(basePoint), Entities(std::make_unique<Entity_List>("")) {
  // A base point other than the origin shifts the block's entities by -basePoint, so the base
  // point maps to the origin.
  if (!SamePoint3D(basePoint, Origin3D)) {
    OCSMatrix = std::make_unique<Matrix4x4>(TranslationMatrix(SubPoint3D(Origin3D, basePoint)));
  }
}

Block_::~Block_() = default;

void Block_::SetBlockList(Entity_List* list) {
  // linking_ is set while the block's inserts are linked. Meeting it set again means the block
  // reaches itself through its inserts, which would otherwise recurse without end. It is cleared
  // on every exit, including a throw.
  if (linking_) throw EDxfEntityError("Block " + Name + " inserts itself");
  linking_ = true;
  try {
    for (const auto& entity : Entities->Entities) {
      if (auto* insert = dynamic_cast<Insert_*>(entity.get())) insert->SetBlockList(list);
    }
  } catch (...) {
    linking_ = false;
    throw;
  }
  linking_ = false;
}

// A block cannot be moved or rounded as a whole; Translate and Quantize both throw EAbstractError.
void Block_::Translate(const Point3D&) { throw EAbstractError(); }

void Block_::Quantize(uint8_t, double) { throw EAbstractError(); }

void Block_::WriteDXF(std::ostream& out, const std::string& layerName) const {
  WritePair(out, 0, "BLOCK");
  WritePair(out, 8, layerName);
  WritePair(out, 2, Name);
  WritePair(out, 70, "0");
  WritePoint(out, 10, BasePoint);
  for (const auto& entity : Entities->Entities) entity->WriteDXF(out, layerName);
  WritePair(out, 0, "ENDBLK");
  WritePair(out, 8, layerName);
}

std::string Block_::Describe() const {
  return DXF_Entity::Describe() + "Name " + Name + "\r\nBase " + PointText(BasePoint) + "\r\nEntities " +
         std::to_string(Entities->Entities.size()) + "\r\n";
}

// ---- Entity_List and DXF_Layer ----------------------------------------------

Entity_List::Entity_List(const std::string& name) : Name(name) {}

void Entity_List::Add(std::unique_ptr<DXF_Entity> entity) { Entities.push_back(std::move(entity)); }

void Entity_List::GrowExtents(Point3D& max, Point3D& min) const {
  for (const auto& entity : Entities) entity->GrowExtents(max, min);
}

DXF_Layer::DXF_Layer(const std::string& name) : Name(name) {}

DXF_Layer::~DXF_Layer() {
  while (!EntityLists.empty()) EntityLists.pop_back();
}

// Entities are grouped by class name, one list per name. ClassNames[i] names EntityLists[i], and
// the size check keeps the two in step.
DXF_Entity* DXF_Layer::AddEntity(std::unique_ptr<DXF_Entity> entity) {
  const std::string className = entity->ClassName();
  Entity_List* list = ListNamed(className);
  if (list == nullptr) {
    auto created = std::make_unique<Entity_List>(className);
    created->Layer = this;
    list = created.get();
    EntityLists.push_back(std::move(created));
    ClassNames.push_back(className);
    if (EntityLists.size() != ClassNames.size()) throw EDxfEntityError("Entity list ID mismatch");
  }
  // Colour numbers 0 and 256 take the layer's ColourNumber.
  if (entity->ColourNumber == 0 || entity->ColourNumber == 256) entity->SetColourNumber(ColourNumber);
  DXF_Entity* added = entity.get();
  list->Add(std::move(entity));
  return added;
}

void DXF_Layer::GrowExtents(Point3D& max, Point3D& min) const {
  for (const auto& list : EntityLists) list->GrowExtents(max, min);
}

// Linear search by class name; returns null when no list exists yet.
Entity_List* DXF_Layer::ListNamed(const std::string& name) const {
  for (size_t i = 0; i < ClassNames.size(); ++i) {
    if (ClassNames[i] == name) return EntityLists[i].get();
  }
  return nullptr;
}
