/*
 * Converts between file bytes and UTF-8 text through the current language's code page, and
 * re-encodes a range of generator rows in their scripts.
 */
#include "output/csv/CsvScripts.h"

#include <optional>
#include <vector>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/FileText.h"
#include "platform/codepage/TextScript.h"

namespace {

int LanguageCodePage() { return CodePageOfLanguage(CurrentLanguage); }

QString Unicode(const std::string& utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

}  // namespace

std::string FileUnicodeText(std::string_view fileBytes, bool& utf8) {
  const TFileText text = DecodeFileText(fileBytes, LanguageCodePage());
  utf8 = text.Utf8;
  return text.Text.toStdString();
}

std::string LanguageText(std::string_view utf8Text) { return EncodeCodePage(utf8Text, LanguageCodePage()); }

QString WriteRowsInScripts(TGenMng& generator, int32_t first, int32_t end) {
  std::vector<TRowTextPlan> plans;
  // Every row is planned before any is encoded. A refused row returns its refusal text and leaves
  // every row from first to end unchanged.
  for (int32_t i = first; i < end; ++i) {
    std::vector<QString> texts;
    for (std::string* text : RowTexts(*generator.Row(i))) texts.push_back(Unicode(*text));
    plans.push_back(PlanNewRowTexts(generator, texts));
    if (!plans.back().Ok()) return plans.back().Refused;
  }
  for (int32_t i = first; i < end; ++i) EncodeRowTexts(*generator.Row(i), plans[static_cast<size_t>(i - first)]);
  return {};
}

std::string CsvJobFileBytes(const std::string& utf8Text, bool& utf8) {
  if (utf8) return utf8Text;
  // When the language code page cannot hold the text, the UTF-8 bytes are returned instead and
  // utf8 is set, so the caller knows which was written.
  if (std::optional<std::string> bytes = TTextScript::Encode(Unicode(utf8Text), LanguageCodePage())) return *bytes;
  utf8 = true;
  return utf8Text;
}
