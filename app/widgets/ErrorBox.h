// The default error box: what the program shows for an error that no
// command handles itself (the message of the exception, OK only).
#pragma once

#include <QString>
#include <cstdint>

#include "app/widgets/MessageBoxFlags.h"

void ShowErrorBox(const QString& message);

// The plain system message box: text, caption and the message-box flags of
// MessageBoxFlags.h (buttons, icon, default button); answers the Windows
// identifier of the button pressed.
int32_t ShowSystemMessage(const QString& text, const QString& caption, int32_t flags = MB_OK | MB_ICONSTOP);

// Replaces both boxes (tests record the messages instead of showing them
// and give the answer); a null hook puts the standard boxes back.
using TErrorBoxHook = int32_t (*)(const QString& message, const QString& caption, int32_t flags);
void SetErrorBoxHook(TErrorBoxHook hook);
