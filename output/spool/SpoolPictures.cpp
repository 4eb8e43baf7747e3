/*
 * Builds icons from the Qt resource path ":/spool/<name>.png". A job icon's name combines its
 * output type group with its printed state; for example, type 6 while waiting gives
 * spool_job_thermal_waiting.
 */
#include "output/spool/SpoolPictures.h"

#include <QString>

namespace {

QIcon Picture(const QString& name) { return QIcon(QStringLiteral(":/spool/") + name + QStringLiteral(".png")); }

QString JobGroup(uint8_t outputType) {
  switch (outputType) {
    case 0: return QStringLiteral("none");
    case 1: return QStringLiteral("plotter");
    case 3:
    case 6:
    case 7: return QStringLiteral("thermal");
    // Types 2, 4 and 5, and any type above 7, fall into the printer group.
    default: return QStringLiteral("printer");
  }
}

}  // namespace

QIcon PlateNodeIcon(bool printed) {
  return Picture(printed ? QStringLiteral("spool_plate_printed") : QStringLiteral("spool_plate_waiting"));
}

QIcon JobNodeIcon(uint8_t outputType, bool allPrinted) {
  return Picture(QStringLiteral("spool_job_") + JobGroup(outputType) +
                 (allPrinted ? QStringLiteral("_printed") : QStringLiteral("_waiting")));
}

QIcon DevicePicture(TDevicePicture picture) {
  switch (picture) {
    case TDevicePicture::Plotter: return Picture(QStringLiteral("device_plotter"));
    case TDevicePicture::Thermal: return Picture(QStringLiteral("device_thermal"));
    // Printer, and any value outside the enum, fall through to the printer picture.
    case TDevicePicture::Printer: break;
  }
  return Picture(QStringLiteral("device_printer"));
}
