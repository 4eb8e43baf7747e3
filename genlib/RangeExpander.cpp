#include "genlib/RangeExpander.h"

#include "genlib/CharClass.h"
#include "genlib/CounterValues.h"
#include "genlib/DecimalNumber.h"

namespace vorivuva {

namespace {

enum Part { kPrefix, kC1From, kC1To, kMiddle, kC2From, kC2To, kSuffix };

}  // namespace

std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts,
                                     std::string_view stepText, std::int64_t copies) {
  std::array<std::string, 7> p;
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = IsBlankOrEmpty(parts[i]) ? std::string() : parts[i];
  const bool first = !p[kC1From].empty();
  const bool second = !p[kC2From].empty();
  const DecimalNumber step = LeadingNumber(stepText);

  ResultList list;
  if (!first && second) return {};
  if (!first) {
    list.Append(p[kPrefix] + p[kMiddle] + p[kSuffix], copies);
  } else if (!second) {
    for (const std::string& t : CounterTexts(p[kC1From], p[kC1To], step, CounterMode::Alone)) {
      list.Append(p[kPrefix] + t + p[kMiddle] + p[kSuffix], copies);
    }
  } else {
    const auto outer = CounterTexts(p[kC1From], p[kC1To], step, CounterMode::Nested);
    const auto inner = CounterTexts(p[kC2From], p[kC2To], step, CounterMode::Nested);
    for (const std::string& t1 : outer) {
      for (const std::string& t2 : inner) {
        list.Append(p[kPrefix] + t1 + p[kMiddle] + t2 + p[kSuffix], copies);
      }
    }
  }
  return list.Take();
}

}  // namespace vorivuva
