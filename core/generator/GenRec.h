// A generator row: one run of marker texts from a start text to an end text,
// split into seven parts, with step, copies, numbering, the texts for the
// reference and header fields met on the way, and an option string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/stream/StreamableObject.h"

// Keys of the option string (seven characters each).
inline constexpr std::string_view kGenOptionBuiltInEngine = "^^0000-";  // written as 1, read by nothing
inline constexpr std::string_view kGenOptionInvertLeftRight = "^^0001-";
inline constexpr std::string_view kGenOptionSwap = "^^0002-";
// Terminator of every option entry.
inline constexpr std::string_view kGenOptionTerminator = "^|^";

// The value of the entry key in options, or defaultValue when the key is
// absent or its entry has no terminator within the 5000 characters after it.
std::string GetGeneratorOption(std::string_view key, std::string_view options, std::string_view defaultValue);
// Cuts the entry key out of options and, when value is not empty, appends
// key + value + terminator at the end. An entry without its terminator is
// left alone and nothing is appended.
void SetGeneratorOption(std::string_view key, std::string& options, std::string_view value);

class TGenRec : public TStreamableObject {
 public:
  static constexpr uint16_t kStreamCode = 1260;

  uint16_t StreamCode() const override { return kStreamCode; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // An absent key reads as false.
  bool GetBoolOption(std::string_view key) const;
  // Stores "1" or "0".
  void SetBoolOption(std::string_view key, bool value);
  // Stores the decimal text of value.
  void SetIntOption(std::string_view key, int32_t value);

  // Empties the seven parts.
  void ClearParts();
  // True when none of the seven parts holds anything (never parsed, a
  // filler row, or a failed parse).
  bool AllPartsEmpty() const;

  int32_t Reserved = 0;
  bool Marked = false;
  std::string Options;
  std::string Group;
  std::string Head1;
  std::string Head2;
  std::string Prefix;
  std::string Counter1From;
  std::string Counter1To;
  std::string Middle;
  std::string Counter2From;
  std::string Counter2To;
  std::string Suffix;
  // Its sign is the direction of counter 1 (negative = descending).
  double Step = 1.0;
  std::string Reference;
  int32_t Copies = 1;
  std::string StartText;
  std::string EndText;  // empty = same as the start text
  std::string Numbering = "D";  // "D" decimal, "O" octal, "H" hexadecimal
  int32_t Spare1 = 0;
  int32_t Spare2 = 0;
  int32_t StripWidth = 0;
  int32_t FirstField = 0;
  int32_t FieldsWalked = 0;
  bool ParseError = false;
};
