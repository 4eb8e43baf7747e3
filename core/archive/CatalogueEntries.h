// The entries of the article catalogue beside the archive's own: the user's
// customised articles under "Customs" (one folder per family, one ".art"
// file per article), the article an entry stands for, and the texts the
// catalogue shows for families and entries in the current language.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/archive/ArcInfo.h"

class TArcMng;
class TArticolo;

constexpr char kCustomsFolder[] = "Customs";

// The catalogue entry of a custom article file: code, name, descriptions,
// plate name, group key (the article's picture name) and kind as stored in
// the file; CustomPath the file, Offset 0, FamilyCode the folder name as
// the file system has it (UTF-8): a folder made in one window language
// keeps its letters in every other. A damaged file raises the stream
// error.
std::unique_ptr<TInfoArticolo> ReadCustomEntry(const std::filesystem::path& file, const std::string& familyOnDisk);

struct TCustomFailure {
  std::string FileName;
  std::string Reason;
};

struct TCustomArticles {
  std::vector<std::unique_ptr<TInfoArticolo>> Entries;
  std::vector<std::string> Families;  // as the file system names them (UTF-8)
  std::vector<TCustomFailure> Failures;
};

// Every non-hidden entry of programFolder's "Customs" is a family, every
// non-hidden "*.art" file directly inside it an entry, in the order found.
// Files that cannot be read are left out and reported in Failures.
TCustomArticles ListCustomArticles(const std::filesystem::path& programFolder);

// The article of an entry: read from its custom file (which must hold an
// article) or from the archive. None when the archive has no record for it.
std::unique_ptr<TArticolo> LoadCatalogueArticle(const TArcMng& archive, const TInfoArticolo& entry);

// The short name and the description of a family in language: item
// language-1 when the collection has that many items, else item 0; a chosen
// item without short name gives way to item 0 for both texts.
struct TFamilyTexts {
  std::string ShortName;
  std::string Description;
};
TFamilyTexts FamilyTexts(const TInfoFamiglia& family, int32_t language);
// The description of an entry in language, by the same rule.
std::string EntryDescription(const TInfoArticolo& entry, int32_t language);

// The three levels of a family's catalogue path, split at the first two
// ">"; missing parts are empty.
std::array<std::string, 3> SplitFamilyPath(const std::string& path);

// Words of text split at separator and at line breaks; a ' or " opens a run
// ended by the same character inside which separator does not split (the
// quotes stay in the word); empty words are dropped.
std::vector<std::string> SplitWords(const std::string& text, char separator);

// The filter slots of the catalogue, read from "luflt.dll" in the program
// folder: the first four non-empty trimmed lines.
constexpr char kFilterListFile[] = "luflt.dll";
using TFilterSlots = std::array<std::string, 4>;
TFilterSlots ReadFilterList(const std::filesystem::path& programFolder);
// An empty tag, or one equal (case-sensitive) to a slot.
bool PassesFilter(const TFilterSlots& filters, const std::string& tag);
