// The operations of a field that need its article: the preset of a new
// field, the attribute set lookup, the text rules and the hit test.
#include <algorithm>

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"

TBaseField::TBaseField(TArticolo* article, uint8_t kind) : Article(article), Kind(kind) {
  if (article != nullptr && article->Pool() != nullptr) AttrId = article->Pool()->InternPreset(*article, kind);
}

TAttrField* TBaseField::AttrSet() const {
  if (Article == nullptr || Article->Pool() == nullptr) return nullptr;
  return Article->Pool()->Find(AttrId);
}

void TBaseField::SetText(const std::string& text) {
  if (Parent != nullptr && Parent->ColourCode != 0) return;
  if (Editable == 0) return;
  Text = text;
  if (hasChildren_ && ColourCode != 0) HandOutColourCode();
}

// The text is handed out from the right, CharCount characters per sub-field;
// sub-fields that show a picture or barcode, or take no characters, are
// passed over and keep their text.
void TBaseField::HandOutColourCode() {
  std::string rest = Text;
  for (int32_t i = ChildCount() - 1; i >= 0; --i) {
    TBaseField* child = Child(i);
    if (child->Editable == 0 || child->CharCount <= 0) continue;
    const TAttrField* set = child->AttrSet();
    if (set != nullptr && set->Kind() != akText) continue;
    const size_t n = std::min(static_cast<size_t>(child->CharCount), rest.size());
    child->Text = rest.substr(rest.size() - n);
    rest.resize(rest.size() - n);
  }
}

TBaseField* TBaseField::FieldAt(const TModelPoint& point) {
  if (Anchor == nullptr) return nullptr;
  const TPoint origin = Article != nullptr ? Article->OriginPoint() : TPoint{};
  return HitTest(point, Anchor->X - origin.X, Anchor->Y - origin.Y);
}
