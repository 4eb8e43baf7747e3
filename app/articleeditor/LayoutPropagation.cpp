/*
 * Implements the editor's model operations on articles and their fields. AllFields walks heads,
 * refs, fields and the special field depth first, and RaiseUserCounts tallies attribute set ids
 * over that walk. MergeAttached and SplitAttached move fields between an element's Attached and
 * Children collections. PropagateLayout copies the current element's children to the elements
 * after it by writing each one to a memory object stream and reading it back. The number helpers
 * turn typed doubles into article and element numbers.
 */
#include "app/articleeditor/LayoutPropagation.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/settings/Units.h"
#include "core/stream/ObjectStream.h"

namespace {

// Initial capacity of the Attached collection that SplitAttached creates.
constexpr int32_t kAttachedCapacity = 3;

// Pre-order walk: the field comes first, then each child subtree, then each attached subtree, so
// every field precedes its subfields; a null field adds nothing.
void AddFields(TBaseField* field, std::vector<TBaseField*>& fields) {
  if (field == nullptr) return;
  fields.push_back(field);
  for (int32_t i = 0; i < field->ChildCount(); ++i) AddFields(field->Child(i), fields);
  for (int32_t i = 0; i < field->AttachedCount(); ++i) AddFields(field->AttachedField(i), fields);
}

void AddList(const TCollection& list, std::vector<TBaseField*>& fields) {
  for (int32_t i = 0; i < list.Count(); ++i) AddFields(list.ItemAs<TBaseField>(i), fields);
}

// A copy of child through the stream, for target.
std::unique_ptr<TBaseField> CopyChild(TObjectStream& stream, const TBaseField& child) {
  // One stream serves every copy: Put writes the child, the first rewind lets GetAs read it back
  // as a new object, and the second rewind makes the next Put start again at position 0.
  stream.Put(child);
  stream.Seek(0, 0);
  std::unique_ptr<TBaseField> copy = stream.GetAs<TBaseField>();
  stream.Seek(0, 0);
  return copy;
}

}  // namespace

void TLayoutPropagation::MergeAttached(TBaseField& element) {
  if (element.AttachedCount() == 0) return;
  // Called before the inserts so that Children exists to receive the attached fields.
  element.SetHasChildren(true);
  // After the move element.Attached is null; the moved-out collection is emptied and then freed
  // when it leaves scope.
  std::unique_ptr<TCollection> attached = std::move(element.Attached);
  for (int32_t i = 0; i < attached->Count(); ++i) element.Children->Insert(attached->Items(i));
  attached->Clear();
}

void TLayoutPropagation::SplitAttached(TBaseField& element) {
  if (!element.Children) return;
  TCollection& children = *element.Children;
  // i advances only past a kept child; after DeleteAt the next child slides into slot i. Example:
  // children [E, N, N, E] (N meaning Editable 0) leave [E, E], and Attached gets both N in their
  // order.
  for (int32_t i = 0; i < children.Count();) {
    TBaseField* child = children.ItemAs<TBaseField>(i);
    if (child->Editable != 0) {
      ++i;
      continue;
    }
    // Created lazily, so an element without non-editable children keeps a null Attached.
    if (!element.Attached) element.Attached = std::make_unique<TCollection>(kAttachedCapacity);
    children.DeleteAt(i);
    element.Attached->Insert(child);
  }
  if (children.Count() == 0) element.SetHasChildren(false);
}

void TLayoutPropagation::MergeAll(TArticolo& article) {
  for (int32_t i = 0; i < article.Fields->Count(); ++i) MergeAttached(*article.Field(i));
}

void TLayoutPropagation::SplitAll(TArticolo& article) {
  for (int32_t i = 0; i < article.Fields->Count(); ++i) SplitAttached(*article.Field(i));
}

