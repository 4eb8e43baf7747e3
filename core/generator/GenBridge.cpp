/*
 * Holds the shared direction and sink, and the dot escaping. Escaping writes the six-backslash
 * sequence for each "." and unescaping turns each complete six-backslash run back into ".".
 * EscapeDotsForStep escapes only for a whole-numbered step.
 */
#include "core/generator/GenBridge.h"

#include <cmath>
#include <string_view>

int32_t GenDirection = 1;
TGenTextSink* GenActiveGenerator = nullptr;

namespace {

constexpr std::string_view kEscapedDot = kGenEscapedDot;
constexpr double kWholeStepTolerance = 0.000001;

}  // namespace

std::string EscapeGeneratorDots(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    if (c == '.') {
      out.append(kEscapedDot);
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::string UnescapeGeneratorDots(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  size_t i = 0;
  while (i < text.size()) {
    if (text.substr(i, kEscapedDot.size()) == kEscapedDot) {
      out.push_back('.');
      i += kEscapedDot.size();
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

void EscapeDotsForStep(std::string& startText, std::string& endText, double step) {
  const double magnitude = std::fabs(step);
  // A step of 2.0000005 (fraction 0.0000005) is escaped, while 2.5 and 1.9999999 are not. A NaN or
  // infinite step makes the difference NaN, and the negated test then returns without escaping.
  if (!(magnitude - std::floor(magnitude) <= kWholeStepTolerance)) return;
  startText = EscapeGeneratorDots(startText);
  endText = EscapeGeneratorDots(endText);
}
