#include "core/model/PlateDraw.h"

#include <QRegion>
#include <algorithm>
#include <string>
#include <vector>

#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/Units.h"
#include "platform/canvas/Canvas.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/MetafilePlayer.h"

std::function<void()> PrintMessagePump;
std::function<void()> StripNewPage;
bool StripDrawn = false;
bool StripPagePending = false;

namespace {

// The plates being drawn, innermost last; a plate freed while it is drawn is
// marked so that its drawing stops without touching it again.
struct TPlateDrawing {
  const TPiastra* plate = nullptr;
  bool freed = false;
};
std::vector<TPlateDrawing*>& Drawings() {
  static std::vector<TPlateDrawing*> drawings;
  return drawings;
}

class TPlateDrawingGuard {
 public:
  explicit TPlateDrawingGuard(const TPiastra* plate) { state_.plate = plate, Drawings().push_back(&state_); }
  ~TPlateDrawingGuard() { std::erase(Drawings(), &state_); }
  TPlateDrawingGuard(const TPlateDrawingGuard&) = delete;
  TPlateDrawingGuard& operator=(const TPlateDrawingGuard&) = delete;
  bool PlateFreed() const { return state_.freed; }

 private:
  TPlateDrawing state_;
};

// The zero point of the printer or, without it, of the plotter.
TPoint OutputOffset(TDrawFlags flags) {
  if ((flags & dfPrinterOffset) != 0) return TPoint{PrinterOffsetX, PrinterOffsetY};
  if ((flags & dfPlotterOffset) != 0) return TPoint{PlotterOffsetX, PlotterOffsetY};
  return TPoint{};
}

// Plays an outline picture with its top-left corner at the model point and
// its own size. A picture whose records cannot be read is left out.
void PlayOutline(const TEmfBytes& outline, Canvas& canvas, TPoint at, long double zoom) {
  const TDeviceMetrics& device = canvas;
  int32_t width = outline.Width(), height = outline.Height();
  ModelToDeviceXY(device, at.X, at.Y, zoom);
  ModelToDeviceXY(device, width, height, zoom);
  try {
    const TEnhMetafile metafile = TEnhMetafile::FromBytes(std::string_view(outline.Bytes()));
    canvas.PlayMetafile(TEmfPlayable(metafile), CanvasRect{at.X, at.Y, at.X + width, at.Y + height});
  } catch (const EMetafileError&) {
  }
}

// The strip length factor of a thermal strip printer for the plate's output
// type: "TV" along y, "TH" along x, 1.0 for every other plate and for a
// plate without the length along the strip. It is the plate's own: nothing
// is left over for the next plate.
void SetStripLengthFactor(const TPiastra& plate) {
  StripLengthVertical = 0;
  StripLengthFactor = 1.0;
  if (plate.OutputType == 6 && plate.Height() != 0) {
    StripLengthVertical = 1;
    StripLengthFactor = static_cast<double>(static_cast<long double>(plate.Height() + ThermalCorrectionV) /
                                            plate.Height());
  } else if (plate.OutputType == 7 && plate.Width() != 0) {
    StripLengthFactor = static_cast<double>(static_cast<long double>(plate.Width() + ThermalCorrectionH) /
                                            plate.Width());
  }
}

// Puts the strip length factor back to 1.0 when a plate drawn strip by
// strip ends, also after an error.
class TStripFactorScope {
 public:
  TStripFactorScope() = default;
  ~TStripFactorScope() {
    StripLengthFactor = 1.0;
    StripLengthVertical = 0;
  }
  TStripFactorScope(const TStripFactorScope&) = delete;
  TStripFactorScope& operator=(const TStripFactorScope&) = delete;
};

// Whether DrawField of the field, placed by its slot, leaves anything on
// the device: it follows DrawField's steps without drawing.
bool FieldPrints(const TBaseField& field, TDrawFlags flags) {
  if (field.Visible == 0 || field.Anchor == nullptr) return false;
  if ((flags & dfSelectedSubOnly) == 0) {
    const auto attachedFlags = static_cast<TDrawFlags>(flags & ~dfEditView);
    for (int32_t i = 0; i < field.AttachedCount(); ++i) {
      if (FieldPrints(*field.AttachedField(i), attachedFlags)) return true;
    }
  }
  if (field.HasChildren()) {
    for (int32_t i = 0; i < field.ChildCount(); ++i) {
      const TBaseField& child = *field.Child(i);
      if ((flags & dfSelectedSubOnly) != 0 && child.Selected == 0) continue;
      if (FieldPrints(child, flags)) return true;
    }
    return false;
  }
  const TAttrMng* pool = field.Article != nullptr ? field.Article->Pool() : nullptr;
  return pool != nullptr && pool->Prints(field.AttrId, field.Text, flags);
}

// Whether DrawAnchor of the slot leaves anything on the device: the
// article's outline, fill or frame, the slot's frame, or the content of a
// strip field or of the special field.
bool StripPrints(const TAnchorPoint& anchor, TDrawFlags flags) {
  if (const TArticolo* article = anchor.Article) {
    if (article->SolidOutline && ((flags & dfEditView) != 0 || anchor.Framed != 0)) return true;
    if ((flags & dfNoArticleOutline) == 0 && (article->Outline || (article->Framed != 0 && article->SolidOutline))) {
      return true;
    }
  }
  for (int32_t i = 0; i < (anchor.Fields ? anchor.Fields->Count() : 0); ++i) {
    if (FieldPrints(*anchor.StripField(i), flags)) return true;
  }
  return anchor.Special && FieldPrints(*anchor.Special, flags);
}

// One strip per page, and no page without a strip: a strip that prints
// leaves a page pending, which only the next strip that prints starts. A
// strip that prints nothing is drawn on the current page and owes none.
void DrawStripOnItsPage(TAnchorPoint& anchor, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
                        uint8_t deviceMode, uint8_t outputMode, TDrawFlags flags) {
  StripDrawn = StripPrints(anchor, flags);
  if (StripDrawn && StripPagePending) {
    if (StripNewPage) StripNewPage();
    StripPagePending = false;
  }
  DrawAnchor(anchor, canvas, scroll, zoom, deviceMode, outputMode, flags);
  if (StripDrawn) StripPagePending = true;
}

int32_t ScaleAlongStrip(int32_t value) {
  return RoundToI32(static_cast<long double>(value) * static_cast<long double>(StripLengthFactor));
}

}  // namespace

