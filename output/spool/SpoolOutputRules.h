// The plain rules of spool output and the preview: the calibration scale,
// the pen colours of a plotter plate, the printer correction files and the
// preview's zoom steps.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "platform/canvas/CanvasTypes.h"

class TAttrMng;

// Output scale of one axis from a calibration: the nominal length over the
// length measured on a print. No usable calibration (measured below
// 0.0006 mm, negative or zero nominal length) gives 1.0, so that a wrong
// value can neither mirror the print nor squash it to a line.
float CalibrationScale(float measured, float nominal);

// The pen colours of a plotter plate: the pool's sets in order, for a set
// with any border its border colour, then its font colour; each colour
// once, in order of first appearance.
std::vector<ColorRef> CollectPenColours(const TAttrMng& pool);

// Correction of a printer's zero point, hundredths of a millimetre.
struct TCorrection {
  int32_t X = 0;
  int32_t Y = 0;
};

// A correction file whose content is not two integers.
class ECorrectionFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr char kPrinterCorrectionFile[] = "PRNCTR.CFG";
constexpr char kThermalCorrectionFile[] = "PRNCTRTE.CFG";

// Line 1 the X, line 2 the Y, blanks around them allowed. A missing file is
// 0, 0; any other content raises ECorrectionFileError naming the file and
// the line.
TCorrection ReadCorrectionFile(const std::filesystem::path& fileName);

// The preview's zoom steps: in by 1.1 up to 3.0, out by 0.9 down to 0.2.
long double PreviewZoomIn(long double zoom);
long double PreviewZoomOut(long double zoom);
