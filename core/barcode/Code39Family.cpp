/*
 * Implements the narrow/wide barcode types on top of TBaseCodBar. PrepareSizes turns the block's
 * sizes into the integers Narrow, Wide, Gap, Reduction, TextBand and Height. DrawElements and
 * FamilyBar then use those integers while DrawSymbol walks the text, moving x along and drawing
 * only when draw is true, so the same pass can measure or draw. Each type overrides CharIndex,
 * CheckChar, DrawSymbol or DrawReadableText where its encoding differs, and the drawing steps give
 * up once ErrorPending() is true.
 */
#include "core/barcode/Code39Family.h"

#include <cstdint>

#include "core/barcode/BarcodeTables.h"
#include "platform/text/AsciiCase.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsCodabarStart(char c) { return (c >= 'A' && c <= 'D') || (c >= 'a' && c <= 'd'); }

// Defaults shared by the family: a wide element is 2.5 narrow ones, the quiet zone is 10 and the
// gap between characters is one narrow element.
void SetNarrowWideDefaults(TBarcodeBlock& block, double module, double barHeight) {
  block.ModuleWidth = module;
  block.Factor = 2.5;
  block.BarHeight = barHeight;
  block.QuietZone = 10;
  block.CharGap = 1.0;
}

}  // namespace

// ---- TCode39_o: sizes, elements, escapes, readable text, Code 39

TCode39_o::TCode39_o() { TCode39_o::SetDefaults(); }

void TCode39_o::SetDefaults() {
  ClearBlockForDefaults();
  SetNarrowWideDefaults(Block, 0.33, 6.5);
}

void TCode39_o::PrepareSizes() {
  int32_t units = 0;
  // Each field changes only when ToUnits succeeds; on failure it keeps its previous value. With
  // ModuleWidth 0.33 and Factor 2.5 the inputs are 33 and 82.5.
  if (ToUnits(Block.ModuleWidth * 100, units)) Narrow = units;
  if (ToUnits(Block.ModuleWidth * Block.Factor * 100, units)) Wide = units;
  if (ToUnits(Block.ModuleWidth * 100 * Block.CharGap, units)) Gap = units;
  if (ToUnits(Block.BarReduction * 100, units)) Reduction = units;
  TextBand = 0;
  // The text band is reserved only when ShowText is 1; a TextSize of 90 gives 90 / 720 * 2540 =
  // 317.5 before conversion.
  if (Block.ShowText == 1 && ToUnits(Block.TextSize / 720.0 * 2540, units)) TextBand = units;
  // Height includes the text band, so bars run from TextBand up to Height and the readable text
  // sits below them.
  if (ToUnits(Block.BarHeight * 100 + TextBand, units)) Height = units;
}

void TCode39_o::FamilyBar(TBarcodeSurface* dc, int32_t x0, int32_t x1, bool draw) {
  // The reduction narrows each bar by the same amount on both sides; with draw false or a null
  // surface only the caller's x moves.
  if (draw && dc != nullptr) DrawBar(dc, x0 + Reduction, Height, x1 - Reduction, TextBand);
}

void TCode39_o::DrawElements(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw) {
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (ErrorPending()) return;
    const int32_t x0 = x;
    // A failing Advance stops the pattern; even indexes are bars and odd ones spaces, so every
    // pattern starts with a bar.
    if (!Advance(x, pattern[i] == '0' ? Narrow : Wide)) return;
    if (i % 2 == 0) FamilyBar(dc, x0, x, draw);
  }
}

int TCode39_o::CharIndex(char ch) const {
  if (ErrorPending()) return 0;
  const char upper = AsciiUpper(ch);
  for (size_t i = 0; i < kCode39Table.size(); ++i) {
    // Lookup is by the upper-case letter, so "a" and "A" share one entry; a character not in the
    // table gives index 0 and is encoded as the table's first entry.
    if (kCode39Table[i].ch == upper) return static_cast<int>(i);
  }
  return 0;
}

char TCode39_o::CheckChar(std::string_view text) const {
  int sum = 0;
  for (char c : text) sum += CharIndex(c);
  // The check is the entry at the sum of all indexes modulo 43; for example indexes 10 and 40 sum
  // to 50 and give entry 7.
  return kCode39Table[static_cast<size_t>(sum % 43)].ch;
}

