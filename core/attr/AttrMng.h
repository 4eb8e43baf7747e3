// An attribute pool: the attribute sets that the fields of one job or one
// article refer to by id. It hands out ids, keeps equal sets together, and
// edits the sets of many selected fields at once through a scratch set.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/stream/Collection.h"
#include "core/stream/StreamableObject.h"

class Canvas;
class TArticolo;
class TBaseField;

enum TMergeMode : uint8_t {
  mmCopy = 0,
  mmCompare = 1,
  mmApply = 2,
};

class TAttrMng : public TStreamableObject {
 public:
  TAttrMng();
  ~TAttrMng() override;
  TAttrMng(const TAttrMng&) = delete;
  TAttrMng& operator=(const TAttrMng&) = delete;

  uint16_t StreamCode() const override { return 1110; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  int32_t Count() const { return sets_->Count(); }
  TAttrField* Set(int32_t index) const { return sets_->ItemAs<TAttrField>(index); }
  // The first set whose id is id, or nullptr.
  TAttrField* Find(int32_t id) const;
  // Takes set over: returns the id of an equal set already held (whose count
  // grows by 1; set is freed), or appends set under the lowest free id.
  int32_t Intern(std::unique_ptr<TAttrField> set);
  // As Intern for a copied set that fields showing texts will use (8-bit, in
  // the script of the set's character set): an equal set of another script
  // is taken only when the texts read alike in it (ReadAlike), so the copy's
  // letters never turn into another script's.
  int32_t InternForTexts(std::unique_ptr<TAttrField> set, const std::vector<std::string>& texts);
  // Empties the pool without freeing its sets: they are handed to the caller
  // in collection order (to be interned into another pool). Ends the edit.
  std::vector<std::unique_ptr<TAttrField>> TakeSets();
  // Interns a new copy of the article's preset set for a field kind (0..3).
  int32_t InternPreset(TArticolo& article, uint8_t kind);
  // Draws Text in Rect with the set of id; nothing when there is none.
  void DrawText(int32_t id, Canvas& canvas, const std::string& text, const TModelRect& rect, long double zoom,
                uint8_t deviceMode, uint8_t outputMode, uint16_t flags, int32_t x, int32_t y, uint8_t& overflow);
  // Whether DrawText of text with the set of id and flags leaves anything
  // on the device; never for an id the pool does not hold.
  bool Prints(int32_t id, const std::string& text, uint16_t flags) const;

  // The multi-field edit.
  void ClearEdit();
  void AddEditField(TBaseField* field);
  void ApplyEdit();
  const std::vector<TBaseField*>& EditList() const { return editList_; }
  TAttrField& Scratch() { return *scratch_; }
  const TAttrField& Scratch() const { return *scratch_; }
  // Drops a field that is being destroyed from the edit.
  void ForgetField(TBaseField* field);

  // Frees sets nobody took and merges equal sets whose fields in the edit
  // read their texts alike in the kept set's script (ReadAlike). Re-points
  // only the fields in the edit, so the caller first puts every field of the
  // pool into it.
  void Compact();

  // Equality of the look; the character set does not take part.
  static bool Equal(const TAttrField& a, const TAttrField& b);
  // Whether texts written in the script of set's character set read the
  // same letters in the script of held's: always within one script (the
  // character sets of one code page) and for plain ASCII texts; between two
  // scripts when both code pages decode every text alike. The symbol
  // character set is a script of its own.
  static bool ReadAlike(const TAttrField& held, const TAttrField& set, const std::vector<std::string>& texts);
  static void MergeSet(TAttrField& dest, const TAttrField& src, TMergeMode mode);

  int32_t Version = 0;

 private:
  int32_t LowestFreeId() const;
  // Intern, among the equal sets only those whose script reads texts alike
  // when texts are given.
  int32_t InternAmong(std::unique_ptr<TAttrField> set, const std::vector<std::string>* texts);
  void Split(TAttrField& set);
  void FreeSet(TAttrField* set);

  std::unique_ptr<TCollection> sets_;
  std::vector<TBaseField*> editList_;
  std::unique_ptr<TAttrField> scratch_;
  bool scratchFilled_ = false;  // a set of the current edit was copied into the scratch set
};
