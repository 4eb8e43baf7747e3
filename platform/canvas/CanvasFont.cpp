/*
 * Turns a logical-font request into a scaled face opened through ResolveFace and FontFace. The
 * constructor converts the requested height and width into an em size in pixels and a horizontal
 * stretch, then caches rounded metrics. Byte text maps to characters through CharOfByte (the code
 * page, or the private-use area for symbol fonts), then to glyph indexes, then to ABC widths
 * scaled by Scale and the stretch. GlyphOutline writes contours as native polygon records in
 * logical units, while GlyphPath builds a QPainterPath in pixel units with y pointing down.
 */
#include "platform/canvas/CanvasFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/canvas/FontFace.h"
#include "platform/canvas/FontFiles.h"
#include "platform/codepage/CodePage.h"

namespace {

// Rounds ties to even under the default rounding mode, with no range check, unlike the canvas's
// own helper.
int RoundHalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

// Height in pixels of a font asked for with height 0.
constexpr int kDefaultCellHeight = 16;
// Bounds for sizes read from stored records (metafiles, jobs): far beyond any
// real marker font, and small enough that every metric fits an int.
constexpr double kMaxPixelSize = 100000.0;
constexpr double kMaxWidthScale = 1000.0;

// These write little-endian values. SetU32 overwrites four bytes written earlier, which is how a
// polygon's byte count is filled in once the polygon is complete.
void PutU16(std::string& out, uint16_t v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8));
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void SetU32(std::string& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A 16.16 fixed-point value: the fraction in the low word, the signed whole
// part in the high word, stored little-endian.
void PutFixed(std::string& out, double v) {
  // For example, 1.5 is stored as 0x00018000 and -1.0 as 0xFFFF0000.
  PutU32(out, static_cast<uint32_t>(static_cast<int32_t>(std::nearbyint(v * 65536.0))));
}

struct DevicePoint {
  double x = 0.0;
  double y = 0.0;
  bool onCurve = true;
};

// One polygon of the native outline form: a start point, then line records
// for runs of points on the curve and spline records for runs of control
// points ending on the curve. A contour that returns to its start with a
// straight line is left open there, as the native form does.
void AppendPolygon(std::string& out, const std::vector<DevicePoint>& contour) {
  if (contour.empty()) return;
  const size_t n = contour.size();
  // The polygon starts at the first on-curve point, and walk rotates the contour so that the
  // points before it come last. For [c, A, B] the start is A and walk is B, c.
  size_t first = 0;
  while (first < n && !contour[first].onCurve) ++first;
  DevicePoint start;
  std::vector<DevicePoint> walk;  // the points after the start, in order
  if (first == n) {
    // Only control points: the contour starts on the curve between the last and the first.
    start = DevicePoint{(contour[n - 1].x + contour[0].x) / 2, (contour[n - 1].y + contour[0].y) / 2, true};
    walk.assign(contour.begin(), contour.end());
  } else {
    start = contour[first];
    for (size_t i = 1; i < n; ++i) walk.push_back(contour[(first + i) % n]);
  }

  // The byte-count field is written as 0 and patched at the end with the polygon's total size, its
  // 16 header bytes included.
  const size_t header = out.size();
  PutU32(out, 0);
  PutU32(out, kOutlinePolygonType);
  PutFixed(out, start.x);
  PutFixed(out, start.y);

  std::vector<DevicePoint> lineRun;
  std::vector<DevicePoint> controls;
  // A run of consecutive on-curve points becomes one line record with its point count.
  auto flushLines = [&] {
    if (lineRun.empty()) return;
    PutU16(out, kOutlineLine);
    PutU16(out, static_cast<uint16_t>(lineRun.size()));
    for (const auto& p : lineRun) {
      PutFixed(out, p.x);
      PutFixed(out, p.y);
    }
    lineRun.clear();
  };
  // The count is the number of control points plus the one end point.
  auto putSpline = [&](const DevicePoint& end) {
    PutU16(out, kOutlineQSpline);
    PutU16(out, static_cast<uint16_t>(controls.size() + 1));
    for (const auto& p : controls) {
      PutFixed(out, p.x);
      PutFixed(out, p.y);
    }
    PutFixed(out, end.x);
    PutFixed(out, end.y);
    controls.clear();
  };
  // An off-curve point ends any pending line run, and the next on-curve point then closes a
  // spline. For example, walk [P, c1, c2, Q, R] with c1 and c2 off the curve gives line [P],
  // spline [c1, c2, Q] and line [R]. Consecutive control points stay in one spline record.
  for (const auto& p : walk) {
    if (!p.onCurve) {
      flushLines();
      controls.push_back(p);
    } else if (!controls.empty()) {
      putSpline(p);
    } else {
      lineRun.push_back(p);
    }
  }
  flushLines();
  if (!controls.empty()) putSpline(start);  // the contour closes with a curve
  SetU32(out, header, static_cast<uint32_t>(out.size() - header));
}

}  // namespace

