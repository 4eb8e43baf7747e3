/*
 * Provides the stored parameter record shared by every barcode class and the common sizing and
 * drawing sequence. Measure runs the class's hooks (PrepareSizes, the quiet zone, then DrawSymbol
 * with no surface and draw false) only to advance x and obtain Width. Render runs the same hooks
 * on a real surface and then the readable text. BarcodeError is shared state: ToUnits and Advance
 * set it, and each step checks ErrorPending, so the first error stops the steps after it. Load and
 * Store handle the fields in the same order.
 */
#include "core/barcode/BaseCodBar.h"

#include <cmath>
#include <cstring>

#include "core/stream/ObjectStream.h"

TBaseCodBar::TBaseCodBar() = default;

void TBaseCodBar::Load(TObjectStream& stream) {
  Block.ModuleWidth = stream.ReadDouble();
  Block.Factor = stream.ReadDouble();
  Block.BarHeight = stream.ReadDouble();
  Block.QuietZone = stream.ReadDouble();
  Block.CharGap = stream.ReadDouble();
  Block.BarReduction = stream.ReadDouble();
  // The font is a fixed raw record of TLogFont16::kSize bytes.
  std::string font(TLogFont16::kSize, '\0');
  stream.Read(font.data(), static_cast<int32_t>(font.size()));
  Block.Font = TLogFont16::FromBytes(font);
  Block.TextSize = stream.ReadI16();
  Block.ShowText = stream.ReadBool();
  Block.AddCheck = stream.ReadBool();
  Reserved = stream.ReadU8();
  BarcodeError = kBarcodeNoError;
  Rotation = 0;
  // With no stored rotation fields Rotation stays 0. With several, each is read and the last one
  // is kept, while Store writes the same value each time.
  for (int i = 0; i < StoredRotations(); ++i) Rotation = stream.ReadI16();
}

void TBaseCodBar::Store(TObjectStream& stream) const {
  stream.WriteDouble(Block.ModuleWidth);
  stream.WriteDouble(Block.Factor);
  stream.WriteDouble(Block.BarHeight);
  stream.WriteDouble(Block.QuietZone);
  stream.WriteDouble(Block.CharGap);
  stream.WriteDouble(Block.BarReduction);
  const auto font = Block.Font.ToBytes();
  stream.Write(font.data(), static_cast<int32_t>(font.size()));
  stream.WriteI16(Block.TextSize);
  stream.WriteBool(Block.ShowText != 0);
  stream.WriteBool(Block.AddCheck != 0);
  stream.WriteU8(Reserved);
  for (int i = 0; i < StoredRotations(); ++i) stream.WriteI16(Rotation);
}

void TBaseCodBar::ClearBlockForDefaults() {
  Block = TBarcodeBlock{};
  Block.TextSize = 100;
  TLogFont16& f = Block.Font;
  f.Height = -13;
  f.Weight = 400;
  f.OutPrecision = 7;     // TrueType fonts only
  f.PitchAndFamily = 34;  // variable pitch, Swiss family
  std::memcpy(f.FaceName, "Arial", 5);
}

bool TBaseCodBar::ToUnits(double value, int32_t& units) {
  const double rounded = std::nearbyint(value);
  // The negated test also rejects NaN, because every comparison with NaN is false. 32000.6 rounds
  // to 32001 and is refused.
  if (!(rounded <= kBarcodeMaxUnits && rounded >= -kBarcodeMaxUnits)) {
    BarcodeError = kBarcodeTooLarge;
    return false;
  }
  units = static_cast<int32_t>(rounded);
  return true;
}

bool TBaseCodBar::Advance(int32_t& x, int64_t by) {
  // The sum is taken in 64 bits so the limit is checked before narrowing back to 32 bits.
  const int64_t next = static_cast<int64_t>(x) + by;
  if (next > kBarcodeMaxUnits || next < -kBarcodeMaxUnits) {
    BarcodeError = kBarcodeTooLarge;
    return false;
  }
  x = static_cast<int32_t>(next);
  return true;
}

void TBaseCodBar::DrawBar(TBarcodeSurface* dc, int32_t left, int32_t top, int32_t right,
                          int32_t bottom) {
  // During measuring the surface is null: no bar is drawn, but positions still advance.
  if (dc != nullptr) dc->Bar(left, top, right, bottom);
}

int32_t TBaseCodBar::QuietZoneWidth() {
  if (ErrorPending()) return 0;
  int32_t units = 0;
  // QuietZone is in module widths and ModuleWidth in mm, and the factor 100 gives units. 10
  // modules of 0.33 mm give 330 units.
  if (!ToUnits(Block.QuietZone * Block.ModuleWidth * 100, units)) return 0;
  return units;
}

void TBaseCodBar::Measure(std::string_view text, int32_t& width, int32_t& height) {
  // 2000 x 2000 units (20 mm square) is the size reported whenever measuring stops on an error.
  width = 2000;
  height = 2000;
  if (ErrorPending()) return;
  PrepareSizes();
  if (ErrorPending()) return;
  const int32_t quiet = QuietZoneWidth();
  if (ErrorPending()) return;
  int32_t x = 0;
  // Measuring counts both quiet zones before the symbol's own width is added. Height is taken as
  // the class's hooks left it.
  if (!Advance(x, 2 * static_cast<int64_t>(quiet))) return;
  DrawSymbol(nullptr, text, x, false);
  Width = x;
  width = Width;
  height = Height;
}

void TBaseCodBar::DrawSymbol(TBarcodeSurface*, std::string_view, int32_t&, bool) {}

void TBaseCodBar::DrawReadableText(TBarcodeSurface*, std::string_view) {}

void TBaseCodBar::Render(TBarcodeSurface& dc, std::string_view text) {
  if (ErrorPending()) return;
  dc.BeginSymbol();
  PrepareSizes();
  // Drawing starts after one quiet zone, so the symbol sits between the two zones Measure counted.
  // EndSymbol runs even after an error arises midway.
  int32_t x = QuietZoneWidth();
  DrawSymbol(&dc, text, x, true);
  // Only a ShowText of exactly 1 draws the readable text.
  if (Block.ShowText == 1 && !ErrorPending()) DrawReadableText(&dc, text);
  dc.EndSymbol();
}

TBarcodeCharSet TBaseCodBar::GetCharSet() const { return TBarcodeCharSet{}; }

bool TBaseCodBar::IsValidText(std::string_view text) const {
  const TBarcodeCharSet rules = GetCharSet();
  const auto length = static_cast<int64_t>(text.size());
  if (rules.ExactLength) {
    const uint16_t kind = BarcodeKind();
    const bool ean = kind == 5022 || kind == 5023 || kind == 5027 || kind == 5028;
    const int64_t max = rules.MaxLength;
    // For the EAN/UPC kinds 5022, 5023, 5027 and 5028, a MaxLength of 18 would accept 18, 15 or 13
    // characters.
    if (ean ? (length != max && length != max - 3 && length != max - 5) : length != max) return false;
  } else if (length > rules.MaxLength) {
    return false;
  }
  // Each byte is checked against Allowed. Empty text passes this test, and it passes the length
  // test too unless an exact length is required.
  for (unsigned char c : text) {
    if (!rules.Allowed.test(c)) return false;
  }
  return true;
}

void AllowRange(std::bitset<256>& allowed, unsigned char from, unsigned char to) {
  // The counter is unsigned int so that a range ending at 255 terminates rather than wrapping.
  for (unsigned c = from; c <= to; ++c) allowed.set(c);
}

void AllowChars(std::bitset<256>& allowed, std::string_view chars) {
  for (unsigned char c : chars) allowed.set(c);
}
