/*
 * Records the calls drawn on a Canvas, and its state changes, as metafile records, choosing the
 * WMF or EMF encoding for each call from kind_. WMF records go to wmf_ as 16-bit words, with
 * coordinates clamped to the 16-bit range. EMF records go to emf_ with 32-bit fields, and every
 * drawn point is also added to emf_'s bounds in device coordinates. Pens, brushes and fonts are
 * created in the metafile whenever the canvas state changes and are tracked in current_. The
 * copies pushed to saved_ on SaveDC stop DeleteHandle from deleting an object that a later
 * RestoreDC brings back. FinishWmf or FinishEmf returns the result.
 */
#include "platform/metafile/MetafileCanvas.h"

#include <algorithm>
#include <limits>

#include "platform/codepage/CodePage.h"
#include "platform/metafile/Dib.h"

namespace {

// The stock-object flag combined with a stock index. DoFillRect selects it in EMF instead of
// creating a pen, so there is nothing to delete afterwards.
constexpr uint32_t kStockNullPen = emf::kStockObject | 8;

// WMF coordinates are 16-bit; larger values are held at the limits.
uint16_t W16(int v) {
  // Clamps first and then casts, so 40000 becomes 32767 and -40000 becomes -32768. The final cast
  // keeps the two's complement bits, so -1 is stored as 0xFFFF.
  return static_cast<uint16_t>(static_cast<int16_t>(
      std::clamp(v, static_cast<int>(std::numeric_limits<int16_t>::min()),
                 static_cast<int>(std::numeric_limits<int16_t>::max()))));
}

// Decides whether an EMF point record can use its 16-bit variant. It is true for an empty list.
bool FitsI16(const std::vector<QPoint>& points) {
  return std::all_of(points.begin(), points.end(), [](const QPoint& p) {
    return p.x() >= -32768 && p.x() <= 32767 && p.y() >= -32768 && p.y() <= 32767;
  });
}

// Writes four 32-bit fields in the order left, top, right, bottom. EMF rectangle fields use this
// order, as do the player's reads.
void PutRect(le::TLeWriter& w, const CanvasRect& r) {
  w.I32(r.left);
  w.I32(r.top);
  w.I32(r.right);
  w.I32(r.bottom);
}

// The 50 bytes of the 16-bit logical font.
std::vector<uint8_t> LogFont16Bytes(const LogFont& f) {
  // There are five fields of 2 bytes, then eight single bytes, then a 32-byte face name: 10 + 8 +
  // 32 = 50.
  le::TLeWriter w;
  for (int32_t v : {f.lfHeight, f.lfWidth, f.lfEscapement, f.lfOrientation, f.lfWeight}) {
    // Each 32-bit field is cut to its low 16 bits.
    w.U16(static_cast<uint16_t>(v));
  }
  for (uint8_t b : {f.lfItalic, f.lfUnderline, f.lfStrikeOut, f.lfCharSet, f.lfOutPrecision, f.lfClipPrecision,
                    f.lfQuality, f.lfPitchAndFamily}) {
    w.U8(b);
  }
  std::string face = f.FaceName();
  // The face bytes are followed by zeros to make up 32 bytes in all.
  w.Bytes(face.data(), face.size());
  w.Zeros(32 - face.size());
  return w.Take();
}

}  // namespace

std::unique_ptr<MetafileCanvas> MetafileCanvas::CreateWmf(const DeviceCaps& caps) {
  // The constructor is private, so canvases come only from these factories. A WMF has no frame, so
  // 0, 0 is passed.
  return std::unique_ptr<MetafileCanvas>(new MetafileCanvas(Kind::Wmf, caps, 0, 0));
}

std::unique_ptr<MetafileCanvas> MetafileCanvas::CreateEmf(const DeviceCaps& caps, int frameWidth,
                                                          int frameHeight) {
  return std::unique_ptr<MetafileCanvas>(new MetafileCanvas(Kind::Emf, caps, frameWidth, frameHeight));
}

