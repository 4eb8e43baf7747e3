/*
 * Splits a start and an end text into the parts of a range. The runs of both texts are compared
 * position by position: equal runs join the constant parts, and differing runs become at most two
 * counters. Each counter must pass CounterIsValid, and FindDirection must find them running alike.
 * Letter counters then give their shared characters to the neighbouring constants, and every blank
 * in the result is stored as character 160.
 */
#include "genlib/RangeSplitter.h"

#include "genlib/CharClass.h"
#include "genlib/DecimalNumber.h"

#include <algorithm>
#include <vector>

namespace vorivuva {

namespace {

constexpr char kHardSpace = static_cast<char>(160);
// At most this many characters after the differing letter move into the part that follows.
constexpr std::size_t kMaxMovedTail = 50;

struct Counter {
  std::string from;
  std::string to;
  bool present = false;
  // A counter is numeric when its from text begins with a digit; an empty from text makes it
  // non-numeric.
  bool IsNumeric() const { return !from.empty() && IsDecimalDigit(from.front()); }
};

bool BeginsAlphabetic(const std::string& text) { return !text.empty() && IsAsciiLetter(text.front()); }

std::string WithoutTrailingBlanks(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return last == std::string_view::npos ? std::string() : std::string(text.substr(0, last + 1));
}

// Counts positions beyond the shorter text as differing, so "AB" against "A" gives 1.
int DifferingPositions(const std::string& a, const std::string& b) {
  const std::size_t longest = std::max(a.size(), b.size());
  int count = 0;
  for (std::size_t i = 0; i < longest; ++i) {
    if (i >= a.size() || i >= b.size() || a[i] != b[i]) ++count;
  }
  return count;
}

// The checks every counter has to pass; an absent counter passes them all.
bool CounterIsValid(const Counter& counter) {
  if (!counter.present) return true;
  const bool letter = !counter.IsNumeric();
  // Letter counters need texts of equal length: "AB" to "CD" passes this test but has two
  // differing positions, so the check below refuses it.
  if (letter && counter.from.size() != counter.to.size()) return false;
  if (BeginsAlphabetic(counter.from) != BeginsAlphabetic(counter.to)) return false;
  const bool beginsBlank = !counter.from.empty() && counter.from.front() == ' ';
  if ((BeginsAlphabetic(counter.from) || beginsBlank) && DifferingPositions(counter.from, counter.to) > 1) {
    return false;
  }
  if (letter) {
    for (std::size_t i = 0; i < counter.from.size(); ++i) {
      // Only letters may change in a letter counter: "A1" to "B1" passes, while "A1" to "A2" is
      // refused because the 1 differs.
      if (counter.from[i] != counter.to[i] && !IsAsciiLetter(counter.from[i])) return false;
    }
  }
  return true;
}

unsigned char FirstCode(const std::string& text) {
  return text.empty() ? 0 : static_cast<unsigned char>(text.front());
}

int CompareValues(const Counter& counter) {
  return CompareNumbers(LeadingNumber(counter.from), LeadingNumber(counter.to));
}

// Sets the direction from the counters; false when they do not run alike.
bool FindDirection(const Counter& first, const Counter& second, int& direction) {
  direction = 0;
  if (first.present) {
    if (first.IsNumeric()) {
      // A numeric first counter sets the direction from the negated comparison of its from and to
      // values, which is 0 when they are equal.
      direction = -CompareValues(first);
    } else {
      direction = 1;
      if (FirstCode(first.from) > FirstCode(first.to)) return false;
    }
  }
  if (!second.present) return true;
  if (second.IsNumeric()) {
    const int order = CompareValues(second);
    // A numeric second counter must agree with the first: a negative comparison needs direction 1,
    // a positive one needs -1, and equal values always pass.
    if (order < 0 && direction != 1) return false;
    if (order > 0 && direction != -1) return false;
    return true;
  }
  // A letter second counter requires direction 1, so it is refused after a numeric first counter
  // with equal values.
  if (direction != 1) return false;
  return FirstCode(second.from) <= FirstCode(second.to);
}

// Moves what the from and to texts of a letter counter share into the parts
// before and after it, leaving the one character where they differ.
void MoveCommonLetters(std::string& from, std::string& to, std::string& before, std::string& after) {
  if (!BeginsAlphabetic(from) || from.size() <= 1) return;
  std::size_t p = 0;
  while (p < from.size() && p < to.size() && from[p] == to[p]) ++p;
  // Identical texts leave nothing to split and are left as they are.
  if (p >= from.size() || p >= to.size()) return;
  before += from.substr(0, p);
  // Example: from "AB1", to "AC1" gives p 1; "A" joins the part before, "1" goes in front of the
  // part after, and the counter becomes "B" to "C".
  after.insert(0, from.substr(p + 1, kMaxMovedTail));
  from = from.substr(p, 1);
  to = to.substr(p, 1);
}

}  // namespace

std::optional<SplitRange> SplitStartEnd(std::string_view start, std::string_view end) {
  const std::vector<std::string> startRuns = SplitRuns(WithoutTrailingBlanks(start));
  const std::vector<std::string> endRuns = SplitRuns(WithoutTrailingBlanks(end));
  if (startRuns.size() != endRuns.size()) return std::nullopt;

  std::array<std::string, 3> constants;  // prefix, middle, suffix
  std::array<Counter, 2> counters;
  std::size_t found = 0;
  for (std::size_t i = 0; i < startRuns.size(); ++i) {
    // Equal runs go into the part after the counters found so far, so with a single counter
    // everything after it lands in the middle part and the suffix stays empty.
    if (startRuns[i] == endRuns[i]) {
      constants[found] += startRuns[i];
      continue;
    }
    // A third differing run refuses the pair.
    if (found == 2) return std::nullopt;
    counters[found] = Counter{startRuns[i], endRuns[i], true};
    ++found;
  }
  if (!CounterIsValid(counters[0]) || !CounterIsValid(counters[1])) return std::nullopt;

  SplitRange range;
  if (!FindDirection(counters[0], counters[1], range.direction)) return std::nullopt;
  for (std::size_t c = 0; c < 2; ++c) {
    if (counters[c].present && !counters[c].IsNumeric()) {
      MoveCommonLetters(counters[c].from, counters[c].to, constants[c], constants[c + 1]);
    }
  }
  range.parts = {constants[0], counters[0].from, counters[0].to, constants[1],
                 counters[1].from, counters[1].to, constants[2]};
  for (std::string& part : range.parts) std::replace(part.begin(), part.end(), ' ', kHardSpace);
  return range;
}

}  // namespace vorivuva
