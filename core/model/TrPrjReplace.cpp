// Replacing a text in the selected fields or in every input field of a job.
#include <string>
#include <string_view>

#include "core/model/BaseField.h"
#include "core/model/TrPrj.h"
#include "platform/text/AsciiCase.h"

namespace {

// Text with every occurrence of oldText replaced by newText, letters
// compared without regard to ASCII case. An empty oldText matches nothing.
std::string ReplaceAllIgnoringCase(const std::string& text, const std::string& oldText, const std::string& newText) {
  if (oldText.empty()) return text;
  const std::string upperText = AsciiUpperCase(text);
  const std::string upperOld = AsciiUpperCase(oldText);
  std::string result;
  size_t from = 0;
  for (size_t at = upperText.find(upperOld); at != std::string::npos; at = upperText.find(upperOld, from)) {
    result.append(text, from, at - from);
    result += newText;
    from = at + oldText.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

bool ContainsIgnoringCase(const std::string& text, const std::string& part) {
  return AsciiUpperCase(text).find(AsciiUpperCase(part)) != std::string::npos;
}

}  // namespace

void TTrPrj::ReplaceInSelection(const std::string& oldText, const std::string& newText) {
  // Nothing to look for leaves the fields and the generator as they are.
  if (Selection.empty() || oldText.empty()) return;
  const std::vector<TBaseField*> selected = Selection;
  for (TBaseField* field : selected) {
    field->SetText(ReplaceAllIgnoringCase(field->Text, oldText, newText));
    KeepGeneratorInStep(field);
    RedrawField(field);
  }
  SelectionChanged();
}

int32_t TTrPrj::ReplaceInInputFields(const std::string& oldText, const std::string& newText) {
  if (oldText.empty()) return 0;
  BuildFieldList();
  int32_t count = 0;
  const std::vector<TBaseField*> fields = FieldOrder;
  for (TBaseField* field : fields) {
    if (field->Kind != fkInput || !ContainsIgnoringCase(field->Text, oldText)) continue;
    field->SetText(ReplaceAllIgnoringCase(field->Text, oldText, newText));
    KeepGeneratorInStep(field);
    RedrawField(field);
    ++count;
  }
  SelectionChanged();
  return count;
}
