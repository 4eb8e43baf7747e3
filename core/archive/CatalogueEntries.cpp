/*
 * Builds the catalogue from custom article files as well as the archive. Each custom file found
 * under the customs folder becomes a TInfoArticolo marked by its CustomPath, and
 * LoadCatalogueArticle uses that mark to read either the file or the archive. Files that cannot be
 * read are collected as failures, so the listing still finishes. Helpers pick a language's text
 * from description lists, split family paths and words, and read the filter list that PassesFilter
 * compares family tags with.
 */
#include "core/archive/CatalogueEntries.h"

#include <fstream>

#include "core/archive/ArcMng.h"
#include "core/archive/FindFile.h"
#include "core/model/Articolo.h"
#include "core/model/Descr.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"

namespace fs = std::filesystem;

namespace {

std::string FileNameOf(const std::string& fullName) { return fs::path(fullName).filename().string(); }

// Blanks and control characters at both ends removed.
std::string TrimBlanks(const std::string& text) {
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  return text.substr(first, last - first);
}

// Item language-1 of a collection of size count when it has that many,
// else item 0; -1 for an empty collection.
int32_t LanguageItem(int32_t count, int32_t language) {
  // Languages count from 1. With 3 items, language 2 gives item 1, while language 0 or 5 falls
  // back to item 0.
  if (count <= 0) return -1;
  return language >= 1 && count >= language ? language - 1 : 0;
}

void ListFamily(const std::string& folder, TCustomArticles& result) {
  const std::string family = FileNameOf(folder);
  result.Families.push_back(family);
  TFindFile files;
  files.Directory = folder;
  files.Filter = "*.art";
  files.Attributes = TAttrOptions{ffReadOnly, ffArchive};
  files.Execute();
  for (const std::string& file : files.Files()) {
    try {
      // Each file is read inside its own try, so one damaged file adds a failure and the remaining
      // files are still listed.
      result.Entries.push_back(ReadCheckedFile(file, TFileKind::CustomArticle, [&] {
        return ReadCustomEntry(file, family);
      }));
    } catch (const EDamagedFile& damaged) {
      // The file's name goes before the reason in the listing.
      result.Failures.push_back({file, DamagedFileText(damaged.Kind)});
    } catch (const std::exception& e) {
      result.Failures.push_back({file, e.what()});
    }
  }
}

}  // namespace

std::unique_ptr<TInfoArticolo> ReadCustomEntry(const fs::path& file, const std::string& familyOnDisk) {
  TObjectStream stream(file, fmOpenRead);
  // The header values are read only to step past them; the reads below must keep this exact order.
  stream.ReadU16();  // registration code of the article
  stream.ReadI32();  // version of its record
  auto entry = std::make_unique<TInfoArticolo>();
  stream.ReadStr();  // the article's own family text, not kept
  entry->ArticleCode = stream.ReadStr();
  entry->ArticleName = stream.ReadStr();
  entry->SetDescriptions(stream.GetAs<TCollection>());
  entry->PlateName = stream.ReadStr();
  entry->CustomKey = stream.ReadStr();
  entry->Application = stream.ReadStr();
  std::error_code ec;
  const fs::path full = fs::absolute(file, ec);
  entry->CustomPath = (ec ? file : full).string();
  // Offset 0 keeps LoadArticolo away from the archive, and the nonempty CustomPath sends
  // LoadCatalogueArticle to this file instead.
  entry->Offset = 0;
  // The family is the folder's name on disk, not the family text stored in the file.
  entry->FamilyCode = familyOnDisk;
  return entry;
}

TCustomArticles ListCustomArticles(const fs::path& programFolder) {
  TCustomArticles result;
  const std::optional<std::string> customs = FindNameIgnoringCase(programFolder, kCustomsFolder);
  if (!customs) return result;
  TFindFile families;
  families.Directory = (programFolder / *customs).string();
  families.Attributes = TAttrOptions{ffReadOnly, ffArchive, ffDirectory};
  families.Execute();
  for (const std::string& folder : families.Files()) ListFamily(folder, result);
  return result;
}

