/*
 * Plays WMF and EMF records onto a Canvas through a TPlayState, which holds the playback state:
 * mapping, colours, objects, current position and clip. Each Play method sets up the state's
 * mapping: the canvas's own mapping, a window fitted to a target rectangle, or a transform from
 * the EMF frame to that rectangle. It then passes every record to WmfRecord or EmfRecord, which
 * read fields by index and call the state's drawing and state methods. Reads that reach past a
 * record throw EMetafileError. The Play method catches it and returns false, and whatever was
 * drawn before stays drawn. Record types that no case handles are skipped.
 */
#include "platform/metafile/MetafilePlayer.h"

#include <QImage>
#include <cmath>

#include "platform/codepage/CodePage.h"
#include "platform/metafile/Dib.h"
#include "platform/metafile/PlayState.h"

namespace {

using Object = TPlayState::Object;

// Raster operations compared against rop fields: PatCopy fills with the selected brush, and
// blackness and whiteness fill solid black or white. Other values draw nothing in the fill paths.
constexpr uint32_t kRopPatCopy = 0x00F00021;
constexpr uint32_t kRopBlackness = 0x00000042;
constexpr uint32_t kRopWhiteness = 0x00FF0062;

QPointF P(double x, double y) { return QPointF(x, y); }

LogFont FontFromBytes16(const TWmfRecord& r) {
  // Reads five 16-bit fields, then eight bytes at byte 10, then a face from byte 18 of at most 31
  // bytes. Going through c_str() cuts the name at its first zero byte. NeedBytes(10, 8) guarantees
  // at least 18 parameter bytes, so the subtraction cannot wrap.
  LogFont f;
  f.lfHeight = r.I16(0);
  f.lfWidth = r.I16(1);
  f.lfEscapement = r.I16(2);
  f.lfOrientation = r.I16(3);
  f.lfWeight = r.I16(4);
  r.NeedBytes(10, 8);
  const uint8_t* b = r.ParamData() + 10;
  f.lfItalic = b[0];
  f.lfUnderline = b[1];
  f.lfStrikeOut = b[2];
  f.lfCharSet = b[3];
  f.lfOutPrecision = b[4];
  f.lfClipPrecision = b[5];
  f.lfQuality = b[6];
  f.lfPitchAndFamily = b[7];
  size_t faceBytes = std::min<size_t>(31, r.ParamBytes() - 18);
  f.SetFaceName(std::string(reinterpret_cast<const char*>(r.ParamData() + 18), faceBytes).c_str());
  return f;
}

// The average colour of a pattern brush's bitmap stands in for the pattern.
LogBrush PatternBrush(const uint8_t* dib, size_t bytes) {
  QImage image = PackedDibToImage(dib, bytes);
  // When the bitmap cannot be decoded, the brush falls back to mid grey. Otherwise each channel is
  // an integer average, so one black pixel and one white pixel give 127.
  if (image.isNull()) return LogBrush{kBrushSolid, 0x808080, 0};
  int64_t r = 0, g = 0, b = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      QRgb c = image.pixel(x, y);
      r += qRed(c), g += qGreen(c), b += qBlue(c);
    }
  }
  int64_t n = static_cast<int64_t>(image.width()) * image.height();
  return LogBrush{kBrushSolid, MakeColorRef(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n)), 0};
}

// A bitmap transfer: DIB rows run from the bottom, so the source's y is
// counted from the bitmap's last row.
void DrawDib(TPlayState& s, QPointF a, QPointF b, const QImage& image, int xSrc, int ySrc, int cxSrc, int cySrc) {
  if (image.isNull()) return;
  // Turns a bottom-up source y into a row of the top-down QImage. For example, height 100, ySrc 10
  // and cySrc 30 give rows 60 to 90.
  int top = image.height() - ySrc - cySrc;
  s.Image(a, b, image, CanvasRect{xSrc, top, xSrc + cxSrc, top + cySrc});
}

// --- WMF ---

std::vector<QPointF> WmfPoints(const TWmfRecord& r, size_t firstWord, size_t count) {
  // Checks that all count*4 bytes exist before reading. Each point is an x word followed by a y
  // word.
  r.NeedBytes(firstWord * 2, count * 4);
  std::vector<QPointF> out;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) out.push_back(P(r.I16(firstWord + 2 * i), r.I16(firstWord + 2 * i + 1)));
  return out;
}

// WMF records carry no handle, so each created object goes into the slot FreeSlot reports. Object
// numbering therefore depends on every creation, including placeholder ones.
void WmfCreate(TPlayState& s, const Object& o) { s.PutObject(static_cast<size_t>(s.FreeSlot()), o); }

