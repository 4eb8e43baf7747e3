/*
 * Turns a glyph outline in the native polygon layout into short line segments for a pen.
 * GlyphStrokes fetches the outline bytes from the canvas and passes them to StrokesFromOutline,
 * which walks the polygon headers one after another. WalkRecords reads each polygon's line and
 * quadratic-spline records and feeds the points to StrokeBuilder. StrokeBuilder flattens each
 * spline into a fixed number of pieces, scales and rounds every point, and appends TStroke
 * segments tagged with the contour number. All multi-byte values are read little-endian, and
 * coordinates are 16.16 fixed point.
 */
#include "core/attr/Glyph.h"

#include <cmath>
#include <string>

#include "core/stream/StreamErrors.h"
#include "platform/canvas/Canvas.h"

void TStrokeCollection::GetStroke(int32_t index, TStroke& stroke) const {
  // A negative index or one at Count or beyond throws, and the index is written into the message.
  if (index < 0 || index >= Count()) {
    throw ECollectionError(FormatText("TStrokeColelction indice non valido:%s", std::to_string(index).c_str()));
  }
  stroke = strokes_[static_cast<size_t>(index)];
}

double FixedToDouble(uint32_t fixed) {
  // The high 16 bits are the signed whole part and the low 16 bits are an unsigned fraction, so
  // 0xFFFF8000 gives -1 + 0.5 = -0.5.
  const auto whole = static_cast<int16_t>(static_cast<uint16_t>(fixed >> 16));
  const auto fraction = static_cast<uint16_t>(fixed & 0xFFFF);
  return whole + fraction / 65536.0;
}

