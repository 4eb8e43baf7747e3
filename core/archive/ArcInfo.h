// The catalogue entries of the article archive: families with their
// descriptions per language, plate templates and articles, each naming the
// position in the archive file of the record it describes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/stream/Collection.h"

// A short name and a description; a family's description is its catalogue
// path of up to three levels separated by ">".
class TSiglaDescr : public TStreamableObject {
 public:
  std::string Sigla;
  std::string Descr;

  TSiglaDescr() = default;
  TSiglaDescr(std::string sigla, std::string descr) : Sigla(std::move(sigla)), Descr(std::move(descr)) {}

  uint16_t StreamCode() const override { return 3010; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};

class TInfoFamiglia : public TStreamableObject {
 public:
  std::string Code;
  // Of TSiglaDescr, one per language in language order.
  std::unique_ptr<TCollection> Descriptions = std::make_unique<TCollection>(8);
  // Empty, or a tag the catalogue compares with its filter list.
  std::string FilterTag;

  uint16_t StreamCode() const override { return 3020; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  TSiglaDescr* Description(int32_t index) const { return Descriptions->ItemAs<TSiglaDescr>(index); }
};

class TInfoPiastra : public TStreamableObject {
 public:
  std::string Name;
  int32_t Offset = 0;  // file position of the plate template's registration code

  uint16_t StreamCode() const override { return 3030; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};

class TInfoArticolo : public TStreamableObject {
 public:
  std::string FamilyCode;
  std::string ArticleCode;
  std::string ArticleName;
  // Of TDescr, one per language in language order.
  std::unique_ptr<TCollection> Descriptions = std::make_unique<TCollection>(5);
  int32_t Offset = 0;  // file position of the article's registration code; 0: no record
  std::string PlateName;
  std::string Application;  // "C" cable markers, "M" terminal-block markers
  std::unique_ptr<TCollection> Extras = std::make_unique<TCollection>(5);  // kept, not used

  // Not stored: set on entries the catalogue builds from custom article
  // files (the file's full name and the article's second code text).
  std::string CustomPath;
  std::string CustomKey;

  uint16_t StreamCode() const override { return 3050; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // Frees the held descriptions and takes collection in their place.
  void SetDescriptions(std::unique_ptr<TCollection> collection);
};