void WmfText(TPlayState& s, const TWmfRecord& r, bool extended) {
  if (!extended) {
    size_t n = r.U16(0);
    r.NeedBytes(2, n);
    std::string bytes(reinterpret_cast<const char*>(r.ParamData() + 2), n);
    // The coordinates follow the string padded to whole words. For n = 5, at = 1 + 3 = 4, so y is
    // word 4 and x is word 5.
    size_t at = 1 + (n + 1) / 2;
    s.Text(P(r.I16(at + 1), r.I16(at)), 0, std::nullopt, &bytes, nullptr, {});
    return;
  }
  QPointF at = P(r.I16(1), r.I16(0));
  size_t n = r.U16(2);
  int options = r.U16(3);
  size_t word = 4;
  std::optional<std::pair<QPointF, QPointF>> rect;
  // The rectangle is only present when the opaque or clipped flag is set, and the string then
  // starts at word 8 instead of word 4.
  if (options & (kEtoOpaque | kEtoClipped)) {
    rect = std::make_pair(P(r.I16(4), r.I16(5)), P(r.I16(6), r.I16(7)));
    word = 8;
  }
  r.NeedBytes(word * 2, n);
  std::string bytes(reinterpret_cast<const char*>(r.ParamData() + word * 2), n);
  word += (n + 1) / 2;
  std::vector<int> dx;
  // Widths are read only when a full word per byte remains. For example, with n = 3 and no
  // rectangle, word becomes 6, so at least 9 words are needed; otherwise dx stays empty.
  if (r.ParamWords() >= word + n) {
    for (size_t i = 0; i < n; ++i) dx.push_back(r.I16(word + i));
  }
  s.Text(at, options, rect, &bytes, nullptr, dx);
}

