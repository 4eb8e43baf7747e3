// A canvas that records what is drawn on it as a Windows metafile (WMF) or an
// enhanced metafile (EMF).
//
// Drawing calls are recorded in the logical coordinates they are made in,
// with the map mode, window and viewport records the caller sets, so that a
// player maps them as the caller meant. Pens, brushes and fonts are recorded
// when they are selected; an object no longer selected (and not held by a
// saved state) is deleted in the metafile.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas/Canvas.h"
#include "platform/metafile/EmfWriter.h"
#include "platform/metafile/WmfWriter.h"

class MetafileCanvas : public Canvas {
 public:
  enum class Kind { Wmf, Emf };

  // A WMF recorder. The caps describe the device the drawing is meant for
  // (text is measured with them).
  static std::unique_ptr<MetafileCanvas> CreateWmf(const DeviceCaps& caps);
  // An EMF recorder for a picture of frameWidth x frameHeight hundredths of a
  // millimetre on the reference device described by caps.
  static std::unique_ptr<MetafileCanvas> CreateEmf(const DeviceCaps& caps, int frameWidth, int frameHeight);
  ~MetafileCanvas() override;

  Kind GetKind() const { return kind_; }
  // The finished metafiles; recording may go on afterwards.
  TWmfMetafile FinishWmf(uint16_t type = 1);
  TEnhMetafile FinishEmf();

 protected:
  void StateChanged(CanvasState what) override;
  void DoSaveDC() override;
  void DoRestoreDC() override;

  void DoLine(QPoint from, QPoint to) override;
  void DoPolyline(const std::vector<QPoint>& points) override;
  void DoPolygon(const std::vector<QPoint>& points) override;
  void DoPolyPolygon(const std::vector<std::vector<QPoint>>& polygons) override;
  void DoRectangle(const CanvasRect& rect) override;
  void DoEllipse(const CanvasRect& rect) override;
  void DoArc(const CanvasRect& box, QPoint start, QPoint end) override;
  void DoFillRect(const CanvasRect& rect, const LogBrush& brush) override;
  void DoSetPixel(QPoint point, ColorRef color) override;
  void DoFillRegion(const QRegion& region, const LogBrush& brush) override;
  void DoText(const TextRun& run) override;
  void DoStretchImage(const CanvasRect& dest, const QImage& image, const CanvasRect& source,
                      uint32_t rop) override;

 private:
  // Object slots (WMF) or handles (EMF) selected now; -1 for the default.
  struct Selection {
    int pen = -1;
    int brush = -1;
    int font = -1;
  };

  MetafileCanvas(Kind kind, const DeviceCaps& caps, int frameWidth, int frameHeight);

  int CreatePen(const LogPen& pen);
  int CreateBrush(const LogBrush& brush);
  int CreateFont(const LogFont& font);
  void Select(int handle);
  // Selects a new object in place of `current`, deleting the old one when
  // no saved state holds it.
  void Replace(int& current, int created);
  bool HeldBySavedState(int handle) const;
  void DeleteHandle(int handle);
  // Selects the current pen and brush objects again (after a temporary
  // object was used), creating them when only the defaults were selected.
  void ReselectCurrent();

  void RecordMapping(CanvasState what);
  void RecordClip();
  void AddBounds(const std::vector<QPoint>& logical);
  void AddBounds(const CanvasRect& logical);
  void RecordPoints(uint32_t emfType16, uint32_t emfType32, uint16_t wmfFunction,
                    const std::vector<QPoint>& points);
  void RecordBox(uint32_t emfType, uint16_t wmfFunction, const CanvasRect& rect);

  Kind kind_;
  TWmfWriter wmf_;
  std::unique_ptr<TEmfWriter> emf_;
  Selection current_;
  std::vector<Selection> saved_;
};
