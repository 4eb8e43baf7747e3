#pragma once

#include <QFont>

// The program's one fixed-pitch face for lists of codes and the thinking
// box: DejaVu Sans Mono, which the program's set-up installs, so the face
// does not depend on what the desktop's fontconfig calls "monospace".
inline constexpr const char* FixedFontFamily = "DejaVu Sans Mono";

// The fixed-pitch face; a pixel size of 0 keeps the face's default size.
QFont ProgramFixedFont(int pixelSize = 0);
