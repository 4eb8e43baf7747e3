/*
 * Converts between a barcode's record block and the text edits of its editor page. Each page has a
 * fixed list of edits, and each edit has a display form, a decimal count and a record field.
 * FillPage formats fields as edit texts, converting lengths to inches when not in millimetres.
 * ReadPage parses and range-checks the texts back into millimetres, stops at the first failing
 * edit with a text number, and builds a fresh barcode of the kind from the page values plus fixed
 * ones. BlockBytes flattens a block for the change comparison.
 */
#include "app/barcodeeditor/BarcodePageValues.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "core/barcode/BaseCodBar.h"
#include "core/stream/StreamClassTable.h"

namespace {

// Records keep lengths in millimetres; a page not in millimetres shows them in inches.
constexpr double kMmPerInch = 25.4;
constexpr double kMinNarrowMm = 0.01;
constexpr double kMaxNarrowMm = 50;
constexpr double kDefaultHeightMm = 10;
// A reduction of exactly half the narrow bar passes also when the unit
// conversion leaves a rounding error behind.
constexpr double kReductionSlack = 1e-9;

// Only spaces and tabs are trimmed; text that is entirely blank gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// How the page shows and reads one edit.
enum class TEditForm { Length, Number, Plain };

struct TEditRule {
  TEditForm Form;
  int Decimals;
};

// Length edits go through the millimetre-to-inch conversion, while Number and Plain edits do not;
// Decimals sets how many places FormatDecimal writes.
TEditRule RuleOf(TPageEdit edit) {
  switch (edit) {
    case TPageEdit::Narrow:
    case TPageEdit::Reduction:
      return {TEditForm::Length, 3};
    case TPageEdit::Height:
      return {TEditForm::Length, 2};
    case TPageEdit::Ratio:
      return {TEditForm::Number, 2};
    case TPageEdit::Gap:
      // The gap counts narrow modules, so it is never converted.
      return {TEditForm::Plain, 3};
    case TPageEdit::Magnify:
    case TPageEdit::Columns:
    case TPageEdit::Level:
      return {TEditForm::Number, 0};
  }
  return {TEditForm::Number, 0};
}

// The record field an edit shows on a page.
double& FieldOf(TBarcodeBlock& block, TPageEdit edit) {
  switch (edit) {
    case TPageEdit::Narrow:
      return block.ModuleWidth;
    case TPageEdit::Ratio:
    case TPageEdit::Magnify:
    case TPageEdit::Columns:
      return block.Factor;
    case TPageEdit::Height:
    case TPageEdit::Level:
      return block.BarHeight;
    case TPageEdit::Gap:
      return block.CharGap;
    case TPageEdit::Reduction:
      return block.BarReduction;
  }
  return block.Factor;
}

// The range check of an edit; 0 when the value passes.
int32_t RangeFault(TPageEdit edit, double value, const TBarcodeBlock& block) {
  switch (edit) {
    case TPageEdit::Narrow:
      if (value < kMinNarrowMm) return 6573;
      if (value > kMaxNarrowMm) return 6574;
      return 0;
    case TPageEdit::Magnify:
      return value < 80 || value > 200 ? 6575 : 0;
    case TPageEdit::Reduction:
      return std::fabs(value) > block.ModuleWidth / 2 + kReductionSlack ? 6576 : 0;
    case TPageEdit::Columns:
      return value < 3 || value > 30 ? 6597 : 0;
    case TPageEdit::Level:
      return value < 0 || value > 8 ? 6626 : 0;
    default:
      return 0;
  }
}

// The stored value for a checked one: a height of 0 is 10 mm, a gap of 0 is
// one module.
double StoredValue(TPageEdit edit, double value) {
  if (edit == TPageEdit::Height && value == 0) return kDefaultHeightMm;
  if (edit == TPageEdit::Gap && value == 0) return 1;
  return value;
}

// The values a built barcode gets besides its page's.
void SetFixedValues(TBaseCodBar& built, TBarcodePage page, const TPageValues& values, const TBaseCodBar* current) {
  TBarcodeBlock& block = built.Block;
  if (page == TBarcodePage::Pdf417) {
    block.CharGap = 0;
    return;
  }
  if (page == TBarcodePage::Ean) {
    block.QuietZone = 10;
    block.CharGap = 0;
  }
  if (page != TBarcodePage::Code32) block.AddCheck = values.AddCheck ? 1 : 0;
  block.ShowText = values.ShowText ? 1 : 0;
  built.Rotation = values.Rotation;
  if (current != nullptr) {
    block.Font = current->Block.Font;
    block.TextSize = current->Block.TextSize;
  }
}

}  // namespace