MetafileCanvas::MetafileCanvas(Kind kind, const DeviceCaps& caps, int frameWidth, int frameHeight)
    : Canvas(caps), kind_(kind) {
  if (kind_ == Kind::Emf) {
    // A reference device without a stated size is taken as an A4 page.
    int mmX = caps.horzSizeMm > 0 ? caps.horzSizeMm : 210;
    int mmY = caps.vertSizeMm > 0 ? caps.vertSizeMm : 297;
    // When no pixel count is given, it is derived from millimetres and dots per inch. For example,
    // 210 mm at 96 dpi gives 210*96*10/254 = 793 in integer arithmetic.
    int pxX = caps.horzRes > 0 ? caps.horzRes : mmX * caps.logPixelsX * 10 / 254;
    int pxY = caps.vertRes > 0 ? caps.vertRes : mmY * caps.logPixelsY * 10 / 254;
    emf_ = std::make_unique<TEmfWriter>(TEmfRect{0, 0, frameWidth, frameHeight}, pxX, pxY, mmX, mmY);
  }
}

MetafileCanvas::~MetafileCanvas() = default;

// The WMF writer always exists, so this works for either kind of canvas.
TWmfMetafile MetafileCanvas::FinishWmf(uint16_t type) { return wmf_.Finish(type); }

TEnhMetafile MetafileCanvas::FinishEmf() {
  // emf_ is only created for an EMF canvas, so a WMF canvas throws here.
  if (!emf_) throw EMetafileError("The canvas records a Windows metafile, not an enhanced one");
  return emf_->Finish();
}

// --- objects ---

int MetafileCanvas::CreatePen(const LogPen& pen) {
  if (kind_ == Kind::Wmf) {
    // The WMF pen parameters are the style, the width as the x extent, a zero word for the y
    // extent, and then the colour as two words. The slot index that CreateObject returns is the
    // handle.
    std::vector<uint16_t> p{static_cast<uint16_t>(pen.style), W16(pen.width), 0};
    TWmfWriter::AppendU32(p, pen.color);
    return wmf_.CreateObject(wmf::kCreatePenIndirect, p);
  }
  // An EMF handle is taken before the record is written, because the record carries it as its
  // first field. The fields that follow are style, x width, a zero y width and colour.
  uint32_t h = emf_->NewHandle();
  le::TLeWriter d;
  d.U32(h);
  d.U32(static_cast<uint32_t>(pen.style));
  d.I32(pen.width);
  d.I32(0);
  d.U32(pen.color);
  emf_->Record(emf::kCreatePen, d);
  return static_cast<int>(h);
}

int MetafileCanvas::CreateBrush(const LogBrush& brush) {
  if (kind_ == Kind::Wmf) {
    // The WMF brush parameters are the style, the colour as two words and the hatch.
    std::vector<uint16_t> p{static_cast<uint16_t>(brush.style)};
    TWmfWriter::AppendU32(p, brush.color);
    p.push_back(static_cast<uint16_t>(brush.hatch));
    return wmf_.CreateObject(wmf::kCreateBrushIndirect, p);
  }
  uint32_t h = emf_->NewHandle();
  le::TLeWriter d;
  d.U32(h);
  d.U32(static_cast<uint32_t>(brush.style));
  d.U32(brush.color);
  d.I32(brush.hatch);
  emf_->Record(emf::kCreateBrushIndirect, d);
  return static_cast<int>(h);
}

