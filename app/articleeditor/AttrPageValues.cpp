/*
 * Converts between the attribute pages' boxes and the stored field values. It rounds typed numbers
 * and maps rotation entries to tenths of a degree and symbol entries to character codes. It also
 * reduces a selection of fields to the flags they share. Every member is static and keeps no
 * state; the unit conversions go through TPropEditor.
 */
#include "app/articleeditor/AttrPageValues.h"

#include <cmath>
#include <filesystem>

#include "app/widgets/SymbolPictures.h"
#include "core/attr/AttrField.h"
#include "core/model/BaseField.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/Units.h"
#include "platform/text/AsciiCase.h"

// The symbol count must equal the table's size, so the range check in SymbolCode matches the
// table.
static_assert(TAttrPageValues::kSymbolCount == static_cast<int>(kGeneratorSymbols.size()));

namespace {

constexpr int32_t kEmptySize = 2;
constexpr int32_t kQuarterTurn = 900;
constexpr int kRotationEntries = 4;

}  // namespace

TPageView TAttrPageValues::FromScratch(const TAttrField& scratch) {
  TPageView view;
  view.Props = TPropEditor::ValuesOf(scratch);
  // The barcode file and rotation are copied only when Same reports that the fields agree;
  // otherwise the view keeps an empty file and entry -1.
  if (scratch.Same(apBarcodeFile)) view.BarcodeFile = scratch.BarcodeFile;
  if (scratch.Same(apBarcodeRotation)) view.RotationEntry = RotationEntry(scratch.BarcodeRotation);
  return view;
}

TFieldFlags TAttrPageValues::FlagsOf(const std::vector<TBaseField*>& fields) {
  TFieldFlags flags;
  if (fields.empty()) return flags;
  const TBaseField& first = *fields.front();
  // Each flag is compared with the first field on its own, so one differing field resets only that
  // flag to its neutral value.
  bool sameText = true, sameLocked = true, sameEditable = true, sameCount = true;
  for (const TBaseField* field : fields) {
    sameText = sameText && field->Text == first.Text;
    sameLocked = sameLocked && field->Locked == first.Locked;
    sameEditable = sameEditable && field->Editable == first.Editable;
    sameCount = sameCount && field->CharCount == first.CharCount;
  }
  if (sameText) flags.Text = first.Text;
  if (sameLocked) flags.Locked = first.Locked != 0;
  if (sameEditable) flags.Editable = first.Editable != 0;
  if (sameCount) flags.CharCount = first.CharCount;
  return flags;
}

// An empty box counts as size 2.
int32_t TAttrPageValues::SizeOfBox(bool empty, double value) { return empty ? kEmptySize : WholeNumber(value); }

int32_t TAttrPageValues::WholeNumber(double value) { return RoundToI32(static_cast<long double>(value)); }

int32_t TAttrPageValues::AngleOfBox(double degrees) { return TPropEditor::DegreesToStored(degrees); }

int32_t TAttrPageValues::HundredthsOfBox(double millimetres) { return TPropEditor::MillimetresToStored(millimetres); }

int32_t TAttrPageValues::RotationOfEntry(int entry) {
  // Entry 2 gives 1800 tenths of a degree; an entry outside 0..3 gives 0.
  return entry >= 0 && entry < kRotationEntries ? entry * kQuarterTurn : 0;
}

int TAttrPageValues::RotationEntry(int32_t rotation) {
  // A rotation that is not a multiple of 900 has no entry. 2700 gives entry 3, while 450, 3600 and
  // -900 give -1.
  if (rotation % kQuarterTurn != 0) return -1;
  const int entry = rotation / kQuarterTurn;
  return entry >= 0 && entry < kRotationEntries ? entry : -1;
}

uint8_t TAttrPageValues::SymbolCode(int entry) {
  return entry >= 0 && entry < kSymbolCount ? kGeneratorSymbols[static_cast<size_t>(entry)] : 0;
}

std::string TAttrPageValues::AppendSymbol(const std::string& text, int entry) {
  const uint8_t code = SymbolCode(entry);
  // An entry outside the table gives code 0, which leaves the text unchanged.
  return code == 0 ? text : text + static_cast<char>(code);
}

std::string TAttrPageValues::SizeHint(const std::string& hint, int32_t size) { return TPropEditor::SizeHint(hint, size); }

int32_t TAttrPageValues::ProposedMinSize(int32_t size) {
  // The size is scaled by AutoReduceMinPercent percent and rounded; at 50 percent, size 12
  // proposes 6.
  return RoundToI32(static_cast<long double>(size) * AutoReduceMinPercent / 100.0L);
}

std::string TAttrPageValues::BarcodeEntryName(const std::string& file) {
  const std::string name = std::filesystem::path(file).filename().string();
  const std::string extension = std::filesystem::path(file).extension().string();
  if (extension.empty()) return name;
  // The name is cut at the first occurrence of the extension, not the last: "code.fmt.fmt" gives
  // "code".
  const size_t at = name.find(extension);
  return at == std::string::npos ? name : name.substr(0, at);
}

int TAttrPageValues::FindBarcodeFile(const std::vector<std::string>& files, const std::string& path) {
  // Only ASCII letters are upper-cased for the comparison; the first match wins.
  const std::string wanted = AsciiUpperCase(path);
  for (size_t i = 0; i < files.size(); ++i) {
    if (AsciiUpperCase(files[i]) == wanted) return static_cast<int>(i);
  }
  return -1;
}
