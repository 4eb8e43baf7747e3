// Font files' table directories, as the font family list reads them for a
// face's symbol map and OS/2 code pages. The first input byte picks the
// face index asked for (a collection's face, or a variable font instance
// in the high bits).
#include "fuzz/support/FuzzSupport.h"
#include "platform/canvas/SfntFaceInfo.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const std::filesystem::path file = fuzz::WriteInput("face.ttf", fuzz::Bytes(data + 1, size - 1));
  const int index = (data[0] & 0x3) | ((data[0] & 0x80) != 0 ? 0x10000 : 0);
  fuzz::Reads([&] { ReadSfntFaceInfo(file.string(), index); });
  return 0;
}
