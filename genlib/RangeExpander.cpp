/*
 * Turns the seven parts of a range into its texts. The constructor empties blank parts, picks one
 * or two counter runs and refuses oversized ranges before any text exists. ForEach then walks the
 * outer run, and the inner run for each outer value, composing each text into the one reused
 * buffer text_. ExpandRange collects these texts into a vector.
 */
#include "genlib/RangeExpander.h"

#include "genlib/CharClass.h"
#include "genlib/DecimalNumber.h"

#include <algorithm>

namespace vorivuva {

namespace {

constexpr char kHardSpace = static_cast<char>(160);

}  // namespace

RangeExpansion::RangeExpansion(const std::array<std::string, 7>& parts, std::string_view stepText,
                               std::int64_t copies)
    : copies_(copies) {
  // Blank parts become empty here, so later tests only check for emptiness.
  for (std::size_t i = 0; i < parts_.size(); ++i) parts_[i] = IsBlankOrEmpty(parts[i]) ? std::string() : parts[i];
  const bool first = !parts_[kC1From].empty();
  const bool second = !parts_[kC2From].empty();
  // A second counter without a first yields no texts at all; ForEach returns at once on none_.
  if (!first && second) {
    none_ = true;
    return;
  }
  const DecimalNumber step = LeadingNumber(stepText);
  if (first && !second) {
    outer_.emplace(parts_[kC1From], parts_[kC1To], step, CounterMode::Alone);
  } else if (first) {
    outer_.emplace(parts_[kC1From], parts_[kC1To], step, CounterMode::Nested);
    inner_.emplace(parts_[kC2From], parts_[kC2To], step, CounterMode::Nested);
  }
  CheckLimits();
}

// The limits of a ResultList holding every text: kMaxResults texts, and
// kMaxResultBytes counting each text with one byte more.
void RangeExpansion::CheckLimits() {
  // Nothing is delivered for copies of 0 or less, so there is nothing to limit.
  if (copies_ <= 0) return;
  using Big = unsigned __int128;
  const Big outerCount = outer_ ? outer_->Count() : 1;
  const Big innerCount = inner_ ? inner_->Count() : 1;
  // The 128-bit product cannot overflow; for example 1000 outer times 1001 inner values gives
  // 1,001,000 texts, which is past kMaxResults, so the constructor throws.
  const Big texts = outerCount * innerCount;
  const Big copies = static_cast<Big>(copies_);
  if (texts == 0) return;
  if (texts * copies > kMaxResults) throw ResultLimitExceeded();
  // The fixed parts stand in every text; the extra 1 is the byte that ResultList adds to each
  // text.
  const Big fixed = parts_[kPrefix].size() + parts_[kMiddle].size() + parts_[kSuffix].size() + 1;
  // Walking the counters for their exact lengths is needed only when the
  // longest texts could pass the limit.
  const Big longest = fixed + (outer_ ? outer_->MaxLength() : 0) + (inner_ ? inner_->MaxLength() : 0);
  if (texts * longest * copies <= kMaxResultBytes) return;
  Big bytes = texts * fixed;
  // Each outer value stands beside every inner value, so the outer total counts once per inner
  // value, and the inner total once per outer value.
  if (outer_) bytes += static_cast<Big>(outer_->TotalLength()) * innerCount;
  if (inner_) bytes += static_cast<Big>(inner_->TotalLength()) * outerCount;
  if (bytes * copies > kMaxResultBytes) throw ResultLimitExceeded();
}

void RangeExpansion::Compose(const std::string& first, const std::string& second) {
  text_.assign(parts_[kPrefix]);
  text_ += first;
  text_ += parts_[kMiddle];
  text_ += second;
  text_ += parts_[kSuffix];
  // Blanks were held as character 160 in the parts; the delivered text gets plain blanks back.
  std::replace(text_.begin(), text_.end(), kHardSpace, ' ');
}

std::vector<std::string> ExpandRange(const std::array<std::string, 7>& parts, std::string_view stepText,
                                     std::int64_t copies) {
  RangeExpansion expansion(parts, stepText, copies);
  std::vector<std::string> texts;
  expansion.ForEach([&texts](std::string_view text, std::int64_t count) {
    // Each delivered text stands count times in a row, so it is inserted that many times.
    texts.insert(texts.end(), static_cast<std::size_t>(count), std::string(text));
  });
  return texts;
}

}  // namespace vorivuva
