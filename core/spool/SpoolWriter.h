// The working state of one print preparation: the spool object being
// filled, the output cursor of the selected-strip and selected-marker modes
// and their header caches.
#pragma once

#include <cstdint>
#include <memory>

#include "core/spool/HeadCache.h"
#include "core/spool/PrintSelection.h"

class TAnchorPoint;
class TBaseField;
class TFileSpool;
class TPiastra;
class TTrPrj;

class TSpoolWriter {
 public:
  TSpoolWriter(TTrPrj& job, const TPrintSelection& selection);
  ~TSpoolWriter();
  TSpoolWriter(const TSpoolWriter&) = delete;
  TSpoolWriter& operator=(const TSpoolWriter&) = delete;

  // The complete spool object, pages and index included.
  std::unique_ptr<TFileSpool> Build();

 private:
  struct TCursor {
    int32_t Page = 0;
    int32_t Slot = 0;
    int32_t Field = 0;
  };

  void StartSpool();
  void PlaceByMode();
  void PlateRange(int32_t first, int32_t last);
  void CopyPlate(const TPiastra& plate, TPiastra& page);
  void SelectedStrips();
  void SelectedMarkers();
  bool MarkerRun();
  void Finish();

  // Output cursor.
  bool StartPosition();
  bool NextStrip();
  bool AdvanceStrip();
  bool NextFieldOfKind(uint8_t kind, bool newStrip);
  bool AdvanceField(const TBaseField& source, bool newStrip);
  bool AtFieldOfKind(uint8_t kind);
  TAnchorPoint& CursorSlot();
  TBaseField* CursorField();
  void OfferToOutputHeads(TBaseField& field);
  void PlaceMarker(TBaseField& source);
  bool FirstPageHasKind(uint8_t kind) const;

  TTrPrj& job_;
  const TPrintSelection selection_;
  std::unique_ptr<TFileSpool> spool_;
  THeadCachePt outputHeads_;
  std::unique_ptr<THeadCache> sourceHeads_;  // selected markers only
  TCursor cursor_;
  int32_t gap_ = 0;
  bool firstPlacement_ = true;
  bool compact_ = false;
  bool newStrip_ = false;
};
