// PDF417 stacked symbol of the stored text in byte compaction.
#pragma once

#include <vector>

#include "core/barcode/BaseCodBar.h"

// The codeword matrix, row by row, row indicators included.
using TCodesArray = std::vector<uint16_t>;

class TCodePDF417 : public TBaseCodBar {
 public:
  static constexpr int kMaxDataColumns = 30;
  static constexpr int kMinRows = 3;
  static constexpr int kMaxRows = 90;
  static constexpr int kMaxLevel = 8;

  TCodePDF417();
  uint16_t BarcodeKind() const override { return 5033; }
  void SetDefaults() override;
  void Measure(std::string_view text, int32_t& width, int32_t& height) override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
  bool IsValidText(std::string_view text) const override;

  // The data codewords of the stored text (length descriptor, latch, bytes,
  // pads) before error correction; sets errors 1 and 4 like BuildMatrix.
  bool DataCodewords(std::vector<uint16_t>& data, int& rows);
  // The matrix of the stored text; false with error 1 (a stored value that is
  // not a number or is huge) or 4 (the data does not fit the symbol).
  bool BuildMatrix(TCodesArray& codes, int& rows, int& columns);
  void DrawCodeword(TBarcodeSurface* dc, int32_t& x, int32_t y1, int32_t y2, uint32_t bits);

 private:
  // DrawCodeword with the module width and bar reduction in units.
  void DrawCodewordBars(TBarcodeSurface* dc, int32_t& x, int32_t y1, int32_t y2, uint32_t bits, int32_t module,
                        int32_t reduction);
  // The data columns and the error correction level; false and error 1 or 4
  // when a stored value is unusable.
  bool ColumnsAndLevel(int& dataColumns, int& level);
};
