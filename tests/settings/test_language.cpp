/*
 * Tests language loading and the language sources. The LanguageTest fixture registers stream
 * classes, points the program folder at a temporary directory and records language messages in
 * messages_. Its tests write .lng files as streamed collections of TLangItem and check
 * LoadLanguage, LangText, LangRow and LangTextsOfEveryLanguage, including on missing, damaged and
 * badly numbered input. Other tests read the text sources under data/lang, check that every
 * language has the English numbers and that each LangText number in the program's code has an
 * English text, and decode the built .lng files in each language's code page with a Python script.
 */
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "core/Registration.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "langfiles/LanguageSource.h"
#include "platform/codepage/CodePage.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

// Indexed by language number minus one, so language 1 is StrIT.txt, 2 is StrEN.txt and 8 is
// StrCZ.txt.
const char* const kSourceNames[kLanguageCount] = {"StrIT.txt", "StrEN.txt", "StrFR.txt", "StrSP.txt",
                                                  "StrDE.txt", "StrRU.txt", "StrPL.txt", "StrCZ.txt"};

// Reads the named source from data/lang and its sub-folders; language must lie in 1 to
// kLanguageCount.
std::vector<TLanguageSourceText> Source(int language) {
  return ReadLanguageSources(fs::path(TRL_SOURCE_DIR) / "data" / "lang", kSourceNames[language - 1]);
}

// Keys each text by its number; if a number came twice, emplace would keep the first text.
std::map<int32_t, std::string> SourceMap(int language) {
  std::map<int32_t, std::string> texts;
  for (const auto& t : Source(language)) texts.emplace(t.number, t.text);
  return texts;
}

// Writes the items in the given order, duplicates included, as one streamed TCollection, the
// layout LoadLanguage reads.
void WriteLanguageFile(const fs::path& file, const std::vector<std::pair<int32_t, std::string>>& items) {
  TCollection list;
  for (const auto& [number, text] : items) list.Insert(new TLangItem(number, text));
  SaveStreamAtomically(file, [&](TObjectStream& s) { s.Put(list); });
}

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Registration comes first so that reading a .lng file can build the collection and its items
    // from the stream.
    RegisterAllStreamClasses();
    saved_ = ProgramFolder();
    SetProgramFolder(dir_.path());
    // Records each message as caption|text, so a test can check the exact error a load reports.
    SetLanguageMessageHook([this](const std::string& text, const std::string& caption) {
      messages_.push_back(caption + "|" + text);
    });
  }
  void TearDown() override {
    SetLanguageMessageHook(nullptr);
    SetProgramFolder(saved_);
    // Drops the loaded texts and sets language 1 back, so the next test starts with nothing
    // loaded, as the first lookup check needs.
    LanguageTexts.reset();
    CurrentLanguage = 1;
  }
  TempDir dir_;
  fs::path saved_;
  std::vector<std::string> messages_;
};

TEST_F(LanguageTest, LookupTakesTheEarlierOfTwoItemsAndGivesEmptyForUnknownNumbers) {
  EXPECT_EQ(LangText(1001), "");  // nothing loaded yet
  // Number 1001 appears twice; the lookup must give the earlier text, Error, not Later.
  WriteLanguageFile(dir_ / "StrEN.lng", {{1001, "Error"}, {1002, "Information"}, {1001, "Later"}});
  ASSERT_TRUE(LoadLanguage(2));
  EXPECT_EQ(CurrentLanguage, 2);
  EXPECT_EQ(LangText(1001), "Error");
  EXPECT_EQ(LangText(1002), "Information");
  std::string text = "stale";
  LangText(4242, text);
  EXPECT_EQ(text, "");
  // The help file name follows the language file name even though no such file exists.
  EXPECT_EQ(ApplicationHelpFile, (dir_.path() / "StrEN.hlp").string());  // no .hlp file exists
  EXPECT_TRUE(messages_.empty());
}

