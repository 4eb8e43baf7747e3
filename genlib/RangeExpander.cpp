#include "genlib/RangeExpander.h"

#include "genlib/CharClass.h"
#include "genlib/CounterValues.h"
#include "genlib/DecimalNumber.h"

#include <algorithm>

namespace vorivuva {

namespace {

constexpr char kHardSpace = static_cast<char>(160);

enum Part { kPrefix, kC1From, kC1To, kMiddle, kC2From, kC2To, kSuffix };

}  // namespace

void AppendCopies(std::vector<std::string>& list, std::string_view text, std::int64_t copies) {
  if (copies <= 0) return;
  if (static_cast<std::uint64_t>(copies) > kMaxResults - std::min(list.size(), kMaxResults)) {
    throw ResultLimitExceeded();
  }
  std::string plain(text);
  std::replace(plain.begin(), plain.end(), kHardSpace, ' ');
  list.insert(list.end(), static_cast<std::size_t>(copies), plain);
}

std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts,
                                     std::string_view stepText, std::int64_t copies) {
  std::array<std::string, 7> p;
  for (std::size_t i = 0; i < p.size(); ++i) p[i] = IsBlankOrEmpty(parts[i]) ? std::string() : parts[i];
  const bool first = !p[kC1From].empty();
  const bool second = !p[kC2From].empty();
  const DecimalNumber step = LeadingNumber(stepText);

  std::vector<std::string> list;
  if (!first && second) return list;
  if (!first) {
    AppendCopies(list, p[kPrefix] + p[kMiddle] + p[kSuffix], copies);
  } else if (!second) {
    for (const std::string& t : CounterTexts(p[kC1From], p[kC1To], step, CounterMode::Alone)) {
      AppendCopies(list, p[kPrefix] + t + p[kMiddle] + p[kSuffix], copies);
    }
  } else {
    const auto outer = CounterTexts(p[kC1From], p[kC1To], step, CounterMode::Nested);
    const auto inner = CounterTexts(p[kC2From], p[kC2To], step, CounterMode::Nested);
    for (const std::string& t1 : outer) {
      for (const std::string& t2 : inner) {
        AppendCopies(list, p[kPrefix] + t1 + p[kMiddle] + t2 + p[kSuffix], copies);
      }
    }
  }
  return list;
}

}  // namespace vorivuva
