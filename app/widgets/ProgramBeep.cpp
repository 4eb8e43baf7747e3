/*
 * Sounds the beep through the installed hook, or the platform beep when none is set.
 */
#include "app/widgets/ProgramBeep.h"

#include <QApplication>

namespace {

TBeepHook beepHook = nullptr;

}  // namespace

void ProgramBeep() {
  if (beepHook != nullptr) {
    beepHook();
    return;
  }
  QApplication::beep();
}

void SetProgramBeepHook(TBeepHook hook) { beepHook = hook; }
