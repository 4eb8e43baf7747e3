/*
 * Measures and draws EAN-8, EAN-13, UPC-A and UPC-E symbols, each with an optional two- or
 * five-digit add-on. Each DrawSymbol checks the text length, then lays out guard and digit
 * patterns through DrawRuns, which advances x one module per pattern character and paints bars
 * only when draw is set and a surface is given. DrawDigit looks up a digit's pattern in kEanSets
 * by set and digit. Errors land in BarcodeError, and every step returns early once ErrorPending
 * reports one. Module, Reduction, TextBand and Height drive all positions; PrepareSizes sets them,
 * and they are zero before it runs.
 */
#include "core/barcode/EanCodes.h"

#include <cmath>

#include "core/barcode/BarcodeTables.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view text) {
  for (char c : text) {
    if (!IsDigit(c)) return false;
  }
  return true;
}

// Any set other than 'A' or 'B' maps to 2, the C set.
int SetIndex(char set) { return set == 'A' ? 0 : set == 'B' ? 1 : 2; }

// Digits only, with ExactLength set; max is the longest text, add-on included.
TBarcodeCharSet DigitRules(int32_t max) {
  TBarcodeCharSet rules;
  rules.MaxLength = max;
  AllowRange(rules.Allowed, '0', '9');
  rules.UpperCase = true;
  rules.ExactLength = true;
  return rules;
}

}  // namespace

// ---- TBaseEan

TBaseEan::TBaseEan() {
  // Cleared before the defaults so that DrawRuns starts with the main symbol's bar heights.
  AddOnMode = false;
  TBaseEan::SetDefaults();
}

void TBaseEan::SetDefaults() {
  ClearBlockForDefaults();
  Block.ModuleWidth = 0.33;
  Block.Factor = 100;
  Block.BarHeight = 13.5;
  Block.QuietZone = 10;
  Block.ShowText = 1;
  Block.AddCheck = 1;
}

void TBaseEan::PrepareSizes() {
  const double factor = Block.Factor;
  int32_t units = 0;
  // Each value is stored only when ToUnits succeeds; otherwise the previous value stays.
  if (ToUnits(Block.ModuleWidth * factor, units)) Module = units;
  if (ToUnits(Block.BarReduction * factor, units)) Reduction = units;
  // The text band defaults to five modules and is replaced by the TextSize-based band when text is
  // shown.
  if (ToUnits(5.0 * Module, units)) TextBand = units;
  if (Block.ShowText == 1 && ToUnits(Block.TextSize * factor / 100 / 720 * 2540, units)) TextBand = units;
  // The full height is the bars plus the text band below them.
  if (ToUnits(Block.BarHeight * factor + TextBand, units)) Height = units;
}

// Weights alternate from the right: the last of the count digits gets 3, the one before it gets 1,
// and so on. Example "7351353", count 7: 21+3+15+1+9+5+9 = 63, remainder 3, check '7'. A remainder
// of 0 gives '0'.
char TBaseEan::CheckDigit(std::string_view text, int count) const {
  int sum = 0;
  for (int i = 0; i < count && i < static_cast<int>(text.size()); ++i) {
    const int fromRight = count - i;  // 1 for the last digit
    const int digit = text[static_cast<size_t>(i)] - '0';
    sum += (fromRight % 2 == 1) ? 3 * digit : digit;
  }
  // Brings a negative sum back into 0..9, since a character below '0' gives a negative digit.
  const int r = ((sum % 10) + 10) % 10;
  return static_cast<char>('0' + (r == 0 ? 0 : 10 - r));
}

