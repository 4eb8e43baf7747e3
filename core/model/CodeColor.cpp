/*
 * Streams colour-code tables. Each item reads and writes Reserved, CharCount and Color as three
 * 32-bit values; a table writes Reserved followed by its item list, which Load reads back with
 * GetListOf.
 */
#include "core/model/CodeColor.h"

void TCodeColorItem::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  CharCount = stream.ReadI32();
  Color = stream.ReadI32();
}

void TCodeColorItem::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.WriteI32(CharCount);
  stream.WriteI32(Color);
}

void TCodeColor::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  std::unique_ptr<TCollection> items = GetListOf<TCodeColorItem>(stream);
  Items = std::move(items);
}

void TCodeColor::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.Put(*Items);
}
