// The device context of the drawing layer.
//
// A Canvas keeps the drawing state (device values, pen, brush, font,
// colours, alignment, clip region, map mode with window and viewport, a
// stack of saved states) and maps logical to device coordinates. Drawing
// calls take logical coordinates; each reaches the backend through one
// protected virtual operation, still in logical coordinates, so that a
// backend that records calls keeps them as made, while a backend that puts
// pixels on a device maps them with LPtoDP. State changes are announced to
// the backend through StateChanged.
//
// Backends: PainterCanvas (QPainter on a widget, image or printer),
// MeasureCanvas (measures text, draws nothing) and RecordingCanvas (keeps
// the list of calls). Other backends derive from Canvas the same way.
#pragma once

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QRegion>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas/DeviceMetrics.h"
#include "platform/canvas/CanvasFont.h"
#include "platform/canvas/CanvasTypes.h"

// A rectangle as left, top, right and bottom; right and bottom lie outside.
struct CanvasRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool operator==(const CanvasRect&) const = default;
};

class Canvas;

// Something that can be played onto a canvas (a metafile): the canvas calls
// PlayOn with the logical rectangle the drawing is to fill.
class CanvasPlayable {
 public:
  virtual ~CanvasPlayable() = default;
  virtual void PlayOn(Canvas& canvas, const CanvasRect& bounds) const = 0;
};

// What StateChanged reports.
enum class CanvasState {
  Pen,
  Brush,
  Font,
  TextColor,
  BkColor,
  BkMode,
  TextAlign,
  PolyFillMode,
  MapMode,
  WindowOrg,
  WindowExt,
  ViewportOrg,
  ViewportExt,
  ClipRegion,
};

// One text output as the backend receives it.
struct TextRun {
  QPoint point;                      // reference point, logical
  int options = 0;                   // kEtoOpaque, kEtoClipped
  std::optional<CanvasRect> rect;    // opaque or clip rectangle, logical
  std::string bytes;                 // the 8-bit text as given (empty for Unicode output)
  bool unicode = false;              // given as Unicode
  QString text;                      // the characters, decoded through the font's code page
  std::vector<int> dx;               // distances between character origins, logical (may be empty)
};

// A text output laid out on the device: one glyph per character.
struct DeviceTextLayout {
  std::vector<uint32_t> glyphs;
  std::vector<QPointF> positions;  // glyph origins along the baseline, in font units of the
                                   // unrotated, unscaled line (x from the start, y 0)
  double width = 0.0;              // advance of the whole text in the same units
  QPointF origin;                  // device point of the start of the baseline
  double pixelSize = 0.0;          // em size on the device
  double xScale = 1.0;             // horizontal stretch of the glyphs
  double angleDegrees = 0.0;       // baseline angle, counter-clockwise
  double deviceScale = 1.0;        // device units per logical unit along the line
  double ascent = 0.0;             // device units
  double descent = 0.0;            // device units
};

class Canvas : public TDeviceMetrics {
 public:
  explicit Canvas(const DeviceCaps& caps);
  ~Canvas() override;
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  // Device values.
  const DeviceCaps& Caps() const { return caps_; }
  int GetDeviceCaps(int index) const;
  Technology GetTechnology() const { return caps_.technology; }
  int LogPixelsX() const override { return caps_.logPixelsX; }
  int LogPixelsY() const override { return caps_.logPixelsY; }
  int HorzSizeMm() const override { return caps_.horzSizeMm; }
  int VertSizeMm() const override { return caps_.vertSizeMm; }
  int HorzRes() const override { return caps_.horzRes; }
  int VertRes() const override { return caps_.vertRes; }
  TDeviceTechnology DeviceTechnology() const override { return caps_.technology; }

  // Drawing objects; each setter returns the previous value.
  LogPen SelectPen(const LogPen& pen);
  const LogPen& Pen() const { return state_.pen; }
  LogBrush SelectBrush(const LogBrush& brush);
  const LogBrush& Brush() const { return state_.brush; }
  // An empty handle selects the default font. Only where no font at all can
  // be loaded does the canvas hold none: it then measures nothing and draws
  // no text.
  FontHandle SelectFont(FontHandle font);
  const FontHandle& Font() const { return state_.font; }
  ColorRef SetTextColor(ColorRef color);
  ColorRef TextColor() const { return state_.textColor; }
  ColorRef SetBkColor(ColorRef color);
  ColorRef BkColor() const { return state_.bkColor; }
  int SetBkMode(int mode);
  int BkMode() const { return state_.bkMode; }
  int SetTextAlign(int align);
  int TextAlign() const { return state_.textAlign; }
  int SetPolyFillMode(int mode);
  int PolyFillMode() const { return state_.polyFillMode; }

  // Mapping from logical to device coordinates.
  int SetMapMode(int mode);
  int MapMode() const { return state_.mapMode; }
  QPoint SetWindowOrg(int x, int y);
  QPoint WindowOrg() const { return state_.windowOrg; }
  // Window and viewport extents take effect in the isotropic and
  // anisotropic modes only; a zero extent is refused (returns the old one).
  QSize SetWindowExt(int cx, int cy);
  QSize WindowExt() const;
  QPoint SetViewportOrg(int x, int y);
  QPoint ViewportOrg() const { return state_.viewportOrg; }
  QSize SetViewportExt(int cx, int cy);
  QSize ViewportExt() const;
  QPoint LPtoDP(QPoint logical) const;
  QPointF LPtoDPF(QPointF logical) const;
  QPoint DPtoLP(QPoint device) const;
  // Device units per logical unit along x and y (negative when mirrored).
  double ScaleX() const;
  double ScaleY() const;

