// The default error box: what the program shows for an error that no
// command handles itself (the message of the exception, OK only).
#pragma once

#include <QString>

void ShowErrorBox(const QString& message);

// The plain system message box: text, caption, stop icon, OK only.
void ShowSystemMessage(const QString& text, const QString& caption);

// Replaces both boxes (tests record the messages instead of showing them);
// a null hook puts the standard boxes back.
using TErrorBoxHook = void (*)(const QString& message, const QString& caption);
void SetErrorBoxHook(TErrorBoxHook hook);
