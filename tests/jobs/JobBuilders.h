// Jobs put together in code for the job, selection and generator tests.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/generator/GenRec.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "model/ModelBuilders.h"

namespace job_builders {

// Replaces the loaded language texts with the given ones.
inline void UseTexts(std::initializer_list<std::pair<int32_t, std::string>> texts) {
  LanguageTexts = std::make_unique<TCollection>();
  for (const auto& [number, text] : texts) LanguageTexts->Insert(new TLangItem(number, text));
}

inline std::unique_ptr<TAttrField> NamedSet(const std::string& name, int32_t id) {
  auto set = std::make_unique<TAttrField>();
  set->Name = name;
  set->Id = id;
  set->RefCount = 1;
  return set;
}

// A pool holding sets of the given names under the given ids.
inline std::unique_ptr<TAttrMng> PoolOf(std::initializer_list<std::pair<int32_t, std::string>> sets) {
  auto pool = std::make_unique<TAttrMng>();
  // Intern hands out the lowest free id; the sets are made in id order so
  // that each gets its own.
  for (const auto& [id, name] : sets) {
    const int32_t got = pool->Intern(NamedSet(name, id));
    pool->Find(got)->Id = id;
  }
  return pool;
}

// An article "code" whose strip is one header field, then `inputs` input
// fields each followed by its reference field. Input field i has Position i
// and the side given by leftSides (when given).
inline std::unique_ptr<TArticolo> StripArticle(const std::string& code, int inputs) {
  auto article = model_builders::MakeArticle(1000, 2000);
  article->Code = code;
  article->Name = code + " strip";
  model_builders::AddField(*article->Heads, fkHeader, "", 0, 0, 1000, 100);
  for (int i = 0; i < inputs; ++i) {
    TBaseField* input = model_builders::AddField(*article->Fields, fkInput, "", 0, 100 + 200 * i, 1000, 100);
    input->Position = i;
    model_builders::AddField(*article->Refs, fkReference, "", 0, 200 + 200 * i, 1000, 100);
  }
  article->SetOwnPool(PoolOf({{0, code}}));
  article->LinkTemplateFields();
  return article;
}

// A plate with `slotCount` anchor slots in one row.
inline std::unique_ptr<TPiastra> RowPlate(int slotCount) {
  auto plate = model_builders::MakePlate(2000 * slotCount, 3000);
  for (int i = 0; i < slotCount; ++i) model_builders::AddSlot(*plate, 2000 * i, 0, i + 1, 1);
  return plate;
}

// Places article on the given slots of plate and makes the strips' fields.
inline void Place(TPiastra& plate, TArticolo* article, std::initializer_list<int> slotIndexes) {
  for (int slot : slotIndexes) {
    plate.Anchor(slot)->SetArticle(article);
    plate.Anchor(slot)->CreateFields();
  }
}

inline std::unique_ptr<TGenRec> Row(const std::string& start, const std::string& group = "",
                                    const std::string& head1 = "", const std::string& head2 = "") {
  auto row = std::make_unique<TGenRec>();
  row->StartText = start;
  row->Group = group;
  row->Head1 = head1;
  row->Head2 = head2;
  return row;
}

}  // namespace job_builders
