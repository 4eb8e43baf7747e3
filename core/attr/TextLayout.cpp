/*
 * Lays out and draws an attribute set's DrawingText inside a device-space text box. LayoutText
 * builds one TTextLayout per call; Run converts the spacings to device units and picks a quadrant
 * from the angle, handing any angle other than 0, 900, 1800 or 2700 to the free-angle path. For
 * right angles it then splits the text into lines, shrinks the font when AutoReduce is set, checks
 * for overflow, finds the first baseline and passes each line to DrawLine and DrawLineChars, which
 * place every character through the set's DrawChar. Widths and metrics come from dc_, while
 * drawing always goes to canvas_. Run writes back into the set's horzSpacing_ and its drawing
 * state (workingSize, font, lineHeight).
 */
#include "core/attr/TextLayout.h"

#include <cmath>
#include <cstdlib>

#include "core/attr/AttrField.h"
#include "core/attr/AttrState.h"
#include "core/attr/DrawFlags.h"
#include "core/attr/FontCache.h"
#include "core/settings/Units.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/MeasureCanvas.h"

namespace {

constexpr ColorRef kOverflowFill = 0xFF00FF;
constexpr ColorRef kOverflowFillSelected = 0x0000FF;
// Both trimmed lines and free-angle text are cut to this many characters.
constexpr size_t kMaxDrawnLine = 511;

// Characters advance along kCharDir, lines along kLineDir, per right angle.
constexpr int kCharDir[4][2] = {{1, 0}, {0, -1}, {-1, 0}, {0, 1}};
// Device y grows downward, so for quadrant 1 (900) characters run up the box and lines step to the
// right.
constexpr int kLineDir[4][2] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};

}  // namespace

AbcWidths CharWidths(const Canvas& dc, uint8_t ch) {
  // When the font gives no ABC widths, the plain width is used as B, with A and C set to zero.
  if (auto abc = dc.GetCharAbcWidths(ch)) return *abc;
  return AbcWidths{dc.GetCharWidth(ch), 0, 0};
}

int CharAdvance(const Canvas& dc, uint8_t ch) { return CharWidths(dc, ch).Advance(); }

// Proportional text is the sum of the advances plus the overhang of a negative A on the first
// character, which DrawLineChars shifts the line by.
int LineWidth(const Canvas& dc, const std::string& text, int pitch) {
  if (text.empty()) return 0;
  const auto first = static_cast<uint8_t>(text.front());
  if (pitch == 0) {
    int sum = 0;
    for (char c : text) sum += CharAdvance(dc, static_cast<uint8_t>(c));
    const AbcWidths w = CharWidths(dc, first);
    if (w.a < 0) sum += -w.a;
    return sum;
  }
  const int k = static_cast<int>(text.size());
  const int aFirst = CharAdvance(dc, first);
  const int aLast = CharAdvance(dc, static_cast<uint8_t>(text.back()));
  // For fixed pitch, the inner characters take one pitch each, and the first and last take their
  // advance plus half of what is left of the cell. With pitch 20 and 3 characters whose first
  // advance is 10 and last advance is 12: 20 + 15 + 16 = 51. A single character counts only its
  // advance.
  const int f = k > 1 ? aFirst + (pitch - aFirst) / 2 : aFirst;
  const int l = k > 1 ? aLast + (pitch - aLast) / 2 : 0;
  return pitch * std::max(k - 2, 0) + f + l;
}

// Sum of advances with no pitch and no overhang, which is what ShrinkLine compares against the
// box.
int TextWidthPlain(const Canvas& dc, const std::string& text) {
  int sum = 0;
  for (char c : text) sum += CharAdvance(dc, static_cast<uint8_t>(c));
  return sum;
}

// Only spaces are stripped; an all-space line becomes empty, and the rest is cut to kMaxDrawnLine
// characters.
std::string TrimLine(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return text.substr(first, std::min(last - first + 1, kMaxDrawnLine));
}

void TAttrField::LayoutText(Canvas& canvas, const CanvasRect& textBox, uint8_t& overflow) {
  TTextLayout(*this, canvas, textBox).Run(overflow);
}

// dc_ measures on the target canvas unless Run replaces it with a screen canvas.
TTextLayout::TTextLayout(TAttrField& set, Canvas& canvas, const CanvasRect& textBox)
    : set_(set), canvas_(canvas), dc_(&canvas), box_(textBox) {}

TTextLayout::~TTextLayout() = default;

int TTextLayout::Quadrant() const {
  switch (set_.angle_) {
    case 0: return 0;
    case 900: return 1;
    case 1800: return 2;
    case 2700: return 3;
    // Any other angle, such as 450, takes the free-angle path.
    default: return -1;
  }
}

