/*
 * Holds the error-box and beep hooks the program installs and routes the library's messages
 * through them. When a hook is null, the message or the beep goes to standard error instead.
 */
#include "genlib/UiHooks.h"

#include <cstdio>

namespace vorivuva {

namespace {

constexpr int kTooManyTextsText = 6738;
// The English wording that goes with language text 6738; the hook gets both.
const char* const kTooManyTexts =
    "The range needs more than 1,000,000 texts (or more than 256 MiB) and was not generated.";

constexpr int kBeepFrequencyHz = 500;
// Integer division gives 55 ms.
constexpr int kBeepDurationMs = 1000 / 18;

VorivuvaErrorBoxProc errorBoxHook = nullptr;
VorivuvaBeepProc beepHook = nullptr;

}  // namespace

void SetUiHooks(VorivuvaErrorBoxProc errorBox, VorivuvaBeepProc beep) {
  errorBoxHook = errorBox;
  beepHook = beep;
}

void ShowErrorBox(const char* text, int textNumber) {
  if (errorBoxHook != nullptr) {
    // The hook takes the text number first and the English wording second.
    errorBoxHook(textNumber, text);
    return;
  }
  std::fprintf(stderr, "%s\n", text);
}

void ReportTooManyTexts() { ShowErrorBox(kTooManyTexts, kTooManyTextsText); }

void RefusalBeep() {
  if (beepHook != nullptr) {
    beepHook(kBeepFrequencyHz, kBeepDurationMs);
    return;
  }
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

}  // namespace vorivuva
