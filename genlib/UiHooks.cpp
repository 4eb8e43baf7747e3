#include "genlib/UiHooks.h"

#include <cstdio>

namespace vorivuva {

namespace {

constexpr int kBeepFrequencyHz = 500;
constexpr int kBeepDurationMs = 1000 / 18;

VorivuvaErrorBoxProc errorBoxHook = nullptr;
VorivuvaBeepProc beepHook = nullptr;

}  // namespace

void SetUiHooks(VorivuvaErrorBoxProc errorBox, VorivuvaBeepProc beep) {
  errorBoxHook = errorBox;
  beepHook = beep;
}

void ShowErrorBox(const char* text) {
  if (errorBoxHook != nullptr) {
    errorBoxHook(text);
    return;
  }
  std::fprintf(stderr, "%s\n", text);
}

void RefusalBeep() {
  if (beepHook != nullptr) {
    beepHook(kBeepFrequencyHz, kBeepDurationMs);
    return;
  }
  std::fputc('\a', stderr);
  std::fflush(stderr);
}

}  // namespace vorivuva
