// The header texts carried along while selected markers are placed: the
// source side remembers the header fields read before a marker, the output
// side the header fields the output cursor passed. Both keep two slots,
// written in turn.
#pragma once

#include <array>
#include <cstdint>
#include <string>

class TBaseField;

class THeadCache {
 public:
  static constexpr int32_t kSlots = 2;

  // Slot n (1 or 2) is held at index n - 1.
  std::array<std::string, kSlots> PrevText;
  std::array<bool, kSlots> PrevMarked{};
  std::array<std::string, kSlots> CurText;
  std::array<bool, kSlots> CurMarked{};
  int32_t Pos = 0;      // slot last written; 0: a new run of header fields begins
  int32_t ReadPos = 0;  // slot last read
  int32_t Count = 0;    // highest slot ever written

  void Add(const TBaseField& field);
  void StartGroup() { Pos = 0; }
  void SaveAsPrevious();
  void Rewind() { ReadPos = 0; }
  // The next slot in turn; false (with an empty text) while nothing was written.
  bool Next(std::string& text, bool& marked);
  // A selected header changed its mark or text since the last placed marker;
  // the text of an unselected header does not count.
  bool Changed() const;
};

class THeadCachePt {
 public:
  static constexpr int32_t kSlots = 2;

  int32_t Count = 0;
  int32_t Pos = 0;
  std::array<TBaseField*, kSlots> HeadFields{};  // output header fields, not owned
  std::array<bool, kSlots> Used{};               // the slot's field received a header text

  void Add(TBaseField* field);
  void Reset() { Pos = 0; }
};
