#include "core/model/JobName.h"

#include <optional>
#include <string>
#include <vector>

#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

namespace {

// The code pages of the scripts, 1250 to 1258.
std::vector<int> ScriptCodePages() {
  std::vector<int> codePages;
  for (int codePage = 1250; codePage <= 1258; ++codePage) codePages.push_back(codePage);
  return codePages;
}

// The window language's code page when it holds name, else the first of
// the scripts' code pages that does; none when none does.
std::optional<int> NameCodePage(const QString& name) {
  const int window = CodePageOfLanguage(CurrentLanguage);
  if (TTextScript::Holds(name, window)) return window;
  for (int other : ScriptCodePages()) {
    if (TTextScript::Holds(name, other)) return other;
  }
  return std::nullopt;
}

}  // namespace

QString JobNameText(const TTrPrj& job) { return ToQString(job.Name, job.NameCodePage); }

QString JobNameRefused(const QString& name) {
  if (NameCodePage(name)) return QString();
  return TTextScript::Refused(name, CodePageOfLanguage(CurrentLanguage), ScriptCodePages());
}

void SetJobName(TTrPrj& job, const QString& name) {
  const int codePage = NameCodePage(name).value_or(CodePageOfLanguage(CurrentLanguage));
  job.Name = FromQString(name, codePage);
  job.NameCodePage = codePage;
}
