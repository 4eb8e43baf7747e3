#include "core/generator/CharTable.h"

// Constant-initialised, so it is ready before any other start-up code runs.
constinit const TBaseTabChar CharTable;

uint8_t TBaseTabChar::CharClass(char ch) const {
  const int32_t index = IndexOfChar(ch);
  return index == 0 ? uint8_t{kCharClassNone} : CharClassTable[index - 1].cls;
}

char TBaseTabChar::NextChar(char ch) const {
  const int32_t index = IndexOfChar(ch);
  if (index == 0 || index >= kCharClassTableCount) return '\0';
  return static_cast<char>(CharClassTable[index].ch);
}
