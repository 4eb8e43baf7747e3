/*
 * Restores and stores a window's inner geometry in an INI section through TIniChanges, which
 * compares each store against what Restore recorded.
 */
#include "app/widgets/WindowPlacement.h"

#include <QWidget>
#include <exception>

#include "app/widgets/MainIni.h"
#include "app/widgets/SettingsNotice.h"
#include "platform/ini/IniFile.h"

TStoredPlacement::TStoredPlacement(const char* section) : section_(section), keys_(ProgramIniName()) {}

void TStoredPlacement::Restore(QWidget& window) {
  const TIniFile ini(ProgramIniName());
  const TWindowPlacement placement = ReadWindowPlacement(ini, section_);
  // Records the values as read, even when the section holds none, so a later Store writes only the
  // keys that changed.
  keys_.RememberAsRead([&](TIniFile& keys) { WriteWindowPlacement(keys, placement, section_); });
  if (placement.Known) window.setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
}

void TStoredPlacement::Store(const QWidget& window) {
  TWindowPlacement placement;
  // geometry() is the area inside the frame, the same area Restore sets with setGeometry.
  placement.Left = window.geometry().left();
  placement.Top = window.geometry().top();
  placement.Width = window.width();
  placement.Height = window.height();
  try {
    keys_.Write([&](TIniFile& keys) { WriteWindowPlacement(keys, placement, section_); });
  } catch (const std::exception& e) {
    TellSettingsWriteFailure(e);
  }
}
