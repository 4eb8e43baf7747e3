// The field access order over the pages of a spool file: running past the
// last field appends a fresh copy of the first page.
#pragma once

#include "core/model/FieldInterface.h"

class TFileSpool;

class TFieldIntSpool : public TFieldInterface {
 public:
  explicit TFieldIntSpool(TFileSpool* spool);

  TPiastra* AddPlate() override;
  const TCollection* Plates() const override;

  TFileSpool* Spool = nullptr;
};
