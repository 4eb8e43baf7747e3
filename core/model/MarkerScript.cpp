/*
 * Decides how a Unicode text enters 8-bit markers, and gives markers a new font charset where
 * needed. Plan tries each field through CharsetFor, own charset first and then those its face
 * offers, and encodes the text in the chosen code page; one failing field voids the whole plan.
 * TakeScripts groups the entries that change charset by pool and charset and hands each group to
 * TakeScript. TakeScript borrows the pool's edit list to apply the change, then restores the
 * earlier selection.
 */
#include "core/model/MarkerScript.h"

#include <map>
#include <utility>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "platform/canvas/FontList.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

namespace {

// CharsetOf returns this for a field without attribute set.
constexpr int kDefaultCharset = 1;
// OfferedCharsets leaves this charset value out of a face's scripts.
constexpr int kSymbolScript = 2;

}  // namespace

QString TMarkerScript::RefusedCharacters(const QString& text, const TBaseField& field) {
  std::vector<int> offered;
  // The offered charsets become code pages, so Refused compares like with like against the field's
  // own code page.
  for (int charset : OfferedCharsets(field)) offered.push_back(CodePageOfCharset(charset));
  return TTextScript::Refused(text, CodePageOfCharset(CharsetOf(field)), offered);
}

namespace {

// The field and the sub-fields a colour-code field hands its text to.
void AddWithColourCodeChildren(TBaseField* field, std::vector<TBaseField*>& fields) {
  fields.push_back(field);
  // Sub-fields join only for a field that has children and a non-zero ColourCode.
  if (!field->HasChildren() || field->ColourCode == 0) return;
  for (int32_t i = 0; i < field->ChildCount(); ++i) fields.push_back(field->Child(i));
}

}  // namespace

int TMarkerScript::CharsetOf(const TBaseField& field) {
  const TAttrField* set = field.AttrSet();
  return set != nullptr ? set->Font.Charset : kDefaultCharset;
}

std::vector<int> TMarkerScript::OfferedCharsets(const TBaseField& field) {
  std::vector<int> charsets;
  const TAttrField* set = field.AttrSet();
  // No attribute set, or a maker face, gives an empty list, so CharsetFor can then use only the
  // field's own charset.
  if (set == nullptr || IsMakerFontFace(set->Font.Name)) return charsets;
  for (const TFontScript& script : FindFontFamily(set->Font.Name).Scripts) {
    if (script.Charset != kSymbolScript) charsets.push_back(script.Charset);
  }
  return charsets;
}

int TMarkerScript::CharsetFor(const QString& text, const TBaseField& field) {
  const int own = CharsetOf(field);
  if (TTextScript::Holds(text, CodePageOfCharset(own))) return own;
  // value_or(-1) turns "no offered charset holds the text" into the -1 that Plan treats as
  // refusal.
  return TTextScript::CharsetHolding(text, OfferedCharsets(field)).value_or(-1);
}

TMarkerTextPlan TMarkerScript::Plan(const QString& text, const std::vector<TBaseField*>& fields) {
  TMarkerTextPlan plan;
  for (TBaseField* field : fields) {
    const int own = CharsetOf(*field);
    const int charset = CharsetFor(text, *field);
    if (charset < 0) {
      // Entries already gathered are dropped, so a refused plan never carries part of the changes;
      // Refused names the characters of this first failing field.
      plan.Entries.clear();
      plan.Refused = RefusedCharacters(text, *field);
      return plan;
    }
    // A field without attribute set has no script to take; only its own
    // one can hold the text then.
    const bool takes = CodePageOfCharset(charset) != CodePageOfCharset(own) && field->AttrSet() != nullptr;
    // An entry whose Charset is -1 is left alone by TakeScripts, but its bytes are still encoded
    // in the chosen code page.
    plan.Entries.push_back({field, takes ? charset : -1, FromQString(text, CodePageOfCharset(charset))});
  }
  return plan;
}

void TMarkerScript::TakeScripts(const TMarkerTextPlan& plan) {
  std::map<std::pair<TAttrMng*, int>, std::vector<TBaseField*>> groups;
  for (const TMarkerTextPlan::TEntry& entry : plan.Entries) {
    // Entries keeping their charset, and fields with no article or no pool, are skipped.
    if (entry.Charset < 0 || entry.Field->Article == nullptr || entry.Field->Article->Pool() == nullptr) continue;
    groups[{entry.Field->Article->Pool(), entry.Charset}].push_back(entry.Field);
  }
  for (auto& [key, fields] : groups) TakeScript(*key.first, fields, key.second);
}

void TMarkerScript::TakeScript(TAttrMng& pool, const std::vector<TBaseField*>& fields, int charset) {
  // The current edit list is copied first because ClearEdit below empties it; it is added back at
  // the end.
  const std::vector<TBaseField*> previous = pool.EditList();
  std::vector<TBaseField*> concerned;
  for (TBaseField* field : fields) AddWithColourCodeChildren(field, concerned);
  pool.ClearEdit();
  for (TBaseField* field : concerned) pool.AddEditField(field);
  TAttrField& scratch = pool.Scratch();
  scratch.Font.Charset = static_cast<uint8_t>(charset);
  // Marking apCharset as changed tells ApplyEdit which property of the scratch set to hand to the
  // concerned fields.
  scratch.SetChanged(apCharset, true);
  pool.ApplyEdit();
  pool.ClearEdit();
  for (TBaseField* field : previous) pool.AddEditField(field);
}
