/*
 * Implements a plate: slots (anchors) on which articles, called strips once placed, are put, along
 * with its view state. Load and Store walk the members in one order, and OutputType is present
 * only when Version is above zero. Zoom and scroll are kept in plate coordinates and converted to
 * and from device pixels through the attached view. Each zoom change appends to a history that
 * ZoomBack unwinds. Placement checks that an article's bounds lie on the plate and that it
 * overlaps neither nearest occupied slot; LinkArticles turns stored article indices into pointers
 * after loading.
 */
#include "core/model/Piastra.h"

#include <cmath>
#include <typeinfo>
#include <vector>

#include "core/attr/FitScale.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/PlateDraw.h"
#include "core/settings/Units.h"
#include "core/stream/Extended80.h"
#include "core/stream/ObjectStream.h"

namespace {

// A zoom that the device conversions can divide by.
bool UsableZoom(long double zoom) { return std::isfinite(zoom) && zoom > 0.0L; }

// Converts a device point of the view into plate coordinates at zoom, working on a copy of the
// point.
TPoint ToModel(const TPlateView& view, TPoint p, long double zoom) {
  DeviceToModelPoint(view.Device(), p, zoom);
  return p;
}

TPoint ToDevice(const TPlateView& view, TPoint p, long double zoom) {
  ModelToDevicePoint(view.Device(), p, zoom);
  return p;
}

}  // namespace

// A new plate starts with a one-entry history, so ZoomBack always has an entry to read.
TPiastra::TPiastra() { ResetHistory(); }

TPiastra::~TPiastra() { NotePlateFreed(this); }

void TPiastra::Load(TObjectStream& stream) {
  Version = stream.ReadI32();
  Name = stream.ReadStr();
  Zoom = stream.ReadExtended();
  // A damaged zoom would make every device conversion meaningless.
  if (!UsableZoom(Zoom)) Zoom = 1.0L;
  ScrollX = stream.ReadI32();
  ScrollY = stream.ReadI32();
  // The slot table reads itself between the scroll position and the Visible byte; Store must keep
  // the same order.
  slots_.Load(stream);
  Visible = stream.ReadU8();
  Outline = TEmfBytes::Read(stream);
  ReservedByte = stream.ReadU8();
  RowCount = stream.ReadI32();
  ColumnCount = stream.ReadI32();
  // A Version 0 plate has no OutputType byte in the stream, so it gets 0.
  OutputType = Version > 0 ? stream.ReadU8() : 0;
  // Run-time links are not in the stream and are null after loading.
  Job = nullptr;
  View = nullptr;
  SpoolArticles = nullptr;
  PreviewEntry = nullptr;
  // The history is rebuilt, not loaded, so it starts from the plain view rather than the stored
  // zoom.
  ResetHistory();
}

void TPiastra::Store(TObjectStream& stream) const {
  stream.WriteI32(Version);
  stream.WriteStr(Name);
  stream.WriteExtended(Zoom);
  stream.WriteI32(ScrollX);
  stream.WriteI32(ScrollY);
  slots_.Store(stream);
  stream.WriteU8(Visible);
  if (Outline) {
    Outline->Write(stream);
  } else {
    // A plate without outline still writes an empty one, so Load always finds an outline to read.
    TEmfBytes::Empty().Write(stream);
  }
  stream.WriteU8(ReservedByte);
  stream.WriteI32(RowCount);
  stream.WriteI32(ColumnCount);
  if (Version > 0) stream.WriteU8(OutputType);
}

TAnchorPoint* TPiastra::Anchor(int32_t index) const { return slots_.Get(index); }

TPoint TPiastra::AnchorPosition(int32_t index) const { return slots_.Position(index); }

int32_t TPiastra::AnchorIndex(const TAnchorPoint* anchor) const { return slots_.IndexOf(anchor); }

TAnchorPoint* TPiastra::AddAnchor(std::unique_ptr<TAnchorPoint> anchor) { return slots_.Add(std::move(anchor)); }

void TPiastra::SwapAnchors(int32_t first, int32_t second) { slots_.Swap(first, second); }

