// The library's error box and beep, shown through the hooks the program sets.
#pragma once

#include "genlib/vorivuva.h"

namespace vorivuva {

void SetUiHooks(VorivuvaErrorBoxProc errorBox, VorivuvaBeepProc beep);

// A modal error box with an OK button; returns when the user has closed it.
void ShowErrorBox(const char* text);

// The short beep that marks refused input: 500 Hz for an eighteenth of a second.
void RefusalBeep();

}  // namespace vorivuva
