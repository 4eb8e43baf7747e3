/*
 * Implements the drawing state of a canvas and its mapping from logical to device coordinates.
 * Each setter stores its value in state_, tells the backend through StateChanged and returns the
 * previous value. SaveDC and RestoreDC copy whole State values to and from the saved_ stack.
 * Drawing calls drop degenerate input and pass the rest, still in logical coordinates, to the Do*
 * virtuals. Text calls build a TextRun that TextOutRun hands to DoText, moving the current
 * position when alignment asks for it. LayoutText turns a run into device glyph positions for
 * backends that draw glyphs themselves.
 */
#include "platform/canvas/Canvas.h"

#include "platform/codepage/CodePage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Coordinates may come from files: values beyond the integer range are held at its ends.
int RoundHalfEven(double v) {
  // NaN gives 0. nearbyint rounds ties to even under the default rounding mode, so 2.5 becomes 2
  // and 3.5 becomes 4. The clamp comes before the cast because casting an out-of-range double to
  // int is undefined.
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(v), double(INT32_MIN), double(INT32_MAX)));
}

// Logical units per inch of the fixed map modes.
int UnitsPerInch(int mapMode) {
  // For example, kMmLoMetric counts tenths of a millimetre, which gives 254 per inch. Every other
  // mode returns 0, which SetFixedExtents takes to mean the mode has no fixed scale.
  switch (mapMode) {
    case kMmLoMetric: return 254;
    case kMmHiMetric: return 2540;
    case kMmLoEnglish: return 100;
    case kMmHiEnglish: return 1000;
    case kMmTwips: return 1440;
    default: return 0;
  }
}

}  // namespace

// The default font is selected at once so that a fresh canvas can already measure text. It is
// still empty if no font could be loaded.
Canvas::Canvas(const DeviceCaps& caps) : caps_(caps) { state_.font = CanvasFont::Default(); }

Canvas::~Canvas() = default;

int Canvas::GetDeviceCaps(int index) const {
  // Indexes not listed here answer 0. The raster caps report only whether the device uses a
  // palette.
  switch (index) {
    case kCapTechnology: return static_cast<int>(caps_.technology);
    case kCapHorzSize: return caps_.horzSizeMm;
    case kCapVertSize: return caps_.vertSizeMm;
    case kCapHorzRes: return caps_.horzRes;
    case kCapVertRes: return caps_.vertRes;
    case kCapRasterCaps: return caps_.paletteDevice ? kRasterCapPalette : 0;
    case kCapLogPixelsX: return caps_.logPixelsX;
    case kCapLogPixelsY: return caps_.logPixelsY;
    default: return 0;
  }
}

// The pen, brush, font, colour and alignment setters all follow one pattern: store the value, call
// StateChanged so a backend can rebuild its own drawing objects, and return the previous value.
LogPen Canvas::SelectPen(const LogPen& pen) {
  LogPen old = state_.pen;
  state_.pen = pen;
  StateChanged(CanvasState::Pen);
  return old;
}

LogBrush Canvas::SelectBrush(const LogBrush& brush) {
  LogBrush old = state_.brush;
  state_.brush = brush;
  StateChanged(CanvasState::Brush);
  return old;
}

FontHandle Canvas::SelectFont(FontHandle font) {
  FontHandle old = state_.font;
  // An empty handle is replaced by the default font, so the state holds a font whenever any font
  // can be loaded. The returned previous handle may still be empty.
  state_.font = font ? std::move(font) : CanvasFont::Default();
  StateChanged(CanvasState::Font);
  return old;
}

ColorRef Canvas::SetTextColor(ColorRef color) {
  ColorRef old = state_.textColor;
  state_.textColor = color;
  StateChanged(CanvasState::TextColor);
  return old;
}

ColorRef Canvas::SetBkColor(ColorRef color) {
  ColorRef old = state_.bkColor;
  state_.bkColor = color;
  StateChanged(CanvasState::BkColor);
  return old;
}

int Canvas::SetBkMode(int mode) {
  int old = state_.bkMode;
  // A mode other than transparent or opaque returns 0 and changes nothing, with no StateChanged
  // call.
  if (mode != kTransparent && mode != kOpaque) return 0;
  state_.bkMode = mode;
  StateChanged(CanvasState::BkMode);
  return old;
}

