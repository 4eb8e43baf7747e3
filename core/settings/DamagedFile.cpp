/*
 * Builds the message for a file that could not be read. LangTextUtf8 takes a loaded language text
 * and decodes it from the code page of the current language, or falls back to the English wording
 * given. DamagedFileText puts the kind's name in place of the %1 in the damaged-file sentence.
 * NamedFileMessage puts the file's name on the line above it.
 */
#include "core/settings/DamagedFile.h"

#include <string_view>

#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

namespace {

constexpr int32_t kTextDamaged = 6840;
constexpr std::string_view kKindPlaceholder = "%1";

// The wording used when the loaded texts have none (no language loaded).
std::string EnglishText(int32_t number) {
  switch (number) {
    case kTextDamaged: return "The file is damaged or is not a file of type \"%1\".";
    case static_cast<int32_t>(TFileKind::Job): return "job";
    case static_cast<int32_t>(TFileKind::Generator): return "generator";
    case static_cast<int32_t>(TFileKind::JobOrder): return "job order";
    case static_cast<int32_t>(TFileKind::BarcodeFormat): return "barcode format";
    case static_cast<int32_t>(TFileKind::CustomArticle): return "custom article";
    case static_cast<int32_t>(TFileKind::Device): return "printer or plotter set-up";
    case static_cast<int32_t>(TFileKind::Language): return "language";
    case static_cast<int32_t>(TFileKind::Settings): return "settings";
    case static_cast<int32_t>(TFileKind::Spool): return "print queue";
    case static_cast<int32_t>(TFileKind::CsvJob): return "CSV job";
    case static_cast<int32_t>(TFileKind::Workbook): return "Excel workbook";
    case static_cast<int32_t>(TFileKind::ConvPresets): return "conversion presets";
    case static_cast<int32_t>(TFileKind::Archive): return "article archive";
    case static_cast<int32_t>(TFileKind::AttributePresets): return "attribute presets";
    // A number not listed gets an empty English fallback.
    default: return {};
  }
}

// The loaded text of number as UTF-8, or its English wording.
std::string TextUtf8(int32_t number) { return LangTextUtf8(number, EnglishText(number)); }

}  // namespace

std::string LangTextUtf8(int32_t number, const std::string& english) {
  const std::string text = LangText(number);
  if (text.empty()) return english;
  // When CurrentLanguage is not a language number, the code page of language 2 is used for
  // decoding.
  const int language = IsLanguageNumber(CurrentLanguage) ? CurrentLanguage : 2;
  return DecodeCodePage(text, CodePageOfLanguage(language));
}

std::string DamagedFileMessage(const std::filesystem::path& file, TFileKind kind) {
  return NamedFileMessage(file, DamagedFileText(kind));
}

std::string NamedFileMessage(const std::filesystem::path& file, const std::string& text) {
  return file.string() + "\n" + text;
}

std::string DamagedFileText(TFileKind kind) {
  std::string text = TextUtf8(kTextDamaged);
  const size_t at = text.find(kKindPlaceholder);
  const std::string kindName = TextUtf8(static_cast<int32_t>(kind));
  if (at != std::string::npos) {
    text.replace(at, kKindPlaceholder.size(), kindName);
  } else {
    // A loaded text without %1 still names the kind, which is appended in parentheses.
    text += " (" + kindName + ")";
  }
  return text;
}
