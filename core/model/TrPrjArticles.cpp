// A job's articles and plates: adding an article with the merge of its
// attribute sets, removing one with its strips, and appending plates.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/stream/ObjectStream.h"

namespace {

// Clears the remap mark of field, of each of its children and of each attached field, down every
// level, so that InternSetsFor takes every leaf of an added article into account again.
void ClearRemapMarks(TBaseField& field) {
  field.RemapMark = 0;
  for (int32_t i = 0; i < field.ChildCount(); ++i) ClearRemapMarks(*field.Child(i));
  for (int32_t i = 0; i < field.AttachedCount(); ++i) ClearRemapMarks(*field.AttachedField(i));
}

// The leaves of field (its children, or the field itself) and the attached
// fields of every field visited, one level deep.
template <class F>
void ForEachRemapLeaf(TBaseField& field, F&& visit) {
  auto visitAttached = [&visit](TBaseField& owner) {
    for (int32_t i = 0; i < owner.AttachedCount(); ++i) visit(*owner.AttachedField(i));
  };
  // A field with children is represented by its children and their attached fields; a field
  // without children stands for itself. The field's own attached fields are visited in both cases.
  if (field.ChildCount() > 0) {
    for (int32_t i = 0; i < field.ChildCount(); ++i) {
      visit(*field.Child(i));
      visitAttached(*field.Child(i));
    }
  } else {
    visit(field);
  }
  visitAttached(field);
}

template <class F>
void ForEachTemplateField(TArticolo& article, F&& visit) {
  // Visits the article's fields, references and headers, then its special field when there is one.
  for (TCollection* list : {article.Fields.get(), article.Refs.get(), article.Heads.get()}) {
    for (int32_t i = 0; i < list->Count(); ++i) visit(*list->ItemAs<TBaseField>(i));
  }
  if (article.Special) visit(*article.Special);
}

// Any byte up to the space counts as blank, control characters included; the unsigned cast keeps
// bytes from 0x80 up from counting as blank.
bool IsBlank(char c) { return static_cast<unsigned char>(c) <= ' '; }

}  // namespace

TArticolo* TTrPrj::Article(int32_t index) const { return Articles->ItemAs<TArticolo>(index); }

int32_t TTrPrj::IndexOfArticle(const TArticolo* article) const { return Articles->IndexOf(article); }

void TTrPrj::AddArticle(std::unique_ptr<TArticolo> article) {
  TArticolo& added = *article;
  if (ArticleCount() > 0) {
    if (!SharedPool) SharedPool = std::make_unique<TAttrMng>();
    // Marks are cleared first because interning gives leaves new ids. If set 3 is interned as id
    // 5, its leaves carry 5 with the mark set, so a later set 5 of the added pool leaves them
    // alone.
    ForEachTemplateField(added, [](TBaseField& field) { ClearRemapMarks(field); });
    if (added.Pool() != nullptr) {
      std::vector<TBaseField*> leaves;
      ForEachTemplateField(added, [&](TBaseField& field) {
        ForEachRemapLeaf(field, [&leaves](TBaseField& leaf) { leaves.push_back(&leaf); });
      });
      // When the job already has a pool, the added article's sets are interned into it and its
      // fields are renumbered to match.
      InternSetsFor(added.Pool()->TakeSets(), leaves);
    }
  } else {
    // The first article supplies the job's pool.
    SharedPool = added.Pool() != nullptr ? DeepCopy(*added.Pool()) : std::make_unique<TAttrMng>();
  }
  added.SetSharedPool(SharedPool.get());
  Articles->Insert(article.release());
}

// For each set, the users are the unmarked leaves that carry its id. They take the id the shared
// pool answers for the set and its texts, and are then marked.
void TTrPrj::InternSetsFor(std::vector<std::unique_ptr<TAttrField>> sets, const std::vector<TBaseField*>& leaves) {
  for (std::unique_ptr<TAttrField>& set : sets) {
    std::vector<TBaseField*> users;
    for (TBaseField* leaf : leaves) {
      if (leaf->AttrId == set->Id && leaf->RemapMark == 0) users.push_back(leaf);
    }
    // The set stays of its own script when the texts of its users would
    // read otherwise in an equal set of another one.
    std::vector<std::string> texts;
    texts.reserve(users.size());
    for (const TBaseField* user : users) texts.push_back(user->Text);
    const int32_t id = SharedPool->InternForTexts(std::move(set), texts);
    for (TBaseField* user : users) {
      user->AttrId = id;
      user->RemapMark = 1;
    }
  }
}

