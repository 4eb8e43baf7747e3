// Drawing of a field's content with its attribute set: rectangles, fills,
// borders, cross-out, fonts and single characters.
#include <QImage>
#include <cmath>
#include <cstdlib>
#include <string>

#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/attr/DrawFlags.h"
#include "core/attr/FontCache.h"
#include "core/attr/Glyph.h"
#include "core/settings/Units.h"
#include "platform/canvas/Canvas.h"

namespace {

// Field backgrounds in the edit view: unselected and selected.
constexpr ColorRef kFillEditView = 0x98FBFF;
constexpr ColorRef kFillEditViewSelected = 0x78F96A;

// A stored alignment outside 0..2 counts as centred, the default.
uint8_t CheckedAlign(uint8_t value) { return value <= 2 ? value : 1; }

int32_t RoundI(long double v) { return RoundToI32(v); }

}  // namespace

// Turns the stored alignments into screen directions for the four right angles. At 900 with
// horizontal 0 and vertical 2: effHorz = 2 - 2 = 0 and effVert = 0. CheckedAlign keeps every value
// in 0..2, so 2 - x never goes below 0.
void TAttrField::SetEffectiveAlignments() {
  const uint8_t h = CheckedAlign(horzAlign_);
  const uint8_t v = CheckedAlign(vertAlign_);
  switch (angle_) {
    case 0: draw_.effHorz = h; draw_.effVert = v; break;
    case 900: draw_.effHorz = static_cast<uint8_t>(2 - v); draw_.effVert = h; break;
    case 1800: draw_.effHorz = static_cast<uint8_t>(2 - h); draw_.effVert = static_cast<uint8_t>(2 - v); break;
    case 2700: draw_.effHorz = v; draw_.effVert = static_cast<uint8_t>(2 - h); break;
    // 3600, which SetAngle keeps, also falls here.
    default: break;  // free angles keep the values of the previous drawing
  }
}

// Records the drawing state, converts the field rectangle and margins to device units, then draws
// the edit-view fill, borders and cross-out, and finally the content for the set's kind. Text is
// laid out in the field rectangle shrunk by the margins.
void TAttrField::Draw(Canvas& canvas, const TModelRect& rect, long double zoom, uint8_t deviceMode,
                      uint8_t outputMode, uint16_t flags, uint8_t& overflow) {
  draw_.zoom = zoom;
  draw_.rect = rect;
  draw_.deviceMode = deviceMode;
  draw_.outputMode = outputMode;
  draw_.flags = flags;
  draw_.workingSize = Font.Size;
  // Cleared first, so picture, barcode and empty-text returns leave it 0.
  overflow = 0;
  SetEffectiveAlignments();
  draw_.measureOnScreen = deviceMode == dmPlotter;

  const TDeviceMetrics& device = canvas;
  int32_t left = rect.Left, top = rect.Top, width = rect.Width, height = rect.Height;
  ModelToDeviceXY(device, left, top, zoom);
  // Width and height are converted as lengths on their own, and right and bottom are then added to
  // the converted left and top.
  ModelToDeviceXY(device, width, height, zoom);
  draw_.fieldRect = CanvasRect{left, top, left + width, top + height};
  int32_t ml = MarginLeft, mt = MarginTop, mr = MarginRight, mb = MarginBottom;
  ModelToDeviceXY(device, ml, mt, zoom);
  ModelToDeviceXY(device, mr, mb, zoom);
  draw_.textBox = CanvasRect{draw_.fieldRect.left + ml, draw_.fieldRect.top + mt, draw_.fieldRect.right - mr,
                             draw_.fieldRect.bottom - mb};

  // The fill comes before the borders and the cross-out, so they are drawn over it.
  if (!NoViewFills && (flags & dfEditView) != 0) {
    canvas.FillRect(draw_.fieldRect, (flags & dfSelected) != 0 ? kFillEditViewSelected : kFillEditView);
  }
  DrawBorders(canvas);
  // The cross-out uses whatever pen the canvas already holds, and measure-only and pen-pass flags
  // do not suppress it.
  if ((flags & dfCrossOut) != 0) {
    const CanvasRect& r = draw_.fieldRect;
    canvas.MoveTo(r.left, r.top);
    canvas.LineTo(r.right, r.bottom);
    canvas.MoveTo(r.right, r.top);
    canvas.LineTo(r.left, r.bottom);
  }

  // A kind outside 0..2 draws no content.
  if (kind_ == akPicture) {
    DrawPicture(canvas);
    return;
  }
  if (kind_ == akBarcode) {
    DrawBarcode(canvas);
    return;
  }
  // With no text the font is never built.
  if (kind_ != akText || DrawingText.empty()) return;
  // In a pen pass only items in the current pen colour are drawn; text in another colour is
  // skipped.
  if ((flags & dfPenPass) != 0 && static_cast<ColorRef>(Font.Color) != CurrentPenColor) return;
  BuildFont(canvas);
  // Background mode, font and text colour are saved and restored, so the canvas leaves Draw as it
  // came in.
  const int oldBkMode = canvas.SetBkMode(kTransparent);
  const FontHandle oldFont = canvas.SelectFont(draw_.font);
  const ColorRef oldTextColor = canvas.SetTextColor(static_cast<ColorRef>(Font.Color));
  LayoutText(canvas, draw_.textBox, overflow);
  canvas.SetBkMode(oldBkMode);
  canvas.SetTextColor(oldTextColor);
  canvas.SelectFont(oldFont);
}

