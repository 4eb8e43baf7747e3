// DXF drawings: read by the reader alone, and made into a plate template or
// an article template as the template commands do. The first input byte
// picks which.
#include "core/dxf/DxfReader.h"
#include "core/dxf/DxfTemplates.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "fuzz/support/FuzzSupport.h"

namespace {

const DeviceCaps kScreen{96, 96, 1920, 1080, 508, 286, Technology::RasterDisplay, false};
const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::filesystem::path file = fuzz::WriteInput("drawing.dxf", fuzz::Bytes(data + 1, size - 1));
  TDxfSilentUi silent;
  switch (data[0] % 3) {
    case 0:
      fuzz::Reads([&] {
        DXF_Reader reader(file, silent);
        std::vector<std::string> skipped;
        reader.SetSkippedList(&skipped);
        reader.ReadFile();
      });
      break;
    case 1:
      fuzz::Reads([&] { PlateFromDxf(file, kPrinter, silent); });
      break;
    default: {
      const TDxfTemplateUi ui{[](const std::string&, const std::string&) {}, [](const std::string&) {}};
      fuzz::Reads([&] { ArticleFromDxf(file, kScreen, silent, ui); });
      break;
    }
  }
  return 0;
}