void TCode39_o::DrawChar(TBarcodeSurface* dc, char ch, int32_t& x, bool draw) {
  if (ErrorPending()) return;
  DrawElements(dc, kCode39Table[static_cast<size_t>(CharIndex(ch))].pattern, x, draw);
  // Every character, start and stop included, is followed by one inter-character gap.
  if (!ErrorPending()) Advance(x, Gap);
}

void TCode39_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  DrawChar(dc, '*', x, draw);
  for (char c : text) DrawChar(dc, c, x, draw);
  // The check covers only the data text, not the "*" start and stop characters.
  if (Block.AddCheck == 1) DrawChar(dc, CheckChar(text), x, draw);
  DrawChar(dc, '*', x, draw);
}

void TCode39_o::WriteReadableText(TBarcodeSurface* dc, std::string_view text) {
  if (dc == nullptr) return;
  const int32_t left = QuietZoneWidth();
  if (ErrorPending()) return;
  dc->Text(left, 0, text, Block.Font, -(TextBand - 6));
}

void TCode39_o::DrawReadableText(TBarcodeSurface* dc, std::string_view text) { WriteReadableText(dc, text); }

std::string TCode39_o::DecodeEscapes(std::string_view text) const {
  std::string decoded;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // An escape needs two "#" and three digits all inside the text; a shorter or malformed one is
    // copied as plain characters. "##065" gives "A", and "##300" gives 300 % 256 = 44, a comma.
    if (c == '#' && i + 4 < text.size() && text[i + 1] == '#' && IsDigit(text[i + 2]) &&
        IsDigit(text[i + 3]) && IsDigit(text[i + 4])) {
      const int code = (text[i + 2] - '0') * 100 + (text[i + 3] - '0') * 10 + (text[i + 4] - '0');
      c = static_cast<char>(static_cast<uint8_t>(code % 256));
      i += 5;
    } else {
      ++i;
    }
    // A character 0, whether typed raw or written as "##000" or "##256", ends the decoded text.
    if (c == '\0') break;
    decoded += c;
  }
  return decoded;
}

TBarcodeCharSet TCode39_o::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 32;
  AllowChars(rules.Allowed, " $%+-./");
  AllowRange(rules.Allowed, '0', '9');
  AllowRange(rules.Allowed, 'A', 'Z');
  AllowRange(rules.Allowed, 'a', 'z');
  rules.UpperCase = true;
  return rules;
}

// ---- Code 39 full ASCII

void TCode39Ascii::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  DrawChar(dc, '*', x, draw);
  std::string expanded;
  // Escapes are decoded first, then every byte is written as the one or two Code 39 characters of
  // its full-ASCII entry.
  for (char c : DecodeEscapes(text)) {
    const auto code = static_cast<uint8_t>(c);
    if (code >= kCode39AsciiTable.size()) {
      // The full-ASCII table ends at 127: an escape beyond it cannot be encoded.
      BarcodeError = kBarcodeBadText;
      return;
    }
    for (char part : kCode39AsciiTable[code]) {
      DrawChar(dc, part, x, draw);
      expanded += part;
    }
  }
  // The check is taken over the expanded Code 39 characters that were drawn, not over the original
  // text.
  if (Block.AddCheck == 1) DrawChar(dc, CheckChar(expanded), x, draw);
  DrawChar(dc, '*', x, draw);
}

void TCode39Ascii::DrawReadableText(TBarcodeSurface* dc, std::string_view text) {
  std::string shown;
  for (char c : DecodeEscapes(text)) {
    // Only printable bytes 32 to 126 appear in the readable text; controls decoded from escapes
    // are dropped there but still encoded in the bars.
    if (static_cast<uint8_t>(c) >= 32 && static_cast<uint8_t>(c) <= 126) shown += c;
  }
  WriteReadableText(dc, shown);
}

TBarcodeCharSet TCode39Ascii::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 70;
  AllowRange(rules.Allowed, 32, 126);
  return rules;
}

// ---- Code 32

TCode32_o::TCode32_o() { TCode32_o::SetDefaults(); }

void TCode32_o::SetDefaults() {
  ClearBlockForDefaults();
  // Code 32 uses a thinner module, and it always shows its text and adds its check digit.
  SetNarrowWideDefaults(Block, 0.254, 7.5);
  Block.ShowText = 1;
  Block.AddCheck = 1;
}

