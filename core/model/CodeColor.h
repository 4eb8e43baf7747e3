// Colour-code tables as the stored formats carry them.
//
// A table exists only when one is read from a stream; it is kept so that the
// record it belongs to can be written back unchanged.
#pragma once

#include <cstdint>
#include <memory>

#include "core/stream/Collection.h"

class TCodeColorItem : public TStreamableObject {
 public:
  int32_t Reserved = 0;
  int32_t CharCount = 0;  // number of characters
  int32_t Color = 0;      // colour value $00BBGGRR

  TCodeColorItem() = default;
  TCodeColorItem(int32_t charCount, int32_t color) : CharCount(charCount), Color(color) {}

  uint16_t StreamCode() const override { return 1200; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};

class TCodeColor : public TStreamableObject {
 public:
  int32_t Reserved = 0;
  std::unique_ptr<TCollection> Items = std::make_unique<TCollection>();  // of TCodeColorItem

  uint16_t StreamCode() const override { return 1210; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
  TCodeColorItem* Item(int32_t index) const { return Items->ItemAs<TCodeColorItem>(index); }
};