std::unique_ptr<TPiastra> TPiastra::CopyWithoutFields() const {
  // A plate that storing would not reproduce member for member is copied through the stream
  // instead.
  if (!CopiesDirectly()) return CopyThroughStream();
  auto copy = std::make_unique<TPiastra>();
  copy->Version = Version;
  copy->Name = Name;
  // The zoom goes through StoredExtended as it would through a store, then gets the same check as
  // a loaded zoom.
  copy->Zoom = StoredExtended(Zoom);
  if (!UsableZoom(copy->Zoom)) copy->Zoom = 1.0L;
  copy->ScrollX = ScrollX;
  copy->ScrollY = ScrollY;
  slots_.CopyWithoutFields(copy->slots_);
  copy->Visible = Visible;
  // The copy always owns an outline, an empty one when the source has none.
  copy->Outline = std::make_unique<TEmfBytes>(Outline ? *Outline : TEmfBytes::Empty());
  copy->ReservedByte = ReservedByte;
  copy->RowCount = RowCount;
  copy->ColumnCount = ColumnCount;
  // Version 0 plates copy OutputType as 0, matching what Load would give them.
  copy->OutputType = Version > 0 ? OutputType : 0;
  return copy;
}

// Storing keeps every member as it is: a name without a zero byte or an
// overlong length, and slots of exactly the base classes.
bool TPiastra::CopiesDirectly() const {
  // A subclass may hold more members, so only an exact TPiastra is copied member by member.
  if (typeid(*this) != typeid(TPiastra)) return false;
  if (Name.size() > TObjectStream::kMaxStringLength || Name.find('\0') != std::string::npos) return false;
  return slots_.ObjectsAreSlots();
}

std::unique_ptr<TPiastra> TPiastra::CopyThroughStream() const {
  // The slots' fields and the outline step aside while the plate is copied
  // and come back whatever happens.
  struct TSetAside {
    TPiastra& plate;  // every plate is made on the heap, never const
    std::vector<std::unique_ptr<TCollection>> fields;
    std::vector<std::unique_ptr<TBaseField>> specials;
    std::unique_ptr<TEmfBytes> outline;
    // Moving the outline and each made slot's Fields and Special out leaves DeepCopy with the
    // plate alone, so the copy carries no fields.
    explicit TSetAside(const TPiastra& p) : plate(const_cast<TPiastra&>(p)), outline(std::move(plate.Outline)) {
      for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
        TAnchorPoint* anchor = plate.AnchorIfMade(a);
        // A null is pushed for a slot not yet made, so index a in the vectors still matches slot
        // a.
        fields.push_back(anchor != nullptr ? std::move(anchor->Fields) : nullptr);
        specials.push_back(anchor != nullptr ? std::move(anchor->Special) : nullptr);
      }
    }
    // Restoring in the destructor brings fields and outline back even when DeepCopy throws.
    ~TSetAside() {
      plate.Outline = std::move(outline);
      for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
        TAnchorPoint* anchor = plate.AnchorIfMade(a);
        if (anchor == nullptr) continue;
        anchor->Fields = std::move(fields[static_cast<size_t>(a)]);
        anchor->Special = std::move(specials[static_cast<size_t>(a)]);
      }
    }
    TSetAside(const TSetAside&) = delete;
    TSetAside& operator=(const TSetAside&) = delete;
  };
  std::unique_ptr<TPiastra> copy;
  {
    TSetAside aside(*this);
    // The inner scope ends the set-aside before the outline is copied below.
    copy = DeepCopy(*this);
  }
  // The outline is copied only now, because it was moved out of the plate during DeepCopy.
  if (Outline) copy->Outline = std::make_unique<TEmfBytes>(*Outline);
  return copy;
}

// View -------------------------------------------------------------------


// The history starts with the plain view, whatever zoom was stored.
void TPiastra::ResetHistory() {
  zoomHistory_ = std::make_unique<TCollection>();
  zoomHistory_->Insert(new TZoomDef(0, 0, 1.0L));
}

// Records the current scroll and zoom as the newest history entry.
void TPiastra::AppendHistory() { zoomHistory_->Insert(new TZoomDef(ScrollX, ScrollY, Zoom)); }

void TPiastra::SetZoom(long double zoom) {
  // A zoom of 0 (an article's standard zoom of 0, say) is refused.
  if (!UsableZoom(zoom)) return;
  if (View != nullptr) {
    // The view's scroll is converted at the old zoom before Zoom changes; doing it after would
    // read the device scroll at the wrong scale.
    const TPoint scroll = ToModel(*View, View->ScrollPosition(), Zoom);
    ScrollX = scroll.X;
    ScrollY = scroll.Y;
  }
  Zoom = zoom;
  AppendHistory();
}

void TPiastra::SetView(int32_t scrollX, int32_t scrollY, long double zoom) {
  // An unusable zoom leaves scroll and zoom unchanged and adds no history.
  if (!UsableZoom(zoom)) return;
  ScrollX = scrollX;
  ScrollY = scrollY;
  Zoom = zoom;
  AppendHistory();
}