char TCode32_o::CheckChar(std::string_view text) const {
  int sum = 0;
  // Digits at even positions count as they are, those at odd positions are doubled and the digits
  // of the product added; "12345678" gives 1+4+3+8+5+3+7+7 = 38 and check "8".
  for (size_t i = 0; i < text.size() && i < 8; ++i) {
    const int digit = text[i] - '0';
    if (i % 2 == 0) {
      sum += digit;
    } else {
      const int doubled = 2 * digit;
      sum += doubled / 10 + doubled % 10;
    }
  }
  // The double modulo keeps the digit in 0 to 9 even when a non-digit makes the sum negative.
  return static_cast<char>('0' + ((sum % 10) + 10) % 10);
}

void TCode32_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  // A text that is not exactly eight digits is left undrawn, without an error.
  if (text.size() != 8) return;
  for (char c : text) {
    if (!IsDigit(c)) return;
  }
  const std::string nine = std::string(text) + CheckChar(text);
  uint64_t value = 0;
  // The nine digits, at most 999999999, always fit in six base-32 places, since 32^6 is
  // 1073741824.
  for (char c : nine) value = value * 10 + static_cast<uint64_t>(c - '0');
  char digits[6];
  // Places are filled from the right, so digits[0] is the most significant.
  for (int i = 5; i >= 0; --i) {
    digits[i] = kCode32Alphabet[value % 32];
    value /= 32;
  }
  DrawChar(dc, '*', x, draw);
  for (char c : digits) DrawChar(dc, c, x, draw);
  DrawChar(dc, '*', x, draw);
}

void TCode32_o::DrawReadableText(TBarcodeSurface* dc, std::string_view text) {
  // The readable form puts "A" in front and shows the check digit as well.
  WriteReadableText(dc, "A" + std::string(text) + CheckChar(text));
}

TBarcodeCharSet TCode32_o::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 8;
  AllowRange(rules.Allowed, '0', '9');
  rules.UpperCase = true;
  rules.ExactLength = true;
  return rules;
}

// ---- Interleaved 2 of 5

TInt25_o::TInt25_o() { TInt25_o::SetDefaults(); }

void TInt25_o::SetDefaults() {
  ClearBlockForDefaults();
  SetNarrowWideDefaults(Block, 0.4, 7.5);
  // Interleaved 2 of 5 uses a wide-to-narrow ratio of 3 instead of 2.5.
  Block.Factor = 3.0;
  Block.ShowText = 1;
  Block.AddCheck = 1;
}

char TInt25_o::CheckChar(std::string_view text) const {
  int sum = 0;
  const size_t count = text.size();
  for (size_t i = 0; i < count; ++i) {
    const int digit = text[i] - '0';
    // The rightmost digit and every second one leftwards weigh 3; for "123" the sum is 3*1 + 2 +
    // 3*3 = 14, so r is 4 and the check is "6".
    sum += ((count - i) % 2 == 1) ? 3 * digit : digit;
  }
  const int r = ((sum % 10) + 10) % 10;
  return static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
}

void TInt25_o::DrawPattern(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw) {
  DrawElements(dc, pattern, x, draw);
}

std::string TInt25_o::DigitsToDraw(std::string_view text) const {
  std::string digits(text);
  if (Block.AddCheck == 1) digits += CheckChar(text);
  // Pairs need an even count: "12" with its check "3" becomes "0123".
  if (digits.size() % 2 == 1) digits.insert(digits.begin(), '0');
  return digits;
}

void TInt25_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  const std::string digits = DigitsToDraw(text);
  // The start is four narrow elements: bar, space, bar, space.
  DrawPattern(dc, "0000", x, draw);
  for (size_t i = 0; i + 1 < digits.size(); i += 2) {
    if (ErrorPending()) return;
    // A non-digit in the pair stops drawing with kBarcodeTooLarge.
    if (!IsDigit(digits[i]) || !IsDigit(digits[i + 1])) {
      BarcodeError = kBarcodeTooLarge;
      return;
    }
    // The first digit of the pair supplies the five bars and the second the five spaces,
    // interleaved so that DrawElements draws the even positions as bars.
    const std::string_view bars = kInt25Table[static_cast<size_t>(digits[i] - '0')];
    const std::string_view spaces = kInt25Table[static_cast<size_t>(digits[i + 1] - '0')];
    std::string pair;
    for (size_t k = 0; k < 5; ++k) {
      pair += bars[k];
      pair += spaces[k];
    }
    DrawPattern(dc, pair, x, draw);
  }
  // The stop is a wide bar, a narrow space and a narrow bar.
  DrawPattern(dc, "100", x, draw);
}

