/*
 * Holds the language table and the texts of the loaded language. LoadLanguage checks the number,
 * drops the old texts, finds the .lng file beside the program ignoring letter case, and reads it
 * as a collection of TLangItem. LangText then searches those texts one by one. Loader messages go
 * to an installable hook or, without one, to standard error. LangTextsOfEveryLanguage reads every
 * file into its own collection and leaves the loaded texts alone.
 */
#include "core/settings/LangTable.h"

#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <utility>

#include "core/settings/DamagedFile.h"
#include "core/stream/StreamClassTable.h"
#include "platform/paths/StoredPath.h"

const std::array<TLangRec, kLanguageCount> LangTable = {{
    {"Italiano", "StrIT.DLL", 0, "Verdana"},
    {"Inglese", "StrEN.DLL", 0, "Verdana"},
    {"Francese", "StrFR.DLL", 0, "Verdana"},
    {"Spagnolo", "StrSP.DLL", 0, "Verdana"},
    {"Tedesco", "StrDE.DLL", 0, "Verdana"},
    {"Russo", "StrRU.DLL", 204, "Verdana"},
    {"Polacco", "StrPL.DLL", 238, "Verdana"},
    {"Ceco", "StrCZ.DLL", 0, "Verdana"},
}};

int32_t CurrentLanguage = 1;
std::unique_ptr<TCollection> LanguageTexts;
std::string ApplicationHelpFile;

namespace {

// A function-local static, so the hook is constructed on first use whatever the initialization
// order of other files.
TLanguageMessageHook& MessageHook() {
  static TLanguageMessageHook hook;
  return hook;
}

void ShowLoaderMessage(const std::string& text, const std::string& caption) {
  if (MessageHook()) {
    MessageHook()(text, caption);
  } else {
    std::cerr << caption << ": " << text << '\n';
  }
}

// The language file beside the program; an existing file whose name differs
// only in letter case is taken too.
std::filesystem::path LanguageFilePath(const std::string& name) {
  const std::filesystem::path folder = ProgramFolder();
  // When no entry matches, the name is used as given, so a missing file still yields a full path
  // for the error message.
  const std::optional<std::string> found = FindNameIgnoringCase(folder, name);
  return folder / (found ? *found : name);
}

std::unique_ptr<TCollection> ReadLanguageFile(const std::filesystem::path& file) {
  return ReadCheckedFile(file, TFileKind::Language, [&] {
    TObjectStream stream(file, fmOpenRead);
    std::unique_ptr<TCollection> texts = stream.GetAs<TCollection>();
    texts->CheckItemsAre<TLangItem>();
    return texts;
  });
}

// Linear scan from index 0, so the first item with the number wins. A null item is skipped, and no
// match gives an empty text.
std::string TextOf(const TCollection& texts, int32_t number) {
  for (int32_t i = 0; i < texts.Count(); ++i) {
    const auto* item = texts.ItemAs<TLangItem>(i);
    if (item != nullptr && item->Number == number) return item->Text;
  }
  return {};
}

}  // namespace

void TLangItem::Load(TObjectStream& stream) {
  Number = stream.ReadI32();
  Text = stream.ReadStr();
}

void TLangItem::Store(TObjectStream& stream) const {
  stream.WriteI32(Number);
  stream.WriteStr(Text);
}

bool IsLanguageNumber(int32_t language) { return language >= 1 && language <= kLanguageCount; }

const TLangRec& LangRow(int32_t language) {
  // Numbers are 1-based: language 6 maps to index 5, the "Russo" row with charset 204.
  if (!IsLanguageNumber(language)) throw std::out_of_range("No language with number " + std::to_string(language));
  return LangTable[static_cast<size_t>(language - 1)];
}

void SetLanguageMessageHook(TLanguageMessageHook hook) { MessageHook() = std::move(hook); }

std::string LanguageFileName(int32_t language, const std::string& ext) {
  std::string name = LangRow(language).FileName;
  // rfind takes the last dot, so "StrIT.DLL" with ".lng" gives "StrIT.lng". A name without a dot
  // just gets ext appended.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  return name + ext;
}

bool LoadLanguage(int32_t language) {
  // A number without a row can only come from a hand-edited INI file; it is
  // refused before anything changes.
  if (!IsLanguageNumber(language)) {
    ShowLoaderMessage("Language " + std::to_string(language) + " does not exist!", "Error");
    return false;
  }
  // The old texts are dropped and CurrentLanguage is set before the file is checked. A missing
  // file therefore leaves no texts while CurrentLanguage still names the requested language.
  LanguageTexts.reset();
  CurrentLanguage = language;
  const std::filesystem::path file = LanguageFilePath(LanguageFileName(language, ".lng"));
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    ShowLoaderMessage("File " + file.string() + " does not exist!", "Error");
    return false;
  }
  // If the read throws, LanguageTexts stays empty and ApplicationHelpFile keeps its previous
  // value.
  LanguageTexts = ReadLanguageFile(file);
  // The help path uses the row's name exactly, without the letter-case lookup used for the .lng
  // file.
  ApplicationHelpFile = (ProgramFolder() / LanguageFileName(language, ".hlp")).string();
  return true;
}

void LangText(int32_t number, std::string& text) {
  text.clear();
  if (LanguageTexts) text = TextOf(*LanguageTexts, number);
}

std::string LangText(int32_t number) {
  std::string text;
  LangText(number, text);
  return text;
}

std::vector<TLanguageTexts> LangTextsOfEveryLanguage(const std::vector<int32_t>& numbers) {
  std::vector<TLanguageTexts> every;
  // Each file is read into a local collection that is freed at the end of its turn. A file that is
  // absent or fails to read drops only that language from the result.
  for (int32_t language = 1; language <= kLanguageCount; ++language) {
    const std::filesystem::path file = LanguageFilePath(LanguageFileName(language, ".lng"));
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) continue;
    std::unique_ptr<TCollection> texts;
    try {
      texts = ReadLanguageFile(file);
    } catch (const std::exception&) {
      continue;  // the language's own load reports the damage
    }
    TLanguageTexts found{language, {}};
    // Texts keeps the order of numbers, so Texts[i] belongs to numbers[i].
    for (int32_t number : numbers) found.Texts.push_back(TextOf(*texts, number));
    every.push_back(std::move(found));
  }
  return every;
}

void RegisterLanguageClasses() { RegisterStreamClass<TLangItem>(); }
