#include "core/model/JobName.h"

#include <optional>
#include <string>

#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

namespace {

constexpr int kFirstCodePage = 1250;
constexpr int kLastCodePage = 1258;

// The window language's code page when it holds name, else the first of
// the scripts' code pages that does; none when none does.
std::optional<int> NameCodePage(const QString& name) {
  const int window = CodePageOfLanguage(CurrentLanguage);
  if (TTextScript::Holds(name, window)) return window;
  for (int other = kFirstCodePage; other <= kLastCodePage; ++other) {
    if (TTextScript::Holds(name, other)) return other;
  }
  return std::nullopt;
}

bool AnyCodePageHolds(const QString& character) {
  for (int codePage = kFirstCodePage; codePage <= kLastCodePage; ++codePage) {
    if (TTextScript::Holds(character, codePage)) return true;
  }
  return false;
}

}  // namespace

QString JobNameText(const TTrPrj& job) { return ToQString(job.Name, job.NameCodePage); }

QString JobNameRefused(const QString& name) {
  if (NameCodePage(name)) return QString();
  const QString lacking = TTextScript::Unheld(name, CodePageOfLanguage(CurrentLanguage));
  QString nowhere;
  for (const QString& c : TTextScript::Characters(lacking)) {
    if (!AnyCodePageHolds(c)) nowhere += c;
  }
  return nowhere.isEmpty() ? lacking : nowhere;
}

void SetJobName(TTrPrj& job, const QString& name) {
  const int codePage = NameCodePage(name).value_or(CodePageOfLanguage(CurrentLanguage));
  job.Name = FromQString(name, codePage);
  job.NameCodePage = codePage;
}