void TTrPrj::RemoveArticle(TArticolo* article) {
  // A null article, or one not in this job, leaves everything as it is.
  if (article == nullptr || IndexOfArticle(article) < 0) return;
  ForgetFieldsOf(article);
  for (int32_t p = 0; p < PlateCount(); ++p) {
    TPiastra& plate = *Plate(p);
    // Only anchors already made are looked at; each one that shows this article loses its fields
    // and its article.
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      TAnchorPoint* anchor = plate.AnchorIfMade(a);
      if (anchor == nullptr || anchor->Article != article) continue;
      anchor->ClearFields();
      anchor->SetArticle(nullptr);
    }
  }
  // Sub-article entries of other articles that point to the removed article are unlinked, with
  // SubIndex set to -1.
  for (int32_t i = 0; i < ArticleCount(); ++i) {
    TArticolo& other = *Article(i);
    for (int32_t s = 0; s < other.SubArticles->Count(); ++s) {
      TArticolo* entry = other.SubArticle(s);
      if (entry->SubCopy == article) {
        entry->SubCopy = nullptr;
        entry->SubIndex = -1;
      }
    }
  }
  Articles->RemoveAndFree(article);
  Articles->Pack();
  // Once the last article is gone, no plate can hold a strip, so the plates and the shared pool go
  // as well.
  if (ArticleCount() == 0) {
    FreeAllPlates();
    SharedPool.reset();
  }
  InvalidatePaintBox();
}

// Drops every reference to the fields of article's strips (or to all fields
// when it is the last article) before they are freed.
void TTrPrj::ForgetFieldsOf(const TArticolo* article) {
  // A count of 1 means the article being removed is the last one, so every field goes. A field
  // with no anchor always counts as going.
  const bool all = ArticleCount() == 1;
  auto goes = [&](const TBaseField* field) {
    if (field == nullptr) return false;
    return all || field->Anchor == nullptr || field->Anchor->Article == article;
  };
  FieldAccess->Clear();
  ForgetFieldOrder();
  if (goes(RangeStart)) RangeStart = nullptr;
  if (goes(Focus)) Focus = nullptr;
  bool changed = false;
  // The loop walks backwards, so erasing an entry does not shift the entries still to be visited.
  for (size_t i = Selection.size(); i-- > 0;) {
    if (!goes(Selection[i])) continue;
    Selection.erase(Selection.begin() + static_cast<std::ptrdiff_t>(i));
    changed = true;
  }
  if (changed) SelectionChanged();
}

void TTrPrj::FreeAllPlates() {
  // The selection, range start, focus and field order are dropped before the plates are freed, so
  // none of them points into freed fields.
  Selection.clear();
  RangeStart = nullptr;
  Focus = nullptr;
  ForgetFieldOrder();
  FieldAccess->Clear();
  Plates->FreeAll();
  Plates->Clear();
  CurrentPlateIndex = -1;
  RefreshTabs();
}

void TTrPrj::UpdateArticleList() {
  std::string list;
  // Codes "A1" and "B2 " give " A1 B2 ", which is trimmed to "A1 B2"; blanks between codes stay.
  for (int32_t i = 0; i < ArticleCount(); ++i) list += " " + Article(i)->Code;
  size_t first = 0;
  while (first < list.size() && IsBlank(list[first])) ++first;
  size_t last = list.size();
  while (last > first && IsBlank(list[last - 1])) --last;
  ArticleList = list.substr(first, last - first);
}

TPiastra* TTrPrj::AddPlate(std::unique_ptr<TPiastra> plate) {
  TPiastra* added = plate.get();
  // The plate gets its view and job before it is inserted. The tabs are refreshed before the
  // answered index becomes current.
  added->View = PaintBox;
  added->Job = this;
  const int32_t index = Plates->Insert(plate.release());
  RefreshTabs();
  SetCurrentPlate(index);
  return added;
}

TPiastra* TTrPrj::AppendPlateCopy() {
  if (PlateCount() == 0) return nullptr;
  // The copy is linked to this job's articles before its fields are created.
  std::unique_ptr<TPiastra> copy = Plate(0)->CopyWithoutFields();
  copy->Job = this;
  copy->LinkArticles(*Articles);
  copy->CreateFields();
  return AddPlate(std::move(copy));
}

void TTrPrj::CreateAllFields() {
  for (int32_t p = 0; p < PlateCount(); ++p) {
    Plate(p)->CreateFields();
  }
}