TEST_F(LanguageTest, MissingFileEmptiesTheTextsButTakesTheNewLanguage) {
  WriteLanguageFile(dir_ / "StrIT.lng", {{1001, "Errore"}});
  ASSERT_TRUE(LoadLanguage(1));
  // Language 6 maps to StrRU.lng, which was never written: the load fails and reports one message,
  // yet the current language still becomes 6 and the Italian texts are gone.
  EXPECT_FALSE(LoadLanguage(6));
  EXPECT_EQ(CurrentLanguage, 6);
  EXPECT_EQ(LangRow(CurrentLanguage).Charset, 204);
  EXPECT_EQ(LangText(1001), "");
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], "Error|File " + (dir_.path() / "StrRU.lng").string() + " does not exist!");
}

TEST_F(LanguageTest, FileNameLetterCaseDoesNotMatter) {
  // A lower-case name with an upper-case extension must still be found for language 7.
  WriteLanguageFile(dir_ / "strpl.LNG", {{1000, "Pytanie"}});
  ASSERT_TRUE(LoadLanguage(7));
  EXPECT_EQ(LangText(1000), "Pytanie");
}

TEST_F(LanguageTest, NumberWithoutRowIsRefusedAndChangesNothing) {
  WriteLanguageFile(dir_ / "StrDE.lng", {{1001, "Fehler"}});
  ASSERT_TRUE(LoadLanguage(5));
  // 0 and -1 lie below the table and 9 is one past kLanguageCount, so each is refused before
  // anything is unloaded.
  for (int32_t bad : {0, 9, -1}) {
    EXPECT_FALSE(LoadLanguage(bad));
    EXPECT_EQ(CurrentLanguage, 5);
    EXPECT_EQ(LangText(1001), "Fehler");
  }
  EXPECT_THROW(LangRow(9), std::out_of_range);
}

TEST_F(LanguageTest, DamagedFilesRaiseTheStreamErrorAndLeaveNoTexts) {
  // A collection whose items are not texts, a truncated file, a stray class.
  TCollection nested;
  // StrFR.lng (language 3) holds a collection inside a collection, so its item is not a text.
  nested.Insert(new TCollection);
  SaveStreamAtomically(dir_ / "StrFR.lng", [&](TObjectStream& s) { s.Put(nested); });
  WriteLanguageFile(dir_ / "StrSP.lng", {{1001, "Error"}});
  // StrSP.lng (language 4) is a valid file cut two bytes short.
  const std::string whole = testing_support::ReadFileBytes(dir_ / "StrSP.lng");
  testing_support::WriteFileBytes(dir_ / "StrSP.lng", whole.substr(0, whole.size() - 2));
  testing_support::WriteFileBytes(dir_ / "StrCZ.lng", testing_support::HexBytes("34 08 00 00 00 00"));
  for (int32_t language : {3, 4, 8}) {
    // Italian is reloaded before each case, so the checks show that a failed load clears texts
    // that were loaded.
    WriteLanguageFile(dir_ / "StrIT.lng", {{1001, "Errore"}});
    ASSERT_TRUE(LoadLanguage(1));
    // The stream error comes out of LoadLanguage as an exception, not as a message.
    EXPECT_THROW(LoadLanguage(language), EStreamError) << language;
    EXPECT_EQ(LanguageTexts, nullptr);
    EXPECT_EQ(LangText(1001), "");
  }
}

// The texts of every language for sizing a caption: the loaded language
// stays loaded, a missing or damaged file is left out, a number a language
// lacks gives an empty text.
TEST_F(LanguageTest, TextsOfEveryLanguageLeaveOutWhatCannotBeRead) {
  WriteLanguageFile(dir_ / "StrIT.lng", {{6339, "Cerca record"}, {6340, "Cerca"}});
  WriteLanguageFile(dir_ / "StrEN.lng", {{6339, "Find row"}});
  testing_support::WriteFileBytes(dir_ / "StrFR.lng", testing_support::HexBytes("34 08 00 00 00 00"));
  ASSERT_TRUE(LoadLanguage(2));
  // Only Italian and English come back, in language order: the French file is damaged and the
  // other languages have no file.
  const std::vector<TLanguageTexts> every = LangTextsOfEveryLanguage({6339, 6340});
  ASSERT_EQ(every.size(), 2u);
  EXPECT_EQ(every[0].Language, 1);
  EXPECT_EQ(every[0].Texts, (std::vector<std::string>{"Cerca record", "Cerca"}));
  EXPECT_EQ(every[1].Language, 2);
  // English lacks 6340, so its second text is empty.
  EXPECT_EQ(every[1].Texts, (std::vector<std::string>{"Find row", ""}));
  EXPECT_EQ(CurrentLanguage, 2);
  EXPECT_EQ(LangText(6339), "Find row");
  // Files that are left out raise no message.
  EXPECT_TRUE(messages_.empty());
}

