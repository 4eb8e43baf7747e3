#include "core/model/JobName.h"

#include <optional>
#include <string>

#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

QString JobNameText(const TTrPrj& job) { return ToQString(job.Name, job.NameCodePage); }

void SetJobName(TTrPrj& job, const QString& name) {
  int codePage = CodePageOfLanguage(CurrentLanguage);
  if (!TTextScript::Holds(name, codePage)) {
    for (int other = 1250; other <= 1258; ++other) {
      if (TTextScript::Holds(name, other)) {
        codePage = other;
        break;
      }
    }
  }
  job.Name = FromQString(name, codePage);
  job.NameCodePage = codePage;
}