void TInt25_o::DrawReadableText(TBarcodeSurface* dc, std::string_view text) {
  // The readable text shows the same digits as the bars, including the check and any leading "0".
  WriteReadableText(dc, DigitsToDraw(text));
}

TBarcodeCharSet TInt25_o::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 32;
  AllowRange(rules.Allowed, '0', '9');
  rules.UpperCase = true;
  return rules;
}

// ---- Codabar

TCodaBar_o::TCodaBar_o() { TCodaBar_o::SetDefaults(); }

void TCodaBar_o::SetDefaults() {
  ClearBlockForDefaults();
  SetNarrowWideDefaults(Block, 0.33, 6.5);
}

int TCodaBar_o::CharIndex(char ch) const {
  if (ErrorPending()) return 0;
  const char upper = AsciiUpper(ch);
  for (size_t i = 0; i < kCodabarTable.size(); ++i) {
    if (kCodabarTable[i].ch == upper) return static_cast<int>(i);
  }
  return 0;
}

char TCodaBar_o::CheckChar(std::string_view text) const {
  // The sum runs over every character of the symbol: the start character
  // and the data, as the text holds them, and the stop character, which
  // repeats the start character.
  int sum = 0;
  for (char c : text) sum += CharIndex(c);
  // The first character is counted a second time, for the stop character that repeats it.
  if (!text.empty()) sum += CharIndex(text[0]);
  // The value that brings the sum to a multiple of 16. A sum that already is
  // one gives "0": position 16 would be the start character "A", which
  // readers do not accept inside the data.
  const int r = sum % 16;
  return kCodabarTable[static_cast<size_t>(r == 0 ? 0 : 16 - r)].ch;
}

void TCodaBar_o::DrawChar(TBarcodeSurface* dc, char ch, int32_t& x, bool draw) {
  if (ErrorPending()) return;
  DrawElements(dc, kCodabarTable[static_cast<size_t>(CharIndex(ch))].pattern, x, draw);
  if (!ErrorPending()) Advance(x, Gap);
}

void TCodaBar_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  // An empty text, or one without a start character, sets kBarcodeNoStart only when drawing; an
  // empty text always stops here.
  if (text.empty() || !IsCodabarStart(text[0])) {
    if (draw) BarcodeError = kBarcodeNoStart;
    if (text.empty()) return;
  }
  // This also returns for the start error just set, so a text without a start character is still
  // measured when draw is false.
  if (ErrorPending()) return;
  for (char c : text) DrawChar(dc, c, x, draw);
  if (Block.AddCheck == 1) DrawChar(dc, CheckChar(text), x, draw);
  // The stop repeats the start character as typed; CharIndex upper-cases it, so either case gives
  // the same pattern.
  DrawChar(dc, text[0], x, draw);
}

void TCodaBar_o::DrawReadableText(TBarcodeSurface* dc, std::string_view text) {
  std::string shown(text);
  // Only an upper-case start character is hidden in the readable text; a lower-case one stays.
  if (!shown.empty() && shown[0] >= 'A' && shown[0] <= 'D') shown.erase(0, 1);
  if (Block.AddCheck == 1) shown += CheckChar(text);
  WriteReadableText(dc, shown);
}

TBarcodeCharSet TCodaBar_o::GetCharSet() const {
  TBarcodeCharSet rules;
  rules.MaxLength = 34;
  AllowChars(rules.Allowed, "$+-./:");
  AllowRange(rules.Allowed, '0', '9');
  AllowRange(rules.Allowed, 'A', 'D');
  AllowRange(rules.Allowed, 'a', 'd');
  rules.UpperCase = true;
  return rules;
}

bool TCodaBar_o::IsValidText(std::string_view text) const {
  // The base rules are checked first, and a Codabar text must also be non-empty and begin with A
  // to D in either case.
  return TCode39_o::IsValidText(text) && !text.empty() && IsCodabarStart(text[0]);
}
