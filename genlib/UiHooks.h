// The library's error box and beep, shown through the hooks the program sets.
#pragma once

#include "genlib/vorivuva.h"

namespace vorivuva {

void SetUiHooks(VorivuvaErrorBoxProc errorBox, VorivuvaBeepProc beep);

// A modal error box with an OK button; returns when the user has closed it.
// textNumber is the program's language text for the message (0: none).
void ShowErrorBox(const char* text, int textNumber = 0);

// The error box for a range or list refused because it would need more
// texts or bytes than a result list may hold.
void ReportTooManyTexts();

// The short beep that marks refused input: 500 Hz for an eighteenth of a second.
void RefusalBeep();

}  // namespace vorivuva