bool PlateIsBeingDrawn(const TPiastra* plate) {
  return std::any_of(Drawings().begin(), Drawings().end(),
                     [plate](const TPlateDrawing* d) { return d->plate == plate && !d->freed; });
}

void NotePlateFreed(const TPiastra* plate) {
  for (TPlateDrawing* d : Drawings()) {
    if (d->plate == plate) d->freed = true;
  }
}

void DrawPlate(TPiastra& plate, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
               uint8_t deviceMode, uint8_t outputMode, TDrawFlags flags) {
  if (plate.Visible == 0) return;
  const TPlateDrawingGuard guard(&plate);
  const TStripFactorScope factor;
  if ((flags & dfNoPlateOutline) == 0 && plate.Outline) {
    PlayOutline(*plate.Outline, canvas, OutputOffset(flags), zoom);
  }
  int32_t counter = 0;
  for (int32_t i = 0; i < plate.AnchorCount(); ++i) {
    if ((flags & dfPrinting) != 0) {
      if (PrintMessagePump) PrintMessagePump();
      if (guard.PlateFreed() || PrintAborted != 0) return;
      const TAnchorPoint* slot = plate.AnchorIfMade(i);
      if (slot != nullptr && slot->Article != nullptr) {
        ++counter;
        if (PrintProgress) PrintProgress(std::to_string(counter));
      }
    }
    // A slot kept as its record alone has nothing to draw.
    TAnchorPoint* made = plate.AnchorIfMade(i);
    if (made == nullptr) continue;
    TAnchorPoint& anchor = *made;
    if ((flags & dfStripsOnly) != 0) {
      if (anchor.Article == nullptr) continue;
      SetStripLengthFactor(plate);
      DrawStripOnItsPage(anchor, canvas, scroll, zoom, deviceMode, outputMode, flags);
      continue;
    }
    DrawAnchor(anchor, canvas, scroll, zoom, deviceMode, outputMode, flags);
  }
}

void DrawAnchor(TAnchorPoint& anchor, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
                uint8_t deviceMode, uint8_t outputMode, TDrawFlags flags) {
  if (anchor.Article != nullptr) {
    DrawArticle(*anchor.Article, canvas, anchor, zoom, true, flags);
    if (anchor.Framed != 0) anchor.FrameOutline(canvas, zoom);
  }
  if (anchor.Fields) {
    for (int32_t i = 0; i < anchor.Fields->Count(); ++i) {
      DrawField(*anchor.StripField(i), canvas, scroll, zoom, deviceMode, outputMode, true, flags, 0, 0);
    }
  }
  if (anchor.Special) DrawField(*anchor.Special, canvas, scroll, zoom, deviceMode, outputMode, true, flags, 0, 0);
}

