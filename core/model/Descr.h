// One description text of an article, one per language in the archive.
#pragma once

#include <string>

#include "core/stream/StreamableObject.h"

class TDescr : public TStreamableObject {
 public:
  std::string Text;

  uint16_t StreamCode() const override { return 3040; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};