int MetafileCanvas::CreateFont(const LogFont& font) {
  if (kind_ == Kind::Wmf) {
    // The 50-byte 16-bit font structure is passed to the WMF object as parameter words.
    std::vector<uint8_t> bytes = LogFont16Bytes(font);
    std::vector<uint16_t> p;
    TWmfWriter::AppendBytes(p, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return wmf_.CreateObject(wmf::kCreateFontIndirect, p);
  }
  uint32_t h = emf_->NewHandle();
  le::TLeWriter d;
  d.U32(h);
  for (int32_t v : {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight}) d.I32(v);
  for (uint8_t b : {font.lfItalic, font.lfUnderline, font.lfStrikeOut, font.lfCharSet, font.lfOutPrecision,
                    font.lfClipPrecision, font.lfQuality, font.lfPitchAndFamily}) {
    d.U8(b);
  }
  // The face bytes are decoded with the code page of the font's charset.
  QString face = ToQString(font.FaceName(), CodePageOfCharset(font.lfCharSet));
  // At most 31 UTF-16 units are written, and the rest of the 32 are zeros, so the name always ends
  // in a zero. "Arial", for example, gives 5 units followed by 27 zeros.
  for (int i = 0; i < 32; ++i) d.U16(i < std::min<int>(31, static_cast<int>(face.size())) ? face[i].unicode() : 0);
  emf_->Record(emf::kExtCreateFontIndirectW, d);
  return static_cast<int>(h);
}

void MetafileCanvas::Select(int handle) {
  // A WMF handle is an object slot and an EMF handle is a writer handle, so each kind uses its own
  // select record.
  if (kind_ == Kind::Wmf) {
    wmf_.SelectObject(static_cast<uint16_t>(handle));
    return;
  }
  le::TLeWriter d;
  d.U32(static_cast<uint32_t>(handle));
  emf_->Record(emf::kSelectObject, d);
}

bool MetafileCanvas::HeldBySavedState(int handle) const {
  // Looks through every saved selection, not only the most recent one, because any level of a
  // later RestoreDC can bring an object back.
  return std::any_of(saved_.begin(), saved_.end(), [handle](const Selection& s) {
    return s.pen == handle || s.brush == handle || s.font == handle;
  });
}

void MetafileCanvas::DeleteHandle(int handle) {
  // Returns without deleting in three cases. A handle of -1 means the default, for which no object
  // was created. An object held by a saved state, or still selected as the current pen, brush or
  // font, stays in the metafile.
  if (handle < 0 || HeldBySavedState(handle)) return;
  if (current_.pen == handle || current_.brush == handle || current_.font == handle) return;
  if (kind_ == Kind::Wmf) {
    wmf_.DeleteObject(static_cast<uint16_t>(handle));
  } else {
    emf_->DeleteObject(static_cast<uint32_t>(handle));
  }
}

void MetafileCanvas::Replace(int& current, int created) {
  // The new object is selected before the old one is deleted, so the player never deletes a
  // selected object. current is updated first, because otherwise DeleteHandle would find the old
  // handle still current and skip it.
  Select(created);
  int old = current;
  current = created;
  DeleteHandle(old);
}

void MetafileCanvas::ReselectCurrent() {
  // A default has no record that selects it again, so real objects are created for it. They are
  // stored in current_ so that a later Replace deletes them. The font is not touched, because
  // callers only swap the pen and the brush.
  if (current_.pen < 0) current_.pen = CreatePen(Pen());
  if (current_.brush < 0) current_.brush = CreateBrush(Brush());
  Select(current_.pen);
  Select(current_.brush);
}

// --- state ---

void MetafileCanvas::StateChanged(CanvasState what) {
  // wmf16 writes a record with one parameter word and emf32 one with a single 32-bit field. mode
  // and colour choose between them by kind, and a ColorRef takes two words in WMF.
  auto wmf16 = [this](uint16_t function, uint16_t v) { wmf_.Record(function, {v}); };
  auto emf32 = [this](uint32_t type, uint32_t v) {
    le::TLeWriter d;
    d.U32(v);
    emf_->Record(type, d);
  };
  auto mode = [&](uint16_t wmfFunction, uint32_t emfType, uint32_t v) {
    if (kind_ == Kind::Wmf) {
      wmf16(wmfFunction, static_cast<uint16_t>(v));
    } else {
      emf32(emfType, v);
    }
  };
  auto colour = [&](uint16_t wmfFunction, uint32_t emfType, ColorRef c) {
    if (kind_ == Kind::Wmf) {
      std::vector<uint16_t> p;
      TWmfWriter::AppendU32(p, c);
      wmf_.Record(wmfFunction, p);
    } else {
      emf32(emfType, c);
    }
  };
  switch (what) {
    // Every pen or brush change creates a new object, and Replace deletes the previous one when
    // nothing else holds it.
    case CanvasState::Pen: Replace(current_.pen, CreatePen(Pen())); break;
    case CanvasState::Brush: Replace(current_.brush, CreateBrush(Brush())); break;
    case CanvasState::Font:
      // Without a font, nothing is recorded and the previously selected font stays current.
      if (Font()) Replace(current_.font, CreateFont(Font()->GetLogFont()));
      break;
    case CanvasState::TextColor: colour(wmf::kSetTextColor, emf::kSetTextColor, TextColor()); break;
    case CanvasState::BkColor: colour(wmf::kSetBkColor, emf::kSetBkColor, BkColor()); break;
    case CanvasState::BkMode: mode(wmf::kSetBkMode, emf::kSetBkMode, static_cast<uint32_t>(BkMode())); break;
    case CanvasState::TextAlign:
      mode(wmf::kSetTextAlign, emf::kSetTextAlign, static_cast<uint32_t>(TextAlign()));
      break;
    case CanvasState::PolyFillMode:
      mode(wmf::kSetPolyFillMode, emf::kSetPolyFillMode, static_cast<uint32_t>(PolyFillMode()));
      break;
    case CanvasState::MapMode:
      mode(wmf::kSetMapMode, emf::kSetMapMode, static_cast<uint32_t>(MapMode()));
      break;
    case CanvasState::ClipRegion: RecordClip(); break;
    // The remaining states go to RecordMapping, which records the four window and viewport states
    // and ignores any others.
    default: RecordMapping(what); break;
  }
}

void MetafileCanvas::RecordMapping(CanvasState what) {
  int x = 0;
  int y = 0;
  uint16_t function = 0;
  uint32_t type = 0;
  switch (what) {
    case CanvasState::WindowOrg:
      x = WindowOrg().x(), y = WindowOrg().y(), function = wmf::kSetWindowOrg, type = emf::kSetWindowOrgEx;
      break;
    case CanvasState::WindowExt:
      x = WindowExt().width(), y = WindowExt().height(), function = wmf::kSetWindowExt, type = emf::kSetWindowExtEx;
      break;
    case CanvasState::ViewportOrg:
      x = ViewportOrg().x(), y = ViewportOrg().y(), function = wmf::kSetViewportOrg,
      type = emf::kSetViewportOrgEx;
      break;
    case CanvasState::ViewportExt:
      x = ViewportExt().width(), y = ViewportExt().height(), function = wmf::kSetViewportExt,
      type = emf::kSetViewportExtEx;
      break;
    default: return;
  }
  if (kind_ == Kind::Wmf) {
    // WMF parameters hold y before x, and the player reads word 1 as x. EMF writes x and then y.
    wmf_.Record(function, {W16(y), W16(x)});
  } else {
    le::TLeWriter d;
    d.I32(x);
    d.I32(y);
    emf_->Record(type, d);
  }
}

// A clip region is recorded as the rectangle around it. A WMF has no record
// that lifts clipping, so there a reset is not recorded.
void MetafileCanvas::RecordClip() {
  const std::optional<QRegion>& clip = ClipRegion();
  // An EMF first records a region with zero size and copy mode. The player treats this as a reset,
  // so a region set earlier does not go on narrowing the new one.
  if (kind_ == Kind::Emf) {
    le::TLeWriter d;
    d.U32(0);
    d.U32(kRgnCopy);
    emf_->Record(emf::kExtSelectClipRgn, d);
  }
  if (!clip) return;
  QRect r = clip->boundingRect();
  // The clip's bounding box is in device units and is mapped back to logical units. QRect's right
  // and bottom are inclusive, so 1 is added to get the exclusive corner: QRect(0,0,10,10) has
  // right 9, which becomes 10.
  QPoint a = DPtoLP(r.topLeft());
  QPoint b = DPtoLP(QPoint(r.right() + 1, r.bottom() + 1));
  if (kind_ == Kind::Wmf) {
    // WMF rectangle parameters run in reverse: bottom, right, top, left.
    wmf_.Record(wmf::kIntersectClipRect, {W16(b.y()), W16(b.x()), W16(a.y()), W16(a.x())});
  } else {
    le::TLeWriter d;
    PutRect(d, CanvasRect{a.x(), a.y(), b.x(), b.y()});
    emf_->Record(emf::kIntersectClipRect, d);
  }
}

void MetafileCanvas::DoSaveDC() {
  // The current selection is pushed before the record, so the objects selected now are protected
  // from deletion until the matching restore.
  saved_.push_back(current_);
  if (kind_ == Kind::Wmf) {
    wmf_.Record(wmf::kSaveDC, {});
  } else {
    emf_->Record(emf::kSaveDC, {});
  }
}

void MetafileCanvas::DoRestoreDC() {
  if (kind_ == Kind::Wmf) {
    // -1 restores the most recently saved state. The record is written even when saved_ is empty,
    // but the bookkeeping below only runs when there is a saved state.
    wmf_.Record(wmf::kRestoreDC, {W16(-1)});
  } else {
    le::TLeWriter d;
    d.I32(-1);
    emf_->Record(emf::kRestoreDC, d);
  }
  if (saved_.empty()) return;
  Selection inner = current_;
  current_ = saved_.back();
  saved_.pop_back();
  // The objects selected inside the saved level are now unselected in the player. DeleteHandle
  // still keeps any that are current again or held by an older saved state.
  DeleteHandle(inner.pen);
  DeleteHandle(inner.brush);
  DeleteHandle(inner.font);
}

// --- drawing ---

void MetafileCanvas::AddBounds(const std::vector<QPoint>& logical) {
  // Only EMF keeps bounds. Each logical point is mapped to device units and added as a rectangle
  // of zero size.
  if (!emf_) return;
  for (const QPoint& p : logical) {
    QPoint d = LPtoDP(p);
    emf_->AddBounds({d.x(), d.y(), d.x(), d.y()});
  }
}

void MetafileCanvas::AddBounds(const CanvasRect& r) {
  // The rectangle is added through its two corner points.
  AddBounds(std::vector<QPoint>{{r.left, r.top}, {r.right, r.bottom}});
}

void MetafileCanvas::RecordPoints(uint32_t emfType16, uint32_t emfType32, uint16_t wmfFunction,
                                  const std::vector<QPoint>& points) {
  if (kind_ == Kind::Wmf) {
    // The first word is the point count, truncated to 16 bits, followed by a clamped x and y for
    // each point.
    std::vector<uint16_t> p{static_cast<uint16_t>(points.size())};
    for (const QPoint& q : points) {
      p.push_back(W16(q.x()));
      p.push_back(W16(q.y()));
    }
    wmf_.Record(wmfFunction, p);
    return;
  }
  AddBounds(points);
  // A single point outside the 16-bit range, such as (40000, 0), switches the whole record to the
  // 32-bit type.
  bool small = FitsI16(points);
  le::TLeWriter d;
  PutRect(d, CanvasRect{});  // bounds: left to the player
  d.U32(static_cast<uint32_t>(points.size()));
  for (const QPoint& q : points) {
    if (small) {
      d.I16(static_cast<int16_t>(q.x()));
      d.I16(static_cast<int16_t>(q.y()));
    } else {
      d.I32(q.x());
      d.I32(q.y());
    }
  }
  emf_->Record(small ? emfType16 : emfType32, d);
}

void MetafileCanvas::RecordBox(uint32_t emfType, uint16_t wmfFunction, const CanvasRect& r) {
  if (kind_ == Kind::Wmf) {
    // The edges go in reverse order: bottom, right, top, left.
    wmf_.Record(wmfFunction, {W16(r.bottom), W16(r.right), W16(r.top), W16(r.left)});
    return;
  }
  AddBounds(r);
  le::TLeWriter d;
  PutRect(d, r);
  emf_->Record(emfType, d);
}

void MetafileCanvas::DoLine(QPoint from, QPoint to) {
  if (kind_ == Kind::Wmf) {
    // A line is a move followed by a line-to in both formats, so the current position ends at
    // `to`.
    wmf_.Record(wmf::kMoveTo, {W16(from.y()), W16(from.x())});
    wmf_.Record(wmf::kLineTo, {W16(to.y()), W16(to.x())});
    return;
  }
  AddBounds(std::vector<QPoint>{from, to});
  le::TLeWriter m;
  m.I32(from.x());
  m.I32(from.y());
  emf_->Record(emf::kMoveToEx, m);
  le::TLeWriter l;
  l.I32(to.x());
  l.I32(to.y());
  emf_->Record(emf::kLineTo, l);
}

void MetafileCanvas::DoPolyline(const std::vector<QPoint>& points) {
  RecordPoints(emf::kPolyline16, emf::kPolyline, wmf::kPolyline, points);
}

void MetafileCanvas::DoPolygon(const std::vector<QPoint>& points) {
  RecordPoints(emf::kPolygon16, emf::kPolygon, wmf::kPolygon, points);
}

void MetafileCanvas::DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) {
  std::vector<QPoint> all;
  // The polygons are flattened into one list. WMF writes the polygon count, each polygon's size
  // and then all the points. EMF writes bounds, the polygon count, the total point count, each
  // polygon's size and then the points.
  for (const auto& poly : polygons) all.insert(all.end(), poly.begin(), poly.end());
  if (kind_ == Kind::Wmf) {
    std::vector<uint16_t> p{static_cast<uint16_t>(polygons.size())};
    for (const auto& poly : polygons) p.push_back(static_cast<uint16_t>(poly.size()));
    for (const QPoint& q : all) {
      p.push_back(W16(q.x()));
      p.push_back(W16(q.y()));
    }
    wmf_.Record(wmf::kPolyPolygon, p);
    return;
  }
  AddBounds(all);
  bool small = FitsI16(all);
  le::TLeWriter d;
  PutRect(d, CanvasRect{});
  d.U32(static_cast<uint32_t>(polygons.size()));
  d.U32(static_cast<uint32_t>(all.size()));
  for (const auto& poly : polygons) d.U32(static_cast<uint32_t>(poly.size()));
  for (const QPoint& q : all) {
    if (small) {
      d.I16(static_cast<int16_t>(q.x()));
      d.I16(static_cast<int16_t>(q.y()));
    } else {
      d.I32(q.x());
      d.I32(q.y());
    }
  }
  emf_->Record(small ? emf::kPolyPolygon16 : emf::kPolyPolygon, d);
}

