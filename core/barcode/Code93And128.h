// Code 93, Code 128 and EAN/UCC 128: symbols of elements one to four modules
// wide, with the sizes, escapes and readable text of the Code 39 family.
#pragma once

#include <string>
#include <vector>

#include "core/barcode/Code39Family.h"

class TCode93 : public TCode39 {
 public:
  TCode93();
  uint16_t BarcodeKind() const override { return 5030; }
  void SetDefaults() override;
  // One pattern of module widths from x, then a final bar of extraBar modules.
  virtual void DrawModules(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw,
                           int extraBar);
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
  // The symbol values of a decoded text with its checks C and K; false (and
  // error 3) for a character without a full-ASCII entry.
  bool Code93Values(std::string_view decoded, std::vector<int>& values);

 protected:
  int StoredRotations() const override { return 1; }
};

class TCode128 : public TCode93 {
 public:
  TCode128();
  uint16_t BarcodeKind() const override { return 5031; }
  void SetDefaults() override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
  // The start code and symbol values of a decoded text. A character without a
  // value sets error 3 and ends the values.
  virtual std::vector<uint8_t> EncodeValues(std::string_view text);
  // The check value of start code and values.
  static int CheckValue(const std::vector<uint8_t>& values);
};

class TCodeEANUCC : public TCode128 {
 public:
  uint16_t BarcodeKind() const override { return 5032; }
  std::vector<uint8_t> EncodeValues(std::string_view text) override;
};
