// What the article catalogue shows and answers, without a screen: the family
// tree, the listing of a tree node, the word and code searches, the
// technical data of an article, and the entries chosen so far.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/archive/CatalogueEntries.h"

class TArcMng;
class TArticolo;

// A node of the family tree. A family node carries the family it was added
// for; a custom folder node names a folder of "Customs"; the "Customs" node
// carries neither.
struct TCatalogueNode {
  std::string Text;
  const TInfoFamiglia* Family = nullptr;
  bool CustomFolder = false;
  TCatalogueNode* Parent = nullptr;
  std::vector<std::unique_ptr<TCatalogueNode>> Children;

  TCatalogueNode* AddChild(std::string text, const TInfoFamiglia* family, bool customFolder = false);
};

using TEntryList = std::vector<const TInfoArticolo*>;

// The result of a code search: the entry found and the node it is listed
// under (either may be missing), and the text as compared.
struct TCodeSearch {
  const TInfoArticolo* Entry = nullptr;
  const TCatalogueNode* Node = nullptr;
  std::string Searched;
};

// One line of an article's technical data: its bold label and its text.
using TTechnicalLine = std::pair<std::string, std::string>;

class TCatalogue {
 public:
  static constexpr char kCustomsNode[] = "Customs";

  explicit TCatalogue(const TArcMng* archive = nullptr) : archive_(archive) {}

  void SetArchive(const TArcMng* archive) { archive_ = archive; }
  const TArcMng* Archive() const { return archive_; }
  void SetMode(uint8_t mode) { mode_ = mode; }
  uint8_t Mode() const { return mode_; }

  // What showing the window reads: the choice cleared, the filter slots and
  // the custom articles of programFolder. Answers the custom files that
  // could not be read.
  std::vector<TCustomFailure> Prepare(const std::filesystem::path& programFolder);

  // Builds the tree in language; the roots, empty without a family list.
  const std::vector<std::unique_ptr<TCatalogueNode>>& BuildTree(int32_t language);
  const std::vector<std::unique_ptr<TCatalogueNode>>& Roots() const { return roots_; }
  // The first node in tree order, or none.
  const TCatalogueNode* FirstNode() const { return roots_.empty() ? nullptr : roots_.front().get(); }

  // The rows of a node, of a word search, and whether an entry may become
  // a row (the mode 1 rule once the first entry is chosen).
  TEntryList ListNode(const TCatalogueNode& node) const;
  TEntryList SearchWords(const std::string& text, int32_t language) const;
  bool MayAdd(const TInfoArticolo& entry) const;

  // The code search of a text typed by the user ("*" first: contains).
  TCodeSearch SearchCode(const std::string& text) const;

  // The labelled pieces of an article's technical data (none unless it
  // has more than four pieces).
  static std::vector<TTechnicalLine> TechnicalLines(const std::string& techData);

  const TFilterSlots& FilterSlots() const { return filters_; }
  const TCustomArticles& Customs() const { return customs_; }

  const TInfoArticolo* Chosen = nullptr;
  const TInfoArticolo* Second = nullptr;
  // The entry a code search found, selected once its node is listed.
  const TInfoArticolo* Pending = nullptr;

 private:
  void AddArchiveFamilies(int32_t language);
  void AddCustomsNode();
  TEntryList ListFamily(const TCatalogueNode& node) const;
  const TCatalogueNode* NodeOf(const TInfoArticolo& entry) const;
  template <class Visit>
  void ForEachEntry(Visit visit) const;

  const TArcMng* archive_;
  uint8_t mode_ = 0;
  TFilterSlots filters_;
  TCustomArticles customs_;
  std::vector<std::unique_ptr<TCatalogueNode>> roots_;
};