void WmfRecord(TPlayState& s, const TWmfRecord& r) {
  TPlayState::Dc& dc = s.dc();
  switch (r.Function()) {
    case wmf::kSetBkMode: dc.bkMode = r.U16(0); break;
    case wmf::kSetTextAlign: dc.textAlign = r.U16(0); break;
    case wmf::kSetPolyFillMode: dc.polyFillMode = r.U16(0); break;
    case wmf::kSetMapMode: s.SetMapMode(r.U16(0)); break;
    // Colours keep only the low 24 bits.
    case wmf::kSetBkColor: dc.bkColor = r.U32(0) & 0xFFFFFF; break;
    case wmf::kSetTextColor: dc.textColor = r.U32(0) & 0xFFFFFF; break;
    // WMF point parameters hold y first, so word 1 is x and word 0 is y.
    case wmf::kSetWindowOrg: s.SetWindowOrg(P(r.I16(1), r.I16(0))); break;
    case wmf::kSetWindowExt: s.SetWindowExt(QSizeF(r.I16(1), r.I16(0))); break;
    case wmf::kSetViewportOrg: s.SetViewportOrg(P(r.I16(1), r.I16(0))); break;
    case wmf::kSetViewportExt: s.SetViewportExt(QSizeF(r.I16(1), r.I16(0))); break;
    case wmf::kOffsetWindowOrg: s.SetWindowOrg(dc.windowOrg + P(r.I16(1), r.I16(0))); break;
    case wmf::kOffsetViewportOrg: s.SetViewportOrg(dc.viewportOrg + P(r.I16(1), r.I16(0))); break;
    case wmf::kScaleWindowExt: s.ScaleWindowExt(r.I16(3), r.I16(2), r.I16(1), r.I16(0)); break;
    case wmf::kScaleViewportExt: s.ScaleViewportExt(r.I16(3), r.I16(2), r.I16(1), r.I16(0)); break;
    case wmf::kSaveDC: s.SaveDC(); break;
    case wmf::kRestoreDC: s.RestoreDC(r.I16(0)); break;
    case wmf::kCreatePenIndirect: {
      Object o{Object::Kind::Pen};
      // The style keeps its low 4 bits. The width is word 1, word 2 is skipped, and the colour is
      // words 3 and 4.
      o.pen = LogPen{r.U16(0) & 0x0F, r.I16(1), r.U32(3) & 0xFFFFFF};
      WmfCreate(s, o);
      break;
    }
    case wmf::kCreateBrushIndirect: {
      Object o{Object::Kind::Brush};
      o.brush = LogBrush{r.U16(0), r.U32(1) & 0xFFFFFF, r.I16(3)};
      WmfCreate(s, o);
      break;
    }
    case wmf::kCreateFontIndirect: {
      Object o{Object::Kind::Font};
      o.font = FontFromBytes16(r);
      WmfCreate(s, o);
      break;
    }
    case wmf::kDibCreatePatternBrush: {
      Object o{Object::Kind::Brush};
      // The DIB of the pattern starts after 4 parameter bytes. A record with no bytes beyond those
      // gets a grey brush.
      o.brush = r.ParamBytes() > 4 ? PatternBrush(r.ParamData() + 4, r.ParamBytes() - 4)
                                    : LogBrush{kBrushSolid, 0x808080, 0};
      WmfCreate(s, o);
      break;
    }
    case wmf::kCreatePalette:
    case wmf::kCreatePatternBrush:
    // Objects that are not drawn still take a slot, so the numbers of later objects match the
    // writer's.
    case wmf::kCreateRegion: WmfCreate(s, Object{}); break;
    case wmf::kSelectObject: s.SelectObject(r.U16(0)); break;
    case wmf::kDeleteObject: s.DeleteObject(r.U16(0)); break;
    case wmf::kMoveTo: s.MoveTo(P(r.I16(1), r.I16(0))); break;
    case wmf::kLineTo: s.LineTo(P(r.I16(1), r.I16(0))); break;
    case wmf::kPolyline: s.Polyline(WmfPoints(r, 1, r.U16(0))); break;
    case wmf::kPolygon: s.Polygon(WmfPoints(r, 1, r.U16(0))); break;
    case wmf::kPolyPolygon: {
      size_t polys = r.U16(0);
      // The counts are checked before they are read. The points start at word 1 + polys, and each
      // polygon moves word on by 2n.
      r.NeedBytes(2, polys * 2);
      size_t word = 1 + polys;
      std::vector<std::vector<QPointF>> all;
      for (size_t i = 0; i < polys; ++i) {
        size_t n = r.U16(1 + i);
        all.push_back(WmfPoints(r, word, n));
        word += 2 * n;
      }
      s.PolyPolygon(all);
      break;
    }
    case wmf::kRectangle: s.Rectangle(P(r.I16(3), r.I16(2)), P(r.I16(1), r.I16(0))); break;
    // A rounded rectangle is drawn as a plain one from words 5 to 2, and the corner words 1 and 0
    // are not used.
    case wmf::kRoundRect: s.Rectangle(P(r.I16(5), r.I16(4)), P(r.I16(3), r.I16(2))); break;
    case wmf::kEllipse: s.Ellipse(P(r.I16(3), r.I16(2)), P(r.I16(1), r.I16(0))); break;
    case wmf::kArc:
    case wmf::kChord:
    case wmf::kPie: {
      QPointF a = P(r.I16(7), r.I16(6)), b = P(r.I16(5), r.I16(4));
      QPointF start = P(r.I16(3), r.I16(2)), end = P(r.I16(1), r.I16(0));
      if (r.Function() == wmf::kArc) {
        s.Arc(a, b, start, end);
      } else {
        // Kind 1 closes the arc as a chord and kind 2 as a pie.
        s.ClosedArc(a, b, start, end, r.Function() == wmf::kChord ? 1 : 2);
      }
      break;
    }
    case wmf::kPatBlt: {
      uint32_t rop = r.U32(0);
      QPointF a = P(r.I16(5), r.I16(4));
      // Words 5 and 4 are x and y, and words 3 and 2 are width and height, so b is the opposite
      // corner.
      QPointF b = a + P(r.I16(3), r.I16(2));
      if (rop == kRopPatCopy) s.FillRectWithBrush(a, b);
      if (rop == kRopBlackness || rop == kRopWhiteness) {
        s.FillRect(a, b, LogBrush{kBrushSolid, rop == kRopBlackness ? 0u : 0xFFFFFFu, 0});
      }
      break;
    }
    case wmf::kSetPixel: s.SetPixel(P(r.I16(3), r.I16(2)), r.U32(0) & 0xFFFFFF); break;
    case wmf::kTextOut: WmfText(s, r, false); break;
    case wmf::kExtTextOut: WmfText(s, r, true); break;
    case wmf::kStretchDib: {
      QPointF a = P(r.I16(10), r.I16(9));
      QPointF b = a + P(r.I16(8), r.I16(7));
      // This makes sure the 22 header bytes exist before ParamBytes() - 22 is taken.
      r.NeedBytes(22, 0);
      QImage image = PackedDibToImage(r.ParamData() + 22, r.ParamBytes() - 22);
      DrawDib(s, a, b, image, r.I16(6), r.I16(5), r.I16(4), r.I16(3));
      break;
    }
    case wmf::kDibStretchBlt: {
      // Without at least 11 words the record has no bitmap, and it is skipped. Otherwise the DIB
      // starts at byte 20.
      if (r.ParamWords() < 11) break;  // without a bitmap
      QPointF a = P(r.I16(9), r.I16(8));
      QPointF b = a + P(r.I16(7), r.I16(6));
      QImage image = PackedDibToImage(r.ParamData() + 20, r.ParamBytes() - 20);
      DrawDib(s, a, b, image, r.I16(5), r.I16(4), r.I16(3), r.I16(2));
      break;
    }
    case wmf::kDibBitBlt: {
      if (r.ParamWords() < 9) break;
      QPointF a = P(r.I16(6), r.I16(5));
      QPointF b = a + P(r.I16(4), r.I16(3));
      QImage image = PackedDibToImage(r.ParamData() + 14, r.ParamBytes() - 14);
      // The source y is passed as height - y - h so that DrawDib's conversion top = height - ySrc
      // - h gives back y. The record's y is therefore used as a row counted from the top.
      DrawDib(s, a, b, image, r.I16(2), image.isNull() ? 0 : image.height() - r.I16(1) - r.I16(3), r.I16(4),
              r.I16(3));
      break;
    }
    case wmf::kIntersectClipRect: s.IntersectClipRect(P(r.I16(3), r.I16(2)), P(r.I16(1), r.I16(0))); break;
    case wmf::kExcludeClipRect: s.ExcludeClipRect(P(r.I16(3), r.I16(2)), P(r.I16(1), r.I16(0))); break;
    // Any region selection resets clipping; the region itself is not read.
    case wmf::kSelectClipRegion: s.ResetClip(); break;
    default: break;
  }
}

