// The character class and order table shared by the built-in range parser
// (the class of each character) and the sequence engine (the order in which
// letter counters step).
#pragma once

#include <array>
#include <cstdint>

// Character classes of the table; 0 means the character is not in it.
enum : uint8_t {
  kCharClassNone = 0,
  kCharClassLetter = 1,
  kCharClassDigit = 2,
  kCharClassOther = 4,
};

struct TCharClassEntry {
  unsigned char ch;
  uint8_t cls;
};

inline constexpr int kCharClassTableCount = 225;

namespace char_table_detail {

constexpr void AddRange(std::array<TCharClassEntry, kCharClassTableCount>& table, int& n, int from, int to,
                        uint8_t cls) {
  for (int c = from; c <= to; ++c) table[n++] = TCharClassEntry{static_cast<unsigned char>(c), cls};
}

constexpr std::array<TCharClassEntry, kCharClassTableCount> BuildCharClassTable() {
  std::array<TCharClassEntry, kCharClassTableCount> table{};
  int n = 0;
  AddRange(table, n, 13, 13, kCharClassOther);
  AddRange(table, n, 10, 10, kCharClassOther);
  AddRange(table, n, 32, 32, kCharClassOther);
  AddRange(table, n, 96, 96, kCharClassOther);
  AddRange(table, n, 34, 47, kCharClassOther);
  AddRange(table, n, '0', '9', kCharClassDigit);
  AddRange(table, n, 58, 64, kCharClassOther);
  AddRange(table, n, 'A', 'Z', kCharClassLetter);
  AddRange(table, n, 91, 95, kCharClassOther);
  AddRange(table, n, 33, 33, kCharClassOther);
  AddRange(table, n, 'a', 'z', kCharClassLetter);
  AddRange(table, n, 123, 125, kCharClassOther);
  AddRange(table, n, 127, 255, kCharClassOther);
  if (n != kCharClassTableCount) throw "character class table has the wrong size";
  return table;
}

}  // namespace char_table_detail

// The entries in stepping order. Bytes 0 to 9, 11, 12, 14 to 31 and 126 are
// not in it.
inline constexpr std::array<TCharClassEntry, kCharClassTableCount> CharClassTable =
    char_table_detail::BuildCharClassTable();

class TBaseTabChar {
 public:
  constexpr TBaseTabChar() = default;

  int32_t Count() const { return kCharClassTableCount; }
  // 1-based index of ch's entry, 0 when ch is not in the table.
  int32_t IndexOfChar(char ch) const { return positions_[static_cast<unsigned char>(ch)]; }
  // The class of ch's entry, kCharClassNone when ch is not in the table.
  uint8_t CharClass(char ch) const;
  // The character of the entry after ch's; '\0' when ch is the last entry or
  // not in the table.
  char NextChar(char ch) const;

 private:
  static constexpr std::array<int32_t, 256> BuildPositions() {
    std::array<int32_t, 256> positions{};
    for (int i = 0; i < kCharClassTableCount; ++i) {
      if (positions[CharClassTable[i].ch] == 0) positions[CharClassTable[i].ch] = i + 1;
    }
    return positions;
  }

  std::array<int32_t, 256> positions_ = BuildPositions();
};

// The program's one table.
extern const TBaseTabChar CharTable;
