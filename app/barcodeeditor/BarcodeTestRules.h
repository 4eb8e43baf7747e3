// The rules for the sample text of the barcode test print: which typed
// characters it takes, how they change, and which lengths may be printed.
#pragma once

#include <cstdint>

#include "core/barcode/BaseCodBar.h"

// What becomes of one typed character.
struct TTypedChar {
  bool Accept = true;
  bool Beep = false;
  char32_t Char = 0;
};

class TBarcodeTestRules {
 public:
  TBarcodeTestRules() = default;
  explicit TBarcodeTestRules(const TBaseCodBar& barcode);

  // A character typed into a text that has length characters besides the
  // ones the character replaces.
  TTypedChar Typed(char32_t ch, int length) const;
  // Whether a text of that length may be printed or copied.
  bool LengthAllowed(int length) const;
  int MaxLength() const { return rules_.MaxLength; }
  const TBarcodeCharSet& CharSet() const { return rules_; }

 private:
  TBarcodeCharSet rules_;
  bool eanUpc_ = false;
};