// Code32 and Int25 share one list. The lists are static so the returned references stay valid, and
// their order puts Narrow before Reduction, which ReadPage relies on.
const std::vector<TPageEdit>& CheckedEdits(TBarcodePage page) {
  using E = TPageEdit;
  static const std::vector<TPageEdit> ean{E::Narrow, E::Height, E::Magnify, E::Reduction};
  static const std::vector<TPageEdit> code39{E::Narrow, E::Ratio, E::Height, E::Gap, E::Reduction};
  static const std::vector<TPageEdit> code32{E::Narrow, E::Ratio, E::Height, E::Reduction};
  static const std::vector<TPageEdit> pdf{E::Narrow, E::Columns, E::Reduction, E::Level};
  switch (page) {
    case TBarcodePage::Ean:
      return ean;
    case TBarcodePage::Code39:
      return code39;
    case TBarcodePage::Code32:
    case TBarcodePage::Int25:
      return code32;
    case TBarcodePage::Pdf417:
      return pdf;
  }
  return ean;
}

double FromMillimetres(double millimetres, bool inMillimetres) {
  return inMillimetres ? millimetres : millimetres / kMmPerInch;
}

double ToMillimetres(double shown, bool inMillimetres) { return inMillimetres ? shown : shown * kMmPerInch; }

// Fixed notation with the given number of decimals: for example, 0.3302 at 3 decimals gives
// "0.330", and -0.0004 gives "-0.000", which is then shown as "0.000". A non-finite value shows as
// "0".
std::string FormatDecimal(double value, int decimals) {
  if (!std::isfinite(value)) return "0";
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // A value that rounds to zero shows without a sign.
  if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
  return text;
}

