// Replacing a text in the selected fields or in every input field of a job.
// Texts are compared and replaced as characters: each marker's text is read
// in the code page of its own script, and the replaced text goes back
// through a script of the marker's face, as typed text does.
#include <QString>
#include <string>
#include <vector>

#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/model/TrPrj.h"
#include "platform/codepage/TextScript.h"

namespace {

enum class TFieldReplace { NoMatch, Replaced, Refused };

// Adds to refused the characters of more it does not hold yet.
void AddRefused(QString& refused, const QString& more) {
  for (const QString& c : TTextScript::Characters(more)) {
    if (!refused.contains(c)) refused += c;
  }
}

// Replaces every occurrence of oldText (any case, any script) in the field's
// characters by newText, left to right and without searching newText again.
// The field takes the script its plan names only once it took the text: a
// field that keeps its text (not editable, or a colour code's sub-field)
// keeps its script too.
TFieldReplace ReplaceInField(TTrPrj& job, TBaseField& field, const QString& oldText, const QString& newText,
                             QString& refused) {
  const QString shown = FieldTextCharacters(field);
  if (!shown.contains(oldText, Qt::CaseInsensitive)) return TFieldReplace::NoMatch;
  QString replaced = shown;
  replaced.replace(oldText, newText, Qt::CaseInsensitive);
  const TMarkerTextPlan plan = TMarkerScript::Plan(replaced, {&field});
  if (!plan.Ok()) {
    AddRefused(refused, plan.Refused);
    return TFieldReplace::Refused;
  }
  const std::string& bytes = plan.Entries.front().Bytes;
  field.SetText(bytes);
  if (field.Text == bytes) TMarkerScript::TakeScripts(plan);
  job.KeepGeneratorInStep(&field);
  job.RedrawField(&field);
  return TFieldReplace::Replaced;
}

}  // namespace

TReplaceOutcome TTrPrj::ReplaceInSelection(const QString& oldText, const QString& newText) {
  TReplaceOutcome outcome;
  // Nothing to look for leaves the fields and the generator as they are.
  if (Selection.empty() || oldText.isEmpty()) return outcome;
  const std::vector<TBaseField*> selected = Selection;
  for (TBaseField* field : selected) {
    if (ReplaceInField(*this, *field, oldText, newText, outcome.Refused) == TFieldReplace::Replaced) {
      ++outcome.Changed;
      continue;
    }
    // A selected field the replace leaves as it is is still written and kept
    // in step with the generator, as every selected field is.
    field->SetText(std::string(field->Text));
    KeepGeneratorInStep(field);
    RedrawField(field);
  }
  SelectionChanged();
  return outcome;
}

TReplaceOutcome TTrPrj::ReplaceInInputFields(const QString& oldText, const QString& newText) {
  TReplaceOutcome outcome;
  if (oldText.isEmpty()) return outcome;
  BuildFieldList();
  const std::vector<TBaseField*> fields = FieldOrder;
  for (TBaseField* field : fields) {
    if (field->Kind != fkInput) continue;
    if (ReplaceInField(*this, *field, oldText, newText, outcome.Refused) == TFieldReplace::Replaced) ++outcome.Changed;
  }
  SelectionChanged();
  return outcome;
}