FontHandle CanvasFont::Create(const LogFont& logFont) {
  // If the requested face cannot be resolved or opened, the code falls back to an empty face name
  // with the same weight and italic setting. If neither face opens, it returns nullptr.
  bool italic = logFont.lfItalic != 0;
  auto resolved = ResolveFace(logFont.FaceName(), logFont.lfWeight, italic);
  std::shared_ptr<FontFace> face;
  if (resolved) face = FontFace::Open(resolved->file, resolved->index);
  if (!face) {
    auto fallback = ResolveFace("", logFont.lfWeight, italic);
    if (fallback) face = FontFace::Open(fallback->file, fallback->index);
  }
  if (!face) return nullptr;
  return FontHandle(new CanvasFont(logFont, std::move(face)));
}

FontHandle CanvasFont::Default() {
  // The default font is built once, on the first call. If Create fails then, every call returns
  // the same empty handle.
  static FontHandle font = [] {
    LogFont lf;
    lf.lfHeight = -13;
    lf.lfWeight = kFontWeightNormal;
    lf.SetFaceName("MS Sans Serif");
    return Create(lf);
  }();
  return font;
}

CanvasFont::CanvasFont(const LogFont& logFont, std::shared_ptr<FontFace> face)
    : logFont_(logFont), face_(std::move(face)) {
  codePage_ = CodePageOfCharset(logFont_.lfCharSet);
  const double cell = face_->WinAscent() + face_->WinDescent();
  // A negative height is the em size in pixels. A positive height is the cell height, converted to
  // em size as height × unitsPerEm / (winAscent + winDescent): 20 with 2048 units per em and a
  // cell of 2400 gives 17.07, rounded to 17. A height of 0 uses 16, and the result is at least 1.
  if (logFont_.lfHeight < 0) {
    pixelSize_ = -static_cast<double>(logFont_.lfHeight);
  } else {
    int height = logFont_.lfHeight > 0 ? logFont_.lfHeight : kDefaultCellHeight;
    // In floating point: a stored font height may be any 32-bit number.
    pixelSize_ = std::max(1.0, std::nearbyint(static_cast<double>(height) * face_->UnitsPerEm() / cell));
  }
  // natural is the face's average character width at this pixel size. With an average of 1000
  // units, 2048 units per em and pixel size 17, natural is about 8.3, so an lfWidth of 10 gives a
  // stretch of about 1.2. The sign of lfWidth is ignored.
  if (logFont_.lfWidth != 0 && face_->AvgCharWidth() > 0) {
    double natural = face_->AvgCharWidth() * pixelSize_ / face_->UnitsPerEm();
    xScale_ = std::min(std::abs(static_cast<double>(logFont_.lfWidth)) / natural, kMaxWidthScale);
  }
  // The clamp comes after the stretch is computed, so the stretch reflects the unclamped size.
  pixelSize_ = std::min(pixelSize_, kMaxPixelSize);
  ComputeMetrics();
}

CanvasFont::~CanvasFont() = default;

const std::string& CanvasFont::FilePath() const { return face_->File(); }
int CanvasFont::FaceIndex() const { return face_->Index(); }
std::string CanvasFont::FamilyName() const { return face_->FamilyName(); }

double CanvasFont::Scale() const { return pixelSize_ / face_->UnitsPerEm(); }