TEST(LanguageTable, RowsAndFileNames) {
  const char* const expected[kLanguageCount] = {"StrIT", "StrEN", "StrFR", "StrSP", "StrDE", "StrRU", "StrPL", "StrCZ"};
  for (int language = 1; language <= kLanguageCount; ++language) {
    EXPECT_EQ(LanguageFileName(language, ".lng"), std::string(expected[language - 1]) + ".lng");
    EXPECT_STREQ(LangRow(language).FontName, "Verdana");
    // Only the Russian (6) and Polish (7) rows carry a non-zero charset.
    EXPECT_EQ(LangRow(language).Charset, language == 6 ? 204 : language == 7 ? 238 : 0);
  }
}

// The eight sources hold the same numbers, so no language shows an empty
// caption where another shows a text.
TEST(LanguageSources, EveryLanguageHasTheNumbersOfTheEnglishSource) {
  std::set<int32_t> english;
  // Asserted non-empty so that sources which all failed to read cannot pass by matching empty
  // sets.
  for (const auto& [number, text] : SourceMap(2)) english.insert(number);
  ASSERT_FALSE(english.empty());
  for (int language = 1; language <= kLanguageCount; ++language) {
    std::set<int32_t> numbers;
    for (const auto& [number, text] : SourceMap(language)) {
      numbers.insert(number);
      EXPECT_FALSE(text.empty()) << kSourceNames[language - 1] << " " << number;
    }
    EXPECT_EQ(numbers, english) << kSourceNames[language - 1];
  }
}

// Every LangText(<number>) of the program's code has an English text.
TEST(LanguageSources, EveryNumberTheCodeAsksForHasAnEnglishText) {
  const std::map<int32_t, std::string> english = SourceMap(2);
  // Matches a literal number as the first argument of LangText, spaces allowed; calls that pass a
  // variable are not matched.
  const std::regex call(R"(LangText\s*\(\s*(\d+))");
  for (const char* folder : {"core", "app", "output", "genlib"}) {
    const fs::path root = fs::path(TRL_SOURCE_DIR) / folder;
    // A folder absent from the source tree is skipped rather than failing.
    if (!fs::exists(root)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string content = testing_support::ReadFileBytes(entry.path());
      for (std::sregex_iterator it(content.begin(), content.end(), call), end; it != end; ++it) {
        const int32_t number = std::stoi((*it)[1].str());
        EXPECT_TRUE(english.count(number)) << entry.path() << " uses text " << number;
      }
    }
  }
}

TEST(LanguageSourceReader, QuotedTextsEscapesAndMistakes) {
  // The input has a leading UTF-8 byte order mark, mixed CRLF and LF endings, a comment line and a
  // blank line, none of which yield items.
  const auto texts = ParseLanguageSource(
      "\xEF\xBB\xBF# comment\r\n\r\n1000 = Plain text  \r\n  1001=\"File not found: \"\n"
      "1002 = \"Line one\\nLine \\\"two\\\" \\\\\"\n1003 = C:\\Projects\\\n",
      "x");
  ASSERT_EQ(texts.size(), 4u);
  // An unquoted text loses its trailing spaces, while a quoted one keeps them, as the second item
  // shows.
  EXPECT_EQ(texts[0].text, "Plain text");
  EXPECT_EQ(texts[1].text, "File not found: ");
  EXPECT_EQ(texts[2].text, "Line one\nLine \"two\" \\");
  EXPECT_EQ(texts[3].text, "C:\\Projects\\");
  // Refused in turn: a repeated number, a missing equals sign, a number containing a letter, and
  // an unknown escape.
  EXPECT_THROW(ParseLanguageSource("1000 = a\n1000 = b\n", "x"), ELanguageSource);
  EXPECT_THROW(ParseLanguageSource("1000 a\n", "x"), ELanguageSource);
  EXPECT_THROW(ParseLanguageSource("10x0 = a\n", "x"), ELanguageSource);
  EXPECT_THROW(ParseLanguageSource("1000 = \"a\\q\"\n", "x"), ELanguageSource);
}

