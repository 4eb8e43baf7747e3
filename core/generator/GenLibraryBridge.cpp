#include <cstring>

#include "core/generator/GenBridge.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenTextFunctions.h"

char GenTextBuffer[VORIVUVA_BUFFER_SIZE] = {};
TGenRec* GenParseRow = nullptr;
int32_t GenParseIndex = 0;

std::string GenBufferText() {
  const void* end = std::memchr(GenTextBuffer, 0, sizeof(GenTextBuffer));
  const size_t length =
      end != nullptr ? static_cast<size_t>(static_cast<const char*>(end) - GenTextBuffer) : sizeof(GenTextBuffer);
  return std::string(GenTextBuffer, length);
}

void GenParseCallback() {
  if (GenParseRow == nullptr) return;
  std::string text = GenBufferText();
  TGenRec& row = *GenParseRow;
  std::string* const parts[] = {&row.Prefix,       &row.Counter1From, &row.Counter1To, &row.Middle,
                                &row.Counter2From, &row.Counter2To,   &row.Suffix};
  if (GenParseIndex >= 0 && GenParseIndex < 7) {
    *parts[GenParseIndex] = std::move(text);
  } else if (GenParseIndex == 7 && !text.empty() && text[0] == '-') {
    GenDirection = -1;
  }
  ++GenParseIndex;
}

void GenOutputCallback() {
  if (GenActiveGenerator == nullptr) return;
  GenActiveGenerator->FeedText(TrimGeneratorText(GenBufferText()));
}
