#include "genlib/BaseConversion.h"

#include "genlib/CharClass.h"
#include "genlib/DecimalNumber.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorivuva {

namespace {

constexpr std::uint64_t kLimbBase = 1000000000;  // nine decimal digits per limb
constexpr std::size_t kLimbDigits = 9;

char DigitChar(int value) { return static_cast<char>(value < 10 ? '0' + value : 'A' + value - 10); }

// The decimal digits as limbs of nine digits, most significant first, with
// leading zero limbs dropped; no limbs for zero.
std::vector<std::uint32_t> DecimalLimbs(std::string_view digits) {
  std::vector<std::uint32_t> limbs;
  limbs.reserve(digits.size() / kLimbDigits + 1);
  std::size_t width = digits.size() % kLimbDigits;
  if (width == 0) width = kLimbDigits;
  for (std::size_t at = 0; at < digits.size(); at += width, width = kLimbDigits) {
    std::uint32_t limb = 0;
    for (char c : digits.substr(at, width)) limb = limb * 10 + static_cast<std::uint32_t>(c - '0');
    if (!limbs.empty() || limb != 0) limbs.push_back(limb);
  }
  return limbs;
}

// Divides the limbs in place by a divisor of at most 2^32 and drops the
// leading zero limbs; returns the remainder.
std::uint64_t DivideLimbs(std::vector<std::uint32_t>& limbs, std::uint64_t divisor) {
  std::uint64_t remainder = 0;
  for (std::uint32_t& limb : limbs) {
    const std::uint64_t current = remainder * kLimbBase + limb;
    limb = static_cast<std::uint32_t>(current / divisor);
    remainder = current % divisor;
  }
  const auto firstNonZero = std::find_if(limbs.begin(), limbs.end(), [](std::uint32_t limb) { return limb != 0; });
  limbs.erase(limbs.begin(), firstNonZero);
  return remainder;
}

// Numbers of up to 38 digits fit in 128 bits and convert without allocating:
// the common case of every counter in a range.
constexpr std::size_t kWideDigits = 38;

int AppendHigherDigitsWide(std::string& out, std::string_view decimalDigits, int base) {
  unsigned __int128 value = 0;
  for (char c : decimalDigits) value = value * 10 + static_cast<unsigned>(c - '0');
  const auto wideBase = static_cast<unsigned>(base);
  const int lowest = static_cast<int>(value % wideBase);
  value /= wideBase;
  char digits[128];
  std::size_t count = 0;
  for (; value != 0; value /= wideBase) digits[count++] = DigitChar(static_cast<int>(value % wideBase));
  while (count > 0) out.push_back(digits[--count]);
  return lowest;
}

// Appends the digits of a whole decimal number in the base to out, highest
// first except the lowest, which is returned instead (one zero digit for
// zero). Each division by the largest power of the base that fits in 32 bits
// yields that many digits at once, so a long number costs a few passes over a
// few limbs instead of one pass over every digit per digit.
int AppendHigherDigits(std::string& out, std::string_view decimalDigits, int base) {
  if (decimalDigits.size() <= kWideDigits) return AppendHigherDigitsWide(out, decimalDigits, base);
  const auto wideBase = static_cast<std::uint64_t>(base);
  std::uint64_t chunk = wideBase;
  int digitsPerChunk = 1;
  while (chunk * wideBase <= (std::uint64_t{1} << 32)) {
    chunk *= wideBase;
    ++digitsPerChunk;
  }
  std::vector<std::uint32_t> limbs = DecimalLimbs(decimalDigits);
  const std::size_t from = out.size();
  while (!limbs.empty()) {
    std::uint64_t remainder = DivideLimbs(limbs, chunk);
    for (int i = 0; i < digitsPerChunk; ++i, remainder /= wideBase)
      out.push_back(DigitChar(static_cast<int>(remainder % wideBase)));
  }
  while (out.size() > from + 1 && out.back() == '0') out.pop_back();
  if (out.size() == from) return 0;
  const char lowest = out[from];
  out.erase(from, 1);
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
  return lowest < 'A' ? lowest - '0' : lowest - 'A' + 10;
}

void AppendInBase(std::string& out, std::string_view numberText, int base) {
  const DecimalNumber number = LeadingNumber(numberText);
  if (number.negative) out.push_back('-');
  const int lowest = AppendHigherDigits(out, number.whole, base);
  if (number.fraction.empty()) {
    out.push_back(DigitChar(lowest));
  } else {
    out += std::to_string(lowest);
    out.push_back('.');
    out += number.fraction;
  }
}

}  // namespace

std::string DecimalToBase(std::string_view numberText, int base) {
  std::string result;
  AppendInBase(result, numberText, base);
  return result;
}

std::string RewriteDigitRuns(std::string_view text, int base) {
  if (base == 10 || !HasDigitClass(text)) return std::string(text);
  std::string result;
  result.reserve(text.size() + text.size() / 2);
  ForEachRun(text, [&](std::string_view run) {
    if (!run.empty() && IsDecimalDigit(run.front())) {
      AppendInBase(result, run, base);
    } else {
      result.append(run);
    }
  });
  return result;
}

int BaseOfNumbering(std::string_view numbering) {
  if (numbering == "H") return 16;
  if (numbering == "O") return 8;
  return 10;
}

}  // namespace vorivuva
