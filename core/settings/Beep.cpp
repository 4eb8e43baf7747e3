/*
 * Beeps go through one stored hook, which SetBeepHook replaces; MessageBeep does nothing while no
 * hook is set.
 */
#include "core/settings/Beep.h"

#include <utility>

namespace {

std::function<void(uint32_t)>& BeepHook() {
  static std::function<void(uint32_t)> hook;
  return hook;
}

}  // namespace

void MessageBeep(uint32_t kind) {
  if (BeepHook()) BeepHook()(kind);
}

void SetBeepHook(std::function<void(uint32_t kind)> hook) { BeepHook() = std::move(hook); }