void CanvasFont::ComputeMetrics() {
  const double s = Scale();
  TextMetrics& m = metrics_;
  // Ascent and descent are rounded separately and height is their sum. With winAscent 1854,
  // winDescent 434, 2048 units per em and pixel size 16, ascent is 14, descent 3 and height 17, so
  // internal leading is 17 − 16 = 1.
  m.ascent = RoundHalfEven(face_->WinAscent() * s);
  m.descent = RoundHalfEven(face_->WinDescent() * s);
  m.height = m.ascent + m.descent;
  m.internalLeading = m.height - RoundHalfEven(pixelSize_);
  // The gap is the line gap less the amount by which the Windows cell exceeds the hhea cell. A
  // negative result becomes 0.
  int gap = face_->LineGap() - ((face_->WinAscent() + face_->WinDescent()) -
                                (face_->HheaAscent() + face_->HheaDescent()));
  m.externalLeading = std::max(0, RoundHalfEven(gap * s));
  m.aveCharWidth = RoundHalfEven(face_->AvgCharWidth() * s * xScale_);
  m.maxCharWidth = RoundHalfEven(face_->MaxAdvance() * s * xScale_);
  m.weight = logFont_.lfWeight > 0 ? logFont_.lfWeight : kFontWeightNormal;
  m.italic = logFont_.lfItalic;
  m.underlined = logFont_.lfUnderline;
  m.struckOut = logFont_.lfStrikeOut;
  m.charSet = logFont_.lfCharSet;
  // Low bit set for a variable pitch, 2 vector font, 4 outline font; the
  // family comes from the request.
  m.pitchAndFamily = static_cast<uint8_t>((logFont_.lfPitchAndFamily & 0xF0) | 0x06 | (face_->FixedPitch() ? 0 : 1));
}

char32_t CanvasFont::CharOfByte(uint8_t byte) const {
  // For a symbol font, the byte first tries the private-use character U+F000 plus the byte, and
  // falls back to the byte value itself when the face has no glyph there. For other fonts, bytes
  // below 0x80 map to themselves and higher bytes are decoded one at a time through the code page,
  // with the byte value used if decoding yields nothing.
  if (logFont_.lfCharSet == kSymbolCharset) {
    char32_t privateUse = 0xF000 + byte;
    if (face_->GlyphIndex(privateUse) != 0) return privateUse;
    return byte;
  }
  if (byte < 0x80) return byte;
  char single = static_cast<char>(byte);
  QString decoded = ToQString(std::string_view(&single, 1), codePage_);
  auto ucs4 = decoded.toUcs4();
  return ucs4.isEmpty() ? char32_t(byte) : char32_t(ucs4[0]);
}

// One character per byte, so text positions line up with byte positions for dx.
QString CanvasFont::DecodeBytes(std::string_view bytes) const {
  QString text;
  for (char c : bytes) {
    char32_t ch = CharOfByte(static_cast<uint8_t>(c));
    text.append(QString::fromUcs4(&ch, 1));
  }
  return text;
}

uint32_t CanvasFont::GlyphOf(char32_t ch) const { return face_->GlyphIndex(ch); }

AbcWidths CanvasFont::GlyphAbc(uint32_t glyph) const {
  // Everything is scaled by the pixel scale and the stretch. A is the left bearing, B the ink
  // width and C the rest, so A+B+C equals the rounded advance. With an advance of 10 and ink from
  // 1.4 to 8.6, A is 1, B is 8 and C is 1. An empty glyph, such as a space, puts the whole advance
  // in C.
  const double s = Scale() * xScale_;
  int advance = RoundHalfEven(face_->AdvanceUnits(glyph) * s);
  FontFace::Box box = face_->GlyphBox(glyph);
  AbcWidths abc;
  if (box.empty) {
    abc.c = advance;
    return abc;
  }
  abc.a = RoundHalfEven(box.xMin * s);
  abc.b = RoundHalfEven(box.xMax * s) - abc.a;
  abc.c = advance - abc.a - abc.b;
  return abc;
}

// This always holds a value: a character the face lacks maps to glyph 0 and is measured as that
// glyph.
std::optional<AbcWidths> CanvasFont::CharAbc(uint8_t byte) const { return GlyphAbc(GlyphOf(CharOfByte(byte))); }