int Canvas::SetTextAlign(int align) {
  int old = state_.textAlign;
  state_.textAlign = align;
  StateChanged(CanvasState::TextAlign);
  return old;
}

int Canvas::SetPolyFillMode(int mode) {
  int old = state_.polyFillMode;
  if (mode != kAlternate && mode != kWinding) return 0;
  state_.polyFillMode = mode;
  StateChanged(CanvasState::PolyFillMode);
  return old;
}

// --- mapping ---

void Canvas::SetFixedExtents() {
  // In the fixed modes the window extent is the number of logical units per inch and the viewport
  // extent is device pixels per inch, with y negated so that logical y grows upward. For example,
  // kMmLoMetric at 300 dpi gives ScaleX 300/254 ≈ 1.18 and ScaleY ≈ -1.18. kMmText maps 1:1, and
  // the isotropic and anisotropic modes keep their current extents.
  int perInch = UnitsPerInch(state_.mapMode);
  if (perInch > 0) {
    state_.windowExt = QSize(perInch, perInch);
    state_.viewportExt = QSize(caps_.logPixelsX, -caps_.logPixelsY);
  } else if (state_.mapMode == kMmText) {
    state_.windowExt = QSize(1, 1);
    state_.viewportExt = QSize(1, 1);
  }
}

int Canvas::SetMapMode(int mode) {
  int old = state_.mapMode;
  // Modes outside the range kMmText to kMmAnisotropic return 0 and leave the state untouched.
  if (mode < kMmText || mode > kMmAnisotropic) return 0;
  state_.mapMode = mode;
  // The extents are set before StateChanged, so the backend already sees the new scale when it is
  // told of the mode change.
  SetFixedExtents();
  StateChanged(CanvasState::MapMode);
  return old;
}

QPoint Canvas::SetWindowOrg(int x, int y) {
  QPoint old = state_.windowOrg;
  state_.windowOrg = QPoint(x, y);
  StateChanged(CanvasState::WindowOrg);
  return old;
}

QSize Canvas::SetWindowExt(int cx, int cy) {
  QSize old = state_.windowExt;
  // A zero extent is refused because ScaleX and ScaleY divide by the extents. In the fixed modes
  // the call also changes nothing and reports nothing.
  if (cx == 0 || cy == 0) return old;
  if (state_.mapMode == kMmIsotropic || state_.mapMode == kMmAnisotropic) {
    state_.windowExt = QSize(cx, cy);
    StateChanged(CanvasState::WindowExt);
  }
  return old;
}

QSize Canvas::WindowExt() const { return state_.windowExt; }

QPoint Canvas::SetViewportOrg(int x, int y) {
  QPoint old = state_.viewportOrg;
  state_.viewportOrg = QPoint(x, y);
  StateChanged(CanvasState::ViewportOrg);
  return old;
}

QSize Canvas::SetViewportExt(int cx, int cy) {
  QSize old = state_.viewportExt;
  if (cx == 0 || cy == 0) return old;
  if (state_.mapMode == kMmIsotropic || state_.mapMode == kMmAnisotropic) {
    state_.viewportExt = QSize(cx, cy);
    StateChanged(CanvasState::ViewportExt);
  }
  return old;
}

QSize Canvas::ViewportExt() const { return state_.viewportExt; }

double Canvas::ScaleX() const {
  // The scale is the viewport extent divided by the window extent. In isotropic mode both axes
  // take the smaller magnitude and keep their own sign. For example, window 100×100 and viewport
  // 400×-200 give sx 4 and sy -2, so ScaleX returns 2 and ScaleY returns -2.
  double sx = static_cast<double>(state_.viewportExt.width()) / state_.windowExt.width();
  if (state_.mapMode == kMmIsotropic) {
    double sy = static_cast<double>(state_.viewportExt.height()) / state_.windowExt.height();
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sx);
  }
  return sx;
}

double Canvas::ScaleY() const {
  double sy = static_cast<double>(state_.viewportExt.height()) / state_.windowExt.height();
  if (state_.mapMode == kMmIsotropic) {
    double sx = static_cast<double>(state_.viewportExt.width()) / state_.windowExt.width();
    return std::copysign(std::min(std::fabs(sx), std::fabs(sy)), sy);
  }
  return sy;
}

