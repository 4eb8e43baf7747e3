/*
 * Writes the article archive in two passes over the same records. Lay serializes the version, the
 * title and the family, plate and article catalogue lists, then every article record and every
 * plate template, noting where each record starts. WriteArchive builds all records once. It runs
 * Lay into a memory stream with zero offsets to learn the positions, then runs it again into the
 * file through SaveStreamAtomically with those positions in the lists. It throws if any record
 * landed elsewhere on the second pass.
 */
#include "catalogue/ArchiveFile.h"

#include <memory>
#include <vector>

#include "catalogue/CatalogueRecords.h"
#include "core/archive/ArcMng.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"

namespace {

// Built once and shared by both passes so they serialize identical objects; articles[i] belongs to
// src.articles[i] and plates[i] to src.plates[i].
struct TRecords {
  std::vector<std::unique_ptr<TArticolo>> articles;
  std::vector<std::unique_ptr<TPiastra>> plates;
};

// Writes the whole archive with the given record positions and answers the
// positions at which the records actually landed.
void Lay(const TCatalogueSource& src, const TRecords& records, TObjectStream& s, std::vector<int32_t>& articleAt,
         std::vector<int32_t>& plateAt) {
  s.WriteI32(TArcMng::kArchiveVersion);
  s.WriteStr(InLanguage(src.title, 2, "title"));
  TCollection families;
  for (const TFamilySpec& f : src.families) families.Insert(MakeFamilyInfo(f));
  s.Put(families);
  TCollection plates;
  for (size_t i = 0; i < src.plates.size(); ++i) {
    auto info = std::make_unique<TInfoPiastra>();
    info->Name = records.plates[i]->Name;
    // On the first pass plateAt holds zeros; on the second it holds the positions the first pass
    // recorded.
    info->Offset = plateAt[i];
    plates.Insert(std::move(info));
  }
  s.Put(plates);
  TCollection articles;
  for (size_t i = 0; i < src.articles.size(); ++i) articles.Insert(MakeArticleInfo(src.articles[i], articleAt[i]));
  s.Put(articles);
  // The records follow the lists, so their positions depend on the list bytes written above; these
  // assignments overwrite the offsets that the lists just used.
  for (size_t i = 0; i < records.articles.size(); ++i) {
    articleAt[i] = s.GetPos();
    s.Put(*records.articles[i]);
  }
  for (size_t i = 0; i < records.plates.size(); ++i) {
    plateAt[i] = s.GetPos();
    s.Put(*records.plates[i]);
  }
}

}  // namespace

void WriteArchive(const TCatalogueSource& src, const std::filesystem::path& file) {
  TRecords records;
  for (const TArticleSpec& a : src.articles) records.articles.push_back(MakeArticle(src, a));
  for (const TPlateSpec& p : src.plates) records.plates.push_back(MakePlate(p));
  // An offset takes four bytes whatever its value, so a first pass with
  // placeholders finds the positions the second pass writes.
  std::vector<int32_t> articleAt(src.articles.size(), 0);
  std::vector<int32_t> plateAt(src.plates.size(), 0);
  Lay(src, records, *TObjectStream::CreateMemory(), articleAt, plateAt);
  SaveStreamAtomically(file, [&](TObjectStream& s) {
    // Copies keep the first pass's positions for comparison while Lay overwrites its inputs with
    // where the records land this time.
    std::vector<int32_t> articleCheck = articleAt;
    std::vector<int32_t> plateCheck = plateAt;
    Lay(src, records, s, articleCheck, plateCheck);
    if (articleCheck != articleAt || plateCheck != plateAt) {
      throw ECatalogueSource("the archive's records moved between the two passes");
    }
  });
}
