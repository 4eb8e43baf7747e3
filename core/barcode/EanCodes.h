// EAN-8, EAN-13, UPC-A and UPC-E with their two- and five-digit add-ons.
#pragma once

#include <array>
#include <string>

#include "core/barcode/BaseCodBar.h"

class TBaseEan : public TBaseCodBar {
 public:
  TBaseEan();
  void SetDefaults() override;
  void PrepareSizes() override;
  // The check digit character of the first count digits of text.
  virtual char CheckDigit(std::string_view text, int count) const;

  int32_t Module = 0;
  int32_t Reduction = 0;
  int32_t TextBand = 0;
  bool AddOnMode = false;

 protected:
  // One module pattern from x; x advances one module per character.
  void DrawRuns(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw);
  // One digit in set 'A', 'B' or 'C', with its text when showText is set.
  // A character that is not a digit sets error 3.
  void DrawDigit(TBarcodeSurface* dc, char digit, char set, int32_t& x, bool draw, bool showText);
  void DrawAddOn(TBarcodeSurface* dc, std::string_view addOn, int32_t& x, bool draw);
  // A text in the normal font (small: the smaller font of the outer UPC digits).
  void WriteText(TBarcodeSurface* dc, int32_t x, int32_t y, std::string_view text, bool small);
  // EAN-8 and EAN-13 share the layout after their first digit.
  void DrawEanBody(TBarcodeSurface* dc, std::string_view text, int n, int leftDigits, int32_t& x,
                   bool draw);
};

class TEan8_o : public TBaseEan {
 public:
  TEan8_o();
  uint16_t BarcodeKind() const override { return 5012; }
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
};

class TEan8 : public TEan8_o {
 public:
  uint16_t BarcodeKind() const override { return 5022; }

 protected:
  int StoredRotations() const override { return 1; }
};

class TEan13_o : public TBaseEan {
 public:
  TEan13_o();
  uint16_t BarcodeKind() const override { return 5013; }
  void SetDefaults() override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
};

class TEan13 : public TEan13_o {
 public:
  uint16_t BarcodeKind() const override { return 5023; }

 protected:
  int StoredRotations() const override { return 1; }
};

class TUPCA : public TEan13 {
 public:
  uint16_t BarcodeKind() const override { return 5027; }
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;

  std::array<int32_t, 12> DigitX{};
  int32_t DigitCount = 0;
};

class TUPCE : public TEan13 {
 public:
  uint16_t BarcodeKind() const override { return 5028; }
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  TBarcodeCharSet GetCharSet() const override;
  // The ten digits of the UPC-A form (number system 0) of six UPC-E digits.
  static std::string ExpandUpce(std::string_view six);
};
