// The text conversion's preset file, read as the conversion window reads it.
// A list that loads stores and loads back to the same bytes, and every
// preset of it converts the input's second part as a text file.
#include "core/convert/ConvPresets.h"
#include "fuzz/support/FileRoundTrip.h"
#include "output/convert/AsciiConversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const auto parts = fuzz::Split(fuzz::Bytes(data, size), 2);
  const std::filesystem::path file = fuzz::WriteInput("ConvTxt.cfg", parts[0]);
  std::unique_ptr<TConvMng> presets;
  if (!fuzz::Reads([&] { presets = LoadConvPresets(file); })) return 0;
  for (int32_t i = 0; i < presets->Count(); ++i) ConvertText(parts[1], *presets->Preset(i));
  fuzz::RequireFileRoundTrip(
      *presets, "ConvTxt.cfg",
      [](TConvMng& list, const std::filesystem::path& to) { SaveConvPresets(list, to); },
      [](const std::filesystem::path& from) { return LoadConvPresets(from); });
  return 0;
}