// --- EMF ---

std::vector<QPointF> EmfPoints(const TEmfRecord& r, size_t at, uint64_t count, bool small) {
  // A point takes 4 bytes in the 16-bit form and 8 in the 32-bit form. The reserve only happens
  // after NeedItems has checked the count against the record.
  size_t each = small ? 4 : 8;
  r.NeedItems(at, count, each);
  std::vector<QPointF> out;
  out.reserve(static_cast<size_t>(count));
  for (uint64_t i = 0; i < count; ++i) {
    size_t p = at + static_cast<size_t>(i) * each;
    out.push_back(small ? P(r.I16(p), r.I16(p + 2)) : P(r.I32(p), r.I32(p + 4)));
  }
  return out;
}

std::vector<std::vector<QPointF>> EmfPolyPoints(const TEmfRecord& r, bool small) {
  // The data holds bounds in bytes 0 to 15, the polygon count at 16, the total at 20, the
  // per-polygon counts from 24, and then the points.
  uint32_t polys = r.U32(16);
  uint32_t total = r.U32(20);
  r.NeedItems(24, polys, 4);
  size_t at = 24 + static_cast<size_t>(polys) * 4;
  std::vector<QPointF> all = EmfPoints(r, at, total, small);
  std::vector<std::vector<QPointF>> out;
  size_t used = 0;
  for (uint32_t i = 0; i < polys; ++i) {
    uint32_t n = r.U32(24 + 4 * static_cast<size_t>(i));
    // A polygon whose count is larger than the points left throws. Points beyond the sum of the
    // counts are ignored.
    if (n > all.size() - used) throw EMetafileError("Enhanced metafile polygon counts exceed its points");
    out.emplace_back(all.begin() + static_cast<long>(used), all.begin() + static_cast<long>(used + n));
    used += n;
  }
  return out;
}

std::vector<QPointF> Bezier(QPointF from, const std::vector<QPointF>& controls) {
  std::vector<QPointF> out{from};
  // Each group of three control points continues from the last output point and is sampled 16
  // times. One or two controls left over are ignored, so 7 controls give 2 segments and 33 points.
  for (size_t i = 0; i + 2 < controls.size(); i += 3) {
    QPointF p0 = out.back(), p1 = controls[i], p2 = controls[i + 1], p3 = controls[i + 2];
    constexpr int kSteps = 16;
    for (int k = 1; k <= kSteps; ++k) {
      double t = static_cast<double>(k) / kSteps, u = 1 - t;
      out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t));
    }
  }
  return out;
}

QTransform Xform(const TEmfRecord& r, size_t at) {
  // The six floats are taken in the order QTransform's (m11, m12, m21, m22, dx, dy) constructor
  // expects.
  return QTransform(r.F32(at), r.F32(at + 4), r.F32(at + 8), r.F32(at + 12), r.F32(at + 16), r.F32(at + 20));
}