// from_chars must consume the whole trimmed text: "1.5" gives 1.5, while "1.5.2", "--1" or a lone
// "-" gives no value.
std::optional<double> ParseDecimal(std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  if (trimmed.empty()) return std::nullopt;
  // Only digits, one sign and the point: no exponent, no "inf" or "nan".
  if (trimmed.find_first_not_of("0123456789.-") != std::string_view::npos) return std::nullopt;
  double value = 0;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), value);
  if (result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// The values are read from a copy of the block. For example, in inches a narrow bar of 0.254 mm
// shows as "0.010" and a height of 12.7 mm as "0.50".
TPageValues FillPage(const TBaseCodBar& barcode, bool inMillimetres) {
  TPageValues values;
  const TBarcodePage page = BarcodeTypeOf(barcode.BarcodeKind()).Page;
  TBarcodeBlock block = barcode.Block;
  for (TPageEdit edit : CheckedEdits(page)) {
    const TEditRule rule = RuleOf(edit);
    double value = FieldOf(block, edit);
    if (rule.Form == TEditForm::Length) value = FromMillimetres(value, inMillimetres);
    values.Text(edit) = FormatDecimal(value, rule.Decimals);
  }
  // The flags count as set only when their field is exactly 1.
  values.AddCheck = block.AddCheck == 1;
  values.ShowText = block.ShowText == 1;
  values.Rotation = barcode.Rotation;
  return values;
}

// The created object is handed over as a TBaseCodBar only after the cast succeeds; an object that
// is not a barcode is destroyed with its unique_ptr.
std::unique_ptr<TBaseCodBar> NewBarcodeOfKind(uint16_t kind) {
  const TStreamClass* cls = StreamClassTable().FindByCode(kind);
  if (cls == nullptr || cls->create == nullptr) return nullptr;
  std::unique_ptr<TStreamableObject> object = cls->create();
  auto* barcode = dynamic_cast<TBaseCodBar*>(object.get());
  if (barcode == nullptr) return nullptr;
  object.release();
  return std::unique_ptr<TBaseCodBar>(barcode);
}

// fault.Edit names the edit being read when a failure returns. TextNumber is 6572 for unparsable
// text, the RangeFault number for an out-of-range value, and 0 otherwise. A nullptr with
// TextNumber 0 means no barcode of the kind could be created.
std::unique_ptr<TBaseCodBar> ReadPage(uint16_t kind, const TPageValues& values, bool inMillimetres,
                                      const TBaseCodBar* current, TPageFault& fault) {
  const TBarcodePage page = BarcodeTypeOf(kind).Page;
  TBarcodeBlock read;
  for (TPageEdit edit : CheckedEdits(page)) {
    fault.Edit = edit;
    const std::optional<double> number = ParseDecimal(values.Text(edit));
    if (!number) {
      fault.TextNumber = 6572;
      return nullptr;
    }
    double value = *number;
    // For example, the inch text "0.013" becomes 0.3302 mm before it is checked.
    if (RuleOf(edit).Form == TEditForm::Length) value = ToMillimetres(value, inMillimetres);
    fault.TextNumber = RangeFault(edit, value, read);
    if (fault.TextNumber != 0) return nullptr;
    // Checked values go into the scratch block read, so a later check such as the reduction sees
    // the values stored before it.
    FieldOf(read, edit) = StoredValue(edit, value);
  }
  std::unique_ptr<TBaseCodBar> built = NewBarcodeOfKind(kind);
  if (!built) return nullptr;
  // Only the page's fields are copied into the new barcode; its other block fields keep the class
  // defaults.
  for (TPageEdit edit : CheckedEdits(page)) FieldOf(built->Block, edit) = FieldOf(read, edit);
  SetFixedValues(*built, page, values, current);
  return built;
}

// Only the reduction edit accepts a minus sign; a second point or a misplaced minus is left for
// ParseDecimal to reject.
bool EditAcceptsChar(char32_t ch, bool reductionEdit) {
  if (ch >= U'0' && ch <= U'9') return true;
  if (ch == U'.') return true;
  return reductionEdit && ch == U'-';
}

// Each level maps to three text numbers in steps of 3: level 1 gives 6601, 6602 and 6603, and
// level 8 gives 6622, 6623 and 6624. Level 0 has its own triple.
std::optional<std::array<int32_t, 3>> ErrorLevelTexts(std::string_view text) {
  const std::string_view trimmed = Trimmed(text);
  int level = -1;
  const auto result = std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), level);
  // The whole trimmed text must be an integer, so "3.0" is rejected.
  if (trimmed.empty() || result.ec != std::errc() || result.ptr != trimmed.data() + trimmed.size()) {
    return std::nullopt;
  }
  if (level < 0 || level > 8) return std::nullopt;
  if (level == 0) return std::array<int32_t, 3>{6600, 6625, 6631};
  return std::array<int32_t, 3>{6598 + 3 * level, 6599 + 3 * level, 6600 + 3 * level};
}

// The layout is fixed: six doubles in their in-memory bytes, then the font record's bytes, then
// the text size low byte first, then ShowText and AddCheck.
TBlockBytes BlockBytes(const TBarcodeBlock& block) {
  TBlockBytes bytes{};
  size_t at = 0;
  for (double value : {block.ModuleWidth, block.Factor, block.BarHeight, block.QuietZone, block.CharGap,
                       block.BarReduction}) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
    at += sizeof value;
  }
  const auto font = block.Font.ToBytes();
  std::memcpy(bytes.data() + at, font.data(), font.size());
  at += font.size();
  // The text size is cast to 16 bits; for example, 300 is written as 0x2C followed by 0x01.
  const auto size = static_cast<uint16_t>(block.TextSize);
  bytes[at++] = static_cast<uint8_t>(size & 0xFF);
  bytes[at++] = static_cast<uint8_t>(size >> 8);
  bytes[at++] = block.ShowText;
  bytes[at] = block.AddCheck;
  return bytes;
}
