// The one ordered list of fields into which texts are written one after
// another (generator, paste, semicolon-separated files, print preparation).
// Asking past its end grows the document by one plate.
#pragma once

#include <cstdint>
#include <vector>

#include "core/stream/StreamableObject.h"

class TBaseField;
class TCollection;
class TPiastra;
class TTrPrj;

class TFieldInterface : public TStreamableObject {
 public:
  explicit TFieldInterface(TTrPrj* job = nullptr);
  ~TFieldInterface() override = default;
  TFieldInterface(const TFieldInterface&) = delete;
  TFieldInterface& operator=(const TFieldInterface&) = delete;

  int32_t Count() const { return static_cast<int32_t>(fields_.size()); }
  // The entry at index; when index is not below Count, one plate is
  // appended first. An index still outside the list raises the list error.
  TBaseField* Field(int32_t index);
  void Rebuild();
  // Appends plate's fields in the access order: slots in order, each
  // strip's fields in order; a field with children (other than a colour-code
  // field) stands for its editable children.
  void AddPlateFields(const TPiastra& plate);
  // Empties the list; the fields are not freed.
  void Clear() { fields_.clear(); }
  // True when field is an entry of the list.
  bool Contains(const TBaseField* field) const;

  // Appends a new plate to the document and answers it (none when there is
  // nothing to copy).
  virtual TPiastra* AddPlate();
  // The plates walked, in order; none when there are none.
  virtual const TCollection* Plates() const;

  TTrPrj* Job = nullptr;

 private:
  std::vector<TBaseField*> fields_;
};
