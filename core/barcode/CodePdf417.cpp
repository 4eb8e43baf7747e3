/*
 * Builds and draws a PDF417 symbol from the text. DataCodewords packs the bytes into codewords
 * with a length descriptor and padding, BuildMatrix adds error correction and the left and right
 * row indicators, and DrawSymbol draws each row codeword by codeword, framed on the left and right
 * by start and stop patterns. ColumnsAndLevel takes the data column count from Block.Factor and
 * the correction level from Block.BarHeight. Each of the steps above calls it again. Measure sizes
 * the picture from the same matrix.
 */
#include "core/barcode/CodePdf417.h"

#include <cmath>

#include "core/barcode/Pdf417Tables.h"

namespace {

constexpr uint16_t kLatchByte = 901;
constexpr uint16_t kLatchByteSix = 924;
constexpr uint16_t kPad = 900;
// Codewords a symbol may hold besides its row indicators.
constexpr int kMaxSymbolCodewords = 925;

}  // namespace

TCodePDF417::TCodePDF417() { TCodePDF417::SetDefaults(); }

void TCodePDF417::SetDefaults() {
  ClearBlockForDefaults();
  Block.ModuleWidth = 0.33;
  Block.Factor = 5;
  Block.BarHeight = 0;
  Block.QuietZone = 10;
  Block.BarReduction = 0.03;
  Block.ShowText = 1;
  Block.AddCheck = 1;
}

TBarcodeCharSet TCodePDF417::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 2500;
  return rules;
}

bool TCodePDF417::IsValidText(std::string_view) const { return true; }

bool TCodePDF417::ColumnsAndLevel(int& dataColumns, int& level) {
  int32_t columns = 0;
  int32_t e = 0;
  // Both values pass through ToUnits, so fractional block values are converted before the range
  // check.
  if (!ToUnits(Block.Factor, columns) || !ToUnits(Block.BarHeight, e)) return false;
  if (columns < 1 || columns > kMaxDataColumns || e < 0 || e > kMaxLevel) {
    BarcodeError = kBarcodeNoFit;
    return false;
  }
  dataColumns = columns;
  level = e;
  return true;
}

bool TCodePDF417::DataCodewords(std::vector<uint16_t>& data, int& rows) {
  int d = 0;
  int e = 0;
  if (!ColumnsAndLevel(d, e)) return false;
  // The level sets the number of correction codewords, 2 << e: 2 at level 0 and 64 at level 5.
  const size_t k = size_t{2} << e;
  const std::string& text = Text();
  const size_t length = text.size();

  data.assign(1, 0);  // the length descriptor's place
  // Latch 924 is used when all bytes fall into full six-byte groups, 901 otherwise; an empty text
  // also takes 924.
  data.push_back(length % 6 == 0 ? kLatchByteSix : kLatchByte);
  size_t i = 0;
  // Six bytes, below 2^48, always fit in five base-900 codewords, since 900^5 is larger.
  for (; length - i >= 6; i += 6) {
    uint64_t group = 0;
    for (size_t b = 0; b < 6; ++b) group = (group << 8) | static_cast<uint8_t>(text[i + b]);
    uint16_t digits[5];
    for (int n = 4; n >= 0; --n) {
      digits[n] = static_cast<uint16_t>(group % 900);
      group /= 900;
    }
    data.insert(data.end(), digits, digits + 5);
    // Text of up to 2500 bytes: stop early once the data cannot fit anyway.
    if (data.size() > static_cast<size_t>(kMaxSymbolCodewords)) {
      BarcodeError = kBarcodeNoFit;
      return false;
    }
  }
  // Bytes left after the last full group take one codeword each.
  for (; i < length; ++i) data.push_back(static_cast<uint8_t>(text[i]));

  const size_t dc = static_cast<size_t>(d);
  // Padding brings data and correction together to whole rows: with 3 columns, 8 data and 2
  // correction codewords, two pads give 4 rows of 3.
  if ((data.size() + k) % dc != 0) data.insert(data.end(), dc - (data.size() + k) % dc, kPad);
  rows = static_cast<int>((data.size() + k) / dc);
  if (rows < kMinRows) {
    data.insert(data.end(), dc * static_cast<size_t>(kMinRows - rows), kPad);
    rows = kMinRows;
  }
  // The limit counts data, correction and two row indicators per row.
  if (data.size() + k + 2 * static_cast<size_t>(rows) > static_cast<size_t>(kMaxSymbolCodewords) ||
      rows > kMaxRows) {
    BarcodeError = kBarcodeNoFit;
    return false;
  }
  // The length descriptor counts itself, the latch and the padding, but not the error correction.
  data[0] = static_cast<uint16_t>(data.size());
  return true;
}

bool TCodePDF417::BuildMatrix(TCodesArray& codes, int& rows, int& columns) {
  std::vector<uint16_t> list;
  if (!DataCodewords(list, rows)) return false;
  int d = 0;
  int e = 0;
  // DataCodewords has already checked these values, so the result is not tested again.
  ColumnsAndLevel(d, e);
  const std::vector<uint16_t> ecc = Pdf417ErrorCorrection(list, e);
  list.insert(list.end(), ecc.begin(), ecc.end());

  columns = d + 2;
  codes.clear();
  codes.reserve(static_cast<size_t>(rows * columns));
  for (int r = 0; r < rows; ++r) {
    // b grows by 30 for each group of three rows, and each indicator carries the row count, the
    // level with (rows - 1) % 3, or the column count, placed by the row's cluster.
    const int b = 30 * (r / 3);
    const int rowsPart = b + (rows - 1) / 3;
    const int levelPart = b + 3 * e + (rows - 1) % 3;
    const int columnsPart = b + d - 1;
    const int cluster = r % 3;
    const int left = cluster == 0 ? rowsPart : cluster == 1 ? levelPart : columnsPart;
    const int right = cluster == 0 ? columnsPart : cluster == 1 ? rowsPart : levelPart;
    codes.push_back(static_cast<uint16_t>(left));
    // Data and correction codewords fill the rows in order, d per row.
    const auto from = list.begin() + static_cast<std::ptrdiff_t>(r) * d;
    codes.insert(codes.end(), from, from + d);
    codes.push_back(static_cast<uint16_t>(right));
  }
  return true;
}

