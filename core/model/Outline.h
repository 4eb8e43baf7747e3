// Article outlines made of solid rectangles: where a placed strip lies on a
// plate, for hit tests, overlap tests and highlighting.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/Geometry.h"
#include "core/stream/Collection.h"
#include "platform/canvas/CanvasTypes.h"

class Canvas;
class TAnchorPoint;
class TArticolo;

class TBaseOutline : public TStreamableObject {
 public:
  int32_t Reserved = 0;
  TArticolo* Article = nullptr;  // owning article (run time)

  uint16_t StreamCode() const override { return 1150; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // Fills each of the outline's rectangles at anchor with a solid colour;
  // the canvas's selected brush stays as it was.
  virtual void Fill(Canvas& canvas, ColorRef color, const TAnchorPoint& anchor, long double zoom) const;
  // Frames the union of the rectangles at anchor in black, 2 by 2 pixels;
  // the canvas's brush keeps its colour and is left solid.
  virtual void Frame(Canvas& canvas, const TAnchorPoint& anchor, long double zoom) const;
  // True when the plate point lies in one of the outline's rectangles with
  // the article placed at anchor.
  virtual bool ContainsPoint(const TPoint& point, const TAnchorPoint& anchor) const;
  // True when some rectangle of this outline at anchor meets some rectangle
  // of other at otherAnchor.
  virtual bool AnyHit(const TAnchorPoint& anchor, const TBaseOutline& other, const TAnchorPoint& otherAnchor) const;
  // True when rect meets one of the outline's rectangles at anchor.
  virtual bool IntersectsRect(const TRect& rect, const TAnchorPoint& anchor) const;
  // The outline's rectangles on the plate with the article placed at anchor,
  // in order (the drawing fills and frames these).
  virtual std::vector<TRect> RectsAt(const TAnchorPoint& anchor) const;
};

// One solid rectangle in the article's own coordinate space.
class TBaseSolid : public TStreamableObject {
 public:
  int32_t Reserved = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;

  TBaseSolid() = default;
  TBaseSolid(int32_t x, int32_t y, int32_t width, int32_t height) : X(x), Y(y), Width(width), Height(height) {}

  uint16_t StreamCode() const override { return 1160; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};

class TSolidOutline : public TBaseOutline {
 public:
  int32_t Reserved2 = 0;
  std::unique_ptr<TCollection> Solids = std::make_unique<TCollection>(10);  // of TBaseSolid

  uint16_t StreamCode() const override { return 1180; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  void Fill(Canvas& canvas, ColorRef color, const TAnchorPoint& anchor, long double zoom) const override;
  void Frame(Canvas& canvas, const TAnchorPoint& anchor, long double zoom) const override;
  bool ContainsPoint(const TPoint& point, const TAnchorPoint& anchor) const override;
  bool AnyHit(const TAnchorPoint& anchor, const TBaseOutline& other, const TAnchorPoint& otherAnchor) const override;
  bool IntersectsRect(const TRect& rect, const TAnchorPoint& anchor) const override;
  std::vector<TRect> RectsAt(const TAnchorPoint& anchor) const override;

  TBaseSolid* Solid(int32_t index) const { return Solids->ItemAs<TBaseSolid>(index); }
};