QPointF Canvas::LPtoDPF(QPointF p) const {
  // device = (logical − windowOrg) × scale + viewportOrg. For example, windowOrg (10,0), scale 2
  // and viewportOrg (5,0) map logical x 20 to device x 25.
  return QPointF((p.x() - state_.windowOrg.x()) * ScaleX() + state_.viewportOrg.x(),
                 (p.y() - state_.windowOrg.y()) * ScaleY() + state_.viewportOrg.y());
}

QPoint Canvas::LPtoDP(QPoint p) const {
  QPointF d = LPtoDPF(QPointF(p));
  return QPoint(RoundHalfEven(d.x()), RoundHalfEven(d.y()));
}

QPoint Canvas::DPtoLP(QPoint p) const {
  // This is the inverse of LPtoDPF, rounded half to even. A round trip can therefore lose a
  // fraction when the scale is not whole.
  double x = (p.x() - state_.viewportOrg.x()) / ScaleX() + state_.windowOrg.x();
  double y = (p.y() - state_.viewportOrg.y()) / ScaleY() + state_.windowOrg.y();
  return QPoint(RoundHalfEven(x), RoundHalfEven(y));
}

// --- clip and saved states ---

void Canvas::SelectClipRegion(const std::optional<QRegion>& region) {
  state_.clip = region;
  StateChanged(CanvasState::ClipRegion);
}

