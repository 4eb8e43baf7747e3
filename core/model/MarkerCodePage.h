// The code page through which marker texts (8-bit in the model) become the
// characters people see: the one the plate view draws them in, that of the
// character set of the field's font.
#pragma once

#include <QString>

class TBaseField;
class TTrPrj;

// The code page of the field's font character set; that of the current
// language for a field without attribute set.
int FieldTextCodePage(const TBaseField& field);
// The field's text as the characters the plate view draws: decoded in
// FieldTextCodePage.
QString FieldTextCharacters(const TBaseField& field);
// The code page of a job's marker texts: that of its first input field
// (the texts of one job are written in one script); the current language's
// for a job without input fields.
int JobTextCodePage(TTrPrj& job);
