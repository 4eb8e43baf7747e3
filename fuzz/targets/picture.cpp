// Field pictures, loaded as a picture attribute set loads the file its path
// names. The first input byte picks the file's extension, and so the decoder.
#include "core/attr/AttrField.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char* const kExtensions[] = {".jpg", ".bmp", ".gif", ".ico", ".wmf", ".emf"};
  fuzz::Init();
  if (size == 0) return 0;
  const std::string name = std::string("Pictures/picture") + kExtensions[data[0] % std::size(kExtensions)];
  const std::filesystem::path file = fuzz::WriteInput(name, fuzz::Bytes(data + 1, size - 1));
  TAttrField set;
  set.SetKind(akPicture);
  fuzz::Reads([&] {
    set.SetPicturePath(file.string());
    set.LoadPicture();
    GetPictureBitmap(set);
  });
  return 0;
}