void DrawArticle(const TArticolo& article, Canvas& canvas, const TAnchorPoint& anchor, long double zoom, bool fill,
                 TDrawFlags flags) {
  if (fill && article.SolidOutline && (flags & dfEditView) != 0) {
    article.SolidOutline->Fill(canvas, 0xFFFFFF, anchor, zoom);
  }
  if ((flags & dfNoArticleOutline) != 0) return;
  if (article.Outline) {
    const TPoint origin = article.OriginPoint();
    const TPoint offset = OutputOffset(flags);
    const TPoint at{ClampToI32(int64_t{anchor.X} - origin.X + offset.X),
                    ClampToI32(int64_t{anchor.Y} - origin.Y + offset.Y)};
    PlayOutline(*article.Outline, canvas, at, zoom);
  }
  if (article.Framed != 0 && article.SolidOutline) article.SolidOutline->Frame(canvas, anchor, zoom);
}

namespace {

void DrawAttachedFields(TBaseField& field, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
                        uint8_t deviceMode, uint8_t outputMode, bool useAnchor, TDrawFlags flags, int32_t x,
                        int32_t y) {
  const auto attachedFlags = static_cast<TDrawFlags>(flags & ~dfEditView);
  for (int32_t i = 0; i < field.AttachedCount(); ++i) {
    DrawField(*field.AttachedField(i), canvas, scroll, zoom, deviceMode, outputMode, useAnchor, attachedFlags, x,
              y);
  }
}

// The field's rectangle in model units (left, top, width, height).
TModelRect FieldModelRect(const TBaseField& field, bool useAnchor, TDrawFlags flags, int32_t x, int32_t y) {
  int64_t left = 0, top = 0;
  if (useAnchor) {
    const TArticolo* article = field.Article != nullptr ? field.Article : field.Anchor->Article;
    const TPoint origin = article != nullptr ? article->OriginPoint() : TPoint{};
    const TPoint offset = OutputOffset(flags);
    left = int64_t{field.X} + (int64_t{field.Anchor->X} - origin.X) + offset.X;
    top = int64_t{field.Y} + (int64_t{field.Anchor->Y} - origin.Y) + offset.Y;
    if (field.Parent != nullptr) {
      left += field.Parent->X;
      top += field.Parent->Y;
    }
  } else if (field.Parent != nullptr) {
    left = int64_t{field.X} + x;
    top = int64_t{field.Y} + y;
  } else {
    left = x;
    top = y;
  }
  TModelRect rect{ClampToI32(left), ClampToI32(top), field.Width, field.Height};
  if (useAnchor && (flags & dfStripLength) != 0) {
    if (StripLengthVertical == 1) {
      rect.Top = ScaleAlongStrip(rect.Top);
    } else {
      rect.Left = ScaleAlongStrip(rect.Left);
    }
  }
  return rect;
}

}  // namespace

void DrawField(TBaseField& field, Canvas& canvas, const std::optional<TPoint>& scroll, long double zoom,
               uint8_t deviceMode, uint8_t outputMode, bool useAnchor, TDrawFlags flags, int32_t x, int32_t y) {
  if (field.Visible == 0 || (useAnchor && field.Anchor == nullptr)) return;
  const bool withAttached = (flags & dfSelectedSubOnly) == 0;
  bool attachedDrawn = false;
  if (withAttached && (deviceMode != dmScreen || field.HasChildren())) {
    DrawAttachedFields(field, canvas, scroll, zoom, deviceMode, outputMode, useAnchor, flags, x, y);
    attachedDrawn = true;
  }
  if (field.HasChildren()) {
    for (int32_t i = 0; i < field.ChildCount(); ++i) {
      TBaseField& child = *field.Child(i);
      if ((flags & dfSelectedSubOnly) != 0 && child.Selected == 0) continue;
      DrawField(child, canvas, scroll, zoom, deviceMode, outputMode, useAnchor, flags, x, y);
    }
    return;
  }
  if (field.Selected != 0 && deviceMode == dmScreen) flags |= dfSelected;

  const TModelRect rect = FieldModelRect(field, useAnchor, flags, x, y);
  const TDeviceMetrics& device = canvas;
  int32_t left = rect.Left, top = rect.Top, width = rect.Width, height = rect.Height;
  ModelToDeviceXY(device, left, top, zoom);
  ModelToDeviceXY(device, width, height, zoom);
  if (deviceMode == dmScreen && scroll) {
    left -= scroll->X;
    top -= scroll->Y;
  }
  canvas.SelectClipRegion(QRegion(left, top, width + 1, height + 1));
  if (field.Article != nullptr && field.Article->Pool() != nullptr) {
    field.Article->Pool()->DrawText(field.AttrId, canvas, field.Text, rect, zoom, deviceMode, outputMode, flags, x,
                                    y, field.Overflow);
  }
  // The whole device again.
  canvas.SelectClipRegion(std::nullopt);

  if (withAttached && !attachedDrawn) {
    DrawAttachedFields(field, canvas, scroll, zoom, deviceMode, outputMode, useAnchor, flags, x, y);
  }
}
