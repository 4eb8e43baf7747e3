// The run of texts one counter of a range takes.
#pragma once

#include "genlib/DecimalNumber.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vorivuva {

enum class CounterMode {
  Alone,   // the only counter of a range: equal from and to values yield nothing
  Nested,  // one of two counters: equal from and to values yield that one value
};

// The texts of a counter in counting order, made one at a time so that a
// long counter is never held in memory. A counter whose from text begins
// with a digit counts its value by step towards the to value; a step of 0 or
// one that leads away from the to value yields nothing, so that every range
// ends. Any other counter runs through the character codes where from and
// to differ, upwards only. Construction throws ResultLimitExceeded for a
// counter of more than kMaxResults values.
class CounterRun {
 public:
  CounterRun(const std::string& from, const std::string& to, const DecimalNumber& step, CounterMode mode);

  std::uint64_t Count() const { return count_; }
  // Back to the first text.
  void Restart();
  // Puts the next text into text; false after the last one.
  bool Next(std::string& text);
  // The sum of the lengths of all texts; the run starts again afterwards.
  std::uint64_t TotalLength();
  // No text of the counter is longer.
  std::uint64_t MaxLength() const;

 private:
  void SetUpNumbers(const DecimalNumber& step, CounterMode mode);
  void SetUpLetters();
  void NumberAt(Units value, std::string& text) const;

  std::string from_;
  std::string to_;
  std::uint64_t count_ = 0;
  std::uint64_t produced_ = 0;
  // Held texts: letters, or the one value of an equal nested counter.
  bool held_ = true;
  std::vector<std::string> texts_;
  // Counted numbers.
  Units first_ = 0;
  Units increment_ = 0;
  Units value_ = 0;
  int scale_ = 0;
  bool up_ = true;
};

}  // namespace vorivuva