TEST(LanguageSourceReader, AreasKeepTheirTextsInSubFolders) {
  TempDir dir;
  fs::create_directories(dir / "model");
  fs::create_directories(dir / "app" / "forms");
  testing_support::WriteFileBytes(dir / "StrEN.txt", "1000 = Question\n");
  testing_support::WriteFileBytes(dir / "model" / "StrEN.txt", "3101 = Other version\n");
  testing_support::WriteFileBytes(dir / "app" / "forms" / "StrEN.txt", "6010 = New job\n");
  testing_support::WriteFileBytes(dir / "model" / "StrIT.txt", "1000 = Domanda\n");
  // The top folder's text comes first, then app/forms before model; the Italian file is ignored
  // because only StrEN.txt is read.
  const auto texts = ReadLanguageSources(dir.path(), "StrEN.txt");
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].number, 1000);
  EXPECT_EQ(texts[1].number, 6010);
  EXPECT_EQ(texts[2].number, 3101);
  testing_support::WriteFileBytes(dir / "app" / "StrEN.txt", "3101 = Again\n");
  // 3101 now appears in both app and model, and a number repeated across files is refused.
  EXPECT_THROW(ReadLanguageSources(dir.path(), "StrEN.txt"), ELanguageSource);
  // No StrRU.txt exists anywhere, which is an error rather than an empty result.
  EXPECT_THROW(ReadLanguageSources(dir.path(), "StrRU.txt"), ELanguageSource);
}

// The files the build wrote, read by a decoder written from the file layout
// alone, hold every text of the source in the language's code page.
TEST(BuiltLanguageFiles, DecodeToTheSourcesInTheirCodePages) {
  // Windows code pages: Western for the first five languages, Cyrillic for Russian, Central
  // European for Polish and Czech.
  const char* const codecs[kLanguageCount] = {"cp1252", "cp1252", "cp1252", "cp1252",
                                              "cp1252", "cp1251", "cp1250", "cp1250"};
  const fs::path script = fs::path(TRL_SOURCE_DIR) / "tests" / "settings" / "decode_lng.py";
  for (int language = 1; language <= kLanguageCount; ++language) {
    // Reads the files that the build placed in its program folder, not in the temporary one.
    const fs::path file = fs::path(TRL_PROGRAM_DIR) / LanguageFileName(language, ".lng");
    const auto result = testing_support::RunCommand(testing_support::QuoteArg(testing_support::Python()) + " " +
                                                    testing_support::QuoteArg(script.string()) + " " +
                                                    testing_support::QuoteArg(file.string()) + " " + codecs[language - 1]);
    ASSERT_EQ(result.exitCode, 0) << result.output;
    // The script prints a JSON object keyed by text number.
    const QJsonObject decoded = QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).object();
    const auto source = SourceMap(language);
    // Equal sizes, together with every source number matching, mean the file has no extra or
    // missing texts.
    EXPECT_EQ(static_cast<size_t>(decoded.size()), source.size()) << file;
    for (const auto& [number, text] : source) {
      EXPECT_EQ(decoded.value(QString::number(number)).toString().toStdString(), text) << file << " " << number;
    }
  }
}

TEST_F(LanguageTest, BuiltRussianFileLoadsInItsCodePage) {
  // Uses the build's program folder to reach the real Russian file; TearDown restores the saved
  // folder.
  SetProgramFolder(TRL_PROGRAM_DIR);
  ASSERT_TRUE(LoadLanguage(6));
  EXPECT_EQ(DecodeCodePage(LangText(1001), 1251), SourceMap(6).at(1001));
  // LangText returns the stored code page 1251 bytes, which differ from the UTF-8 source until
  // they are decoded.
  EXPECT_NE(LangText(1001), SourceMap(6).at(1001));  // bytes, not UTF-8
}

}  // namespace
