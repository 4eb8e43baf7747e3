/*
 * Interns the article's preset set for a kind, answering 0 when the article gives none.
 */
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"

int32_t TAttrMng::InternPreset(TArticolo& article, uint8_t kind) {
  std::unique_ptr<TAttrField> preset = article.PresetForKind(kind);
  if (!preset) return 0;
  return Intern(std::move(preset));
}
