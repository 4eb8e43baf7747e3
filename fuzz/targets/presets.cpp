// An article's presets file (the three attribute sets in "Defaults"), read
// as the article reads its presets.
#include "core/attr/AttrField.h"
#include "core/model/Articolo.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  TArticolo article;
  article.Name = "Fuzz";
  const std::filesystem::path file = article.PresetsFileName();
  fuzz::WriteInput(std::filesystem::relative(file, fuzz::Folder()).string(), fuzz::Bytes(data, size));
  fuzz::Reads([&] { article.LoadPresets(); });
  return 0;
}
