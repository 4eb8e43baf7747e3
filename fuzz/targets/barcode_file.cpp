// Barcode files as the program loads them; a loaded barcode stores and loads
// back to the same bytes and draws a valid text onto the recording canvas.
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/BaseCodBar.h"
#include "fuzz/support/FileRoundTrip.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};

void Draw(TBaseCodBar& barcode) {
  for (const char* text : {"1234567", "123456789012", "A1234B", "ABC-123", "12345678"}) {
    if (!barcode.IsValidText(text)) continue;
    RecordingCanvas canvas(kPrinter);
    int32_t width = 0;
    int32_t height = 0;
    barcode.Measure(text, width, height);
    barcode.Render(canvas, text);
    return;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("BarCodes/code.bcd", fuzz::Bytes(data, size));
  std::unique_ptr<TBaseCodBar> barcode;
  if (!fuzz::Reads([&] { barcode = LoadBarcodeFile(file); })) return 0;
  fuzz::RequireFileRoundTrip(
      *barcode, "code.bcd",
      [](TBaseCodBar& b, const std::filesystem::path& to) { fuzz::PutIntoFile(b, to); }, LoadBarcodeFile);
  fuzz::Reads([&] { Draw(*barcode); });
  return 0;
}
