// Drawing of the DXF entities on a canvas.
#include <cmath>

#include "core/dxf/DxfEntities.h"
#include "platform/canvas/Canvas.h"

namespace {

QPoint ToQPoint(const DxfDevicePoint& p) { return QPoint(p.x, p.y); }

// Marks a point with an X made of two diagonals running from p-2 to p+3 around it; points and
// vertex displays share this mark.
void Cross(Canvas& canvas, const DxfDevicePoint& p) {
  canvas.MoveTo(p.x - 2, p.y - 2);
  canvas.LineTo(p.x + 3, p.y + 3);
  canvas.MoveTo(p.x - 2, p.y + 2);
  canvas.LineTo(p.x + 3, p.y - 3);
}

// The box of a circle or arc; true when it is large enough to be drawn as a
// curve (more than one device unit each way, y pointing down).
bool CurveBox(const Point3D& centre, double r, const Matrix4x4* m, const MapPointFn& map, DxfDevicePoint& a,
              DxfDevicePoint& b) {
  a = map(SubPoint3D(centre, Point3D{r, r, r}), m);
  b = map(AddPoint3D(centre, Point3D{r, r, r}), m);
  // Example: a = (10, 50) and b = (30, 20) pass, since 11 < 30 and 21 < 50. A circle that maps to
  // a single device unit fails, and the callers draw one pixel at a instead.
  return a.x + 1 < b.x && b.y + 1 < a.y;
}

}  // namespace

void DXF_Entity::ApplyColour(Canvas& canvas) const {
  // The pen is reselected only when its colour differs; its other settings are kept.
  LogPen pen = canvas.Pen();
  if (pen.color != Colour) {
    pen.color = Colour;
    canvas.SelectPen(pen);
  }
}

void Point_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  Cross(canvas, map(P1, CombineMatrices(OCSMatrix.get(), matrix)));
}

void Point_::DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  // Unlike Draw, this leaves the pen colour as the caller set it.
  Cross(canvas, map(P1, CombineMatrices(OCSMatrix.get(), matrix)));
}

void Text_::DrawString(Canvas& canvas, const MapPointFn& map, const std::string& text) {
  ApplyColour(canvas);
  // The height is mapped with no matrix, so the font size depends only on the map's scale. A
  // height that maps to no device height draws nothing.
  const DxfDevicePoint o = map(Origin3D, nullptr);
  const DxfDevicePoint h = map(Point3D{0, Height, 0}, nullptr);
  if (o.y == h.y) return;
  LogFont logFont = canvas.Font() ? canvas.Font()->GetLogFont() : LogFont();
  // The font height is the device height plus 2; e.g. o.y = 100 and h.y = 88 give 14. Escapement
  // and orientation are zeroed, so the text is drawn upright.
  logFont.lfHeight = o.y - h.y + 2;
  logFont.lfEscapement = 0;
  logFont.lfOrientation = 0;
  canvas.SelectFont(CanvasFont::Create(logFont));
  canvas.SetTextColor(Colour);
  // HAlign values other than 0, 1 and 2 keep whatever alignment the canvas already has.
  switch (HAlign) {
    case 0: canvas.SetTextAlign(kTaBaseline | kTaLeft); break;
    case 1: canvas.SetTextAlign(kTaBaseline | kTaCenter); break;
    case 2: canvas.SetTextAlign(kTaBaseline | kTaRight); break;
    default: break;
  }
  // Texts use only their own system: the matrix handed down is not applied.
  const DxfDevicePoint at = map(AlignPoint, OCSMatrix.get());
  canvas.TextOut(at.x, at.y, text);
}

void Text_::Draw(Canvas& canvas, const Matrix4x4*, const MapPointFn& map) { DrawString(canvas, map, Text); }

void Attrib_::Draw(Canvas& canvas, const Matrix4x4*, const MapPointFn& map) {
  if (Visible) DrawString(canvas, map, Value);
}

// Attribute definitions are not drawn.
void Attdef_::Draw(Canvas&, const Matrix4x4*, const MapPointFn&) {}

void Insert_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  // Copied: the shared scratch matrix is reused by what is drawn below.
  const Matrix4x4 own = matrix != nullptr ? MultiplyMatrix(*OCSMatrix, *matrix) : *OCSMatrix;
  for (const auto& attrib : Attribs) attrib->Draw(canvas, &own, map);
  // The block is drawn only when it is named and SetBlockList has already resolved it.
  if (!BlockName.empty() && Block != nullptr) Block->Draw(canvas, &own, map);
}

void Line_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  const Matrix4x4* m = CombineMatrices(OCSMatrix.get(), matrix);
  const DxfDevicePoint a = map(P1, m);
  const DxfDevicePoint b = map(P2, m);
  canvas.MoveTo(a.x, a.y);
  canvas.LineTo(b.x, b.y);
}

void Line_::DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  const Matrix4x4* m = CombineMatrices(OCSMatrix.get(), matrix);
  Cross(canvas, map(P1, m));
  Cross(canvas, map(P2, m));
}

