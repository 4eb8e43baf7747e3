// A window's position and size kept in a section of the program's INI file.
#pragma once

#include "platform/ini/IniChanges.h"

class QWidget;

// The placement of one window. A store writes only the keys whose values
// the window changed since it read or last stored them, so a position that
// another running copy stored meanwhile stays when this window did not move.
class TStoredPlacement {
 public:
  explicit TStoredPlacement(const char* section);

  // Puts the window where the section says; nothing when it holds none.
  void Restore(QWidget& window);
  // Writes the window's position and size into the section; a failing
  // write loses only the placement (the error is shown once a run, see
  // SettingsNotice.h).
  void Store(const QWidget& window);

 private:
  const char* section_;
  TIniChanges keys_;
};
