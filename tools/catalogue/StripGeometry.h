// Where the parts of an article strip lie, in hundredths of a millimetre in
// the article's own space (origin at the strip's top left corner): the tags,
// the carrier bar, the header band, the special tab and every field. The
// outline picture, the solid outline, the template fields and the catalogue
// picture are all drawn from it, so they agree.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "catalogue/CatalogueSource.h"
#include "core/model/Geometry.h"

struct TFieldBox {
  TRect rect;
  int32_t tag = 0;   // tag index (0 for header and special)
  int32_t line = 0;  // line within the tag
};

struct TStripGeometry {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<TRect> tags;
  std::optional<TRect> carrier;
  std::optional<TRect> header;
  std::optional<TRect> special;
  std::vector<TRect> holes;  // tie holes, as ellipse boxes
  std::vector<TFieldBox> inputs;
  std::vector<TFieldBox> refs;  // empty, or one per input field
  std::optional<TFieldBox> headerField;
  std::optional<TFieldBox> specialField;

  // The solid rectangles: the tags, the carrier, the header and the tab.
  std::vector<TRect> Solids() const;
};

// Lays the strip out; raises ECatalogueSource when the fields would be empty.
TStripGeometry LayOutStrip(const TArticleSpec& spec);
