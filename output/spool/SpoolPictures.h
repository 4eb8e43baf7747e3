// The pictures of the print queue window: the tree's node icons by printed
// state and output type group, and the output devices' button pictures.
#pragma once

#include <QIcon>
#include <cstdint>

enum class TDevicePicture { Plotter, Thermal, Printer };

QIcon PlateNodeIcon(bool printed);
// Groups: type 0; type 1 (plotter); types 3, 6, 7 (thermal); types 2, 4, 5
// (printer).
QIcon JobNodeIcon(uint8_t outputType, bool allPrinted);
// "PLTICON", "PRNTERM", "PRNICON".
QIcon DevicePicture(TDevicePicture picture);
