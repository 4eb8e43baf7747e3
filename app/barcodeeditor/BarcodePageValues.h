// Reading and filling the barcode format editor's parameter pages without
// a screen: the texts of a page's edits, their checks, and the barcode
// built from them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/barcodeeditor/BarcodeTypes.h"

class TBaseCodBar;
struct TBarcodeBlock;

// The edits of the parameter pages; a page has some of them.
enum class TPageEdit { Narrow, Ratio, Height, Gap, Reduction, Magnify, Columns, Level };
inline constexpr int kPageEditCount = 8;

// What a page shows: the edits' texts and the check boxes; the rotation
// travels through the page's hidden list.
struct TPageValues {
  std::array<std::string, kPageEditCount> Texts;
  bool AddCheck = false;
  bool ShowText = false;
  int16_t Rotation = 0;

  std::string& Text(TPageEdit edit) { return Texts[static_cast<size_t>(edit)]; }
  const std::string& Text(TPageEdit edit) const { return Texts[static_cast<size_t>(edit)]; }
};

// The first check that failed: its message and the edit to go back to.
struct TPageFault {
  int32_t TextNumber = 0;
  TPageEdit Edit = TPageEdit::Narrow;
};

// The edits of a page in the order the build checks them.
const std::vector<TPageEdit>& CheckedEdits(TBarcodePage page);

// Lengths are held in millimetres and shown in the editor's unit.
double FromMillimetres(double millimetres, bool inMillimetres);
double ToMillimetres(double shown, bool inMillimetres);

// A number with "." and a fixed count of decimals, whatever the locale.
std::string FormatDecimal(double value, int decimals);
// A decimal number with "." (blanks around it allowed); nothing for an
// empty text, other characters, or a value that is not finite.
std::optional<double> ParseDecimal(std::string_view text);

// The page's texts for a barcode, lengths in the unit asked for.
TPageValues FillPage(const TBaseCodBar& barcode, bool inMillimetres);

// A new barcode of the kind with its class defaults; nullptr for a kind
// that is not a registered barcode class.
std::unique_ptr<TBaseCodBar> NewBarcodeOfKind(uint16_t kind);

// Checks the page of kind and builds a new barcode of that kind from it;
// nullptr with fault set at the first failed check. current is the format
// whose font record and text size the built barcode takes (not for PDF417).
std::unique_ptr<TBaseCodBar> ReadPage(uint16_t kind, const TPageValues& values, bool inMillimetres,
                                      const TBaseCodBar* current, TPageFault& fault);

// Whether a typed character may enter a page edit: digits and "." in every
// edit, "-" also in the reduction edits.
bool EditAcceptsChar(char32_t ch, bool reductionEdit);

// The three explanation texts of a PDF417 error-correction level typed as
// text; nothing unless it is a whole number from 0 to 8.
std::optional<std::array<int32_t, 3>> ErrorLevelTexts(std::string_view text);

// The 102 bytes of a parameter block as barcode records store them.
using TBlockBytes = std::array<uint8_t, 102>;
TBlockBytes BlockBytes(const TBarcodeBlock& block);