std::unique_ptr<TArticolo> LoadCatalogueArticle(const TArcMng& archive, const TInfoArticolo& entry) {
  if (entry.CustomPath.empty()) return archive.LoadArticolo(entry);
  const fs::path file(entry.CustomPath);
  return ReadCheckedFile(file, TFileKind::CustomArticle, [&] {
    TObjectStream stream(file, fmOpenRead);
    std::unique_ptr<TArticolo> read = stream.GetAs<TArticolo>();
    // The article must fill the file, so extra bytes after it are checked here rather than
    // skipped.
    stream.CheckAtEnd();
    return read;
  });
}

TFamilyTexts FamilyTexts(const TInfoFamiglia& family, int32_t language) {
  const int32_t index = LanguageItem(family.Descriptions->Count(), language);
  if (index < 0) return {};
  const TSiglaDescr* item = family.Description(index);
  // An item whose short name is empty falls back to the first language's item.
  if (item != nullptr && item->Sigla.empty()) item = family.Description(0);
  if (item == nullptr) return {};
  return {item->Sigla, item->Descr};
}

std::string EntryDescription(const TInfoArticolo& entry, int32_t language) {
  const int32_t index = LanguageItem(entry.Descriptions->Count(), language);
  const TDescr* item = index >= 0 ? entry.Descriptions->ItemAs<TDescr>(index) : nullptr;
  return item != nullptr ? item->Text : std::string();
}

std::array<std::string, 3> SplitFamilyPath(const std::string& path) {
  std::array<std::string, 3> parts;
  // "A>B>C" gives "A", "B" and "C", while "A>B" leaves the third part empty. Any ">" after the
  // second stays in the third part, so "A>B>C>D" gives "C>D" there.
  const size_t first = path.find('>');
  if (first == std::string::npos) {
    parts[0] = path;
    return parts;
  }
  parts[0] = path.substr(0, first);
  const size_t second = path.find('>', first + 1);
  if (second == std::string::npos) {
    parts[1] = path.substr(first + 1);
    return parts;
  }
  parts[1] = path.substr(first + 1, second - first - 1);
  parts[2] = path.substr(second + 1);
  return parts;
}

std::vector<std::string> SplitWords(const std::string& text, char separator) {
  std::vector<std::string> words;
  std::string word;
  char quote = 0;
  for (const char c : text) {
    // Inside quotes every character joins the word, separators and line breaks included, and the
    // quotes are kept. With separator ' ', the text a "b c" d gives a, "b c" and d.
    if (quote != 0) {
      word += c;
      if (c == quote) quote = 0;
    } else if (c == separator || c == '\r' || c == '\n') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      if (c == '\'' || c == '"') quote = c;
      word += c;
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

TFilterSlots ReadFilterList(const fs::path& programFolder) {
  TFilterSlots filters;
  // The list is looked up inside the program folder; if the stored name cannot be confined there,
  // the plain joined path is used. A missing file reads no lines, so every slot stays empty.
  std::ifstream in(ConfinedStoredPath(programFolder, kFilterListFile).value_or(programFolder / kFilterListFile),
                   std::ios::binary);
  size_t filled = 0;
  // Only nonblank lines fill slots, up to the array's size, and any further lines are ignored.
  for (std::string line; filled < filters.size() && std::getline(in, line);) {
    line = TrimBlanks(line);
    if (!line.empty()) filters[filled++] = line;
  }
  return filters;
}

bool PassesFilter(const TFilterSlots& filters, const std::string& tag) {
  // An untagged entry always passes. A tagged entry must equal a filled slot exactly, case
  // included, so with every slot empty only untagged entries pass.
  if (tag.empty()) return true;
  for (const std::string& slot : filters) {
    if (!slot.empty() && slot == tag) return true;
  }
  return false;
}
