#include "core/attr/FontCache.h"

TSingleFontInfo::TSingleFontInfo(const LogFont& logFont) : logFont_(logFont), handle_(CanvasFont::Create(logFont)) {}

FontHandle TFontCache::GetFont(const LogFont& logFont) {
  for (const auto& entry : entries_) {
    if (entry->SameLogFont(logFont)) return entry->Handle();
  }
  entries_.push_back(std::make_unique<TSingleFontInfo>(logFont));
  return entries_.back()->Handle();
}

namespace {

std::unique_ptr<TFontCache> MakeGlobalFontCache() {
  // The font engine is started first so that it outlives the cached fonts
  // when the program ends (statics go in the reverse order of their making).
  CanvasFont::Default();
  return std::make_unique<TFontCache>();
}

}  // namespace

std::unique_ptr<TFontCache> GlobalFontCache = MakeGlobalFontCache();