  // Clip region, in device coordinates. No region means the whole device.
  void SelectClipRegion(const std::optional<QRegion>& region);
  void IntersectClipRect(int left, int top, int right, int bottom);
  const std::optional<QRegion>& ClipRegion() const { return state_.clip; }

  // Saved states: SaveDC returns the new depth; RestoreDC takes a depth
  // (positive) or a count back from the top (negative).
  int SaveDC();
  bool RestoreDC(int level);

  // Lines exclude their end point.
  QPoint MoveTo(int x, int y);
  void LineTo(int x, int y);
  QPoint CurrentPosition() const { return state_.position; }
  void Polyline(const std::vector<QPoint>& points);
  // Shapes are outlined with the pen and filled with the brush; right and
  // bottom lie outside the shape.
  void Polygon(const std::vector<QPoint>& points);
  void PolyPolygon(const std::vector<std::vector<QPoint>>& polygons);
  void Rectangle(int left, int top, int right, int bottom);
  void Ellipse(int left, int top, int right, int bottom);
  // The part of the ellipse in the box, counter-clockwise from the ray
  // towards start to the ray towards end.
  void Arc(int left, int top, int right, int bottom, QPoint start, QPoint end);
  // Fills without an outline.
  void FillRect(const CanvasRect& rect, const LogBrush& brush);
  void FillRect(const CanvasRect& rect, ColorRef color) { FillRect(rect, LogBrush{kBrushSolid, color, 0}); }
  void SetPixel(int x, int y, ColorRef color);
  // Regions are in device coordinates.
  void FillRegion(const QRegion& region, const LogBrush& brush);
  // Paints a border of width x height device pixels inside the edges of region.
  void FrameRegion(const QRegion& region, const LogBrush& brush, int width, int height);

  // Text in bytes of the font's code page, or Unicode; dx, when given,
  // holds one distance per character.
  void TextOut(int x, int y, std::string_view bytes);
  void ExtTextOut(int x, int y, int options, const CanvasRect* rect, std::string_view bytes,
                  const std::vector<int>* dx = nullptr);
  void ExtTextOutW(int x, int y, int options, const CanvasRect* rect, const QString& text,
                   const std::vector<int>* dx = nullptr);

  // Measurements of the selected font, in logical units.
  TextMetrics GetTextMetrics() const;
  std::optional<AbcWidths> GetCharAbcWidths(uint8_t ch) const;
  int GetCharWidth(uint8_t ch) const;
  QSize GetTextExtent(std::string_view bytes) const;
  QSize GetTextExtentW(const QString& text) const;
  std::string GetFaceName() const;
  // Outline of a character of the selected font in native form (see
  // CanvasFont::GlyphOutline); empty for none.
  std::string GetGlyphOutline(uint32_t code, bool unicode, const GlyphMatrix& matrix) const;

  // Draws the source part of an image stretched into the logical rectangle
  // (x, y, width, height); a negative width or height mirrors it.
  void StretchImage(int x, int y, int width, int height, const QImage& image, const CanvasRect& source,
                    uint32_t rop = kRopSrcCopy);
  void StretchImage(int x, int y, int width, int height, const QImage& image) {
    StretchImage(x, y, width, height, image, CanvasRect{0, 0, image.width(), image.height()});
  }

  void PlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds);

  // Lays a text output out on the device: what a backend that puts glyphs
  // on a device draws.
  DeviceTextLayout LayoutText(const TextRun& run) const;

 protected:
  virtual void StateChanged(CanvasState what);
  // Called after the state was saved or restored.
  virtual void DoSaveDC();
  virtual void DoRestoreDC();

  // The primitive operations, in logical coordinates.
  virtual void DoLine(QPoint from, QPoint to) = 0;
  virtual void DoPolyline(const std::vector<QPoint>& points) = 0;
  virtual void DoPolygon(const std::vector<QPoint>& points) = 0;
  virtual void DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) = 0;
  virtual void DoRectangle(const CanvasRect& rect) = 0;
  virtual void DoEllipse(const CanvasRect& rect) = 0;
  virtual void DoArc(const CanvasRect& box, QPoint start, QPoint end) = 0;
  virtual void DoFillRect(const CanvasRect& rect, const LogBrush& brush) = 0;
  virtual void DoSetPixel(QPoint point, ColorRef color) = 0;
  // region in device coordinates
  virtual void DoFillRegion(const QRegion& region, const LogBrush& brush) = 0;
  // Default: fills the frame region with DoFillRegion.
  virtual void DoFrameRegion(const QRegion& region, const LogBrush& brush, int width, int height);
  virtual void DoText(const TextRun& run) = 0;
  virtual void DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source,
                              uint32_t rop) = 0;
  // Default: the metafile plays itself onto this canvas.
  virtual void DoPlayMetafile(const CanvasPlayable& metafile, const CanvasRect& bounds);

 private:
  struct State {
    LogPen pen;
    LogBrush brush;
    FontHandle font;
    ColorRef textColor = 0;
    ColorRef bkColor = 0xFFFFFF;
    int bkMode = kOpaque;
    int textAlign = kTaLeft | kTaTop;
    int polyFillMode = kAlternate;
    int mapMode = kMmText;
    QPoint windowOrg;
    QSize windowExt{1, 1};
    QPoint viewportOrg;
    QSize viewportExt{1, 1};
    std::optional<QRegion> clip;
    QPoint position;
  };
  void TextOutRun(TextRun run);
  void SetFixedExtents();

  DeviceCaps caps_;
  State state_;
  std::vector<State> saved_;
};