void Canvas::IntersectClipRect(int left, int top, int right, int bottom) {
  // Both corners are mapped to the device and then ordered, so a mirrored mapping still gives a
  // rectangle of positive size. With no clip set, the intersection starts from the whole device,
  // horzRes × vertRes.
  QPoint a = LPtoDP(QPoint(left, top));
  QPoint b = LPtoDP(QPoint(right, bottom));
  QRect device(QPoint(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
               QSize(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
  QRegion base = state_.clip ? *state_.clip : QRegion(0, 0, caps_.horzRes, caps_.vertRes);
  state_.clip = base.intersected(device);
  StateChanged(CanvasState::ClipRegion);
}

int Canvas::SaveDC() {
  // The whole State is copied, clip region and current position included. The returned depth
  // counts from 1.
  saved_.push_back(state_);
  DoSaveDC();
  return static_cast<int>(saved_.size());
}

bool Canvas::RestoreDC(int level) {
  int depth = static_cast<int>(saved_.size());
  // With three saved states, a level of -1 gives target 3, the most recent save. A level of 2
  // restores the state pushed at depth 2 and drops saves 2 and 3. A level of 0, or a depth greater
  // than the stack, is refused. The backend learns of the restore only through DoRestoreDC, never
  // through StateChanged.
  int target = level < 0 ? depth + level + 1 : level;  // the depth whose state comes back
  if (target < 1 || target > depth) return false;
  state_ = saved_[target - 1];
  saved_.resize(target - 1);
  DoRestoreDC();
  return true;
}

// The default hooks do nothing, so a backend that keeps no state of its own need not override
// them.
void Canvas::StateChanged(CanvasState) {}
void Canvas::DoSaveDC() {}
void Canvas::DoRestoreDC() {}

// --- drawing ---

QPoint Canvas::MoveTo(int x, int y) {
  // Only the current position moves: nothing is drawn and the backend is not told.
  QPoint old = state_.position;
  state_.position = QPoint(x, y);
  return old;
}

void Canvas::LineTo(int x, int y) {
  // The position is updated before DoLine, so a backend that reads CurrentPosition during the call
  // sees the end point.
  QPoint from = state_.position;
  state_.position = QPoint(x, y);
  DoLine(from, state_.position);
}

void Canvas::Polyline(const std::vector<QPoint>& points) {
  // Fewer than two points draw nothing. Polygon below applies the same rule.
  if (points.size() >= 2) DoPolyline(points);
}

void Canvas::Polygon(const std::vector<QPoint>& points) {
  if (points.size() >= 2) DoPolygon(points);
}

void Canvas::PolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
  if (!polygons.empty()) DoPolyPolygon(polygons);
}

void Canvas::Rectangle(int left, int top, int right, int bottom) {
  DoRectangle(CanvasRect{left, top, right, bottom});
}

void Canvas::Ellipse(int left, int top, int right, int bottom) {
  DoEllipse(CanvasRect{left, top, right, bottom});
}

void Canvas::Arc(int left, int top, int right, int bottom, QPoint start, QPoint end) {
  DoArc(CanvasRect{left, top, right, bottom}, start, end);
}

void Canvas::FillRect(const CanvasRect& rect, const LogBrush& brush) { DoFillRect(rect, brush); }

void Canvas::SetPixel(int x, int y, ColorRef color) { DoSetPixel(QPoint(x, y), color); }

void Canvas::FillRegion(const QRegion& region, const LogBrush& brush) {
  // An empty region is skipped. FrameRegion also skips a border with a width or height that is
  // zero or negative.
  if (!region.isEmpty()) DoFillRegion(region, brush);
}

void Canvas::FrameRegion(const QRegion& region, const LogBrush& brush, int width, int height) {
  if (!region.isEmpty() && width > 0 && height > 0) DoFrameRegion(region, brush, width, height);
}

void Canvas::DoFrameRegion(const QRegion& region, const LogBrush& brush, int width, int height) {
  // inner keeps only the points that stay inside region when shifted by ±width horizontally and
  // ±height vertically. The frame is what is left outside inner. For a 10×10 square with width 2
  // and height 1, inner spans x 2..7 and y 1..8, leaving a border 2 pixels wide at the sides and 1
  // pixel high at the top and bottom.
  QRegion inner = region.intersected(region.translated(width, 0))
                      .intersected(region.translated(-width, 0))
                      .intersected(region.translated(0, height))
                      .intersected(region.translated(0, -height));
  QRegion frame = region.subtracted(inner);
  if (!frame.isEmpty()) DoFillRegion(frame, brush);
}

// --- text ---

void Canvas::TextOut(int x, int y, std::string_view bytes) { ExtTextOut(x, y, 0, nullptr, bytes, nullptr); }

void Canvas::ExtTextOut(int x, int y, int options, const CanvasRect* rect, std::string_view bytes,
                        const std::vector<int>* dx) {
  TextRun run;
  run.point = QPoint(x, y);
  run.options = options;
  if (rect) run.rect = *rect;
  run.bytes = std::string(bytes);
  // The raw bytes are kept beside the decoded text. Without a font they are decoded as code page
  // 1252.
  run.text = state_.font ? state_.font->DecodeBytes(bytes) : ToQString(bytes, 1252);
  if (dx) run.dx = *dx;
  TextOutRun(std::move(run));
}

void Canvas::ExtTextOutW(int x, int y, int options, const CanvasRect* rect, const QString& text,
                         const std::vector<int>* dx) {
  TextRun run;
  run.point = QPoint(x, y);
  run.options = options;
  if (rect) run.rect = *rect;
  run.unicode = true;
  run.text = text;
  if (dx) run.dx = *dx;
  TextOutRun(std::move(run));
}

void Canvas::TextOutRun(TextRun run) {
  // With the update-current-position flag, the given point is ignored and the run starts at the
  // current position. The position then advances by the measured width, or by the sum of dx when
  // dx is given: dx {5,6,7} advances it by 18 whatever the font.
  bool updateCp = (state_.textAlign & kTaUpdateCp) != 0;
  if (updateCp) run.point = state_.position;
  // Without a font, or with empty text and no rectangle, nothing is drawn and the position stays
  // where it is.
  if (!state_.font || (run.text.isEmpty() && !run.rect)) return;
  DoText(run);
  if (updateCp) {
    QSize extent = run.unicode ? GetTextExtentW(run.text) : GetTextExtent(run.bytes);
    int width = extent.width();
    if (!run.dx.empty()) {
      width = 0;
      for (int d : run.dx) width += d;
    }
    state_.position.rx() += width;
  }
}

TextMetrics Canvas::GetTextMetrics() const { return state_.font ? state_.font->Metrics() : TextMetrics{}; }

// Returns nullopt when there is no font, and GetCharWidth then answers 0.
std::optional<AbcWidths> Canvas::GetCharAbcWidths(uint8_t ch) const {
  return state_.font ? state_.font->CharAbc(ch) : std::nullopt;
}

int Canvas::GetCharWidth(uint8_t ch) const {
  auto abc = GetCharAbcWidths(ch);
  return abc ? abc->Advance() : 0;
}

QSize Canvas::GetTextExtent(std::string_view bytes) const {
  return state_.font ? state_.font->TextExtent(bytes) : QSize();
}

QSize Canvas::GetTextExtentW(const QString& text) const {
  return state_.font ? state_.font->TextExtentUnicode(text) : QSize();
}

std::string Canvas::GetFaceName() const { return state_.font ? state_.font->GetLogFont().FaceName() : std::string(); }

std::string Canvas::GetGlyphOutline(uint32_t code, bool unicode, const GlyphMatrix& matrix) const {
  return state_.font ? state_.font->GlyphOutline(code, unicode, matrix) : std::string();
}

DeviceTextLayout Canvas::LayoutText(const TextRun& run) const {
  DeviceTextLayout out;
  if (!state_.font) return out;
  const CanvasFont& font = *state_.font;
  // The scale magnitudes are used here, with the pixel size following the y scale. xScale
  // multiplies the font's stretch by sx/sy, so an anisotropic mapping widens or narrows the
  // glyphs: sx 2 and sy 1 with a stretch of 1 give an xScale of 2. The escapement is in tenths of
  // a degree, so 900 means 90°.
  double sx = std::fabs(ScaleX());
  double sy = std::fabs(ScaleY());
  out.deviceScale = sx;
  out.pixelSize = font.PixelSize() * sy;
  out.xScale = sy > 0 ? font.HorizontalScale() * sx / sy : font.HorizontalScale();
  out.angleDegrees = font.Escapement() / 10.0;
  out.ascent = font.Metrics().ascent * sy;
  out.descent = font.Metrics().descent * sy;

  double x = 0.0;
  int index = 0;
  for (char32_t ch : run.text.toUcs4()) {
    uint32_t glyph = font.GlyphOf(ch);
    out.glyphs.push_back(glyph);
    out.positions.emplace_back(x, 0.0);
    // Each character uses its dx entry when one exists and the glyph's advance otherwise, so a dx
    // shorter than the text leaves the rest at natural spacing. The advances accumulate multiplied
    // by sx.
    double advance = index < static_cast<int>(run.dx.size()) ? run.dx[index] : font.GlyphAbc(glyph).Advance();
    x += advance * sx;
    ++index;
  }
  out.width = x;

  // Device y grows downward, so a counter-clockwise angle takes -sin for the baseline direction.
  // At 0° along is (1,0) and down is (0,1).
  const double angle = out.angleDegrees * M_PI / 180.0;
  const QPointF along(std::cos(angle), -std::sin(angle));  // baseline direction on the device
  const QPointF down(std::sin(angle), std::cos(angle));    // towards the descent
  double alongShift = 0.0;
  // Right alignment moves the start back by the whole width and centre alignment by half of it.
  // Vertically, top (the default case) moves the baseline down by the ascent, bottom moves it up
  // by the descent, and baseline leaves it where it is. With an ascent of 10 at 0°, top alignment
  // puts the baseline 10 device units below the reference point.
  switch (state_.textAlign & kTaHorizontalMask) {
    case kTaRight: alongShift = -out.width; break;
    case kTaCenter: alongShift = -out.width / 2.0; break;
    default: break;
  }
  double downShift = 0.0;
  switch (state_.textAlign & kTaVerticalMask) {
    case kTaBaseline: break;
    case kTaBottom: downShift = -out.descent; break;
    default: downShift = out.ascent; break;
  }
  out.origin = LPtoDPF(QPointF(run.point)) + along * alongShift + down * downShift;
  return out;
}

// --- bitmaps and metafiles ---

void Canvas::StretchImage(int x, int y, int width, int height, const QImage& image, const CanvasRect& source,
                          uint32_t rop) {
  // A null image, or a zero width or height, draws nothing. The destination is built as (x, y,
  // x+width, y+height), so a negative size gives a reversed rectangle that the backend mirrors.
  if (image.isNull() || width == 0 || height == 0) return;
  DoStretchImage(CanvasRect{x, y, x + width, y + height}, image, source, rop);
}

void Canvas::PlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds) {
  DoPlayMetafile(metafile, bounds);
}

void Canvas::DoPlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds) {
  // By default the metafile replays itself through this canvas's public drawing calls, which land
  // in the backend's Do* operations again.
  metafile.PlayOn(*this, bounds);
}
