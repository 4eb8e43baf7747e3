#include "core/model/FieldContentCopy.h"

#include <algorithm>
#include <memory>
#include <string_view>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/stream/ObjectStream.h"

namespace {

// Articles of this family print strips turned on the carrier: a copied
// content must not change the text angle their layout gives each field.
constexpr std::string_view kKeepAngleFamily = "TL2K02";

bool KeepsTargetAngle(const TBaseField& target) {
  return target.Article != nullptr && target.Article->Name.find(kKeepAngleFamily) != std::string::npos;
}

// Source's set with Target's angle, interned into Target's pool; an equal set
// of another script is taken only when Source's text reads alike in it. False
// when one of the sets or the target pool is missing.
bool CopySetKeepingAngle(const TBaseField& source, TBaseField& target) {
  const TAttrField* sourceSet = source.AttrSet();
  const TAttrField* targetSet = target.AttrSet();
  TAttrMng* targetPool = target.Article->Pool();
  if (sourceSet == nullptr || targetSet == nullptr || targetPool == nullptr) return false;
  std::unique_ptr<TAttrField> copy = DeepCopy(*sourceSet);
  copy->SetAngle(targetSet->Angle());
  target.AttrId = targetPool->InternForTexts(std::move(copy), {source.Text});
  return true;
}

void CopyAttributeSet(const TBaseField& source, TBaseField& target) {
  if (KeepsTargetAngle(target) && CopySetKeepingAngle(source, target)) return;
  // Both articles share the job's pool, so the id names the same set.
  target.AttrId = source.AttrId;
}

void CopyContent(TBaseField& source, TBaseField& target, bool withMark) {
  CopyAttributeSet(source, target);
  target.Text = source.Text;
  target.Visible = 1;
  if (withMark) target.SetSelected(source.Selected);
  if (!source.HasChildren()) return;
  if (!target.HasChildren()) CopyChildFields(source, target);
  // A target laid out with fewer sub-fields takes only as many as it has.
  const int32_t count = std::min(source.ChildCount(), target.ChildCount());
  for (int32_t j = 0; j < count; ++j) CopyContent(*source.Child(j), *target.Child(j), withMark);
}

}  // namespace

void CopyFieldContent(TBaseField& source, TBaseField& target) { CopyContent(source, target, false); }

void CopyFieldContentWithMark(TBaseField& source, TBaseField& target) { CopyContent(source, target, true); }

void CopyChildFields(const TBaseField& source, TBaseField& target) {
  if (!source.HasChildren()) {
    target.SetHasChildren(false);
    return;
  }
  target.Children = DeepCopy(*source.Children);
  target.SetHasChildren(true);
  for (int32_t i = 0; i < target.ChildCount(); ++i) {
    TBaseField* child = target.Child(i);
    child->Parent = &target;
    child->SetArticle(target.Article);
    child->SetAnchor(target.Anchor);
  }
}