void TLayoutPropagation::PropagateLayout(TArticolo& article, const TBaseField& current) {
  const int32_t start = article.Fields->IndexOf(&current);
  // A current that is not in Fields propagates nothing.
  if (start < 0) return;
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  for (int32_t i = start + 1; i < article.Fields->Count(); ++i) {
    TBaseField& target = *article.Field(i);
    // The first element with a nonzero LayoutMark stops the walk; it and every later element keep
    // their own layout.
    if (target.LayoutMark != 0) break;
    // The target's own children go either way.
    target.SetHasChildren(false);
    target.SetHasChildren(current.HasChildren());
    target.ColourCode = current.ColourCode;
    if (current.ChildCount() > 0) {
      for (int32_t c = 0; c < current.ChildCount(); ++c) {
        std::unique_ptr<TBaseField> copy = CopyChild(*stream, *current.Child(c));
        // The stream copy comes back unattached; these calls tie it to target and the article
        // before Children takes ownership through release.
        copy->Parent = &target;
        copy->LinkSubFields();
        copy->SetArticle(&article);
        copy->SetAnchor(nullptr);
        target.Children->Insert(copy.release());
      }
    } else {
      // Only a childless current passes on text and AttrId; with children the target's own text
      // and AttrId stay.
      target.SetText(current.Text);
      target.AttrId = current.AttrId;
    }
  }
}

// Only elements of Fields and their direct children are emptied; heads, refs and the special field
// are not reached, and attached fields only while merged into Children.
void TLayoutPropagation::ClearTexts(TArticolo& article) {
  for (int32_t i = 0; i < article.Fields->Count(); ++i) {
    TBaseField& element = *article.Field(i);
    element.SetText(std::string());
    for (int32_t c = 0; c < element.ChildCount(); ++c) element.Child(c)->SetText(std::string());
  }
}

void TLayoutPropagation::RaiseUserCounts(TArticolo& article) {
  TAttrMng* pool = article.Pool();
  if (pool == nullptr) return;
  std::map<int32_t, int32_t> users;
  // users maps each AttrId to its number of fields. Example: three fields with AttrId 7 raise set
  // 7 from RefCount 1 to 3, while a RefCount of 5 stays 5.
  for (const TBaseField* field : AllFields(article)) ++users[field->AttrId];
  for (int32_t i = 0; i < pool->Count(); ++i) {
    TAttrField& set = *pool->Set(i);
    if (!set.InEdit()) continue;
    const auto found = users.find(set.Id);
    if (found != users.end()) set.RefCount = std::max(set.RefCount, found->second);
  }
}

std::vector<TBaseField*> TLayoutPropagation::AllFields(const TArticolo& article) {
  std::vector<TBaseField*> fields;
  AddList(*article.Heads, fields);
  AddList(*article.Refs, fields);
  AddList(*article.Fields, fields);
  AddFields(article.Special.get(), fields);
  return fields;
}

// The root counts as article 1, so a root without sub-articles gives 1.
int32_t TLayoutPropagation::ArticleCount(const TArticolo& root) { return root.SubArticles->Count() + 1; }

int32_t TLayoutPropagation::ClampArticleNumber(double value, int32_t count) {
  // NaN and infinities give 1. Comparing in long double before the cast keeps huge values from
  // overflowing int32. Example: 0.4 rounds to 0 and gives 1; 7.6 with count 5 gives 5.
  if (!std::isfinite(value)) return 1;
  const long double rounded = std::nearbyint(static_cast<long double>(value));
  if (rounded < 1) return 1;
  if (rounded > count) return count;
  return static_cast<int32_t>(rounded);
}

TArticolo* TLayoutPropagation::ArticleOfNumber(TArticolo& root, int32_t number) {
  // Any number outside 2..count falls back to the root; number 3 gives SubArticle(1).
  if (number <= 1 || number > ArticleCount(root)) return &root;
  return root.SubArticle(number - 2);
}

int32_t TLayoutPropagation::ElementNumber(double value, int32_t count) {
  // Out of range, NaN and infinity all give 0, meaning no element.
  if (!std::isfinite(value)) return 0;
  const long double rounded = std::nearbyint(static_cast<long double>(value));
  if (rounded < 1 || rounded > count) return 0;
  return static_cast<int32_t>(rounded);
}
