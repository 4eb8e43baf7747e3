// The reader of the article archive "ARTDB.DBO": the catalogue lists are read
// once when the archive is opened; an article or a plate template is read
// from its stored position whenever one is asked for, each read opening and
// closing the file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/archive/ArcInfo.h"
#include "core/stream/Collection.h"

class TArticolo;
class TPiastra;

class TArcMng : public TStreamableObject {
 public:
  static constexpr int32_t kArchiveVersion = 1;

  // Of TInfoFamiglia, TInfoArticolo and TInfoPiastra; none before Open.
  std::unique_ptr<TCollection> Families;
  std::unique_ptr<TCollection> ArticleInfos;
  std::unique_ptr<TCollection> PlateInfos;
  std::filesystem::path Path;  // the archive's file once Open found it
  std::string Title;

  TArcMng() = default;
  TArcMng(const TArcMng&) = delete;
  TArcMng& operator=(const TArcMng&) = delete;

  // False when the file does not exist (nothing changes) or its version is
  // not 1 (Path keeps the name). A damaged file raises the stream error and
  // leaves the reader as it was.
  bool Open(const std::filesystem::path& fileName);

  // A new article read at the entry's offset with its attribute presets
  // applied; none without an open archive or for an entry with offset 0.
  std::unique_ptr<TArticolo> LoadArticolo(const TInfoArticolo& info) const;
  // A new copy of the plate template of that name (ASCII case ignored);
  // none when the archive lists no such plate or none is open.
  std::unique_ptr<TPiastra> LoadPlateCollection(const std::string& plateName) const;
  // The first plate entry whose name equals plateName ignoring ASCII case.
  TInfoPiastra* FindPlate(const std::string& plateName) const;

  TInfoFamiglia* Family(int32_t index) const { return Families->ItemAs<TInfoFamiglia>(index); }
  TInfoArticolo* ArticleInfo(int32_t index) const { return ArticleInfos->ItemAs<TInfoArticolo>(index); }
  TInfoPiastra* PlateInfo(int32_t index) const { return PlateInfos->ItemAs<TInfoPiastra>(index); }

 private:
  // Opens the archive, checks that an object can start at offset and reads
  // it as a T.
  template <class T>
  std::unique_ptr<T> ReadObjectAt(int32_t offset) const;
};
