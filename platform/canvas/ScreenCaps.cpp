/*
 * Starts from fixed defaults and overwrites them from the primary screen when a GUI application
 * object exists.
 */
#include "platform/canvas/ScreenCaps.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

DeviceCaps ScreenCaps() {
  DeviceCaps caps;
  caps.technology = Technology::RasterDisplay;
  caps.logPixelsX = 96;
  caps.logPixelsY = 96;
  caps.horzRes = 1024;
  caps.vertRes = 768;
  // The cast keeps primaryScreen from being called when the application is not a QGuiApplication.
  QScreen* screen = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::primaryScreen()
                                                                                   : nullptr;
  if (screen) {
    caps.logPixelsX = static_cast<int>(std::nearbyint(screen->logicalDotsPerInchX()));
    caps.logPixelsY = static_cast<int>(std::nearbyint(screen->logicalDotsPerInchY()));
    caps.horzRes = screen->geometry().width();
    caps.vertRes = screen->geometry().height();
    caps.horzSizeMm = static_cast<int>(std::nearbyint(screen->physicalSize().width()));
    caps.vertSizeMm = static_cast<int>(std::nearbyint(screen->physicalSize().height()));
    // Eight bits or fewer per pixel marks a palette device.
    caps.paletteDevice = screen->depth() <= 8;
  }
  // A screen reporting no physical size gets one from pixels and dpi: 1024 * 25.4 / 96 = 270.9,
  // giving 271 mm.
  if (caps.horzSizeMm <= 0) caps.horzSizeMm = static_cast<int>(std::nearbyint(caps.horzRes * 25.4 / caps.logPixelsX));
  if (caps.vertSizeMm <= 0) caps.vertSizeMm = static_cast<int>(std::nearbyint(caps.vertRes * 25.4 / caps.logPixelsY));
  return caps;
}
