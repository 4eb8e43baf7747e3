/*
 * Computes every rectangle of an article strip from its spec. LayOutStrip sets the tags left to
 * right at pitch below an optional header band. It then adds the carrier, the special tab, the
 * header and the tie holes. Last it calls LayOutTagFields for each tag's input and reference
 * fields, which raises ECatalogueSource when a tag leaves them no room. Solids collects the filled
 * rectangles of the finished layout.
 */
#include "catalogue/StripGeometry.h"

namespace {

// Room between a field and the edge of its tag.
constexpr int32_t kMargin = 40;

TRect Box(int32_t x, int32_t y, int32_t w, int32_t h) { return TRect{x, y, x + w, y + h}; }

TRect Inset(const TRect& r, int32_t d) { return TRect{r.Left + d, r.Top + d, r.Right - d, r.Bottom - d}; }

void Require(bool ok, const TArticleSpec& spec, const char* what) {
  if (!ok) throw ECatalogueSource("article " + spec.code + ": " + what);
}

// The input (and reference) fields of one tag, one line above the other.
void LayOutTagFields(const TArticleSpec& spec, int32_t tag, const TRect& tagRect, TStripGeometry& g) {
  TRect area = Inset(tagRect, kMargin);
  // The fields move right past the tie hole that LayOutStrip puts at tag.Left + kMargin. For a 300
  // hole they start at tag.Left + 420, two margins after the hole's right edge.
  if (spec.hole > 0) area.Left = tagRect.Left + kMargin + spec.hole + 2 * kMargin;
  if (spec.ref > 0) area.Right -= spec.ref + kMargin;
  // A height of at least lines keeps lineHeight at one or more. The remainder of the division
  // stays unused at the bottom of the area.
  Require(area.Width() > 0 && area.Height() >= spec.lines, spec, "the tag leaves no room for its fields");
  const int32_t lineHeight = area.Height() / spec.lines;
  for (int32_t line = 0; line < spec.lines; ++line) {
    const int32_t y = area.Top + line * lineHeight;
    g.inputs.push_back({Box(area.Left, y, area.Width(), lineHeight), tag, line});
    if (spec.ref > 0) g.refs.push_back({Box(area.Right + kMargin, y, spec.ref, lineHeight), tag, line});
  }
}

}  // namespace

std::vector<TRect> TStripGeometry::Solids() const {
  std::vector<TRect> solids = tags;
  for (const std::optional<TRect>& part : {carrier, header, special}) {
    if (part) solids.push_back(*part);
  }
  return solids;
}

TStripGeometry LayOutStrip(const TArticleSpec& spec) {
  TStripGeometry g;
  const int32_t top = spec.header;
  for (int32_t i = 0; i < spec.tagCount; ++i) {
    g.tags.push_back(Box(i * spec.pitch, top, spec.tagWidth, spec.tagHeight));
  }
  const int32_t tagsRight = g.tags.back().Right;
  int32_t right = tagsRight;
  if (spec.carrier > 0) g.carrier = Box(0, top + spec.tagHeight, tagsRight, spec.carrier);
  if (spec.special > 0) {
    // The tab sits one tag gap past the last tag, but never closer than 100. Pitch 1200 with width
    // 1000 gives 200, and pitch 1000 gives 100.
    const int32_t gap = std::max<int32_t>(spec.pitch - spec.tagWidth, 100);
    g.special = Box(tagsRight + gap, top, spec.special, spec.tagHeight + spec.carrier);
    right = g.special->Right;
    g.specialField = TFieldBox{Inset(*g.special, kMargin), 0, 0};
  }
  // The header reads right, which already includes the special tab, so it must be laid out after
  // the tab.
  if (spec.header > 0) {
    g.header = Box(0, 0, right, spec.header);
    g.headerField = TFieldBox{Inset(*g.header, kMargin), 0, 0};
  }
  if (spec.hole > 0) {
    for (const TRect& tag : g.tags) {
      const int32_t y = tag.Top + (tag.Height() - spec.hole) / 2;
      g.holes.push_back(Box(tag.Left + kMargin, y, spec.hole, spec.hole));
    }
  }
  for (int32_t i = 0; i < spec.tagCount; ++i) LayOutTagFields(spec, i, g.tags[static_cast<size_t>(i)], g);
  g.width = right;
  g.height = top + spec.tagHeight + spec.carrier;
  return g;
}
