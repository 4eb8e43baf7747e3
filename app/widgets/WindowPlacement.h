// A window's position and size kept in a section of the program's INI file.
#pragma once

class QWidget;

// Puts the window where the section says; nothing when it holds none.
void RestoreWindowPlacement(QWidget& window, const char* section);
// Writes the window's position and size into the section; a failing write
// loses only the placement (the error is shown).
void StoreWindowPlacement(const QWidget& window, const char* section);