void EmfText(TPlayState& s, const TEmfRecord& r, bool unicode) {
  // The fields are the point at 28, the count at 36, the string offset at 40, the options at 44,
  // the rectangle at 48 and the width offset at 64. Offsets count from the start of the record,
  // hence the subtraction of 8.
  QPointF at = P(r.I32(28), r.I32(32));
  uint32_t n = r.U32(36);
  uint32_t offString = r.U32(40);
  int options = static_cast<int>(r.U32(44));
  TEmfRect box = r.Rect(48);
  uint32_t offDx = r.U32(64);
  if (offString < 8) throw EMetafileError("Enhanced metafile text offset invalid");
  r.NeedItems(offString - 8, n, unicode ? 2 : 1);
  std::vector<int> dx;
  // Widths are read only when the whole array of n values fits inside the data. Otherwise they are
  // left empty.
  if (offDx >= 8 && offDx - 8 <= r.DataBytes() && n <= (r.DataBytes() - (offDx - 8)) / 4) {
    for (uint32_t i = 0; i < n; ++i) dx.push_back(r.I32(offDx - 8 + 4 * static_cast<size_t>(i)));
  }
  std::optional<std::pair<QPointF, QPointF>> rect;
  if (options & (kEtoOpaque | kEtoClipped)) rect = std::make_pair(P(box.left, box.top), P(box.right, box.bottom));
  if (unicode) {
    QString text;
    for (uint32_t i = 0; i < n; ++i) text.append(QChar(r.U16(offString - 8 + 2 * static_cast<size_t>(i))));
    s.Text(at, options, rect, nullptr, &text, dx);
  } else {
    std::string bytes(reinterpret_cast<const char*>(r.Data() + offString - 8), n);
    s.Text(at, options, rect, &bytes, nullptr, dx);
  }
}

QImage EmfBitmap(const TEmfRecord& r, uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits) {
  // Offsets below 8 would point into the record header, so the result is a null image, which
  // DrawDib skips.
  if (offBmi < 8 || offBits < 8) return {};
  r.NeedBytes(offBmi - 8, cbBmi);
  r.NeedBytes(offBits - 8, cbBits);
  return DibToImage(r.Data() + offBmi - 8, cbBmi, r.Data() + offBits - 8, cbBits);
}

void EmfBlt(TPlayState& s, const TEmfRecord& r, bool stretch) {
  // The destination is at 16 to 28 and the raster op at 32. The bitmap info and bits fields are at
  // 76 to 88. The source size is at 92 and 96 for StretchBlt, while BitBlt reuses the destination
  // size.
  QPointF a = P(r.I32(16), r.I32(20));
  QPointF b = a + P(r.I32(24), r.I32(28));
  uint32_t rop = r.U32(32);
  uint32_t cbBmi = r.U32(80);
  // With no bitmap the record is a pattern or solid fill, handled like WMF PatBlt.
  if (cbBmi == 0) {
    if (rop == kRopPatCopy) s.FillRectWithBrush(a, b);
    if (rop == kRopBlackness || rop == kRopWhiteness) {
      s.FillRect(a, b, LogBrush{kBrushSolid, rop == kRopBlackness ? 0u : 0xFFFFFFu, 0});
    }
    return;
  }
  QImage image = EmfBitmap(r, r.U32(76), cbBmi, r.U32(84), r.U32(88));
  int cx = stretch ? r.I32(92) : r.I32(24);
  int cy = stretch ? r.I32(96) : r.I32(28);
  DrawDib(s, a, b, image, r.I32(36), r.I32(40), cx, cy);
}

QRegion RegionData(const TEmfRecord& r, uint32_t bytes) {
  QRegion region;
  // A region header takes 32 bytes, with the rectangle count at header offset 8, and then 16 bytes
  // per rectangle. Fewer bytes give an empty region.
  if (bytes < 32) return region;
  r.NeedBytes(8, bytes);
  uint32_t count = r.U32(8 + 8);
  r.NeedItems(8 + 32, count, 16);
  for (uint32_t i = 0; i < count; ++i) {
    TEmfRect e = r.Rect(8 + 32 + 16 * static_cast<size_t>(i));
    // Region rectangles have exclusive right and bottom edges, and QRect's are inclusive, hence
    // the - 1.
    region += QRect(QPoint(e.left, e.top), QPoint(e.right - 1, e.bottom - 1));
  }
  return region;
}