std::optional<AbcWidths> CanvasFont::CharAbcUnicode(char32_t ch) const { return GlyphAbc(GlyphOf(ch)); }

QSize CanvasFont::TextExtent(std::string_view bytes) const {
  int width = 0;
  // Each glyph's rounded advance is summed, so the extent matches the sum of the widths reported
  // per character. The height is always the cell height.
  for (char c : bytes) width += GlyphAbc(GlyphOf(CharOfByte(static_cast<uint8_t>(c)))).Advance();
  return QSize(width, metrics_.height);
}

QSize CanvasFont::TextExtentUnicode(const QString& text) const {
  int width = 0;
  for (char32_t ch : text.toUcs4()) width += GlyphAbc(GlyphOf(ch)).Advance();
  return QSize(width, metrics_.height);
}

std::string CanvasFont::GlyphOutline(uint32_t code, bool unicode, const GlyphMatrix& matrix) const {
  // For byte text, only the low byte of code is used.
  char32_t ch = unicode ? char32_t(code) : CharOfByte(static_cast<uint8_t>(code & 0xFF));
  auto contours = face_->GlyphContours(GlyphOf(ch));
  const double s = Scale();
  // Contours are in font units with y pointing up. They are stretched, turned counter-clockwise by
  // the escapement (tenths of a degree), then passed through the matrix as a row vector: x' =
  // m11·rx + m21·ry and y' = m12·rx + m22·ry. No translation is applied.
  const double angle = logFont_.lfEscapement / 10.0 * M_PI / 180.0;
  const double cosA = std::cos(angle);
  const double sinA = std::sin(angle);
  std::string out;
  for (const auto& contour : contours) {
    std::vector<DevicePoint> points;
    points.reserve(contour.size());
    for (const auto& p : contour) {
      // font units to logical units (stretched), turned by the escapement,
      // then through the caller's matrix
      double x = p.x * s * xScale_;
      double y = p.y * s;
      double rx = x * cosA - y * sinA;
      double ry = x * sinA + y * cosA;
      points.push_back(DevicePoint{matrix.m11 * rx + matrix.m21 * ry, matrix.m12 * rx + matrix.m22 * ry, p.onCurve});
    }
    AppendPolygon(out, points);
  }
  return out;
}

QPainterPath CanvasFont::GlyphPath(uint32_t glyph) const {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  const double s = Scale();
  // y is negated so that the path grows downward like device coordinates. Neither the stretch nor
  // the escapement is applied here.
  auto at = [&](const OutlinePoint& p) { return QPointF(p.x * s, -p.y * s); };
  for (const auto& contour : face_->GlyphContours(glyph)) {
    const size_t n = contour.size();
    // Contours with fewer than two points are skipped here, although GlyphOutline keeps them.
    if (n < 2) continue;
    size_t first = 0;
    while (first < n && !contour[first].onCurve) ++first;
    QPointF start = first == n ? (at(contour[n - 1]) + at(contour[0])) / 2 : at(contour[first]);
    size_t begin = first == n ? 0 : first + 1;
    path.moveTo(start);
    std::optional<QPointF> control;
    // The loop walks n+1 steps, wrapping past the end back to the start, and closes on reaching
    // first again or after n steps. Two control points in a row imply an on-curve midpoint. For
    // [A, c1, c2]: moveTo A, then c1 is held, c2 gives quadTo(c1, midpoint of c1 and c2), and the
    // return to A gives quadTo(c2, A).
    for (size_t k = 0; k <= n; ++k) {
      bool closing = k == n;
      size_t i = (begin + k) % n;
      if (!closing && first != n && i == first) closing = true;
      QPointF p = closing ? start : at(contour[i]);
      bool on = closing || contour[i].onCurve;
      if (on) {
        if (control) path.quadTo(*control, p);
        else path.lineTo(p);
        control.reset();
      } else {
        if (control) path.quadTo(*control, (*control + p) / 2);
        control = p;
      }
      if (closing) break;
    }
    path.closeSubpath();
  }
  return path;
}
