/*
 * Decides what the test print's sample text does with each typed character (take it, refuse it,
 * beep, or turn it upper case) and which text lengths may be printed. Both rules come from the
 * barcode's character set, with a separate length rule for EAN and UPC kinds.
 */
#include "app/barcodeeditor/BarcodeTestRules.h"

#include "app/barcodeeditor/BarcodeTypes.h"

namespace {

constexpr char32_t kBackspace = 8;

}  // namespace

TBarcodeTestRules::TBarcodeTestRules(const TBaseCodBar& barcode)
    : rules_(barcode.GetCharSet()), eanUpc_(IsEanUpcKind(barcode.BarcodeKind())) {}

TTypedChar TBarcodeTestRules::Typed(char32_t ch, int length) const {
  TTypedChar typed;
  typed.Char = ch;
  // Backspace passes unchanged even at full length, so a text can always be shortened.
  if (ch == kBackspace) return typed;
  // An empty Allowed set means any character; otherwise a character above 255 is refused before
  // the set is tested.
  if (rules_.Allowed.any() && (ch > 255 || !rules_.Allowed.test(static_cast<size_t>(ch)))) {
    typed.Accept = false;
    typed.Beep = true;
    return typed;
  }
  if (length >= rules_.MaxLength) {
    // A full fixed-length text beeps; the length limit alone stops silently.
    typed.Accept = false;
    typed.Beep = rules_.ExactLength;
    return typed;
  }
  // For example, 'b' becomes 'B'.
  if (rules_.UpperCase && ch >= U'a' && ch <= U'z') typed.Char = ch - U'a' + U'A';
  return typed;
}

bool TBarcodeTestRules::LengthAllowed(int length) const {
  const int max = rules_.MaxLength;
  // With a MaxLength of 10, say, an EAN or UPC text may hold 10, 7 or 5 characters.
  if (eanUpc_) return length == max || length == max - 3 || length == max - 5;
  return !rules_.ExactLength || length == max;
}