namespace {

// A polygon header is 16 bytes: its total size at offset 0, its type at 4 and the start point (two
// 16.16 values) at 8.
constexpr size_t kPolygonHeaderSize = 16;
constexpr uint32_t kPolygonType = 24;
constexpr uint16_t kRecordLine = 1;
constexpr uint16_t kRecordQSpline = 2;

struct PointF {
  double x = 0.0;
  double y = 0.0;
  bool operator==(const PointF&) const = default;
};

uint16_t U16At(std::string_view b, size_t at) {
  // Little-endian: the byte at at is the low byte.
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

uint32_t U32At(std::string_view b, size_t at) { return U16At(b, at) | (uint32_t{U16At(b, at + 2)} << 16); }

PointF FixedPointAt(std::string_view b, size_t at) { return {FixedToDouble(U32At(b, at)), FixedToDouble(U32At(b, at + 4))}; }

class StrokeBuilder {
 public:
  StrokeBuilder(TStrokeCollection& out, int steps, long double scale) : out_(out), steps_(steps), scale_(scale) {}

  void SetContour(int32_t contour) { contour_ = contour; }

  void Add(const PointF& p1, const PointF& p2) {
    out_.Add(TStroke{contour_, Scaled(p1.x), Scaled(p1.y), Scaled(p2.x), Scaled(p2.y)});
  }

  // A quadratic piece from a with control b to c; answers the last point.
  PointF Spline(const PointF& a, const PointF& b, const PointF& c) {
    // t steps by 1/steps, so steps 4 gives the points at t = 0.25, 0.5, 0.75 and 1.
    const double dt = 1.0 / steps_;
    double t = dt;
    PointF q = a;
    while (t <= 1.0) {
      // Once t is within half a step of 1 it is snapped to 1, so the last segment ends exactly on
      // c even when the sum of steps falls just short.
      if (t > 1.0 - dt / 2.0) t = 1.0;
      const PointF previous = q;
      // This is the quadratic Bezier (1-t)^2 a + 2t(1-t) b + t^2 c, expanded in powers of t.
      q.x = t * t * (a.x - 2.0 * b.x + c.x) + t * (2.0 * b.x - 2.0 * a.x) + a.x;
      q.y = t * t * (a.y - 2.0 * b.y + c.y) + t * (2.0 * b.y - 2.0 * a.y) + a.y;
      // Points that repeat the previous one give no zero-length stroke.
      if (!(previous == q)) Add(previous, q);
      t += dt;
    }
    return q;
  }

 private:
  // The scale is applied in long double, then the result is rounded to the nearest integer.
  int32_t Scaled(double v) const { return static_cast<int32_t>(std::nearbyint(scale_ * static_cast<long double>(v))); }

  TStrokeCollection& out_;
  int steps_;
  long double scale_;
  int32_t contour_ = 0;
};

// Walks the curve records of one polygon from its start point; answers the
// point where the walk ended.
PointF WalkRecords(std::string_view b, size_t at, size_t end, PointF p, StrokeBuilder& builder) {
  while (at + 4 <= end) {
    const uint16_t type = U16At(b, at);
    const size_t count = U16At(b, at + 2);
    // Each record has a 4-byte type and count followed by 8 bytes per point, so 3 points take 28
    // bytes.
    const size_t size = 4 + 8 * count;
    if (size > end - at) break;  // a record running past its polygon: the rest is not trusted
    std::vector<PointF> points;
    points.reserve(count);
    for (size_t i = 0; i < count; ++i) points.push_back(FixedPointAt(b, at + 4 + 8 * i));
    // In a line record each point is joined to the one before it, starting from the current pen
    // point.
    if (type == kRecordLine) {
      for (const PointF& q : points) {
        if (!(p == q)) builder.Add(p, q);
        p = q;
      }
    } else if (type == kRecordQSpline && count >= 2) {
      PointF a = p;
      for (size_t i = 0; i + 1 < count; ++i) {
        const bool last = i + 2 == count;
        const PointF c = last ? points[i + 1]
                              : PointF{(points[i].x + points[i + 1].x) / 2.0, (points[i].y + points[i + 1].y) / 2.0};
        a = builder.Spline(a, points[i], c);
      }
      // Splines with fewer than 2 points and records of other types add nothing, but the walk
      // still moves past them.
      p = a;
    }
    at += size;
  }
  return p;
}

}  // namespace

std::unique_ptr<TStrokeCollection> StrokesFromOutline(std::string_view outline, int steps, bool closeContours,
                                                      long double scale) {
  // An outline shorter than one header, or one whose first polygon has another type, gives no
  // collection.
  if (outline.size() < kPolygonHeaderSize) return nullptr;
  if (U32At(outline, 4) != kPolygonType) return nullptr;
  auto strokes = std::make_unique<TStrokeCollection>();
  StrokeBuilder builder(*strokes, steps < 1 ? 1 : steps, scale);
  size_t offset = 0;
  int32_t contour = 0;
  for (;;) {
    const size_t size = U32At(outline, offset);
    // A polygon size smaller than its header, or one reaching past the buffer, ends the walk; the
    // strokes found so far are kept.
    if (size < kPolygonHeaderSize || size > outline.size() - offset) break;
    if (U32At(outline, offset + 4) != kPolygonType) break;
    builder.SetContour(contour);
    const PointF start = FixedPointAt(outline, offset + 8);
    const PointF end = WalkRecords(outline, offset + kPolygonHeaderSize, offset + size, start, builder);
    // The closing segment runs from where the records ended back to the polygon's start point.
    if (closeContours && !(end == start)) builder.Add(end, start);
    offset += size;
    ++contour;
    // The walk stops once no more than a header's 16 bytes remain after this polygon.
    if (offset + kPolygonHeaderSize >= outline.size()) break;
  }
  return strokes;
}

std::unique_ptr<TStrokeCollection> GlyphStrokes(const Canvas& dc, uint32_t charCode, int steps, bool unicode,
                                                bool closeContours, long double scale) {
  // The identity with a fraction of 1/65536 in every element.
  constexpr double kFraction = 1.0 / 65536.0;
  const GlyphMatrix matrix{1.0 + kFraction, kFraction, kFraction, 1.0 + kFraction};
  const std::string outline = dc.GetGlyphOutline(charCode, unicode, matrix);
  // A character without an outline gives an empty string and therefore no collection.
  if (outline.empty()) return nullptr;
  return StrokesFromOutline(outline, steps, closeContours, scale);
}