void MetafileCanvas::DoRectangle(const CanvasRect& rect) { RecordBox(emf::kRectangle, wmf::kRectangle, rect); }

void MetafileCanvas::DoEllipse(const CanvasRect& rect) { RecordBox(emf::kEllipse, wmf::kEllipse, rect); }

void MetafileCanvas::DoArc(const CanvasRect& box, QPoint start, QPoint end) {
  if (kind_ == Kind::Wmf) {
    wmf_.Record(wmf::kArc, {W16(end.y()), W16(end.x()), W16(start.y()), W16(start.x()), W16(box.bottom),
                            W16(box.right), W16(box.top), W16(box.left)});
    return;
  }
  AddBounds(box);
  le::TLeWriter d;
  PutRect(d, box);
  d.I32(start.x());
  d.I32(start.y());
  d.I32(end.x());
  d.I32(end.y());
  emf_->Record(emf::kArc, d);
}

// A filled rectangle without outline: a temporary brush and a null pen,
// then the current objects again. A rectangle drawn with the null pen
// leaves out its last column and row, so the box is widened by one unit.
void MetafileCanvas::DoFillRect(const CanvasRect& rect, const LogBrush& brush) {
  // The temporary brush and pen are selected in place of the current ones, and ReselectCurrent
  // restores those before the temporaries are deleted, so no selected object is deleted.
  int tempBrush = CreateBrush(brush);
  Select(tempBrush);
  int tempPen = -1;
  if (kind_ == Kind::Wmf) {
    tempPen = CreatePen(LogPen{kPenNull, 0, 0});
    Select(tempPen);
  } else {
    // EMF uses the stock null pen, and tempPen stays -1, so the DeleteHandle call below does
    // nothing for it.
    Select(static_cast<int>(kStockNullPen));
  }
  CanvasRect box = rect;
  // The box is widened in the direction it runs: left 0, right 10 becomes 11, and left 10, right 0
  // becomes -1.
  box.right += rect.right >= rect.left ? 1 : -1;
  box.bottom += rect.bottom >= rect.top ? 1 : -1;
  RecordBox(emf::kRectangle, wmf::kRectangle, box);
  ReselectCurrent();
  DeleteHandle(tempBrush);
  DeleteHandle(tempPen);
}

