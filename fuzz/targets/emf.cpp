// Enhanced metafiles: parsed as the picture loader and the clipboard read
// them and played onto the recording canvas; the bytes of a parsed metafile
// parse back to themselves.
#include <optional>

#include "core/model/EmfBytes.h"
#include "fuzz/support/FuzzSupport.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/MetafilePlayer.h"

namespace {

const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::string_view bytes = fuzz::Bytes(data, size);
  fuzz::Reads([&] { CheckEmfHeader(bytes); });
  std::optional<TEnhMetafile> parsed;
  if (!fuzz::Reads([&] { parsed.emplace(TEnhMetafile::FromBytes(bytes)); })) return 0;
  const TEnhMetafile& metafile = *parsed;
  const std::vector<uint8_t>& first = metafile.Bytes();
  std::optional<TEnhMetafile> again;
  if (!fuzz::Reads([&] { again.emplace(TEnhMetafile::FromBytes(first)); })) fuzz::Finding("stored EMF does not parse");
  fuzz::RequireSame({reinterpret_cast<const char*>(first.data()), first.size()},
                    {reinterpret_cast<const char*>(again->Bytes().data()), again->Bytes().size()}, "EMF");
  fuzz::Reads([&] {
    metafile.Bounds();
    metafile.Frame();
    metafile.Width();
    metafile.Height();
    RecordingCanvas canvas(kPrinter);
    MetafilePlayer::PlayEmf(metafile, canvas, CanvasRect{0, 0, 1000, 800});
  });
  return 0;
}