void EmfRecord(TPlayState& s, const TEmfRecord& r) {
  TPlayState::Dc& dc = s.dc();
  switch (r.Type()) {
    case emf::kSetMapMode: s.SetMapMode(r.I32(0)); break;
    case emf::kSetBkMode: dc.bkMode = r.I32(0); break;
    case emf::kSetPolyFillMode: dc.polyFillMode = r.I32(0); break;
    case emf::kSetTextAlign: dc.textAlign = r.I32(0); break;
    case emf::kSetTextColor: dc.textColor = r.U32(0) & 0xFFFFFF; break;
    case emf::kSetBkColor: dc.bkColor = r.U32(0) & 0xFFFFFF; break;
    case emf::kSetWindowExtEx: s.SetWindowExt(QSizeF(r.I32(0), r.I32(4))); break;
    case emf::kSetWindowOrgEx: s.SetWindowOrg(P(r.I32(0), r.I32(4))); break;
    case emf::kSetViewportExtEx: s.SetViewportExt(QSizeF(r.I32(0), r.I32(4))); break;
    case emf::kSetViewportOrgEx: s.SetViewportOrg(P(r.I32(0), r.I32(4))); break;
    // These record types are played as a viewport scale and a window scale, with four 32-bit
    // arguments.
    case 31: s.ScaleViewportExt(r.I32(0), r.I32(4), r.I32(8), r.I32(12)); break;
    case 32: s.ScaleWindowExt(r.I32(0), r.I32(4), r.I32(8), r.I32(12)); break;
    case emf::kSetWorldTransform: dc.world = Xform(r, 0); break;
    case emf::kModifyWorldTransform: {
      // Mode 1 resets to identity, 2 multiplies on the left, 3 on the right, and 4 replaces the
      // transform. Any other mode leaves the transform unchanged.
      uint32_t mode = r.U32(24);
      if (mode == 1) dc.world = QTransform();
      if (mode == 2) dc.world = Xform(r, 0) * dc.world;
      if (mode == 3) dc.world = dc.world * Xform(r, 0);
      if (mode == 4) dc.world = Xform(r, 0);
      break;
    }
    case emf::kSaveDC: s.SaveDC(); break;
    case emf::kRestoreDC: s.RestoreDC(r.I32(0)); break;
    case emf::kCreatePen: {
      Object o{Object::Kind::Pen};
      // The handle is at 0, the style at 4 (low 4 bits), the width at 8 and the colour at 16.
      o.pen = LogPen{static_cast<int>(r.U32(4) & 0x0F), r.I32(8), r.U32(16) & 0xFFFFFF};
      s.PutObject(r.U32(0), o);
      break;
    }
    case emf::kExtCreatePen: {
      Object o{Object::Kind::Pen};
      uint32_t style = r.U32(20);
      bool geometric = (style & 0x00010000) != 0;
      // A pen without the geometric flag gets width 0.
      o.pen = LogPen{static_cast<int>(style & 0x0F), geometric ? r.I32(24) : 0, r.U32(32) & 0xFFFFFF};
      if (r.U32(28) == 1) o.pen.style = kPenNull;  // hollow brush
      s.PutObject(r.U32(0), o);
      break;
    }
    case emf::kCreateBrushIndirect: {
      Object o{Object::Kind::Brush};
      o.brush = LogBrush{static_cast<int>(r.U32(4)), r.U32(8) & 0xFFFFFF, r.I32(12)};
      s.PutObject(r.U32(0), o);
      break;
    }
    case emf::kExtCreateFontIndirectW: {
      Object o{Object::Kind::Font};
      LogFont& f = o.font;
      f.lfHeight = r.I32(4);
      f.lfWidth = r.I32(8);
      f.lfEscapement = r.I32(12);
      f.lfOrientation = r.I32(16);
      f.lfWeight = r.I32(20);
      r.NeedBytes(24, 8);
      const uint8_t* b = r.Data() + 24;
      f.lfItalic = b[0], f.lfUnderline = b[1], f.lfStrikeOut = b[2], f.lfCharSet = b[3];
      f.lfOutPrecision = b[4], f.lfClipPrecision = b[5], f.lfQuality = b[6], f.lfPitchAndFamily = b[7];
      QString face;
      // Reads up to 32 UTF-16 units, stopping at a zero or at the end of the data. The face is
      // then stored as code page 1252 bytes.
      for (size_t i = 0; i < 32 && 32 + 2 * i + 2 <= r.DataBytes(); ++i) {
        uint16_t c = r.U16(32 + 2 * i);
        if (c == 0) break;
        face.append(QChar(c));
      }
      f.SetFaceName(FromQString(face, 1252));
      s.PutObject(r.U32(0), o);
      break;
    }
    case emf::kSelectObject: {
      uint32_t h = r.U32(0);
      if (h & emf::kStockObject) {
        // Stock handles, such as the canvas's null pen, are selected with the flag removed. Other
        // handles look up objects created earlier.
        s.SelectStockObject(h & ~emf::kStockObject);
      } else {
        s.SelectObject(h);
      }
      break;
    }
    case emf::kDeleteObject: s.DeleteObject(r.U32(0)); break;
    case emf::kMoveToEx: s.MoveTo(P(r.I32(0), r.I32(4))); break;
    case emf::kLineTo: s.LineTo(P(r.I32(0), r.I32(4))); break;
    case emf::kPolygon:
    case emf::kPolygon16: s.Polygon(EmfPoints(r, 20, r.U32(16), r.Type() == emf::kPolygon16)); break;
    case emf::kPolyline:
    case emf::kPolyline16: s.Polyline(EmfPoints(r, 20, r.U32(16), r.Type() == emf::kPolyline16)); break;
    case emf::kPolylineTo:
    case emf::kPolylineTo16: {
      std::vector<QPointF> pts = EmfPoints(r, 20, r.U32(16), r.Type() == emf::kPolylineTo16);
      // The line starts at the current position, and the position then moves to the last point.
      pts.insert(pts.begin(), dc.position);
      s.Polyline(pts);
      s.MoveTo(pts.back());
      break;
    }
    case emf::kPolyBezier:
    case emf::kPolyBezier16: {
      std::vector<QPointF> pts = EmfPoints(r, 20, r.U32(16), r.Type() == emf::kPolyBezier16);
      // An empty point list draws nothing. Otherwise the first point is the start and the rest are
      // controls.
      if (pts.empty()) break;
      QPointF first = pts.front();
      pts.erase(pts.begin());
      s.Polyline(Bezier(first, pts));
      break;
    }
    case emf::kPolyBezierTo:
    case emf::kPolyBezierTo16: {
      // Bezier always returns at least its start point, so back() has an element to read.
      std::vector<QPointF> line = Bezier(dc.position, EmfPoints(r, 20, r.U32(16), r.Type() == emf::kPolyBezierTo16));
      s.Polyline(line);
      s.MoveTo(line.back());
      break;
    }
    case emf::kPolyPolygon:
    case emf::kPolyPolygon16: s.PolyPolygon(EmfPolyPoints(r, r.Type() == emf::kPolyPolygon16)); break;
    case emf::kPolyPolyline:
    case emf::kPolyPolyline16:
      // Each polyline is drawn on its own and none of them is closed.
      for (const auto& line : EmfPolyPoints(r, r.Type() == emf::kPolyPolyline16)) s.Polyline(line);
      break;
    case emf::kRectangle:
    case emf::kRoundRect: {
      // A rounded rectangle is drawn as a plain rectangle.
      TEmfRect e = r.Rect(0);
      s.Rectangle(P(e.left, e.top), P(e.right, e.bottom));
      break;
    }
    case emf::kEllipse: {
      TEmfRect e = r.Rect(0);
      s.Ellipse(P(e.left, e.top), P(e.right, e.bottom));
      break;
    }
    case emf::kArc:
    case emf::kChord:
    case emf::kPie: {
      TEmfRect e = r.Rect(0);
      QPointF start = P(r.I32(16), r.I32(20)), end = P(r.I32(24), r.I32(28));
      if (r.Type() == emf::kArc) {
        s.Arc(P(e.left, e.top), P(e.right, e.bottom), start, end);
      } else {
        s.ClosedArc(P(e.left, e.top), P(e.right, e.bottom), start, end, r.Type() == emf::kChord ? 1 : 2);
      }
      break;
    }
    case emf::kSetPixelV: s.SetPixel(P(r.I32(0), r.I32(4)), r.U32(8) & 0xFFFFFF); break;
    case emf::kExtTextOutW: EmfText(s, r, true); break;
    case emf::kExtTextOutA: EmfText(s, r, false); break;
    case emf::kStretchDiBits: {
      QPointF a = P(r.I32(16), r.I32(20));
      // The destination size is at 64 and 68. The source x, y, width and height are at 24 to 36,
      // and the bitmap fields are at 40 to 52.
      QPointF b = a + P(r.I32(64), r.I32(68));
      QImage image = EmfBitmap(r, r.U32(40), r.U32(44), r.U32(48), r.U32(52));
      DrawDib(s, a, b, image, r.I32(24), r.I32(28), r.I32(32), r.I32(36));
      break;
    }
    case emf::kBitBlt: EmfBlt(s, r, false); break;
    case emf::kStretchBlt: EmfBlt(s, r, true); break;
    case emf::kIntersectClipRect: {
      TEmfRect e = r.Rect(0);
      s.IntersectClipRect(P(e.left, e.top), P(e.right, e.bottom));
      break;
    }
    case emf::kExcludeClipRect: {
      TEmfRect e = r.Rect(0);
      s.ExcludeClipRect(P(e.left, e.top), P(e.right, e.bottom));
      break;
    }
    case emf::kExtSelectClipRgn: {
      uint32_t bytes = r.U32(0);
      int mode = r.I32(4);
      // A region of zero size with copy mode resets the clip, which is how the canvas records a
      // reset. A region of zero size with any other mode does nothing.
      if (bytes == 0) {
        if (mode == kRgnCopy) s.ResetClip();
      } else {
        s.CombineClip(RegionData(r, bytes), mode);
      }
      break;
    }
    default: break;
  }
}

