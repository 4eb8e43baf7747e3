/*
 * Derives a strip field's customisation list from the geometry of its sub-fields. ShapeOf splits
 * them into a header, which is a sub-field running the strip's full length, and markers, and it
 * narrows a shared pitch with CommonPitch as it goes. BuildStripCustomization then settles the
 * pitch and emits the settings item and one item per marker in strip order. Lengths are in 0.01 mm
 * and are compared within 2 mm.
 */
#include "app/properties/StripCustomization.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/model/BaseField.h"
#include "core/model/FastArtInfo.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/Collection.h"

namespace {

constexpr int32_t kTolerance = 200;

std::unique_ptr<TGenFastArtInfo> SettingsItem(TBaseField& field, bool horizontal, int32_t pitch) {
  auto settings = std::make_unique<TGenFastArtInfo>();
  settings->Field = &field;
  settings->Horizontal = horizontal;
  settings->Pitch = pitch;
  settings->Reset = false;
  settings->Header = false;
  return settings;
}

// What the sub-fields say about the strip.
struct TStripShape {
  TBaseField* Header = nullptr;
  std::vector<TBaseField*> Markers;
  int32_t WidthPitch = 0;
  int32_t HeightPitch = 0;
  bool WidthsShare = true;
  bool HeightsShare = true;
  bool HeightsEqual = true;  // every sub-field as high as the first
  bool WidthsEqual = true;   // every sub-field as wide as the first
};

TStripShape ShapeOf(const TBaseField& field, bool horizontal) {
  TStripShape shape;
  const TBaseField* first = field.Child(0);
  for (int32_t i = 0; i < field.ChildCount(); ++i) {
    TBaseField* child = field.Child(i);
    if (child == nullptr) continue;
    shape.HeightsEqual = shape.HeightsEqual && NearlyEqual(child->Height, first->Height);
    shape.WidthsEqual = shape.WidthsEqual && NearlyEqual(child->Width, first->Width);
    const bool spans = horizontal ? NearlyEqual(child->Width, field.Width) : NearlyEqual(child->Height, field.Height);
    // A child spanning the whole strip is the header; when several do, the last one wins and none
    // of them becomes a marker.
    if (spans) {
      shape.Header = child;
      continue;
    }
    if (shape.Markers.empty()) {
      shape.WidthPitch = child->Width;
      shape.HeightPitch = child->Height;
    } else {
      // CommonPitch comes before && so that the pitch keeps narrowing over every marker, even
      // after one marker has failed to share it.
      shape.WidthsShare = CommonPitch(shape.WidthPitch, child->Width) && shape.WidthsShare;
      shape.HeightsShare = CommonPitch(shape.HeightPitch, child->Height) && shape.HeightsShare;
    }
    shape.Markers.push_back(child);
  }
  return shape;
}

}  // namespace

// The values are widened to 64 bits so the difference cannot overflow.
bool NearlyEqual(int32_t a, int32_t b) { return std::llabs(int64_t{a} - int64_t{b}) < kTolerance; }

bool CommonPitch(int32_t& pitch, int32_t length) {
  int64_t s = std::min(pitch, length);
  const int64_t l = std::max(pitch, length);
  for (int d = 2; d <= 40; ++d) {
    for (int j = 1; j <= 40; ++j) {
      // E.g. pitch 1000, length 1500: no multiple of 1000 lands within 2 mm of 1500, so s becomes
      // 500 and 3 × 500 matches, leaving pitch 500. The divisions accumulate, so the rounds try s,
      // s/2, s/6, s/24 and so on.
      if (std::llabs(s * j - l) < kTolerance) {
        pitch = static_cast<int32_t>(s);
        return true;
      }
    }
    s /= d;
  }
  return false;
}

int32_t SnapPitch(int32_t length) {
  if (NearlyEqual(length, DefaultStripPitch)) return DefaultStripPitch;
  if (length <= DefaultStripPitch) return length;
  for (int64_t i = 1; i <= 100; ++i) {
    if (std::llabs(i * DefaultStripPitch - length) < kTolerance) return DefaultStripPitch;
  }
  return length;
}

std::unique_ptr<TCollection> BuildStripCustomization(TBaseField& field) {
  const bool horizontal = field.Height < field.Width;
  auto items = std::make_unique<TCollection>();
  if (field.ChildCount() == 0) {
    items->Insert(SettingsItem(field, horizontal, DefaultStripPitch));
    return items;
  }
  TStripShape shape = ShapeOf(field, horizontal);
  const bool regular = horizontal ? shape.WidthsShare && shape.HeightsEqual : shape.HeightsShare && shape.WidthsEqual;
  if (!regular) return nullptr;
  const int32_t pitch =
      field.StripPitch >= 0 ? field.StripPitch : SnapPitch(horizontal ? shape.WidthPitch : shape.HeightPitch);
  // A vertical strip's settings item gets the pitch snapped a second time, even when it is a
  // stored one; a horizontal strip keeps it as it is.
  const int32_t settingsPitch = horizontal ? pitch : SnapPitch(pitch);
  // A pitch below 0.01 mm would divide by zero below and in the dialog.
  if (pitch < 1 || settingsPitch < 1) return nullptr;
  auto settings = SettingsItem(field, horizontal, settingsPitch);
  if (shape.Header != nullptr) {
    auto header = std::make_unique<TFastArtInfo>();
    header->IsHeader = true;
    header->Text = shape.Header->Text;
    header->SubField = shape.Header;
    settings->SetHeaderItem(std::move(header));
    settings->Header = true;
  }
  items->Insert(std::move(settings));
  std::stable_sort(shape.Markers.begin(), shape.Markers.end(), [horizontal](const TBaseField* a, const TBaseField* b) {
    // Horizontal strips run by ascending X and vertical ones by descending Y; stable_sort keeps
    // the child order for markers at the same place.
    return horizontal ? a->X < b->X : a->Y > b->Y;
  });
  for (TBaseField* child : shape.Markers) {
    const int32_t length = horizontal ? child->Width : child->Height;
    auto marker = std::make_unique<TFastArtInfo>();
    // Adding 0.05 mm before the rounding-down division absorbs small shortfalls, e.g. length 1495
    // and pitch 500 give 1500 / 500 = 3. A length within 2 mm of the pitch counts as exactly one.
    marker->Width = NearlyEqual(length, pitch) ? 1 : static_cast<int32_t>((int64_t{length} + 5) / pitch);
    marker->Text = child->Text;
    marker->SubField = child;
    items->Insert(std::move(marker));
  }
  return items;
}
