// The article archive: opened as at start-up, then every family's entries,
// every article and every plate template read as the catalogue windows read
// them.
#include "core/archive/ArcMng.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("ARTDB.DBO", fuzz::Bytes(data, size));
  TArcMng archive;
  bool opened = false;
  if (!fuzz::Reads([&] { opened = archive.Open(file); }) || !opened) return 0;
  for (int32_t i = 0; i < archive.Families->Count(); ++i) archive.Family(i);
  for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
    fuzz::Reads([&] { archive.LoadArticolo(*archive.ArticleInfo(i)); });
  }
  for (int32_t i = 0; i < archive.PlateInfos->Count(); ++i) {
    fuzz::Reads([&] { archive.LoadPlateCollection(archive.PlateInfo(i)->Name); });
  }
  return 0;
}