// Follows Draw and the content drawings step by step without drawing.
bool TAttrField::Prints(const std::string& text, uint16_t flags) const {
  // The edit-view fill counts even when only measuring, as Draw draws it unconditionally.
  if (!NoViewFills && (flags & dfEditView) != 0) return true;
  const bool penPass = (flags & dfPenPass) != 0;
  const bool anyBorder = BorderLeft != 0 || BorderTop != 0 || BorderRight != 0 || BorderBottom != 0;
  // Borders count under the same conditions DrawBorders checks: not measuring, at least one side,
  // and in a pen pass only when the border colour is the pen colour.
  if ((flags & dfMeasureOnly) == 0 && anyBorder && (!penPass || static_cast<ColorRef>(BorderColor) == CurrentPenColor)) {
    return true;
  }
  if ((flags & dfCrossOut) != 0) return true;
  // When measuring, after the cross-out check, no content counts.
  if ((flags & dfMeasureOnly) != 0) return false;
  switch (kind_) {
    case akPicture:
      if ((flags & dfNoPictures) != 0) return false;
      // A held but empty image counts as nothing even when a metafile exists; with no image at
      // all, a metafile is needed.
      if (picture_ ? picture_->isNull() : !metafile_) return false;
      return metafile_ != nullptr || GetPictureBitmap(*this) != nullptr;
    case akBarcode:
      return BarcodePrints(text);
    case akText:
      return !text.empty() && (!penPass || static_cast<ColorRef>(Font.Color) == CurrentPenColor);
    default:
      return false;
  }
}

// Draws only the chosen sides with a solid pen of BorderColor. The right line runs at column r-2
// and the bottom at row b-1, so a field with right 100 and bottom 50 gets its right line at x 98
// and its bottom line at y 49.
void TAttrField::DrawBorders(Canvas& canvas) {
  if ((draw_.flags & dfMeasureOnly) != 0) return;
  if ((draw_.flags & dfPenPass) != 0 && static_cast<ColorRef>(BorderColor) != CurrentPenColor) return;
  if (BorderLeft == 0 && BorderTop == 0 && BorderRight == 0 && BorderBottom == 0) return;
  int32_t penWidth = BorderWidth, unusedY = 0;
  // The conversion works on pairs; only the x result is used as the pen width.
  ModelToDeviceXY(canvas, penWidth, unusedY, draw_.zoom);
  // On a plotter the pen width is always 0.
  if (canvas.GetTechnology() == Technology::Plotter) penWidth = 0;
  const LogPen oldPen = canvas.SelectPen(LogPen{kPenSolid, penWidth, static_cast<ColorRef>(BorderColor)});
  const int l = draw_.fieldRect.left, t = draw_.fieldRect.top, r = draw_.fieldRect.right, b = draw_.fieldRect.bottom;
  if (BorderLeft != 0) {
    canvas.MoveTo(l, b);
    canvas.LineTo(l, t);
  }
  if (BorderTop != 0) {
    canvas.MoveTo(l, t);
    canvas.LineTo(r - 1, t);
  }
  if (BorderRight != 0) {
    canvas.MoveTo(r - 2, t);
    canvas.LineTo(r - 2, b - 1);
  }
  if (BorderBottom != 0) {
    canvas.MoveTo(r - 1, b - 1);
    canvas.LineTo(l, b - 1);
  }
  canvas.SelectPen(oldPen);
}