// Clamps the zoom to kMinZoom..kMaxZoom; unlike SetZoom it adds no history, which FitTo appends
// afterwards.
void TPiastra::ApplyZoomLimits(float zoom) {
  long double z = zoom;
  if (z > kMaxZoom) z = kMaxZoom;
  if (z < kMinZoom) z = kMinZoom;
  Zoom = z;
}

void TPiastra::FitTo(const TRect& content) {
  // View must be set; every caller shown here returns early without one.
  const TRect client = View->ClientRect();
  // The client corners are converted at zoom 1, so target is the client area in plate units at the
  // plain scale, and FitScale fits content into it.
  const TPoint topLeft = ToModel(*View, TPoint{client.Left, client.Top}, 1.0L);
  const TPoint bottomRight = ToModel(*View, TPoint{client.Right, client.Bottom}, 1.0L);
  const TRect target{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y};
  ApplyZoomLimits(FitScale(target, content));
  AppendHistory();
}

void TPiastra::ZoomToRect(const TRect& deviceRect) {
  if (View == nullptr) return;
  const TPoint topLeft = ToModel(*View, TPoint{deviceRect.Left, deviceRect.Top}, Zoom);
  const TPoint bottomRight = ToModel(*View, TPoint{deviceRect.Right, deviceRect.Bottom}, Zoom);
  ScrollX = topLeft.X;
  ScrollY = topLeft.Y;
  // Scroll goes to the rectangle's top-left before fitting, so the chosen area starts at the
  // view's corner.
  FitTo(TRect{topLeft.X, topLeft.Y, bottomRight.X, bottomRight.Y});
}

void TPiastra::ZoomToWidth() {
  if (View == nullptr) return;
  ScrollX = 0;
  ScrollY = 0;
  FitTo(TRect{0, 0, Width(), 1});
}

void TPiastra::ZoomToFit() {
  if (View == nullptr) return;
  ScrollX = 0;
  ScrollY = 0;
  FitTo(TRect{0, 0, Width(), Height()});
}

void TPiastra::ZoomBack() {
  // The first entry is never removed, so repeated calls stop at the plain view (0, 0, zoom 1).
  // Example: after one SetZoom(2) the history has two entries; ZoomBack drops the newer one and
  // restores 0, 0, 1.
  if (zoomHistory_->Count() > 1) zoomHistory_->FreeAt(zoomHistory_->Count() - 1);
  const TZoomDef& last = *zoomHistory_->ItemAs<TZoomDef>(zoomHistory_->Count() - 1);
  ScrollX = last.ScrollX;
  ScrollY = last.ScrollY;
  Zoom = last.Zoom;
}

void TPiastra::UpdateView() {
  // Nothing is sized until the plate has an outline.
  if (View == nullptr || !Outline) return;
  // The paint box becomes the plate's size in device pixels at the current zoom, plus one in each
  // direction.
  const TPoint size = ToDevice(*View, TPoint{Width(), Height()}, Zoom);
  View->SetPaintBoxSize(size.X + 1, size.Y + 1);
  View->SetScrollPosition(ToDevice(*View, TPoint{ScrollX, ScrollY}, Zoom));
}

void TPiastra::Paint() {
  if (View == nullptr) return;
  // Scroll is read back from the view before drawing, so the stored scroll follows the user's
  // scrolling.
  const TPoint scroll = ToModel(*View, View->ScrollPosition(), Zoom);
  ScrollX = scroll.X;
  ScrollY = scroll.Y;
  View->DrawPlate(*this, Zoom);
}

void TPiastra::ScrollToOrigin() {
  if (View == nullptr) return;
  // Scrolls to the first made slot that holds an article and stops; with none, the scroll stays as
  // it was.
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    const TAnchorPoint* anchor = AnchorIfMade(i);
    if (anchor == nullptr || anchor->Article == nullptr) continue;
    const TRect r = ArticleRect(*anchor, *anchor->Article);
    View->SetScrollPosition(ToDevice(*View, TPoint{r.Left, r.Top}, Zoom));
    return;
  }
}

// Placement --------------------------------------------------------------

TRect TPiastra::ArticleRect(const TAnchorPoint& anchor, const TArticolo& article) const {
  return article.BoundsAt(anchor);
}

bool TPiastra::Fits(const TAnchorPoint& anchor, const TArticolo& article) const {
  const TRect r = ArticleRect(anchor, article);
  // Bounds that reach exactly the plate's right or bottom edge still fit.
  return r.Left >= 0 && r.Top >= 0 && Width() >= r.Right && Height() >= r.Bottom;
}