void MetafileCanvas::DoSetPixel(QPoint point, ColorRef color) {
  if (kind_ == Kind::Wmf) {
    std::vector<uint16_t> p;
    // The WMF pixel record holds the colour first and then y and x. EMF holds x, y and then the
    // colour.
    TWmfWriter::AppendU32(p, color);
    p.push_back(W16(point.y()));
    p.push_back(W16(point.x()));
    wmf_.Record(wmf::kSetPixel, p);
    return;
  }
  AddBounds(std::vector<QPoint>{point});
  le::TLeWriter d;
  d.I32(point.x());
  d.I32(point.y());
  d.U32(color);
  emf_->Record(emf::kSetPixelV, d);
}

void MetafileCanvas::DoFillRegion(const QRegion& region, const LogBrush& brush) {
  // Each rectangle of the region is in device units and is mapped back to logical units with an
  // exclusive corner. Each one is then filled through DoFillRect, which creates and deletes a
  // temporary brush every time.
  for (const QRect& r : region) {
    QPoint a = DPtoLP(r.topLeft());
    QPoint b = DPtoLP(QPoint(r.right() + 1, r.bottom() + 1));
    DoFillRect(CanvasRect{a.x(), a.y(), b.x(), b.y()}, brush);
  }
}

void MetafileCanvas::DoText(const TextRun& run) {
  if (kind_ == Kind::Wmf) {
    // Unicode text is turned into bytes with the code page of the current font's charset, or 1252
    // when there is no font.
    std::string bytes = run.unicode ? FromQString(run.text, Font() ? CodePageOfCharset(Font()->GetLogFont().lfCharSet) : 1252)
                                    : run.bytes;
    // A plain TextOut is only used when there are no options, no rectangle and no widths.
    // Otherwise the record is ExtTextOut.
    bool extended = run.options != 0 || run.rect || !run.dx.empty();
    std::vector<uint16_t> p;
    if (!extended) {
      p.push_back(static_cast<uint16_t>(bytes.size()));
      TWmfWriter::AppendBytes(p, bytes);
      p.push_back(W16(run.point.y()));
      p.push_back(W16(run.point.x()));
      wmf_.Record(wmf::kTextOut, p);
      return;
    }
    // The ExtTextOut words are y, x, the byte count and the options, then the rectangle when there
    // is one, then the bytes, then a width per byte.
    p = {W16(run.point.y()), W16(run.point.x()), static_cast<uint16_t>(bytes.size()),
         static_cast<uint16_t>(run.options)};
    if (run.rect) {
      for (int v : {run.rect->left, run.rect->top, run.rect->right, run.rect->bottom}) p.push_back(W16(v));
    }
    TWmfWriter::AppendBytes(p, bytes);
    for (size_t i = 0; i < bytes.size() && !run.dx.empty(); ++i) {
      // Bytes without a given width get 0. No width words at all are written when run.dx is empty.
      p.push_back(W16(i < run.dx.size() ? run.dx[i] : 0));
    }
    wmf_.Record(wmf::kExtTextOut, p);
    return;
  }

  // EMF: Unicode text with the distance to each next character.
  const QString& text = run.text;
  // The widths are cut or zero-padded to the text length. When the caller gave none and a font is
  // set, each character's ABC advance is used, and 0 is used where no metrics exist.
  std::vector<int> dx = run.dx;
  dx.resize(static_cast<size_t>(text.size()), 0);
  if (run.dx.empty() && Font()) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      auto abc = Font()->CharAbcUnicode(text[i].unicode());
      dx[static_cast<size_t>(i)] = abc ? abc->Advance() : 0;
    }
  }
  size_t chars = static_cast<size_t>(text.size());
  // The string is rounded up to a multiple of 4 bytes: 3 characters take 6 bytes, which rounds up
  // to 8.
  size_t stringBytes = (chars * 2 + 3) & ~size_t{3};
  // This is the string's offset from the start of the record. The fields written below take
  // 16+4+4+4+8+4+4+4+16+4 = 68 bytes, and the 8-byte record header brings the total to 76. The
  // player subtracts that 8 from offsets.
  constexpr uint32_t kTextHeader = 76;
  le::TLeWriter d;
  PutRect(d, CanvasRect{});
  d.U32(1);  // compatible graphics mode
  d.U32(0);  // no scales
  d.U32(0);
  d.I32(run.point.x());
  d.I32(run.point.y());
  d.U32(static_cast<uint32_t>(chars));
  d.U32(kTextHeader);
  d.U32(static_cast<uint32_t>(run.options));
  PutRect(d, run.rect.value_or(CanvasRect{}));
  // The widths follow the padded string, for example at 76 + 8 = 84 for 3 characters.
  d.U32(static_cast<uint32_t>(kTextHeader + stringBytes));
  for (QChar c : text) d.U16(c.unicode());
  d.Zeros(stringBytes - chars * 2);
  for (int v : dx) d.I32(v);
  // Only the reference point is added to the bounds, not the extent of the text.
  AddBounds(std::vector<QPoint>{run.point});
  emf_->Record(emf::kExtTextOutW, d);
}