// Heights go from points to device pixels as size × dpi × zoom / 72: size 12 at 96 dpi and zoom 1
// gives 16, stored as lfHeight -16 (em height). The line height goes to 0.01 mm as 12 / 72 × 2540
// = 423.3, rounded to 423.
void TAttrField::BuildLogFont(const Canvas& dc, LogFont& logFont, int32_t size) {
  const long double z = draw_.zoom;
  logFont = LogFont();
  // A zero CharWidth leaves lfWidth 0, so the face keeps its natural width.
  if (CharWidth != 0.0L) logFont.lfWidth = RoundI(std::fabs(CharWidth * dc.LogPixelsX() * z / 72.0L));
  // Escapement and orientation both take the angle in tenths of a degree, so characters turn along
  // with the line.
  logFont.lfEscapement = angle_;
  logFont.lfOrientation = angle_;
  logFont.lfWeight = Font.Bold() ? kFontWeightBold : kFontWeightNormal;
  logFont.lfItalic = Font.Italic() ? 1 : 0;
  logFont.lfUnderline = (Font.Style & fsUnderline) != 0 ? 1 : 0;
  logFont.lfStrikeOut = (Font.Style & fsStrikeOut) != 0 ? 1 : 0;
  logFont.SetFaceName(Font.Name);
  switch (Font.Pitch) {
    case TFontPitch::Variable: logFont.lfPitchAndFamily = 2; break;
    case TFontPitch::Fixed: logFont.lfPitchAndFamily = 1; break;
    case TFontPitch::Default: logFont.lfPitchAndFamily = 0; break;
  }
  logFont.lfCharSet = Font.Charset;
  logFont.lfHeight = -RoundI(std::fabs(static_cast<long double>(size) * dc.LogPixelsY() * z / 72.0L));
  draw_.deviceHeight = logFont.lfHeight;
  draw_.lineHeight = RoundI(static_cast<long double>(size) / 72.0L * 2540.0L);
  draw_.makerFace = IsMakerFontFace(Font.Name);
}

void TAttrField::BuildFont(const Canvas& dc) {
  LogFont logFont;
  BuildLogFont(dc, logFont, draw_.workingSize);
  // Without a global font cache a new font is created on each call.
  draw_.font = GlobalFontCache ? GlobalFontCache->GetFont(logFont) : CanvasFont::Create(logFont);
}

// Strokes are used when the device or output mode is plotter, the face is a maker face, the
// plotter preview is on, or the canvas reports plotter technology.
bool TAttrField::UseStrokes(const Canvas& canvas) const {
  return draw_.deviceMode == dmPlotter || draw_.outputMode == dmPlotter || draw_.makerFace || PlotterFontPreview ||
         canvas.GetTechnology() == Technology::Plotter;
}

// Measure-only drawings leave nothing. The pen colour is set to the font colour because stroke
// characters are drawn with the pen, and every changed canvas setting is restored.
void TAttrField::DrawChar(Canvas& canvas, const Canvas& dc, int x, int y, uint8_t ch) {
  if ((draw_.flags & dfMeasureOnly) != 0) return;
  const auto color = static_cast<ColorRef>(Font.Color);
  const int oldAlign = canvas.SetTextAlign(kTaBaseline | kTaLeft);
  const int oldBkMode = canvas.SetBkMode(kTransparent);
  const ColorRef oldTextColor = canvas.SetTextColor(color);
  LogPen pen = canvas.Pen();
  pen.color = color;
  const LogPen oldPen = canvas.SelectPen(pen);
  if (UseStrokes(canvas)) {
    DrawStrokeChar(canvas, dc, x, y, ch);
  } else {
    const char c = static_cast<char>(ch);
    canvas.TextOut(x, y, std::string_view(&c, 1));
  }
  canvas.SetTextAlign(oldAlign);
  canvas.SetBkMode(oldBkMode);
  canvas.SetTextColor(oldTextColor);
  canvas.SelectPen(oldPen);
}

void TAttrField::DrawStrokeChar(Canvas& canvas, const Canvas& dc, int x, int y, uint8_t ch) {
  int steps = FontPrecision;
  // In the edit view a character under 5 device pixels high becomes one pixel at its origin, and
  // the set's StrokeSteps replaces FontPrecision.
  if ((draw_.flags & dfEditView) != 0) {
    const int h = std::abs(draw_.deviceHeight);
    if (h < 5) {
      canvas.SetPixel(x, y, static_cast<ColorRef>(Font.Color));
      return;
    }
    steps = StrokeSteps;
    if (h < 10) StrokeSteps = 1;
  }
  const auto strokes = GlyphStrokes(dc, ch, steps, false, !draw_.makerFace, 1.0L);
  // When no strokes come back for the character, nothing is drawn.
  if (!strokes) return;
  bool joined = false;
  QPoint last;
  for (const TStroke& s : strokes->Strokes()) {
    // Stroke y values grow upwards, so they are subtracted from the baseline y.
    const QPoint p1(x + s.X1, y - s.Y1);
    const QPoint p2(x + s.X2, y - s.Y2);
    // The pen moves only when a stroke does not start where the last one ended, so joined strokes
    // are drawn as one path.
    if (!joined || p1 != last) canvas.MoveTo(p1.x(), p1.y());
    canvas.LineTo(p2.x(), p2.y());
    last = p2;
    joined = true;
  }
}