bool TPiastra::Overlaps(const TArticolo& article, const TAnchorPoint& anchor, const TArticolo& other,
                        const TAnchorPoint& otherAnchor) {
  // The bounds test comes first; rectangles are compared only when both articles have solid
  // outlines, otherwise meeting bounds count as overlap.
  if (!RectsIntersect(article.BoundsAt(anchor), other.BoundsAt(otherAnchor))) return false;
  if (article.SolidOutline && other.SolidOutline) {
    return article.SolidOutline->AnyHit(anchor, *other.SolidOutline, otherAnchor);
  }
  return true;
}

// The nearest slot from index in direction step (-1 back, +1 forward) that
// holds a strip not being dragged; none when there is none.
const TAnchorPoint* TPiastra::NeighbourStrip(int32_t index, int32_t step) const {
  // Slots without an article, or whose strip is being dragged, are passed over, so a dragged strip
  // does not count as a neighbour.
  for (int32_t i = index + step; i >= 0 && i < AnchorCount(); i += step) {
    const TAnchorPoint* a = AnchorIfMade(i);
    if (a != nullptr && a->Article != nullptr && a->Dragging == 0) return a;
  }
  return nullptr;
}

bool TPiastra::CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const {
  if (article == nullptr || anchor.Article != nullptr || !Fits(anchor, *article)) return false;
  const int32_t index = AnchorIndex(&anchor);
  // An anchor that is not one of this plate's slots gets only the fit test.
  if (index < 0) return true;
  // A first-column slot has no previous neighbour and a last-column slot no next one, so strips
  // across a row break are not compared.
  const TAnchorPoint* previous = anchor.Column == 1 ? nullptr : NeighbourStrip(index, -1);
  const TAnchorPoint* next = anchor.Column == ColumnCount ? nullptr : NeighbourStrip(index, +1);
  if (previous != nullptr && Overlaps(*article, anchor, *previous->Article, *previous)) return false;
  if (next != nullptr && Overlaps(*article, anchor, *next->Article, *next)) return false;
  return true;
}

TAnchorPoint* TPiastra::PlaceArticle(TArticolo* article) {
  if (article == nullptr) return nullptr;
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    TAnchorPoint* anchor = Anchor(i);
    // The first slot in slot order that accepts the article takes it.
    if (anchor->Article == nullptr && CanPlace(*anchor, article)) {
      anchor->SetArticle(article);
      return anchor;
    }
  }
  return nullptr;
}

// Places the job copies of article's sub-articles anywhere on the plate, in
// order, until one does not fit; answers false then.
bool TPiastra::PlaceSubCopies(const TArticolo& article) {
  for (int32_t i = 0; i < article.SubArticles->Count(); ++i) {
    const TArticolo* sub = article.SubArticle(i);
    // A missing sub-article or a failed placement stops the loop; sub-copies placed before it stay
    // on the plate.
    if (sub == nullptr || PlaceArticle(sub->SubCopy) == nullptr) return false;
  }
  return true;
}

void TPiastra::FillWithArticle(TArticolo& article) {
  // Each round places one copy of the article and then its sub-copies; the first failure ends the
  // loop, which can leave a copy without all its sub-copies.
  while (PlaceArticle(&article) != nullptr && PlaceSubCopies(article)) {
  }
}

void TPiastra::FillRow(TArticolo& article, int32_t row) {
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    TAnchorPoint* anchor = Anchor(i);
    // Rows count from 1; each slot of the row that accepts the article gets it, and its sub-copies
    // go wherever they fit on the plate, with failures ignored.
    if (anchor->Row != row || !CanPlace(*anchor, &article)) continue;
    anchor->SetArticle(&article);
    PlaceSubCopies(article);
  }
}

void TPiastra::FillFirstRow(TArticolo& article) { FillRow(article, 1); }

void TPiastra::FillSecondRow(TArticolo& article) { FillRow(article, 2); }

// Hit tests --------------------------------------------------------------

TAnchorPoint* TPiastra::AnchorAt(const TPoint& devicePoint) const {
  if (View == nullptr) return nullptr;
  // The point is converted once, then tested against each placed article's shape in slot order;
  // the first hit wins.
  const TPoint p = ToModel(*View, devicePoint, Zoom);
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    TAnchorPoint* anchor = AnchorIfMade(i);
    if (anchor != nullptr && anchor->Article != nullptr && anchor->Article->ContainsPoint(p, *anchor)) return anchor;
  }
  return nullptr;
}