void TBaseEan::DrawRuns(TBarcodeSurface* dc, std::string_view pattern, int32_t& x, bool draw) {
  // Digit patterns have seven modules, so any shorter pattern is a guard or separator, and these
  // are drawn five modules longer.
  const bool guard = pattern.size() < 7;
  int32_t runStart = x;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (ErrorPending()) return;
    const bool bar = pattern[i] == '1';
    // A bar run starts on a '1' that follows a '0' or opens the pattern, and the run is painted
    // once it ends. Example "0110", Module 33, x at 0: the run starts at 33 and ends at 99, so one
    // bar is drawn from 33+Reduction to 99-Reduction.
    if (bar && (i == 0 || pattern[i - 1] != '1')) runStart = x;
    if (!Advance(x, Module)) return;
    const bool runEnds = bar && (i + 1 == pattern.size() || pattern[i + 1] != '1');
    if (runEnds && draw && dc != nullptr) {
      int32_t bottom = TextBand;
      int32_t top = Height;
      // Add-on bars start below the top by the text band, which leaves room for their digits
      // above, and they reach as low as the guards.
      if (AddOnMode) {
        bottom = TextBand - 5 * Module;
        top = Height - TextBand;
      } else if (guard) {
        bottom = TextBand - 5 * Module;
      }
      DrawBar(dc, runStart + Reduction, top, x - Reduction, bottom);
    }
  }
}

void TBaseEan::WriteText(TBarcodeSurface* dc, int32_t x, int32_t y, std::string_view text, bool small) {
  if (dc == nullptr || Block.ShowText != 1) return;
  dc->Text(x, y, text, Block.Font, -(TextBand - (small ? 8 : 6)));
}

void TBaseEan::DrawDigit(TBarcodeSurface* dc, char digit, char set, int32_t& x, bool draw, bool showText) {
  if (ErrorPending()) return;
  if (!IsDigit(digit)) {
    BarcodeError = kBarcodeBadText;
    return;
  }
  // The digit's text is written before its bars, while x is still at the digit's left edge.
  if (showText && draw) WriteText(dc, x + 25, 0, std::string_view(&digit, 1), false);
  DrawRuns(dc, kEanSets[static_cast<size_t>(SetIndex(set))][static_cast<size_t>(digit - '0')], x, draw);
}

void TBaseEan::DrawAddOn(TBarcodeSurface* dc, std::string_view addOn, int32_t& x, bool draw) {
  // The add-on starts seven modules after the end guard.
  if (ErrorPending() || !Advance(x, 7 * static_cast<int64_t>(Module))) return;
  if (!AllDigits(addOn) || (addOn.size() != 2 && addOn.size() != 5)) {
    BarcodeError = kBarcodeBadText;
    return;
  }
  std::string_view sets;
  if (addOn.size() == 2) {
    // Two-digit parity comes from the value modulo 4. Example "34": 34 % 4 = 2.
    const int value = (addOn[0] - '0') * 10 + (addOn[1] - '0');
    sets = kAddOn2Parity[static_cast<size_t>(value % 4)];
  } else {
    const auto d = [&](size_t i) { return addOn[i] - '0'; };
    // Five-digit parity comes from a weighted sum modulo 10. Example "52495": 3*(5+4+5) + 9*(2+9)
    // = 141, which selects entry 1.
    const int s = 3 * (d(0) + d(2) + d(4)) + 9 * (d(1) + d(3));
    sets = kAddOn5Parity[static_cast<size_t>(s % 10)];
  }
  // Switches DrawRuns to the add-on bar geometry. It is reset after the loop, even when an error
  // stopped the loop.
  AddOnMode = true;
  DrawRuns(dc, "1011", x, draw);
  for (size_t i = 0; i < addOn.size() && !ErrorPending(); ++i) {
    if (i > 0) DrawRuns(dc, "01", x, draw);
    // Add-on digits are written above their shortened bars.
    if (draw) WriteText(dc, x + 25, Height - TextBand + 25, addOn.substr(i, 1), false);
    DrawRuns(dc, kEanSets[static_cast<size_t>(SetIndex(sets[i]))][static_cast<size_t>(addOn[i] - '0')], x, draw);
  }
  AddOnMode = false;
}

