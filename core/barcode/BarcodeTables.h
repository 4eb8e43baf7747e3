// Pattern tables of the linear symbologies, as their published standards give
// them. Element patterns are texts: for the narrow/wide symbologies "0" is a
// narrow and "1" a wide element; for the module symbologies each digit is the
// element's width in modules; for EAN/UPC each character is one module ("1"
// bar, "0" space). Elements alternate bar, space, ... starting with a bar.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// Code 39: "0" to "9", "A" to "Z", "-", ".", space, "$", "/", "+", "%", "*";
// the position is the character's value (0 to 42; "*" is 43).
struct TCode39Entry {
  char ch;
  std::string_view pattern;  // 9 elements
};
extern const std::array<TCode39Entry, 44> kCode39Table;

// Full-ASCII Code 39 text of each character 0 to 127 (one or two Code 39
// characters).
extern const std::array<std::string_view, 128> kCode39AsciiTable;

// Interleaved 2 of 5: the 5 elements of each digit.
extern const std::array<std::string_view, 10> kInt25Table;

// Code 32: the base-32 digits as Code 39 characters.
inline constexpr std::string_view kCode32Alphabet = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";

// Codabar: "0" to "9", "-", "$", ":", "/", ".", "+", "A", "B", "C", "D".
struct TCodabarEntry {
  char ch;
  std::string_view pattern;  // 7 elements
};
extern const std::array<TCodabarEntry, 20> kCodabarTable;

// Code 93: values 0 to 46 ("0" to "9", "A" to "Z", "-", ".", space, "$", "/",
// "+", "%", then the shift characters ($), (%), (/), (+)); entry 47 is the
// start and stop pattern.
inline constexpr int kCode93ShiftDollar = 43;
inline constexpr int kCode93ShiftPercent = 44;
inline constexpr int kCode93ShiftSlash = 45;
inline constexpr int kCode93ShiftPlus = 46;
inline constexpr int kCode93StartStop = 47;
extern const std::array<std::string_view, 48> kCode93Patterns;
// The characters of the values 0 to 42.
inline constexpr std::string_view kCode93Chars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// Code 128: patterns of the values 0 to 106 (106 is the stop without its final
// bar of 2 modules).
extern const std::array<std::string_view, 107> kCode128Patterns;

// The program's codes for the Code 128 function characters, given in a text
// with the escapes ("##201" for FNC1).
enum : uint8_t {
  kCharFnc1 = 201,
  kCharFnc2 = 202,
  kCharFnc3 = 203,
  kCharFnc4 = 204,
  kCharShift = 210,
  kCharCodeA = 211,
  kCharCodeB = 212,
  kCharCodeC = 213,
  kCharStart = 240,
};

// EAN/UPC digit patterns of the sets A (odd), B (even) and C (right-hand).
extern const std::array<std::array<std::string_view, 10>, 3> kEanSets;
// Sets of the six left-hand EAN-13 digits by the first digit ("AABABB").
extern const std::array<std::string_view, 10> kEan13Parity;
// Sets of the six UPC-E digits (number system 0) by the check digit.
extern const std::array<std::string_view, 10> kUpceParity;
// Sets of a two-digit add-on by its value modulo 4.
extern const std::array<std::string_view, 4> kAddOn2Parity;
// Sets of a five-digit add-on by its check value.
extern const std::array<std::string_view, 10> kAddOn5Parity;
