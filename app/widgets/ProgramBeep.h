// The program's beep: every beep of the document core and of the range
// generator library sounds here.
#pragma once

void ProgramBeep();

// Replaces the beep (tests count the beeps instead); a null hook puts the
// platform's beep back.
using TBeepHook = void (*)();
void SetProgramBeepHook(TBeepHook hook);
