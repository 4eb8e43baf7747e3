// Windows metafiles: parsed as the picture loader and the barcode output
// read them, played onto the recording canvas, rotated as barcode output
// rotates them; the file bytes of a parsed metafile parse back to themselves.
#include <optional>

#include "core/barcode/RotateMetafile.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/metafile/MetafilePlayer.h"
#include "platform/metafile/WmfMetafile.h"

namespace {

const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};

void Play(const TWmfMetafile& metafile) {
  RecordingCanvas canvas(kPrinter);
  MetafilePlayer::PlayWmf(metafile, canvas);
  MetafilePlayer::PlayWmfInto(metafile, canvas, CanvasRect{0, 0, 1000, 800});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
  std::optional<TWmfMetafile> parsed;
  if (!fuzz::Reads([&] { parsed.emplace(TWmfMetafile::FromBytes(bytes)); })) return 0;
  TWmfMetafile& metafile = *parsed;
  const std::vector<uint8_t> first = metafile.FileBytes();
  std::optional<TWmfMetafile> again;
  if (!fuzz::Reads([&] { again.emplace(TWmfMetafile::FromBytes(first)); })) fuzz::Finding("stored WMF does not parse");
  const std::vector<uint8_t> second = again->FileBytes();
  fuzz::RequireSame({reinterpret_cast<const char*>(first.data()), first.size()},
                    {reinterpret_cast<const char*>(second.data()), second.size()}, "WMF");
  fuzz::Reads([&] { Play(metafile); });
  if (metafile.Placeable()) fuzz::Reads([&] { ClearFrameRectangles(metafile, *metafile.Placeable()); });
  fuzz::Reads([&] {
    int32_t width = 1000;
    int32_t height = 500;
    Play(RotateMetafile(metafile, width, height, 900 * (data[0] % 4)));
  });
  return 0;
}
