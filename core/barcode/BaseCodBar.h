// Root of the barcode objects: the stored parameter record, the text rules,
// sizing and the common drawing sequence.
#pragma once

#include <bitset>
#include <filesystem>
#include <optional>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/barcode/BarcodeSurface.h"
#include "core/stream/StreamableObject.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/WmfMetafile.h"

class Canvas;

// Error codes of BarcodeError.
enum : int16_t {
  kBarcodeNoError = 0,
  kBarcodeTooLarge = 1,   // a size or the running x position exceeds 32000 units
  kBarcodeNoStart = 2,    // Codabar text without its start character
  kBarcodeBadText = 3,    // text not valid for the symbology
  kBarcodeNoFit = 4,      // PDF417 data does not fit
  kBarcodeOutputFailed = 5,  // a file could not be written or the clipboard not filled
};

// The number of the language text that explains a barcode error.
int BarcodeErrorTextNumber(int16_t error);

// Largest size in units (0.01 mm) a barcode picture may have.
inline constexpr int32_t kBarcodeMaxUnits = 32000;

// The 102-byte stored block.
struct TBarcodeBlock {
  double ModuleWidth = 0;   // narrow module, mm
  double Factor = 0;        // EAN/UPC magnification %, wide/narrow ratio, PDF417 columns
  double BarHeight = 0;     // mm; PDF417 error correction level
  double QuietZone = 0;     // in narrow module widths
  double CharGap = 0;       // in narrow module widths
  double BarReduction = 0;  // mm off each side of every bar
  TLogFont16 Font;
  int16_t TextSize = 0;     // tenths of a point
  uint8_t ShowText = 0;
  uint8_t AddCheck = 0;
};

// The text rules of a class.
struct TBarcodeCharSet {
  int32_t MaxLength = 0;
  std::bitset<256> Allowed;
  bool UpperCase = false;
  bool ExactLength = false;
};

class TBaseCodBar : public TStreamableObject {
 public:
  TBaseCodBar();

  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  virtual uint16_t BarcodeKind() const { return 5010; }
  virtual void SetDefaults() {}
  virtual void DrawBar(TBarcodeSurface* dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
  virtual void Measure(std::string_view text, int32_t& width, int32_t& height);
  virtual void PrepareSizes() {}
  virtual int32_t QuietZoneWidth();
  virtual void DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw);
  virtual void DrawReadableText(TBarcodeSurface* dc, std::string_view text);
  virtual void Render(TBarcodeSurface& dc, std::string_view text);
  // The same onto a device context.
  void Render(Canvas& dc, std::string_view text);
  // The output forms. Logical units are 0.01 mm, y up from the bottom edge.
  // The symbol as a memory metafile with its size; the metafile is set also
  // when drawing failed (callers use it only when error is 0).
  virtual void MakeMetafile(std::optional<TWmfMetafile>& metafile, int32_t& width, int32_t& height,
                            std::string_view text, int16_t& error);
  // The symbol as a metafile file, with the placeable header when asked.
  // A file that cannot be written gives kBarcodeOutputFailed and is left
  // as it was.
  virtual void SaveWmfFile(const std::filesystem::path& fileName, bool placeable, std::string_view text,
                           int16_t& error);
  virtual void SaveEmfFile(const std::filesystem::path& fileName, std::string_view text, int16_t& error);
  // The symbol on the clipboard as a metafile / enhanced metafile, each
  // with a picture rendering; the error is also the result.
  virtual int16_t CopyMetafilePict(std::string_view text, int16_t& error);
  virtual int16_t CopyEnhMetafile(std::string_view text, int16_t& error);
  virtual TLogFont16& FontRecord() { return Block.Font; }
  virtual void SetTextSize(int16_t tenthsOfPoint) { Block.TextSize = tenthsOfPoint; }
  virtual TBarcodeCharSet GetCharSet() const;
  virtual bool IsValidText(std::string_view text) const;

  // The text of the last output operation (PDF417 encodes it).
  void SetText(std::string_view text) { text_ = std::string(text); }
  const std::string& Text() const { return text_; }

  TBarcodeBlock Block;
  uint8_t Reserved = 1;
  int16_t BarcodeError = kBarcodeNoError;
  int32_t Height = 0;
  int32_t Width = 0;
  int16_t Rotation = 0;

 protected:
  // How many rotation fields follow the block in the class's record.
  virtual int StoredRotations() const { return 0; }
  // The block set to zero bytes, then the font and text size every class's
  // defaults share.
  void ClearBlockForDefaults();
  // round(value) as units when it lies within +-32000; otherwise sets error 1
  // (also for a stored value that is not a number) and returns false.
  bool ToUnits(double value, int32_t& units);
  // x += by; above 32000 sets error 1 and returns false.
  bool Advance(int32_t& x, int64_t by);
  bool ErrorPending() const { return BarcodeError != kBarcodeNoError; }

 private:
  // Sets and checks the text and measures it for an output picture; false,
  // with error set, when the text is invalid or the barcode too large.
  bool MeasureForOutput(std::string_view text, int16_t& error, int32_t& width, int32_t& height);
  // The barcode of the current text drawn into an enhanced metafile of
  // width x height; error takes the drawing's error code.
  TEnhMetafile RenderEnhMetafile(int32_t width, int32_t height, int16_t& error);

  std::string text_;
};

// Characters from..to set in a character set.
void AllowRange(std::bitset<256>& allowed, unsigned char from, unsigned char to);
void AllowChars(std::bitset<256>& allowed, std::string_view chars);