void MetafileCanvas::DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source,
                                    uint32_t rop) {
  TDibBytes dib = ImageToDib(image);
  // DIB rows run from the bottom: the source's y is counted from there.
  int ySrc = image.height() - source.bottom;
  if (kind_ == Kind::Wmf) {
    std::vector<uint16_t> p;
    // After the raster op (two words) and the colour-usage word come the source height, width, y
    // and x, then the destination height, width, top and left, and then the DIB. That puts the DIB
    // 22 bytes in, where the player reads it.
    TWmfWriter::AppendU32(p, rop);
    p.push_back(0);  // colours are RGB values
    for (int v : {source.Height(), source.Width(), ySrc, source.left, dest.Height(), dest.Width(), dest.top,
                  dest.left}) {
      p.push_back(W16(v));
    }
    std::vector<uint8_t> all = dib.info;
    all.insert(all.end(), dib.bits.begin(), dib.bits.end());
    TWmfWriter::AppendBytes(p, std::string_view(reinterpret_cast<const char*>(all.data()), all.size()));
    wmf_.Record(wmf::kStretchDib, p);
    return;
  }
  AddBounds(dest);
  // This is the offset of the bitmap info from the start of the record. The fields before it take
  // 16+24+16+4+4+8 = 72 bytes, and the record header adds 8. The bits follow directly at 80 plus
  // the size of the info.
  constexpr uint32_t kHeader = 80;
  le::TLeWriter d;
  PutRect(d, CanvasRect{});
  for (int v : {dest.left, dest.top, source.left, ySrc, source.Width(), source.Height()}) d.I32(v);
  d.U32(kHeader);
  d.U32(static_cast<uint32_t>(dib.info.size()));
  d.U32(static_cast<uint32_t>(kHeader + dib.info.size()));
  d.U32(static_cast<uint32_t>(dib.bits.size()));
  d.U32(0);
  d.U32(rop);
  d.I32(dest.Width());
  d.I32(dest.Height());
  d.Bytes(dib.info.data(), dib.info.size());
  d.Bytes(dib.bits.data(), dib.bits.size());
  emf_->Record(emf::kStretchDiBits, d);
}
