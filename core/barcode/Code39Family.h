// The narrow/wide symbologies: Code 39, Code 39 full ASCII, Code 32,
// interleaved 2 of 5 and Codabar.
#pragma once

#include <string>

#include "core/barcode/BaseCodBar.h"

class TCode39_o : public TBaseCodBar {
 public:
  TCode39_o();
  uint16_t BarcodeKind() const override { return 5011; }
  void SetDefaults() override;
  void PrepareSizes() override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  void DrawReadableText(TBarcodeSurface* dc, std::string_view text) override;
  TBarcodeCharSet GetCharSet() const override;
  virtual int CharIndex(char ch) const;
  virtual char CheckChar(std::string_view text) const;
  virtual void DrawChar(TBarcodeSurface* dc, char ch, int32_t& x, bool draw);
  // The text with every "##ddd" replaced by the character ddd modulo 256; a
  // decoded character 0 ends the text.
  virtual std::string DecodeEscapes(std::string_view text) const;

  int32_t Narrow = 0;
  int32_t Wide = 0;
  int32_t Gap = 0;
  int32_t Reduction = 0;
  int32_t TextBand = 0;

 protected:
  // One bar from x0 to x1, reduced on both sides, over the bar height.
  void FamilyBar(TBarcodeSurface* dc, int32_t x0, int32_t x1, bool draw);
  // Elements alternately bar and space from a bar: "0" narrow, else wide.
  void DrawElements(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw);
  // The family's readable text: left edge at the quiet zone, baseline y = 0.
  void WriteReadableText(TBarcodeSurface* dc, std::string_view text);
};

class TCode39 : public TCode39_o {
 public:
  uint16_t BarcodeKind() const override { return 5021; }

 protected:
  int StoredRotations() const override { return 1; }
};

class TCode39Ascii : public TCode39 {
 public:
  uint16_t BarcodeKind() const override { return 5029; }
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  void DrawReadableText(TBarcodeSurface* dc, std::string_view text) override;
  TBarcodeCharSet GetCharSet() const override;

 protected:
  int StoredRotations() const override { return 2; }
};

class TCode32_o : public TCode39_o {
 public:
  TCode32_o();
  uint16_t BarcodeKind() const override { return 5014; }
  void SetDefaults() override;
  char CheckChar(std::string_view text) const override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  void DrawReadableText(TBarcodeSurface* dc, std::string_view text) override;
  TBarcodeCharSet GetCharSet() const override;
};

class TCode32 : public TCode32_o {
 public:
  uint16_t BarcodeKind() const override { return 5024; }

 protected:
  int StoredRotations() const override { return 1; }
};

class TInt25_o : public TCode39_o {
 public:
  TInt25_o();
  uint16_t BarcodeKind() const override { return 5015; }
  void SetDefaults() override;
  char CheckChar(std::string_view text) const override;
  virtual void DrawPattern(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw);
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  void DrawReadableText(TBarcodeSurface* dc, std::string_view text) override;
  TBarcodeCharSet GetCharSet() const override;

 private:
  // The digits drawn: the text, its check digit, and a leading "0" to make
  // their count even.
  std::string DigitsToDraw(std::string_view text) const;
};

class TInt25 : public TInt25_o {
 public:
  uint16_t BarcodeKind() const override { return 5025; }

 protected:
  int StoredRotations() const override { return 1; }
};

class TCodaBar_o : public TCode39_o {
 public:
  TCodaBar_o();
  uint16_t BarcodeKind() const override { return 5016; }
  void SetDefaults() override;
  int CharIndex(char ch) const override;
  char CheckChar(std::string_view text) const override;
  void DrawChar(TBarcodeSurface* dc, char ch, int32_t& x, bool draw) override;
  void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) override;
  void DrawReadableText(TBarcodeSurface* dc, std::string_view text) override;
  TBarcodeCharSet GetCharSet() const override;
  bool IsValidText(std::string_view text) const override;
};

class TCodaBar : public TCodaBar_o {
 public:
  uint16_t BarcodeKind() const override { return 5026; }

 protected:
  int StoredRotations() const override { return 1; }
};
