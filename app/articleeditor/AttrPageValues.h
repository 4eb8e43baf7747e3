// The values of the article editor's attribute pages: what the boxes show
// for the fields in edit, how a typed value is read, the symbol codes, the
// size hint, the proposed minimum size, the barcode format entries and the
// field flags of a selection.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/properties/PropEditor.h"

class TAttrField;
class TBaseField;

// The field flags the pages show: those of the first field, the neutral
// value where a later field differs.
struct TFieldFlags {
  std::string Text;        // empty when the texts differ
  bool Locked = false;     // unchecked when they differ
  bool Editable = true;    // checked when they differ
  int32_t CharCount = 0;   // 0 when they differ
};

// What the pages show for the scratch set.
struct TPageView {
  TPropValues Props;
  std::string BarcodeFile;  // empty when the fields differ
  int RotationEntry = -1;   // -1: no entry
};

class TAttrPageValues {
 public:
  static constexpr int kSymbolCount = 29;

  static TPageView FromScratch(const TAttrField& scratch);
  static TFieldFlags FlagsOf(const std::vector<TBaseField*>& fields);

  // The size box: 2 when empty (or a lone "-"), else the value rounded to
  // whole points.
  static int32_t SizeOfBox(bool empty, double value);
  // Whole points (the minimum size and the character count).
  static int32_t WholeNumber(double value);
  // The angle box in tenths of a degree; spacings and picture values in
  // 0.01 mm.
  static int32_t AngleOfBox(double degrees);
  static int32_t HundredthsOfBox(double millimetres);

  // Rotation entries "0", "90", "180", "270".
  static int32_t RotationOfEntry(int entry);
  static int RotationEntry(int32_t rotation);

  // The character code of symbol entry i (0..28); the text with it
  // appended at the end.
  static uint8_t SymbolCode(int entry);
  static std::string AppendSymbol(const std::string& text, int entry);

  // hint alone for size 0, else hint, a blank, the size in millimetres with
  // one decimal and " mm".
  static std::string SizeHint(const std::string& hint, int32_t size);
  // The minimum size proposed for automatic reduction.
  static int32_t ProposedMinSize(int32_t size);

  // The entry name of a barcode format file: its name cut at the first
  // occurrence of its extension.
  static std::string BarcodeEntryName(const std::string& file);
  // The index in files of path, compared upper-cased; -1 when none.
  static int FindBarcodeFile(const std::vector<std::string>& files, const std::string& path);
};
