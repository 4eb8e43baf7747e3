// Plays Windows metafiles and enhanced metafiles onto a canvas.
//
// The player keeps the metafile's own drawing state (map mode, window,
// viewport, world transform, object table, selected objects, colours) and
// draws on the canvas in device coordinates: for the duration of the play
// the canvas is switched to MM_TEXT with zero origins and restored after.
// Pens, fonts and dash lengths scale with the mapping; text keeps upright
// glyphs under mirrored extents, as a metafile's text does.
//
// A record too short for what it says stops the play; the canvas is
// restored either way. Records the canvas has no counterpart for (paths,
// palettes, raster operations other than copying) are passed over.
#pragma once

#include "platform/canvas/Canvas.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/WmfMetafile.h"

class MetafilePlayer {
 public:
  // Plays a WMF through the canvas's current mapping: the metafile's window
  // records replace the canvas's window, so a caller that set the
  // anisotropic mode and a viewport gets the picture mapped onto that
  // viewport. False when a damaged record stopped the play.
  static bool PlayWmf(const TWmfMetafile& metafile, Canvas& canvas);
  // Plays a WMF into a logical rectangle of the canvas: the placeable
  // header's bounding box (when there is one) is mapped onto the rectangle,
  // and the metafile's own window records refine that.
  static bool PlayWmfInto(const TWmfMetafile& metafile, Canvas& canvas, const CanvasRect& bounds);
  // Plays an EMF so that its frame fills a logical rectangle of the canvas.
  static bool PlayEmf(const TEnhMetafile& metafile, Canvas& canvas, const CanvasRect& bounds);
};

// Metafiles that a canvas can play (Canvas::PlayMetafile).
class TWmfPlayable : public CanvasPlayable {
 public:
  explicit TWmfPlayable(const TWmfMetafile& metafile) : metafile_(metafile) {}
  void PlayOn(Canvas& canvas, const CanvasRect& bounds) const override {
    MetafilePlayer::PlayWmfInto(metafile_, canvas, bounds);
  }

 private:
  const TWmfMetafile& metafile_;
};

class TEmfPlayable : public CanvasPlayable {
 public:
  explicit TEmfPlayable(const TEnhMetafile& metafile) : metafile_(metafile) {}
  void PlayOn(Canvas& canvas, const CanvasRect& bounds) const override {
    MetafilePlayer::PlayEmf(metafile_, canvas, bounds);
  }

 private:
  const TEnhMetafile& metafile_;
};
