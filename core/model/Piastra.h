// A plate: one card of anchor slots as it goes through the printer or
// plotter, with its outline picture, view state and strip placement.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/AnchorSlots.h"
#include "core/model/EmfBytes.h"
#include "core/model/Geometry.h"
#include "core/model/PlateView.h"
#include "core/model/ZoomDef.h"
#include "core/stream/Collection.h"

class TArticolo;
class TBaseField;

class TPiastra : public TStreamableObject {
 public:
  static constexpr long double kMaxZoom = 10.0L;
  static constexpr long double kMinZoom = 0.1L;

  int32_t Version = 1;
  std::string Name;
  long double Zoom = 1.0L;
  uint8_t Visible = 1;
  std::unique_ptr<TEmfBytes> Outline;
  uint8_t ReservedByte = 1;
  int32_t RowCount = 0;
  int32_t ColumnCount = 0;
  int32_t ScrollX = 0;  // hundredths of a millimetre
  int32_t ScrollY = 0;
  uint8_t OutputType = 0;

  // Run-time links.
  TPlateJob* Job = nullptr;
  TPlateView* View = nullptr;
  const TCollection* SpoolArticles = nullptr;     // of TArticolo, for plates of a spool file
  TStreamableObject* PreviewEntry = nullptr;       // the preview's plate index entry

  TPiastra();
  ~TPiastra() override;
  TPiastra(const TPiastra&) = delete;
  TPiastra& operator=(const TPiastra&) = delete;

  uint16_t StreamCode() const override { return 1230; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // The slot at index; a slot kept as its record alone gets its object
  // here. An index out of range raises EListError.
  TAnchorPoint* Anchor(int32_t index) const;
  // The slot's object when it has one, else none: a slot without one holds
  // no strip, article or fields. Loops that only look for strips use it,
  // so that the empty slots of many plates stay small records.
  TAnchorPoint* AnchorIfMade(int32_t index) const { return slots_.Made(index); }
  int32_t AnchorCount() const { return slots_.Count(); }
  TPoint AnchorPosition(int32_t index) const;
  // The index of a slot of this plate, -1 for any other.
  int32_t AnchorIndex(const TAnchorPoint* anchor) const;
  // Appends a slot, which the plate then owns.
  TAnchorPoint* AddAnchor(std::unique_ptr<TAnchorPoint> anchor);
  void SwapAnchors(int32_t first, int32_t second);
  // A deep copy whose slots hold no fields (as read back from a stream,
  // articles not linked); the plate is the same again when the copy is made.
  // The plate as storing it without its slots' fields and loading it back
  // makes it; the copy shares the outline's bytes.
  std::unique_ptr<TPiastra> CopyWithoutFields() const;

  // View.
  const TCollection& ZoomHistory() const { return *zoomHistory_; }
  void SetZoom(long double zoom);
  void SetView(int32_t scrollX, int32_t scrollY, long double zoom);
  void ZoomToRect(const TRect& deviceRect);
  void ZoomToWidth();
  void ZoomToFit();
  void ZoomBack();
  void UpdateView();
  void Paint();
  void ScrollToOrigin();

  // Placement.
  TRect ArticleRect(const TAnchorPoint& anchor, const TArticolo& article) const;
  bool Fits(const TAnchorPoint& anchor, const TArticolo& article) const;
  static bool Overlaps(const TArticolo& article, const TAnchorPoint& anchor, const TArticolo& other,
                       const TAnchorPoint& otherAnchor);
  bool CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const;
  TAnchorPoint* PlaceArticle(TArticolo* article);
  void FillWithArticle(TArticolo& article);
  void FillFirstRow(TArticolo& article);
  void FillSecondRow(TArticolo& article);

  // Hit tests, device points of the view.
  TAnchorPoint* AnchorAt(const TPoint& devicePoint) const;
  void FieldAt(const TPoint& devicePoint, TBaseField*& field, TBaseField*& subField) const;
  TAnchorPoint* NearestAnchor(const TPoint& grabPoint, const TPoint& delta, const TAnchorPoint* anchor,
                              TPoint& snapPoint) const;

  // Counts and links.
  int32_t Width() const { return Outline ? Outline->Width() : 0; }
  int32_t Height() const { return Outline ? Outline->Height() : 0; }
  int32_t StripCount() const;
  int32_t StripAnchorIndex(int32_t n) const;
  int32_t VisibleInputFieldCount() const;
  int32_t ArticleIndex(const TArticolo* article) const;
  // Places on each slot the article its stored index names; an index
  // beyond articles raises EObjectStream.
  void LinkArticles(const TCollection& articles);
  // Makes the fields of every placed strip that has none yet.
  void CreateFields();

 private:
  void ResetHistory();
  bool CopiesDirectly() const;
  std::unique_ptr<TPiastra> CopyThroughStream() const;
  void AppendHistory();
  void ApplyZoomLimits(float zoom);
  void FitTo(const TRect& content);
  void FillRow(TArticolo& article, int32_t row);
  bool PlaceSubCopies(const TArticolo& article);
  const TAnchorPoint* NeighbourStrip(int32_t index, int32_t step) const;

  std::unique_ptr<TCollection> zoomHistory_;
  mutable TAnchorSlots slots_{*this};
};
