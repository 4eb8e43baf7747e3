#include "genlib/BaseConversion.h"

#include "genlib/CharClass.h"
#include "genlib/DecimalNumber.h"

#include <algorithm>

namespace vorivuva {

namespace {

// Divides a decimal digit string by a small divisor; returns the remainder.
int DivideDigits(std::string& digits, int divisor) {
  std::string quotient;
  int remainder = 0;
  for (char c : digits) {
    const int current = remainder * 10 + (c - '0');
    const int q = current / divisor;
    remainder = current % divisor;
    if (!quotient.empty() || q != 0) quotient.push_back(static_cast<char>('0' + q));
  }
  digits = quotient;
  return remainder;
}

std::string DigitText(int value) {
  if (value < 10) return std::string(1, static_cast<char>('0' + value));
  return std::string(1, static_cast<char>('A' + value - 10));
}

}  // namespace

std::string DecimalToBase(std::string_view numberText, int base) {
  const DecimalNumber number = LeadingNumber(numberText);
  std::string whole = number.whole;
  const int lowest = DivideDigits(whole, base);
  std::string result = number.fraction.empty()
                           ? DigitText(lowest)
                           : std::to_string(lowest) + "." + number.fraction;
  std::string higher;
  while (!whole.empty()) higher.insert(0, DigitText(DivideDigits(whole, base)));
  return (number.negative ? "-" : "") + higher + result;
}

std::string RewriteDigitRuns(std::string_view text, int base) {
  if (base == 10 || !HasDigitClass(text)) return std::string(text);
  std::string result;
  for (const std::string& run : SplitRuns(text)) {
    if (!run.empty() && IsDecimalDigit(run.front())) result += TrimBlanks(DecimalToBase(run, base));
    else result += run;
  }
  return result;
}

int BaseOfNumbering(std::string_view numbering) {
  if (numbering == "H") return 16;
  if (numbering == "O") return 8;
  return 10;
}

}  // namespace vorivuva