QRectF DeviceRect(const Canvas& canvas, const CanvasRect& bounds) {
  // The target rectangle is taken in the canvas's logical units and mapped to device units.
  QPointF a = canvas.LPtoDPF(QPointF(bounds.left, bounds.top));
  QPointF b = canvas.LPtoDPF(QPointF(bounds.right, bounds.bottom));
  return QRectF(a, b);  // may be mirrored: width or height negative
}

}  // namespace

bool MetafilePlayer::PlayWmf(const TWmfMetafile& metafile, Canvas& canvas) {
  // The canvas's current mapping is copied into the state, so WMF coordinates play exactly as if
  // they had been drawn on the canvas. The outer transform is identity.
  int mode = canvas.MapMode();
  QPoint wOrg = canvas.WindowOrg(), vOrg = canvas.ViewportOrg();
  QSize wExt = canvas.WindowExt(), vExt = canvas.ViewportExt();
  TPlayState s(canvas, QTransform(), canvas.LogPixelsX(), canvas.LogPixelsY());
  s.dc().mapMode = mode;
  s.dc().windowOrg = wOrg;
  s.dc().viewportOrg = vOrg;
  s.dc().windowExt = QSizeF(wExt);
  s.dc().viewportExt = QSizeF(vExt);
  try {
    for (const TWmfRecord& r : metafile.Records()) WmfRecord(s, r);
  } catch (const EMetafileError&) {
    return false;
  }
  return true;
}

