// Writes the language files: for each language of the language table, the
// source data/lang/Str??.txt (UTF-8) becomes Str??.lng, an object stream of
// one collection of numbered texts in the language's code page.
//
// Usage: trl_langfiles <source folder> <program folder>

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "core/Registration.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/Collection.h"
#include "langfiles/LanguageSource.h"
#include "platform/codepage/CodePage.h"

namespace {

std::string ReadSource(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ELanguageSource("cannot read " + file.string());
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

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
  const std::vector<TLanguageSourceText> texts = ParseLanguageSource(ReadSource(sourceDir / sourceName), sourceName);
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
