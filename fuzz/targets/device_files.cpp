// The device files: the first input byte picks the reader (printer file,
// numbered device file, or only its names), then the settings block is
// decoded as the printer set-up does; a file that loads saves and loads back
// to the same bytes.
#include "app/widgets/DeviceFile.h"
#include "fuzz/support/FileRoundTrip.h"
#include "platform/print/DeviceMode.h"

namespace {

using Load = void (*)(const std::filesystem::path&, TPrinterObject&);
using Save = void (*)(const std::filesystem::path&, const TPrinterObject&);

void CheckRoundTrip(TPrinterObject& printer, Load load, Save save) {
  fuzz::RequireFileRoundTrip(
      printer, kPrinterDeviceFile, [save](TPrinterObject& p, const std::filesystem::path& to) { save(to, p); },
      [load](const std::filesystem::path& from) {
        auto again = std::make_unique<TPrinterObject>();
        load(from, *again);
        return again;
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::filesystem::path file = fuzz::WriteInput(DeviceFileNName(7), fuzz::Bytes(data + 1, size - 1));
  const bool numbered = (data[0] & 1) != 0;
  if ((data[0] & 2) != 0) {
    std::string device, driver, port;
    int32_t technology = 0;
    fuzz::Reads([&] { ReadDeviceInfoN(file, device, driver, port, technology); });
    return 0;
  }
  const Load load = numbered ? LoadDeviceFileN : LoadDeviceFile;
  const Save save = numbered ? SaveDeviceFileN : SaveDeviceFile;
  TPrinterObject printer;
  if (!fuzz::Reads([&] { load(file, printer); })) return 0;
  printer.DeviceMode().Settings();
  CheckRoundTrip(printer, load, save);
  return 0;
}