void TTextLayout::Run(uint8_t& overflow) {
  overflow = 0;
  // Empty text draws nothing and reports no overflow.
  if (set_.DrawingText.empty()) return;
  // A measuring canvas with the screen's capabilities and the set's font takes over widths and
  // metrics, while characters are still drawn on canvas_.
  if (set_.draw_.measureOnScreen) {
    screen_ = std::make_unique<MeasureCanvas>(ScreenDeviceCaps);
    screen_->SelectFont(set_.draw_.font);
    dc_ = screen_.get();
  }
  // AutoReduce clears the set's stored horizontal spacing itself, not just a copy for this call.
  if (set_.AutoReduce != 0) set_.horzSpacing_ = 0;

  const TDeviceMetrics& device = canvas_;
  int32_t pitch = set_.horzSpacing_, vertSpacing = set_.vertSpacing_;
  // Both spacings are turned from model units into device units at the current zoom.
  ModelToDeviceXY(device, pitch, vertSpacing, set_.draw_.zoom);
  pitch_ = pitch;
  vertSpacing_ = vertSpacing;
  metrics_ = dc_->GetTextMetrics();
  if (set_.vertSpacing_ != 0) set_.draw_.lineHeight = set_.vertSpacing_;

  const int q = Quadrant();
  if (q < 0) {
    DrawFreeAngleText(overflow);
    return;
  }
  const bool across = q == 1 || q == 3;  // lines run along y
  const int lineLength = across ? box_.Height() : box_.Width();

  bool dropped = false;
  const TTextLines lines = Split(dropped);
  if (set_.AutoReduce != 0) ShrinkLines(lines, lineLength);
  // Read again because ShrinkLines may have selected a smaller font.
  metrics_ = dc_->GetTextMetrics();
  lineAdvance_ = set_.vertSpacing_ == 0 ? metrics_.height : vertSpacing_;

  const int n = static_cast<int>(lines.size());
  bool over = dropped || VerticalOverflow(n);
  // With a 1000-unit line and OverflowPercentH 3 the tolerance is 30, so a 1031-wide line
  // overflows and a 1030-wide one does not.
  const int tolerance = RoundToI32(static_cast<long double>(lineLength) * OverflowPercentH / 100.0L);
  for (const std::string& line : lines) {
    if (lineLength + tolerance < LineWidth(*dc_, line, pitch_)) over = true;
  }
  if (over) MarkOverflow(overflow);

  const int fbo = FirstBaselineOffset(n);
  QPoint start;
  switch (q) {
    case 0: start = QPoint(box_.left, box_.top + fbo); break;
    case 1: start = QPoint(box_.left + fbo, box_.bottom); break;
    case 2: start = QPoint(box_.right, box_.bottom - fbo); break;
    default: start = QPoint(box_.right - fbo, box_.top); break;
  }
  // DrawLine moves start on by one line advance after each line.
  for (const std::string& line : lines) DrawLine(line, start, q);
}

TTextLines TTextLayout::Split(bool& dropped) const {
  dropped = false;
  // Vertical takes precedence over WordWrap, and only WrapWords can report dropped text.
  if (set_.Vertical != 0) return SplitVertical(set_.DrawingText);
  if (set_.WordWrap != 0) {
    const int q = Quadrant();
    const int width = (q == 1 || q == 3) ? box_.Height() : box_.Width();
    const Canvas& dc = *dc_;
    return WrapWords(set_.DrawingText, width, pitch_, [&dc](uint8_t ch) { return CharWidths(dc, ch); }, dropped);
  }
  return SplitLines(set_.DrawingText);
}

void TTextLayout::ShrinkLines(const TTextLines& lines, int width) {
  for (const std::string& line : lines) ShrinkLine(line, width);
}

// The size drops one point at a time until the line fits or the next step would go below the
// minimum. Because workingSize is shared, later lines start from the size that earlier lines left.
void TTextLayout::ShrinkLine(const std::string& line, int width) {
  LogFont logFont;
  set_.BuildLogFont(canvas_, logFont, set_.draw_.workingSize);
  // The size never goes below 1 point, whatever the stored minimum.
  const int32_t minimum = std::max(set_.MinSize, int32_t{1});
  while (TextWidthPlain(*dc_, line) > width) {
    if (set_.draw_.workingSize - 1 < minimum) return;  // the font in use stays
    --set_.draw_.workingSize;
    set_.BuildLogFont(canvas_, logFont, set_.draw_.workingSize);
    // Without the global cache the set gets a font of its own.
    set_.draw_.font = GlobalFontCache ? GlobalFontCache->GetFont(logFont) : CanvasFont::Create(logFont);
    dc_->SelectFont(set_.draw_.font);
  }
}

