// The system's beeps. The program installs a hook that sounds them; without
// one they are silent.
#pragma once

#include <cstdint>
#include <functional>

enum : uint32_t {
  kBeepDefault = 0,    // the default beep
  kBeepError = 0x10,   // the error beep
};

void MessageBeep(uint32_t kind);
void SetBeepHook(std::function<void(uint32_t kind)> hook);