bool MetafilePlayer::PlayWmfInto(const TWmfMetafile& metafile, Canvas& canvas, const CanvasRect& bounds) {
  QRectF device = DeviceRect(canvas, bounds);
  // A target of zero size draws nothing and counts as success.
  if (device.width() == 0 || device.height() == 0) return true;
  TPlayState s(canvas, QTransform(), canvas.LogPixelsX(), canvas.LogPixelsY());
  // With an anisotropic mapping the window is mapped onto the device rectangle. Without a
  // placeable header the window extent equals the device size, so one unit is one device pixel
  // from the target's corner. With a placeable header of 0,0,1000,500 played into 200x100 pixels,
  // each unit scales by 0.2.
  s.dc().mapMode = kMmAnisotropic;
  s.dc().viewportOrg = device.topLeft();
  s.dc().viewportExt = device.size();
  s.dc().windowExt = device.size();
  if (const auto& h = metafile.Placeable(); h && h->right != h->left && h->bottom != h->top) {
    s.dc().windowOrg = QPointF(h->left, h->top);
    s.dc().windowExt = QSizeF(h->right - h->left, h->bottom - h->top);
  }
  try {
    for (const TWmfRecord& r : metafile.Records()) WmfRecord(s, r);
  } catch (const EMetafileError&) {
    return false;
  }
  return true;
}

bool MetafilePlayer::PlayEmf(const TEnhMetafile& metafile, Canvas& canvas, const CanvasRect& bounds) {
  double pxX = metafile.DevicePixelsX(), pxY = metafile.DevicePixelsY();
  double mmX = metafile.DeviceMillimetresX(), mmY = metafile.DeviceMillimetresY();
  if (pxX <= 0 || pxY <= 0 || mmX <= 0 || mmY <= 0) return false;
  // The frame (0.01 mm) in the reference device's pixels.
  TEmfRect f = metafile.Frame();
  // The frame is converted from hundredths of a millimetre to reference pixels. With 793 pixels
  // across 210 mm, a right edge of 21000 becomes 793.
  double fl = f.left * pxX / (mmX * 100), fr = f.right * pxX / (mmX * 100);
  double ft = f.top * pxY / (mmY * 100), fb = f.bottom * pxY / (mmY * 100);
  QRectF device = DeviceRect(canvas, bounds);
  if (fr == fl || fb == ft || device.width() == 0 || device.height() == 0) return false;
  // The chain moves the frame's corner to the origin, scales the frame to the device size, and
  // moves the result to the device rectangle's corner.
  QTransform outer = QTransform::fromTranslate(-fl, -ft) *
                     QTransform::fromScale(device.width() / (fr - fl), device.height() / (fb - ft)) *
                     QTransform::fromTranslate(device.left(), device.top());
  // The logical resolution given to the state is the reference device's dots per inch: pixels *
  // 25.4 / millimetres.
  TPlayState s(canvas, outer, pxX * 25.4 / mmX, pxY * 25.4 / mmY);
  try {
    for (const TEmfRecord& r : metafile.Records()) EmfRecord(s, r);
  } catch (const EMetafileError&) {
    return false;
  }
  return true;
}
