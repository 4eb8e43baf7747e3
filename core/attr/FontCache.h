// The program-wide cache of fonts: every font asked for with the same 60-byte
// logical font is made once and shared until the cache is freed.
#pragma once

#include <memory>
#include <vector>

#include "platform/canvas/CanvasFont.h"
#include "platform/canvas/LogFont.h"

class TSingleFontInfo {
 public:
  // Makes the font of logFont (an empty handle when no face can be loaded).
  explicit TSingleFontInfo(const LogFont& logFont);
  const FontHandle& Handle() const { return handle_; }
  // Byte-wise equality of all 60 bytes.
  bool SameLogFont(const LogFont& logFont) const { return logFont_.SameBytes(logFont); }

 private:
  LogFont logFont_;
  FontHandle handle_;
};

class TFontCache {
 public:
  // The font of an identical logical font, made on first request; the cache
  // keeps it until it is freed. Callers never free the font.
  FontHandle GetFont(const LogFont& logFont);
  size_t Count() const { return entries_.size(); }

 private:
  std::vector<std::unique_ptr<TSingleFontInfo>> entries_;
};

// The cache every attribute set, the metafile rotation and the barcode
// objects take their fonts from; created at start, freed at program end.
// While it is absent (reset), each attribute set owns its font.
extern std::unique_ptr<TFontCache> GlobalFontCache;
