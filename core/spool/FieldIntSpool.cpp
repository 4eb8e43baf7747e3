#include "core/spool/FieldIntSpool.h"

#include "core/spool/FileSpool.h"

TFieldIntSpool::TFieldIntSpool(TFileSpool* spool) : TFieldInterface(nullptr), Spool(spool) {}

// A spool without a first page has nothing to copy; the walk then ends with
// the list's index error, as for a job without plates.
TPiastra* TFieldIntSpool::AddPlate() {
  if (Spool == nullptr || Spool->Plates().Count() == 0) return nullptr;
  return Spool->AddPage();
}

const TCollection* TFieldIntSpool::Plates() const { return Spool != nullptr ? &Spool->Plates() : nullptr; }
