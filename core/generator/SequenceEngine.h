// The built-in sequence engine: expands the seven parts of a generator row
// into its run of marker texts and hands each to GenActiveGenerator.
#pragma once

#include <cstdint>
#include <string>

#include "core/generator/CharTable.h"

// One counter of the engine (in memory only).
struct TGenVarCount {
  enum : uint8_t { kNone = 0, kDigits = 1, kLetter = 2 };

  uint8_t Kind = kNone;
  // Letter counters: first letter, last letter, letter of the next step.
  char FromText = '\0';
  char ToText = '\0';
  char CurrentText = '\0';
  // Digit counters: first and last value, step, and the index of the next
  // value. Each value is computed from its index (first + index x step), so
  // no rounding piles up over a long run.
  double FromValue = 0.0;
  double ToValue = 0.0;
  double Step = 0.0;
  int64_t Index = 0;
  int64_t LastIndex = 0;
  int32_t Decimals = 0;      // digits after the point in decimal numbering
  int32_t Width = 0;         // length of the first text: the width of the zero filling
  int32_t LeadingZeros = 0;  // zeros at the start of the first text; no filling when 0
  std::string Numbering;
  bool Wrapped = false;  // the last step went past the end and restarted the counter
  std::string Text;      // the text of the current value
};

// Writes the texts of one row to GenActiveGenerator (nothing without one).
// The parts are trimmed first; character 160 turns into a blank in every
// text written. numbering "D", "O" or "H"; copies: how many times each text
// is written in a row; invertLeftRight: counter 1 changes fastest; swap:
// after each text also the text with the two counter values exchanged.
//
// Always ends: a digit counter ends at its last value (or at once with a
// step of 0 or a step away from its end), a letter counter at its last
// letter or at the end of the character table.
//
// With "O" or "H" the numbered counter's texts are read as octal numbers; a
// text that is no octal integer raises EGeneratorNumberError, leaving the
// texts written so far.
void GenerateSequence(const std::string& prefix, const std::string& c1From, const std::string& c1To,
                      const std::string& middle, const std::string& c2From, const std::string& c2To,
                      const std::string& suffix, const std::string& stepText, const std::string& numbering,
                      int32_t copies, bool invertLeftRight, bool swap, const TBaseTabChar& charTable);
