/*
 * Reads and writes the archive's catalogue entries one field at a time. Each Store writes exactly
 * the fields its Load reads, in the same order, so a change to one must be made to the other too.
 * Nested lists are written through the stream's Put and read back through GetListOf or GetAs.
 */
#include "core/archive/ArcInfo.h"

#include "core/model/Descr.h"
#include "core/stream/Collection.h"
#include "core/stream/ObjectStream.h"

void TSiglaDescr::Load(TObjectStream& stream) {
  Sigla = stream.ReadStr();
  Descr = stream.ReadStr();
}

void TSiglaDescr::Store(TObjectStream& stream) const {
  stream.WriteStr(Sigla);
  stream.WriteStr(Descr);
}

void TInfoFamiglia::Load(TObjectStream& stream) {
  Code = stream.ReadStr();
  Descriptions = GetListOf<TSiglaDescr>(stream);
  FilterTag = stream.ReadStr();
}

void TInfoFamiglia::Store(TObjectStream& stream) const {
  stream.WriteStr(Code);
  stream.Put(*Descriptions);
  stream.WriteStr(FilterTag);
}

void TInfoPiastra::Load(TObjectStream& stream) {
  Name = stream.ReadStr();
  Offset = stream.ReadI32();
}

void TInfoPiastra::Store(TObjectStream& stream) const {
  stream.WriteStr(Name);
  stream.WriteI32(Offset);
}

void TInfoArticolo::Load(TObjectStream& stream) {
  FamilyCode = stream.ReadStr();
  ArticleCode = stream.ReadStr();
  ArticleName = stream.ReadStr();
  Descriptions = GetListOf<TDescr>(stream);
  Offset = stream.ReadI32();
  PlateName = stream.ReadStr();
  Application = stream.ReadStr();
  Extras = stream.GetAs<TCollection>();
  // The custom fields are not in the stream, so they are cleared here. An entry loaded from the
  // archive therefore never carries a custom file's path.
  CustomPath.clear();
  CustomKey.clear();
}

void TInfoArticolo::Store(TObjectStream& stream) const {
  stream.WriteStr(FamilyCode);
  stream.WriteStr(ArticleCode);
  stream.WriteStr(ArticleName);
  stream.Put(*Descriptions);
  stream.WriteI32(Offset);
  stream.WriteStr(PlateName);
  stream.WriteStr(Application);
  stream.Put(*Extras);
}

void TInfoArticolo::SetDescriptions(std::unique_ptr<TCollection> collection) {
  // A null collection becomes an empty one of capacity 5, the same as the default, so Descriptions
  // is never null when Store dereferences it.
  Descriptions = collection ? std::move(collection) : std::make_unique<TCollection>(5);
}
