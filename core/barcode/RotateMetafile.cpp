/*
 * Makes a turned copy of a barcode metafile by replaying its records into a new metafile canvas.
 * RotateMetafile walks the records through TRotation::Replay, which rotates polygon points and
 * text positions with RotatePoint, turns fonts through escapement and orientation, and resets the
 * window extent and origin for the new orientation. The first pen, brush and font replaced on the
 * canvas are kept and reselected by Finish before the metafile is closed. The caller's width and
 * height come back swapped for quarter turns.
 */
#include "core/barcode/RotateMetafile.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/attr/FontCache.h"
#include "core/barcode/Obj16.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/metafile/MetafileCanvas.h"

namespace {

std::string_view ParamBytes(const TWmfRecord& r) {
  return std::string_view(reinterpret_cast<const char*>(r.ParamData()), r.ParamBytes());
}

// Escapement and orientation of the turned text.
int FontAngle(int angle) {
  // Escapement for the text's turn: 900 gives 2700 and 1800 gives 1800; any other angle, 2700
  // included, gives 900.
  switch (angle) {
    case 900: return 2700;
    case 1800: return 1800;
    default: return 900;
  }
}

// One replay: the current size, and the device context's first pen, brush
// and font, saved when each kind is first replaced.
class TRotation {
 public:
  TRotation(int angle, int32_t width, int32_t height)
      : angle_(angle), w_(width), h_(height), dc_(MetafileCanvas::CreateWmf(ScreenCaps())) {
    dc_->SetMapMode(kMmAnisotropic);
  }

  void Replay(const TWmfRecord& r) {
    switch (r.Function()) {
      case wmf::kSetBkMode: dc_->SetBkMode(r.U16(0)); break;
      case wmf::kSetTextAlign: dc_->SetTextAlign(r.U16(0)); break;
      case wmf::kSetBkColor: dc_->SetBkColor(r.U32(0)); break;
      // The record stores y before x.
      case wmf::kSetWindowExt: WindowExtent(r.I16(1), r.I16(0)); break;
      case wmf::kCreatePenIndirect: CreatePen(r); break;
      case wmf::kCreateFontIndirect: CreateFont(r); break;
      case wmf::kCreateBrushIndirect: CreateBrush(r); break;
      case wmf::kPolygon: Polygon(r); break;
      case wmf::kTextOut: TextOut(r); break;
      default: break;  // the window origin comes from the extent; others are not barcode records
    }
  }

  TWmfMetafile Finish() {
    // Reselects the saved originals, so the objects created during the replay are no longer
    // selected when the metafile is closed.
    if (font_) dc_->SelectFont(*font_);
    if (brush_) dc_->SelectBrush(*brush_);
    if (pen_) dc_->SelectPen(*pen_);
    return dc_->FinishWmf();
  }

 private:
  // For quarter turns, the extents swap places and change sign, and w_ and h_ swap too, so the
  // points that follow are turned against the turned window's size.
  void WindowExtent(int x, int y) {
    if (angle_ == 1800) {
      dc_->SetWindowExt(x, y);
      dc_->SetWindowOrg(0, -y);
    } else {
      dc_->SetWindowExt(-y, -x);
      dc_->SetWindowOrg(0, x);
      std::swap(w_, h_);
    }
  }

  void CreatePen(const TWmfRecord& r) {
    // Checks that the parameters hold the whole 10-byte pen record before it is read. Only WidthX
    // is passed on as the pen width.
    r.NeedBytes(0, TLogPen16::kSize);
    TLogPen32 pen;
    LogPen16ToLogPen(TLogPen16::FromBytes(ParamBytes(r)), pen);
    const LogPen old = dc_->SelectPen(LogPen{static_cast<int>(pen.Style), pen.WidthX, pen.Colour});
    // Only the first replaced pen is kept; it is the canvas's own pen, which Finish reselects.
    if (!pen_) pen_ = old;
  }

  void CreateBrush(const TWmfRecord& r) {
    r.NeedBytes(0, TLogBrush16::kSize);
    TLogBrush32 brush;
    LogBrush16ToLogBrush(TLogBrush16::FromBytes(ParamBytes(r)), brush);
    const LogBrush old = dc_->SelectBrush(LogBrush{static_cast<int>(brush.Style), brush.Colour, brush.Hatch});
    if (!brush_) brush_ = old;
  }

  void CreateFont(const TWmfRecord& r) {
    LogFont font;
    // No size check here, since FromBytes reads missing face-name bytes as zero.
    LogFont16ToLogFont(TLogFont16::FromBytes(ParamBytes(r)), font);
    font.lfEscapement = FontAngle(angle_);
    font.lfOrientation = font.lfEscapement;
    // Uses the shared font cache when one exists, otherwise a new font.
    const FontHandle handle = GlobalFontCache ? GlobalFontCache->GetFont(font) : CanvasFont::Create(font);
    const FontHandle old = dc_->SelectFont(handle);
    if (!font_) font_ = old;
  }

  void Polygon(const TWmfRecord& r) {
    const int count = r.I16(0);
    if (count <= 0) return;
    // Word 0 is the point count; x,y pairs of 4 bytes each follow from word 1.
    r.NeedBytes(2, static_cast<size_t>(count) * 4);
    std::vector<QPoint> points;
    points.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
      const size_t word = 1 + 2 * static_cast<size_t>(i);
      points.push_back(RotatePoint(QPoint(r.I16(word), r.I16(word + 1)), angle_, w_, h_));
    }
    dc_->Polygon(points);
  }

  void TextOut(const TWmfRecord& r) {
    const size_t n = r.U16(0);
    // The string is padded to an even length, and y then x follow it. Example n=5: padded is 6, y
    // is word 4 and x is word 5.
    const size_t padded = (n + 1) / 2 * 2;
    r.NeedBytes(2, padded + 4);
    const std::string_view text(reinterpret_cast<const char*>(r.ParamData()) + 2, n);
    const size_t word = 1 + padded / 2;
    const QPoint at = RotatePoint(QPoint(r.I16(word + 1), r.I16(word)), angle_, w_, h_);
    dc_->TextOut(at.x(), at.y(), text);
  }

  int angle_;
  int32_t w_;
  int32_t h_;
  std::unique_ptr<MetafileCanvas> dc_;
  std::optional<LogPen> pen_;
  std::optional<LogBrush> brush_;
  std::optional<FontHandle> font_;
};

}  // namespace

QPoint RotatePoint(QPoint point, int angle, int32_t width, int32_t height) {
  switch (angle) {
    // Angles are in tenths of a degree. Example 900 with width 100: (10, 20) becomes (80, 10).
    // Angles other than 900, 1800 and 2700 leave the point unchanged.
    case 900: return QPoint(width - point.y(), point.x());
    case 1800: return QPoint(width - point.x(), height - point.y());
    case 2700: return QPoint(point.y(), height - point.x());
    default: return point;
  }
}

TWmfMetafile RotateMetafile(const TWmfMetafile& metafile, int32_t& width, int32_t& height, int angle) {
  TRotation rotation(angle, width, height);
  for (const TWmfRecord& r : metafile.Records()) rotation.Replay(r);
  TWmfMetafile turned = rotation.Finish();
  // A quarter turn swaps the symbol's outer size for the caller.
  if (angle == 900 || angle == 2700) std::swap(width, height);
  return turned;
}