int TTextLayout::AscentPrime() const {
  int ascent = metrics_.ascent;
  if (set_.draw_.makerFace) {
    // With an ascent of 40 and 12 percent the result is 40 + round(4.8) = 45.
    ascent += RoundToI32(static_cast<long double>(metrics_.ascent) * MakerFontAscentPercent / 100.0L);
  }
  return ascent;
}

int TTextLayout::FirstBaselineOffset(int n) const {
  const int q = Quadrant();
  const int stack = (q == 1 || q == 3) ? box_.Width() : box_.Height();
  const int a = lineAdvance_;
  const int h = metrics_.height;
  // effVert 0 places the block at the leading edge, 1 centres it and any other value puts it at
  // the far edge. Centred, with stack 300, two lines and advance 100: (300 - 200) / 2 + ascent.
  switch (set_.draw_.effVert) {
    case 0: return AscentPrime();
    case 1:
      if (vertSpacing_ == 0) return (stack - n * a) / 2 + AscentPrime();
      // With explicit spacing the block is counted as n-1 advances plus one font height.
      return (stack - (n - 1) * a + h) / 2 - h + AscentPrime();
    default:
      if (vertSpacing_ == 0) return stack - n * a + AscentPrime();
      return stack - (n - 1) * a - h + AscentPrime();
  }
}

bool TTextLayout::VerticalOverflow(int n) const {
  const int q = Quadrant();
  const long double extent = (q == 1 || q == 3) ? set_.draw_.rect.Width : set_.draw_.rect.Height;
  const long double lh = set_.draw_.lineHeight;
  // Converts the font size from points into hundredths of a millimetre at 2540 per 72 points: 8
  // points gives 282.
  const long double full = RoundToI32(static_cast<long double>(set_.Font.Size) / 72.0L * 2540.0L);
  int32_t unusedX = 0, leading = metrics_.internalLeading;
  // Only the y value is converted; the x value is unused.
  DeviceToModelXY(canvas_, unusedX, leading, set_.draw_.zoom);
  const long double textHeight = set_.vertSpacing_ == 0 ? n * lh - leading : (n - 1) * lh + full - leading;
  // The comparison is in model units with OverflowPercentV added: an extent of 1000 tolerates text
  // up to 1200 high.
  return extent + RoundToI32(extent * OverflowPercentV / 100.0L) < textHeight;
}

// The highlight is left out while the preview paints (NoViewFills: no
// background fill of fields, no overflow highlight); the mark is set all the
// same.
void TTextLayout::MarkOverflow(uint8_t& overflow) {
  if (!NoViewFills && (set_.draw_.flags & (dfEditView | dfMarkOverflow)) != 0) {
    canvas_.FillRect(set_.draw_.fieldRect,
                     (set_.draw_.flags & dfSelected) != 0 ? kOverflowFillSelected : kOverflowFill);
  }
  overflow = 1;
}

void TTextLayout::DrawLine(const std::string& text, QPoint& lineStart, int q) {
  // Only lines that are not left-aligned are trimmed, so that their spaces do not shift the
  // centring or the right edge.
  const std::string line = set_.draw_.effHorz != 0 ? TrimLine(text) : text;
  const int w = LineWidth(*dc_, line, pitch_);
  const int h = set_.draw_.effHorz;
  const CanvasRect& b = box_;
  QPoint at = lineStart;
  switch (q) {
    case 0: at.setX(h == 0 ? b.left : h == 1 ? b.left + (b.right - b.left - w) / 2 : b.right - w); break;
    case 1: at.setY(h == 0 ? b.bottom : h == 1 ? b.bottom - (b.bottom - b.top - w) / 2 : b.top + w); break;
    case 2: at.setX(h == 0 ? b.right : h == 1 ? b.right - (b.right - b.left - w) / 2 : b.left + w); break;
    default: at.setY(h == 0 ? b.top : h == 1 ? b.top + (b.bottom - b.top - w) / 2 : b.bottom - w); break;
  }
  DrawLineChars(at.x(), at.y(), line, q);
  lineStart += QPoint(kLineDir[q][0], kLineDir[q][1]) * lineAdvance_;
}

