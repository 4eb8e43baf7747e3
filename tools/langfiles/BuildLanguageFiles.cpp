// Writes the language files: for each language of the language table, the
// sources data/lang/Str??.txt and data/lang/*/Str??.txt (UTF-8) become
// Str??.lng, an object stream of one collection of numbered texts in the
// language's code page.
//
// Usage: trl_langfiles <source folder> <program folder>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>

#include "core/Registration.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/Collection.h"
#include "langfiles/LanguageSource.h"
#include "platform/codepage/CodePage.h"

namespace {

// The texts in the language's code page; a character the code page cannot
// hold is an error in the source, not a "?" in the program.
std::unique_ptr<TCollection> EncodeTexts(const std::vector<TLanguageSourceText>& texts, int codePage,
                                         const std::string& sourceName) {
  auto items = std::make_unique<TCollection>();
  for (const TLanguageSourceText& t : texts) {
    std::string bytes = EncodeCodePage(t.text, codePage);
    if (DecodeCodePage(bytes, codePage) != t.text) {
      throw ELanguageSource(sourceName + ": text " + std::to_string(t.number) + " has characters that code page " +
                            std::to_string(codePage) + " cannot hold");
    }
    items->Insert(new TLangItem(t.number, std::move(bytes)));
  }
  return items;
}

void BuildLanguage(int32_t language, const std::filesystem::path& sourceDir, const std::filesystem::path& outDir) {
  const std::string sourceName = LanguageFileName(language, ".txt");
  const std::vector<TLanguageSourceText> texts = ReadLanguageSources(sourceDir, sourceName);
  const std::unique_ptr<TCollection> items = EncodeTexts(texts, CodePageOfLanguage(language), sourceName);
  SaveStreamAtomically(outDir / LanguageFileName(language, ".lng"), [&](TObjectStream& stream) { stream.Put(*items); });
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: trl_langfiles <source folder> <program folder>\n";
    return 2;
  }
  try {
    RegisterAllStreamClasses();
    for (int32_t language = 1; language <= kLanguageCount; ++language) BuildLanguage(language, argv[1], argv[2]);
  } catch (const std::exception& e) {
    std::cerr << "trl_langfiles: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
