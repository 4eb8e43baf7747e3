// Storing a field's attribute set as its article's preset for the field's
// kind, and going back to the article's built-in presets.
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/TrPrj.h"

namespace {

// The article placed on the slot of the only selected field, or none.
const TArticolo* ArticleOfOnlySelected(const std::vector<TBaseField*>& selection) {
  if (selection.size() != 1) return nullptr;
  const TBaseField* field = selection.front();
  return field->Anchor != nullptr ? field->Anchor->Article : nullptr;
}

}  // namespace

void TTrPrj::SaveFieldAsDefault() {
  if (const TArticolo* article = ArticleOfOnlySelected(Selection)) article->SaveFieldPreset(*Selection.front());
}

void TTrPrj::RestoreArticleDefaults() {
  if (const TArticolo* article = ArticleOfOnlySelected(Selection)) article->DeletePresets();
}
