// The texts of a spool file: the stored output type and a page's range text.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/LangTable.h"
#include "core/spool/FileSpool.h"

namespace {

constexpr int32_t kStripLabel = 6442;
constexpr int32_t kMarkerLabel = 6443;

constexpr std::array<std::string_view, 8> kOutputTypeTexts{"", "P", "S", "T", "SV", "SH", "TV", "TH"};

// A field prints when it is selected or visible, or when one of its
// sub-fields (at any depth) prints.
bool IsPrinted(const TBaseField& field) {
  if (field.Selected != 0 || field.Visible != 0) return true;
  if (!field.HasChildren()) return false;
  for (int32_t i = 0; i < field.ChildCount(); ++i) {
    if (IsPrinted(*field.Child(i))) return true;
  }
  return false;
}

}  // namespace

std::string TFileSpool::OutputTypeToText(uint8_t outputType) {
  return outputType < kOutputTypeTexts.size() ? std::string(kOutputTypeTexts[outputType]) : std::string();
}

// The two-letter forms are tested first: "SV" holds "S" too.
uint8_t TFileSpool::OutputTypeFromText(const std::string& text) {
  static constexpr std::array<std::pair<std::string_view, uint8_t>, 7> kTests{
      {{"SV", 4}, {"SH", 5}, {"TV", 6}, {"TH", 7}, {"P", 1}, {"S", 2}, {"T", 3}}};
  for (const auto& [letters, type] : kTests) {
    if (text.find(letters) != std::string::npos) return type;
  }
  return 0;
}

// First: the first slot (numbered from 1) that prints an input field, with
// the ordinal of the first printed input field found; Last: the slot of the
// last printed field after that.
std::string TFileSpool::RangeText(const TPiastra& page) { return RangeText(page, RangeLabels()); }

TFileSpool::TRangeLabels TFileSpool::RangeLabels() { return TRangeLabels{LangText(kStripLabel), LangText(kMarkerLabel)}; }

std::string TFileSpool::RangeText(const TPiastra& page, const TRangeLabels& labels) {
  int32_t first = 0;
  int32_t firstMarker = 0;
  int32_t last = 0;
  int32_t marker = 0;
  for (int32_t a = 0; a < page.AnchorCount(); ++a) {
    const TAnchorPoint* made = page.AnchorIfMade(a);
    if (made == nullptr || made->Article == nullptr || !made->Fields) continue;
    const TAnchorPoint& anchor = *made;
    const int32_t slotNumber = a + 1;
    bool active = false;
    int32_t inputOrdinal = 0;
    for (int32_t f = 0; f < anchor.Fields->Count(); ++f) {
      const TBaseField& field = *anchor.StripField(f);
      if (field.Kind == fkInput) {
        ++inputOrdinal;
        if (IsPrinted(field)) {
          active = true;
          if (marker == 0) marker = inputOrdinal;
        }
      }
      if (!active) continue;
      if (first == 0) {
        first = slotNumber;
        firstMarker = marker;
      } else {
        last = slotNumber;
      }
    }
  }
  if (last == 0) last = 1;
  return labels.Strip + std::to_string(first) + " ," + labels.Marker + std::to_string(firstMarker) + " -->" +
         labels.Strip + std::to_string(last);
}