void TTextLayout::DrawLineChars(int x, int y, const std::string& text, int q) {
  const QPoint dir(kCharDir[q][0], kCharDir[q][1]);
  QPoint start(x, y);
  bool first = true;
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    const AbcWidths w = CharWidths(*dc_, ch);
    QPoint draw = start;
    if (pitch_ == 0 && set_.Vertical != 0) {
      // Each vertical character is centred in the width of 'W': with W at 30 and 'i' at 10 the
      // offset is 10. A centred line uses no offset, and a trailing one uses the negated offset.
      int o = (CharAdvance(*dc_, 'W') - w.Advance()) / 2;
      if (set_.draw_.effHorz == 1) o = 0;
      if (set_.draw_.effHorz == 2) o = -o;
      draw = start + dir * o;
    } else if (pitch_ == 0) {
      // A first character whose negative A would reach before the box moves the line start forward
      // by that overhang.
      if (first && w.a < 0) {
        start += dir * (-w.a);
        draw = start;
      }
    } else {
      const int cell = w.b != 0 ? w.b : w.a;
      // The black width (B, or A when B is 0) is centred in the pitch cell: pitch 20 and cell 10
      // give 5. The first character instead moves the start back, so it is drawn on the aligned
      // point while every later cell carries the offset.
      const int o = (pitch_ - cell) / 2;
      if (o > 0) {
        if (first) {
          start -= dir * o;
        } else {
          draw = start + dir * o;
        }
      }
    }
    set_.DrawChar(canvas_, *dc_, draw.x(), draw.y(), ch);
    start += dir * (pitch_ != 0 ? pitch_ : w.Advance());
    first = false;
  }
}

void TTextLayout::DrawFreeAngleText(uint8_t& overflow) {
  // The angle is in tenths of a degree, and 572.9577 is 1800/pi, so 450 gives about 0.785 radians.
  const long double phi = set_.angle_ / 572.9577L;
  const long double kHalfPi = std::acos(-1.0L) / 2.0L;
  const CanvasRect& b = box_;
  const int h = metrics_.height;
  const int cx = b.left + (b.right - b.left) / 2;
  const int cy = b.top + (b.bottom - b.top) / 2;
  // The baseline is moved from the box centre at right angles to the text, so the character height
  // is centred: with height 40 and ascent 32, d is -12, and at angle 0 the baseline lies 12 below
  // the centre.
  const int d = h / 2 - AscentPrime();
  const int bx = cx + RoundToI32(std::cos(phi + kHalfPi) * d);
  const int by = cy - RoundToI32(std::sin(phi + kHalfPi) * d);

  // Only the text before the first carriage return is drawn.
  std::string text = set_.DrawingText.substr(0, set_.DrawingText.find('\r'));
  if (text.size() > kMaxDrawnLine) text.resize(kMaxDrawnLine);
  const long double w = LineWidth(*dc_, text, pitch_);
  // s1 and s2 are the ends of the baseline, w/2 on either side of its centre along phi; y is
  // subtracted because device y grows downward.
  long double s1x = bx - std::cos(phi) * w / 2.0L, s1y = by + std::sin(phi) * w / 2.0L;
  const long double s2x = bx + std::cos(phi) * w / 2.0L, s2y = by - std::sin(phi) * w / 2.0L;

  // Half the percentage is allowed on each side: a box 1000 wide with 3 percent gives 15.
  const int dx = RoundToI32(static_cast<long double>(b.right - b.left) * OverflowPercentH / 200.0L);
  const int dy = RoundToI32(static_cast<long double>(b.bottom - b.top) * OverflowPercentV / 200.0L);
  auto outside = [&](long double x, long double y) {
    return x < b.left - dx || x > b.right + dx || y < b.top - dy || y > b.bottom + dy;
  };
  // Unlike the right-angle path, this one reports overflow only when the editing or overflow-mark
  // flags are set.
  if ((outside(s1x, s1y) || outside(s2x, s2y)) && (set_.draw_.flags & (dfEditView | dfMarkOverflow)) != 0) {
    if (!NoViewFills) {
      canvas_.FillRect(set_.draw_.fieldRect,
                       (set_.draw_.flags & dfSelected) != 0 ? kOverflowFillSelected : kOverflowFill);
    }
    overflow = 1;
  }

  // Each position is computed afresh from s1 plus the distance travelled, so rounding does not add
  // up from one character to the next.
  long double run = 0.0L;
  QPoint p(RoundToI32(s1x), RoundToI32(s1y));
  bool first = true;
  for (char c : text) {
    const auto ch = static_cast<uint8_t>(c);
    QPoint q = p;
    const AbcWidths widths = CharWidths(*dc_, ch);
    if (pitch_ == 0) {
      run += widths.Advance();
    } else {
      run += pitch_;
      const int cell = widths.b != 0 ? widths.b : widths.a;
      const int o = (pitch_ - cell) / 2;
      if (o > 0) {
        const QPoint shifted(RoundToI32(std::cos(phi) * o + p.x()), RoundToI32(p.y() - std::sin(phi) * o));
        if (first) {
          // For the first character s1 is mirrored back through p by the cell offset, so every
          // later position, measured from s1, carries the offset.
          s1x = 2 * p.x() - shifted.x();
          s1y = 2 * p.y() - shifted.y();
        } else {
          q = shifted;
        }
      }
    }
    set_.DrawChar(canvas_, *dc_, q.x(), q.y(), ch);
    p = QPoint(RoundToI32(std::cos(phi) * run + s1x), RoundToI32(s1y - std::sin(phi) * run));
    first = false;
  }
}
