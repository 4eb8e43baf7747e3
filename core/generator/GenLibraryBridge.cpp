#include <cstring>
#include <string_view>

#include "core/generator/GenBridge.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenTextFunctions.h"

char GenTextBuffer[VORIVUVA_BUFFER_SIZE] = {};
TGenRec* GenParseRow = nullptr;
int32_t GenParseIndex = 0;

namespace {

// The text in GenTextBuffer up to its first zero byte, without a copy.
std::string_view GenBufferView() {
  return std::string_view(GenTextBuffer, strnlen(GenTextBuffer, sizeof(GenTextBuffer)));
}

}  // namespace

std::string GenBufferText() { return std::string(GenBufferView()); }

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
  // Trimmed in place: the generator copies the text where it keeps it.
  GenActiveGenerator->FeedText(TrimmedGeneratorText(GenBufferView()));
}
