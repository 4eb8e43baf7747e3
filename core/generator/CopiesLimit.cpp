/*
 * Builds the message of ECopiesOverLimit. It takes the language text numbered by the place, or an
 * English wording when that text is empty, and decodes it from the language's code page. Then it
 * fills %1 with the line or row number and %2 with the copies as written, and passes the result to
 * NamedFileMessage together with the file.
 */
#include "core/generator/CopiesLimit.h"

#include "core/settings/DamagedFile.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

namespace {

// The wording used when no language is loaded.
std::string EnglishText(TCopiesPlace place) {
  // The English wordings use the same %1 and %2 placeholders as the language texts, so both go
  // through the same replacement.
  switch (place) {
    case TCopiesPlace::CsvLine:
      return "Line %1 asks for %2 copies; at most 999999 are allowed. Nothing was imported.";
    case TCopiesPlace::WorkbookRow:
      return "Row %1 of the sheet asks for %2 copies; at most 999999 are allowed. Nothing was imported.";
    case TCopiesPlace::GeneratorRow:
      return "Generator row %1 asks for %2 copies; at most 999999 are allowed. The generator was not run.";
  }
  return {};
}

std::string PlaceText(TCopiesPlace place) {
  const std::string text = LangText(static_cast<int32_t>(place));
  if (text.empty()) return EnglishText(place);
  // A CurrentLanguage that is not a language number falls back to language 2. This choice affects
  // only the code page used for decoding, because the text came from LangText already.
  const int language = IsLanguageNumber(CurrentLanguage) ? CurrentLanguage : 2;
  return DecodeCodePage(text, CodePageOfLanguage(language));
}

void ReplaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
  // Only the first occurrence is replaced. A text without the placeholder stays unchanged.
  const size_t at = text.find(placeholder);
  if (at != std::string::npos) text.replace(at, placeholder.size(), value);
}

std::string CopiesMessage(const std::filesystem::path& file, TCopiesPlace place, int64_t number,
                          std::string_view copies) {
  std::string text = PlaceText(place);
  // The copies go in last, so that a "%1" they hold stays as written.
  ReplaceFirst(text, "%1", std::to_string(number));
  ReplaceFirst(text, "%2", copies);
  return NamedFileMessage(file, text);
}

}  // namespace

ECopiesOverLimit::ECopiesOverLimit(const std::filesystem::path& file, TCopiesPlace place, int64_t number,
                                   std::string_view copies)
    : std::runtime_error(CopiesMessage(file, place, number, copies)) {}