void TCodePDF417::Measure(std::string_view, int32_t& width, int32_t& height) {
  width = 2000;
  height = 2000;
  // On any early return the 2000 by 2000 default stays in width and height, and the members Width
  // and Height keep their earlier values.
  if (ErrorPending()) return;
  int32_t module = 0;
  if (!ToUnits(Block.ModuleWidth * 100, module)) return;
  int d = 0;
  int e = 0;
  if (!ColumnsAndLevel(d, e)) return;
  // Error 4 does not stop measuring: the picture is then drawn empty.
  TCodesArray codes;
  int rows = kMinRows;
  int columns = 0;
  // If BuildMatrix fails before it sets rows, the height is figured with kMinRows.
  BuildMatrix(codes, rows, columns);
  // With a module of 33 and 2 data columns the width is 33 * (34 + 103) = 4521.
  const double w = std::nearbyint(static_cast<double>(module) * (17 * d + 103));
  const double h = std::nearbyint(static_cast<double>(module) * (3 * rows + 34));
  if (!(w <= kBarcodeMaxUnits && w >= -kBarcodeMaxUnits && h <= kBarcodeMaxUnits && h >= -kBarcodeMaxUnits)) {
    if (!ErrorPending()) BarcodeError = kBarcodeTooLarge;
    return;
  }
  Width = width = static_cast<int32_t>(w);
  Height = height = static_cast<int32_t>(h);
}

void TCodePDF417::DrawCodeword(TBarcodeSurface* dc, int32_t& x, int32_t y1, int32_t y2, uint32_t bits) {
  int32_t module = 0;
  int32_t reduction = 0;
  if (!ToUnits(Block.ModuleWidth * 100, module) || !ToUnits(Block.BarReduction * 100, reduction)) return;
  DrawCodewordBars(dc, x, y1, y2, bits, module, reduction);
}

void TCodePDF417::DrawCodewordBars(TBarcodeSurface* dc, int32_t& x, int32_t y1, int32_t y2, uint32_t bits,
                                   int32_t module, int32_t reduction) {
  int top = 31;
  while (top >= 0 && ((bits >> top) & 1U) == 0) --top;
  for (int bit = top; bit >= 0;) {
    const bool bar = ((bits >> bit) & 1U) != 0;
    int n = 0;
    // A run of equal bits becomes one element: bits 11100 give a bar 3 modules wide, then a space
    // of 2.
    while (bit >= 0 && (((bits >> bit) & 1U) != 0) == bar) {
      ++n;
      --bit;
    }
    const int32_t x0 = x;
    if (!Advance(x, static_cast<int64_t>(n) * module)) return;
    if (bar) DrawBar(dc, x0 + reduction, y1 + reduction, x - reduction, y2 - reduction);
  }
}

void TCodePDF417::DrawSymbol(TBarcodeSurface* dc, std::string_view, int32_t&, bool draw) {
  if (ErrorPending()) return;
  TCodesArray codes;
  int rows = 0;
  int columns = 0;
  if (!BuildMatrix(codes, rows, columns)) return;
  int32_t m = 0;
  int32_t rowHeight = 0;
  if (!ToUnits(Block.ModuleWidth * 100, m) || !ToUnits(Block.ModuleWidth * 300, rowHeight)) return;
  // Every edge of the picture must stay within the size limit.
  int32_t bottom = 0;
  int32_t top = 0;
  int32_t lowest = 0;
  int32_t rightmost = 0;
  // top is the upper edge, 3 modules per row above bottom; lowest and rightmost are computed only
  // to check that those edges convert.
  if (!ToUnits(17.0 * m, bottom) || !ToUnits(17.0 * m + 3.0 * m * rows, top) ||
      !ToUnits(static_cast<double>(top) - static_cast<double>(rowHeight) * rows, lowest) ||
      !ToUnits(static_cast<double>(m) * (17 * columns + 34 + 18), rightmost)) {
    return;
  }
  // When not drawing, the method stops after these checks without moving x.
  if (!draw) return;
  // The module and bar reduction in units, once for every codeword.
  int32_t reduction = 0;
  if (!ToUnits(Block.BarReduction * 100, reduction)) return;
  int32_t x = 17 * m;
  DrawCodewordBars(dc, x, top, bottom, kPdf417Start, m, reduction);
  for (int r = 0; r < rows && !ErrorPending(); ++r) {
    // Rows go downward from top, each rowHeight high.
    const int32_t upper = top - r * rowHeight;
    const int32_t lower = upper - rowHeight;
    // Each row restarts 34 modules from the left.
    x = 34 * m;
    for (int c = 0; c < columns; ++c) {
      const uint16_t codeword = codes[static_cast<size_t>(r * columns + c)];
      // The codeword's bar pattern comes from the cluster table for row r % 3.
      DrawCodewordBars(dc, x, lower, upper, kPdf417Clusters[static_cast<size_t>(r % 3)][codeword], m, reduction);
    }
  }
  // The stop pattern begins after all columns, counted at 17 modules each, plus the 34-module
  // offset.
  x = m * (17 * columns + 34);
  if (!ErrorPending()) DrawCodewordBars(dc, x, top, bottom, kPdf417Stop, m, reduction);
}
