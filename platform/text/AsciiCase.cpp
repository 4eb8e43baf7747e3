/*
 * Changes case only for 'a' to 'z' and 'A' to 'Z', leaving every other byte, including UTF-8
 * bytes, unchanged whatever the locale. Comparison uppercases each byte and compares bytes as
 * unsigned values, then by length.
 */
#include "platform/text/AsciiCase.h"

char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string AsciiUpperCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiUpper(c);
  return out;
}

std::string AsciiLowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = AsciiLower(c);
  return out;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) { return CompareIgnoringAsciiCase(a, b) == 0 && a.size() == b.size(); }

int CompareIgnoringAsciiCase(std::string_view a, std::string_view b) {
  const size_t n = a.size() < b.size() ? a.size() : b.size();
  for (size_t i = 0; i < n; ++i) {
    const unsigned char x = static_cast<unsigned char>(AsciiUpper(a[i]));
    const unsigned char y = static_cast<unsigned char>(AsciiUpper(b[i]));
    // As unsigned values, bytes above 127 sort after every ASCII letter.
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  // When one is a prefix of the other, the shorter sorts first: "abc" before "abcd".
  return a.size() < b.size() ? -1 : 1;
}
