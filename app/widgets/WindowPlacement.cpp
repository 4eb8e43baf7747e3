#include "app/widgets/WindowPlacement.h"

#include <QWidget>
#include <exception>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/MainIni.h"
#include "platform/ini/IniFile.h"

void RestoreWindowPlacement(QWidget& window, const char* section) {
  const TIniFile ini(ProgramIniName());
  const TWindowPlacement placement = ReadWindowPlacement(ini, section);
  if (placement.Known) window.setGeometry(placement.Left, placement.Top, placement.Width, placement.Height);
}

void StoreWindowPlacement(const QWidget& window, const char* section) {
  try {
    TIniFile ini(ProgramIniName());
    TWindowPlacement placement;
    placement.Left = window.geometry().left();
    placement.Top = window.geometry().top();
    placement.Width = window.width();
    placement.Height = window.height();
    WriteWindowPlacement(ini, placement, section);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}