void TBaseEan::DrawEanBody(TBarcodeSurface* dc, std::string_view text, int n, int leftDigits, int32_t& x,
                           bool draw) {
  // leftDigits 6 (EAN-13, text starts with the first digit) or 4 (EAN-8).
  const size_t first = leftDigits == 6 ? 1 : 0;
  // The first EAN-13 digit has no bars of its own; it picks the A/B parity of the six left digits.
  // A non-digit indexes entry 0 only so the lookup stays in range, and the next check then rejects
  // it.
  const std::string_view parity = leftDigits == 6 ? kEan13Parity[static_cast<size_t>(
                                                        IsDigit(text[0]) ? text[0] - '0' : 0)]
                                                  : std::string_view("AAAA");
  if (leftDigits == 6 && !IsDigit(text[0])) {
    BarcodeError = kBarcodeBadText;
    return;
  }
  const int symbolDigits = leftDigits * 2;  // 12 or 8
  // The check digit covers the digits before it: 12 for EAN-13 (1+12-1), 7 for EAN-8.
  const int checkCount = static_cast<int>(first) + symbolDigits - 1;
  DrawRuns(dc, "101", x, draw);
  for (int i = 0; i < leftDigits; ++i) {
    DrawDigit(dc, text[first + static_cast<size_t>(i)], parity[static_cast<size_t>(i)], x, draw, true);
  }
  DrawRuns(dc, "01010", x, draw);
  for (int i = leftDigits; i < symbolDigits - 1; ++i) {
    DrawDigit(dc, text[first + static_cast<size_t>(i)], 'C', x, draw, true);
  }
  if (ErrorPending()) return;
  // With AddCheck off, the text already holds the check digit at index checkCount.
  const char check = Block.AddCheck == 1 ? CheckDigit(text, checkCount)
                                         : text[static_cast<size_t>(checkCount)];
  DrawDigit(dc, check, 'C', x, draw, true);
  DrawRuns(dc, "101", x, draw);
  // Characters past n are the add-on; the caller has already limited their count to 2 or 5.
  if (static_cast<int>(text.size()) > n) DrawAddOn(dc, text.substr(static_cast<size_t>(n)), x, draw);
}

// ---- EAN-8

TEan8_o::TEan8_o() { TEan8_o::SetDefaults(); }

void TEan8_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  // n is the digit count without the add-on. A length other than n, n+2 or n+5 returns without
  // drawing and without setting an error.
  const int n = Block.AddCheck == 1 ? 7 : 8;
  const auto length = static_cast<int>(text.size());
  if (ErrorPending() || (length != n && length != n + 2 && length != n + 5)) return;
  DrawEanBody(dc, text, n, 4, x, draw);
}

// 12 = 7 digits + a five-digit add-on; with AddCheck off the text carries the check digit, hence
// 13.
TBarcodeCharSet TEan8_o::GetCharSet() const { return DigitRules(Block.AddCheck == 1 ? 12 : 13); }

// ---- EAN-13

TEan13_o::TEan13_o() { TEan13_o::SetDefaults(); }

void TEan13_o::SetDefaults() {
  TBaseEan::SetDefaults();
  Block.BarHeight = 22.2;
}

void TEan13_o::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  const int n = Block.AddCheck == 1 ? 12 : 13;
  const auto length = static_cast<int>(text.size());
  if (ErrorPending() || (length != n && length != n + 2 && length != n + 5)) return;
  // The leading EAN-13 digit is printed to the left of the start guard, because it has no bars.
  if (draw) WriteText(dc, x + 25, 0, text.substr(0, 1), false);
  DrawEanBody(dc, text, n, 6, x, draw);
}

TBarcodeCharSet TEan13_o::GetCharSet() const { return DigitRules(Block.AddCheck == 1 ? 17 : 18); }

// ---- UPC-A