void Circle_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  DxfDevicePoint a;
  DxfDevicePoint b;
  if (CurveBox(P1, Radius, CombineMatrices(OCSMatrix.get(), matrix), map, a, b)) {
    // Ellipse takes left, top, right and bottom. With y pointing down, b.y is the top and a.y is
    // the bottom.
    canvas.Ellipse(a.x, b.y, b.x, a.y);
  } else {
    canvas.SetPixel(a.x, a.y, Colour);
  }
}

void Arc_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  const Matrix4x4* m = CombineMatrices(OCSMatrix.get(), matrix);
  DxfDevicePoint a;
  DxfDevicePoint b;
  if (!CurveBox(P1, Radius, m, map, a, b)) {
    canvas.SetPixel(a.x, a.y, Colour);
    return;
  }
  // s and e are the circle points at Angle1 and Angle2 (radians), mapped with the same matrix as
  // the box.
  const DxfDevicePoint s =
      map(AddPoint3D(P1, Point3D{Radius * std::cos(Angle1), Radius * std::sin(Angle1), Radius}), m);
  const DxfDevicePoint e =
      map(AddPoint3D(P1, Point3D{Radius * std::cos(Angle2), Radius * std::sin(Angle2), Radius}), m);
  canvas.Arc(a.x, b.y, b.x, a.y, ToQPoint(s), ToQPoint(e));
}

std::vector<DxfDevicePoint> Polyline_::MapVertices(const Matrix4x4* matrix, const MapPointFn& map) const {
  const Matrix4x4* m = CombineMatrices(OCSMatrix.get(), matrix);
  std::vector<DxfDevicePoint> points;
  points.reserve(Vertices.size());
  for (const Point3D& v : Vertices) points.push_back(map(v, m));
  return points;
}

void Polyline_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  std::vector<QPoint> points;
  for (const DxfDevicePoint& p : MapVertices(matrix, map)) points.push_back(ToQPoint(p));
  // A closed polyline goes to Polygon, which joins the last vertex back to the first; Vertices
  // does not repeat the first point.
  if (Closed) {
    canvas.Polygon(points);
  } else {
    canvas.Polyline(points);
  }
}

void Polyline_::DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  for (const DxfDevicePoint& p : MapVertices(matrix, map)) Cross(canvas, p);
}

void Polygon_mesh_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  const std::vector<DxfDevicePoint> points = MapVertices(matrix, map);
  // Vertices are stored row by row: M rows of N each. The mesh is skipped unless at least M*N are
  // present, and the product is taken in 64 bits. Example: M = 2, N = 3 uses points 0..5, and row
  // 1 is points 3, 4 and 5.
  if (M <= 0 || N <= 0 || static_cast<int64_t>(points.size()) < static_cast<int64_t>(M) * N) return;
  // Each row runs along N; ClosedN joins its ends.
  for (int row = 0; row < M; ++row) {
    std::vector<QPoint> line;
    for (int col = 0; col < N; ++col) line.push_back(ToQPoint(points[static_cast<size_t>(row * N + col)]));
    if (ClosedN) {
      canvas.Polygon(line);
    } else {
      canvas.Polyline(line);
    }
  }
  // Each column steps by N through the rows, and ClosedM returns to the column's first point. For
  // M = 2, N = 3, column 1 runs from point 1 to point 4.
  for (int col = 0; col < N; ++col) {
    const DxfDevicePoint& first = points[static_cast<size_t>(col)];
    canvas.MoveTo(first.x, first.y);
    for (int k = 1; k < M; ++k) {
      const DxfDevicePoint& p = points[static_cast<size_t>(col + k * N)];
      canvas.LineTo(p.x, p.y);
    }
    if (ClosedM) canvas.LineTo(first.x, first.y);
  }
}

void Polyface_mesh_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  ApplyColour(canvas);
  const std::vector<DxfDevicePoint> points = MapVertices(matrix, map);
  for (const Face& face : Faces) {
    std::vector<QPoint> polygon;
    for (int32_t index : face) {
      // A negative index ends the face. An index past the vertex list is skipped rather than
      // drawn.
      if (index < 0) break;
      if (index < static_cast<int32_t>(points.size())) polygon.push_back(ToQPoint(points[static_cast<size_t>(index)]));
    }
    canvas.Polygon(polygon);
  }
}

void Block_::Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  if (drawing_) return;  // a block that inserts itself is drawn once
  drawing_ = true;
  const Matrix4x4* combined = CombineMatrices(OCSMatrix.get(), matrix);
  // The combined matrix is copied into own, so entities drawn below can reuse the scratch matrix
  // without changing this block's transform. A null result stays null, meaning no transform.
  const Matrix4x4 own = combined != nullptr ? *combined : IdentityMatrix;
  const Matrix4x4* use = combined != nullptr ? &own : nullptr;
  for (const auto& entity : Entities->Entities) entity->Draw(canvas, use, map);
  drawing_ = false;
}

// Uses the same reentry guard and matrix copy as Draw, but marks vertices instead of drawing.
void Block_::DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) {
  if (drawing_) return;
  drawing_ = true;
  const Matrix4x4* combined = CombineMatrices(OCSMatrix.get(), matrix);
  const Matrix4x4 own = combined != nullptr ? *combined : IdentityMatrix;
  const Matrix4x4* use = combined != nullptr ? &own : nullptr;
  for (const auto& entity : Entities->Entities) entity->DrawVertices(canvas, use, map);
  drawing_ = false;
}
