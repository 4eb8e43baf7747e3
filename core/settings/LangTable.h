// The user-interface language: the table of the eight languages, the loaded
// numbered texts and the lookup windows take their captions from.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/stream/Collection.h"

// One numbered text of a language file.
class TLangItem : public TStreamableObject {
 public:
  TLangItem() = default;
  TLangItem(int32_t number, std::string text) : Number(number), Text(std::move(text)) {}

  uint16_t StreamCode() const override { return 2100; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  int32_t Number = 0;
  std::string Text;
};

// One row of the language table. The file name's extension is always
// replaced before use (".lng" for the texts, ".hlp" for the help file).
struct TLangRec {
  const char* Language;  // stored name; not used by the program
  const char* FileName;
  int32_t Charset;       // font character set: 0 ANSI, 204 Cyrillic, 238 Central European
  const char* FontName;
};

constexpr int kLanguageCount = 8;
// Rows of languages 1 to 8 at indexes 0 to 7; use LangRow for a language number.
extern const std::array<TLangRec, kLanguageCount> LangTable;
bool IsLanguageNumber(int32_t language);
// The row of language 1..8; any other number raises std::out_of_range.
const TLangRec& LangRow(int32_t language);

// The language whose texts are loaded (or were last asked for); 1 at start.
extern int32_t CurrentLanguage;
// The loaded texts, items of class TLangItem; none before the first
// successful load and after a failed one.
extern std::unique_ptr<TCollection> LanguageTexts;
// Program folder + the row's file name with ".hlp", set by LoadLanguage.
extern std::string ApplicationHelpFile;

// Shows the loader's own messages (a plain system message box in the
// program: text, caption, OK only). Without a hook they go to standard error.
using TLanguageMessageHook = std::function<void(const std::string& text, const std::string& caption)>;
void SetLanguageMessageHook(TLanguageMessageHook hook);

// The row's file name with its extension replaced by ext (".lng", ".hlp").
std::string LanguageFileName(int32_t language, const std::string& ext);

// Replaces the loaded texts with those of language 1..8 from the program
// folder. False (after a message) when the file does not exist or the number
// has no row; a damaged file raises the stream error and leaves no texts.
bool LoadLanguage(int32_t language);

// Text of a number from the loaded texts; empty when no texts are loaded or
// no item has that number. The first item with the number wins.
void LangText(int32_t number, std::string& text);
std::string LangText(int32_t number);

// The texts of numbers in one language, in the order asked ("" for a
// number the language has no text of).
struct TLanguageTexts {
  int32_t Language = 0;
  std::vector<std::string> Texts;
};
// The texts of numbers in every language whose file in the program folder
// reads, leaving the loaded texts as they are: a caption is sized to the
// longest of its translations. A missing or damaged file is left out.
std::vector<TLanguageTexts> LangTextsOfEveryLanguage(const std::vector<int32_t>& numbers);

// Registers TLangItem under 2100.
void RegisterLanguageClasses();