void TUPCA::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  // Reset on each call, so that measuring and drawing each fill the 12 entries of DigitX from the
  // start.
  DigitCount = 0;
  const int n = Block.AddCheck == 1 ? 11 : 12;
  const auto length = static_cast<int>(text.size());
  if (ErrorPending() || (length != n && length != n + 2 && length != n + 5)) return;
  if (!AllDigits(text)) {
    BarcodeError = kBarcodeBadText;
    return;
  }
  // A leading "0" makes w an EAN-13 text with number system 0; the zero leaves the check sum
  // unchanged. The left digits are all drawn in set A.
  const std::string w = "0" + std::string(text);
  if (draw) WriteText(dc, x + 25, 0, text.substr(0, 1), true);
  DrawRuns(dc, "101", x, draw);
  for (size_t i = 1; i <= 11; ++i) {
    if (i == 7) DrawRuns(dc, "01010", x, draw);
    // Records each digit's left edge; these positions place the printed digits after the bars are
    // drawn.
    DigitX[DigitCount++] = x;
    DrawDigit(dc, w[i], i <= 6 ? 'A' : 'C', x, draw, false);
  }
  const char check = Block.AddCheck == 1 ? CheckDigit(w, 12) : text[11];
  DigitX[DigitCount++] = x;
  DrawDigit(dc, check, 'C', x, draw, false);
  DrawRuns(dc, "101", x, draw);
  if (ErrorPending()) return;
  if (draw && Block.ShowText == 1 && dc != nullptr) {
    // The ten inner digits are spaced by a tenth of the span from the first to the last digit.
    // Example, Module 33: the span is 11 digits of 7 modules plus the 5-module middle guard = 82 *
    // 33 = 2706 units, so the pitch is 271.
    const double pitch = std::nearbyint((DigitX[11] - DigitX[0]) / 10.0);
    for (int k = 0; k < 5; ++k) {
      const auto offset = static_cast<int32_t>(50 + k * pitch);
      WriteText(dc, DigitX[0] + offset, 0, text.substr(static_cast<size_t>(1 + k), 1), false);
      WriteText(dc, DigitX[6] + offset, 0, text.substr(static_cast<size_t>(6 + k), 1), false);
    }
  }
  // The check digit is printed in the small font right of the end guard.
  if (draw) WriteText(dc, x + 35, 0, std::string_view(&check, 1), true);
  if (length > n) DrawAddOn(dc, text.substr(static_cast<size_t>(n)), x, draw);
}

TBarcodeCharSet TUPCA::GetCharSet() const { return DigitRules(Block.AddCheck == 1 ? 16 : 17); }

// ---- UPC-E

std::string TUPCE::ExpandUpce(std::string_view six) {
  // The sixth digit decides where the zeros go. Example "123450" gives "1200000345"; "123455"
  // gives "1234500005".
  const std::string d(six);
  switch (d[5]) {
    case '0':
    case '1':
    case '2':
      return d.substr(0, 2) + d[5] + "0000" + d.substr(2, 3);
    case '3':
      return d.substr(0, 3) + "00000" + d.substr(3, 2);
    case '4':
      return d.substr(0, 4) + "00000" + d[4];
    default:
      return d.substr(0, 5) + "0000" + d[5];
  }
}

void TUPCE::DrawSymbol(TBarcodeSurface* dc, std::string_view text, int32_t& x, bool draw) {
  const auto length = text.size();
  // Six digits, optionally followed by a two- or five-digit add-on.
  if (ErrorPending() || (length != 6 && length != 8 && length != 11)) return;
  if (!AllDigits(text)) {
    BarcodeError = kBarcodeBadText;
    return;
  }
  // The check digit is always computed here, from the twelve-digit form "00" + expansion; it is
  // not drawn as bars.
  const char check = CheckDigit("00" + ExpandUpce(text.substr(0, 6)), 12);
  if (draw) WriteText(dc, x + 25, 0, "0", true);
  DrawRuns(dc, "101", x, draw);
  // The check digit selects the parity of the six digits, so it is encoded without bars of its
  // own.
  const std::string_view parity = kUpceParity[static_cast<size_t>(check - '0')];
  for (size_t i = 0; i < 6; ++i) DrawDigit(dc, text[i], parity[i], x, draw, true);
  // UPC-E has no middle guard; this end guard follows the six digits directly.
  DrawRuns(dc, "010101", x, draw);
  if (ErrorPending()) return;
  if (draw) WriteText(dc, x + 35, 0, std::string_view(&check, 1), true);
  if (length > 6) DrawAddOn(dc, text.substr(6), x, draw);
}

// 11 = six digits + a five-digit add-on.
TBarcodeCharSet TUPCE::GetCharSet() const { return DigitRules(11); }
