/*
 * Picks the code page that turns a field's 8-bit text into characters: the font charset's when the
 * field has an attribute set, else the current language's; a job uses its first input field.
 */
#include "core/model/MarkerCodePage.h"

#include "core/attr/AttrField.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

int FieldTextCodePage(const TBaseField& field) {
  const TAttrField* set = field.AttrSet();
  if (set == nullptr) return CodePageOfLanguage(CurrentLanguage);
  return CodePageOfCharset(set->Font.Charset);
}

QString FieldTextCharacters(const TBaseField& field) { return ToQString(field.Text, FieldTextCodePage(field)); }

int JobTextCodePage(TTrPrj& job) {
  TFieldInterface& list = job.FieldList();
  for (int32_t i = 0; i < list.Count(); ++i) {
    // An index below Count never grows the document.
    const TBaseField* field = list.Field(i);
    // Null and non-input fields are passed over, so only an input field decides the job's code
    // page.
    if (field != nullptr && field->Kind == fkInput) return FieldTextCodePage(*field);
  }
  return CodePageOfLanguage(CurrentLanguage);
}