TAnchorPoint* TPiastra::NearestAnchor(const TPoint& grabPoint, const TPoint& delta, const TAnchorPoint* anchor,
                                      TPoint& snapPoint) const {
  if (View == nullptr) return nullptr;
  // delta is converted like a point; when the anchor holds an article it becomes an offset from
  // that anchor's position. Example: anchor at (1000, 500) and delta converting to (200, -100)
  // give target (1200, 400).
  TPoint target = ToModel(*View, delta, Zoom);
  const TPoint grab = ToModel(*View, grabPoint, Zoom);
  const TPoint from = anchor != nullptr ? anchor->Position() : TPoint{};
  if (anchor != nullptr && anchor->Article != nullptr) {
    target = TPoint{ClampToI32(int64_t{target.X} + from.X), ClampToI32(int64_t{target.Y} + from.Y)};
  }
  // Squared differences of 32-bit coordinates overflow 32 bits; they are
  // summed in extended precision, exact for any plate's size.
  long double best = 1e10L;
  int32_t nearestIndex = -1;
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    const TPoint a = AnchorPosition(i);
    const int64_t dx = int64_t{a.X} - target.X;
    const int64_t dy = int64_t{a.Y} - target.Y;
    const long double distance = std::sqrt(static_cast<long double>(dx) * dx + static_cast<long double>(dy) * dy);
    // Strict comparison keeps the earliest slot when two are equally near.
    if (distance < best) {
      best = distance;
      nearestIndex = i;
    }
  }
  if (nearestIndex < 0) return nullptr;
  TAnchorPoint* nearest = Anchor(nearestIndex);
  // The snap point moves the grab point by the offset from the old anchor to the nearest one.
  // Example: grab (1050, 520), from (1000, 500) and nearest (1200, 400) give snap (1250, 420).
  const TPoint snap{ClampToI32(int64_t{grab.X} - from.X + nearest->X),
                    ClampToI32(int64_t{grab.Y} - from.Y + nearest->Y)};
  snapPoint = ToDevice(*View, snap, Zoom);
  return nearest;
}

// Counts and links -------------------------------------------------------

int32_t TPiastra::StripCount() const {
  int32_t count = 0;
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    const TAnchorPoint* anchor = AnchorIfMade(i);
    if (anchor != nullptr && anchor->Article != nullptr) ++count;
  }
  return count;
}

int32_t TPiastra::StripAnchorIndex(int32_t n) const {
  int32_t seen = 0;
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    const TAnchorPoint* anchor = AnchorIfMade(i);
    // n counts from 1: an n of 1 gives the slot index of the first occupied slot.
    if (anchor != nullptr && anchor->Article != nullptr && ++seen == n) return i;
  }
  // An n of 0 or less, or above the strip count, answers 0, the same as slot 0.
  return 0;
}

int32_t TPiastra::VisibleInputFieldCount() const {
  int32_t count = 0;
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    const TAnchorPoint* anchor = AnchorIfMade(i);
    if (anchor == nullptr || !anchor->Fields) continue;
    for (int32_t j = 0; j < anchor->Fields->Count(); ++j) {
      const TBaseField& field = *anchor->StripField(j);
      if (field.Kind == fkInput && field.Visible != 0) ++count;
    }
  }
  return count;
}

int32_t TPiastra::ArticleIndex(const TArticolo* article) const {
  // The job's list is asked first, then the spool list; with neither, every article answers 0.
  if (Job != nullptr) return Job->IndexOfArticle(article);
  if (SpoolArticles != nullptr) return SpoolArticles->IndexOf(article);
  return 0;
}

void TPiastra::CreateFields() { slots_.CreateFields(); }

void TPiastra::LinkArticles(const TCollection& articles) {
  for (int32_t i = 0; i < AnchorCount(); ++i) {
    TAnchorPoint* made = AnchorIfMade(i);
    if (made == nullptr) continue;  // a bare slot names no article
    TAnchorPoint& anchor = *made;
    // A negative stored index marks an empty slot.
    if (anchor.ArticleIndex < 0) {
      anchor.SetArticle(nullptr);
      continue;
    }
    TArticolo* article =
        anchor.ArticleIndex < articles.Count() ? articles.ItemAs<TArticolo>(anchor.ArticleIndex) : nullptr;
    if (article == nullptr) {
      // An index at or past the list's end, or naming a null item, stops linking with a stream
      // error; slots before it stay linked.
      throw EObjectStream(FormatText("Article index %d out of bounds in stream", anchor.ArticleIndex));
    }
    anchor.SetArticle(article);
  }
}
