/*
 * Builds the catalogue tree and answers queries over archive and custom entries. Prepare must run
 * first: it resets the selections and tree and loads the filter list and custom articles.
 * BuildTree then groups the archive families into up to three levels and adds a node for the
 * custom folders. Listing, word search and code search walk archive entries first, then custom
 * ones, and MayAdd narrows every result when mode_ is 1. NodeOf maps a found entry back to its
 * node.
 */
#include "app/catalogue/Catalogue.h"

#include "core/archive/ArcMng.h"
#include "platform/text/AsciiCase.h"

namespace {

// Matched by position to the first five '|' pieces of the technical data.
constexpr const char* kTechnicalLabels[] = {"Material: ", "Self-extinguishing: ", "Operating temperature: ",
                                            "Indelibility: ", "UV resistance: "};

// True for empty text or text made only of spaces and control bytes; bytes of 0x80 and above count
// as non-blank.
bool IsBlank(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return false;
  }
  return true;
}

// Appends an uppercase family code followed by '|', so the list reads like "|ABC|DEF|"; a node
// without a family adds nothing.
void AddCodes(const TCatalogueNode& node, std::string& codes) {
  if (node.Family != nullptr) codes += AsciiUpperCase(node.Family->Code) + "|";
}

}  // namespace

// Children are held by unique_ptr, so the returned pointer stays valid as more children are added.
TCatalogueNode* TCatalogueNode::AddChild(std::string text, const TInfoFamiglia* family, bool customFolder) {
  auto node = std::make_unique<TCatalogueNode>();
  node->Text = std::move(text);
  node->Family = family;
  node->CustomFolder = customFolder;
  node->Parent = this;
  Children.push_back(std::move(node));
  return Children.back().get();
}

// Visits archive entries in index order, skipping null ones, then custom entries; a visit
// returning false ends the whole walk.
template <class Visit>
void TCatalogue::ForEachEntry(Visit visit) const {
  if (archive_ != nullptr && archive_->ArticleInfos) {
    for (int32_t i = 0; i < archive_->ArticleInfos->Count(); ++i) {
      if (const TInfoArticolo* entry = archive_->ArticleInfo(i)) {
        if (!visit(*entry)) return;
      }
    }
  }
  for (const auto& entry : customs_.Entries) {
    if (!visit(*entry)) return;
  }
}

std::vector<TCustomFailure> TCatalogue::Prepare(const std::filesystem::path& programFolder) {
  // The selections are reset together with the tree, which stays empty until BuildTree runs again.
  Chosen = nullptr;
  Second = nullptr;
  Pending = nullptr;
  roots_.clear();
  filters_ = ReadFilterList(programFolder);
  customs_ = ListCustomArticles(programFolder);
  return customs_.Failures;
}

const std::vector<std::unique_ptr<TCatalogueNode>>& TCatalogue::BuildTree(int32_t language) {
  roots_.clear();
  // With no archive or no family list the tree stays empty, without even the customs node.
  if (archive_ == nullptr || !archive_->Families) return roots_;
  // Mode 3 builds only the customs node.
  if (mode_ != 3) AddArchiveFamilies(language);
  AddCustomsNode();
  return roots_;
}

// Families come grouped by their first two levels: a new level-1 text
// starts a root, a new level-2 text a child of it.
void TCatalogue::AddArchiveFamilies(int32_t language) {
  TCatalogueNode* root = nullptr;
  TCatalogueNode* second = nullptr;
  std::string part1;
  std::string part2;
  bool first = true;
  for (int32_t i = 0; i < archive_->Families->Count(); ++i) {
    const TInfoFamiglia* family = archive_->Family(i);
    if (family == nullptr || !PassesFilter(filters_, family->FilterTag)) continue;
    const std::array<std::string, 3> parts = SplitFamilyPath(FamilyTexts(*family, language).Description);
    // first forces a root for the first family even when its level-1 text equals the empty part1.
    // Example: parts (A,B,X), (A,B,Y), (A,C,Z) give root A with children B (X, Y) and C (Z); only
    // consecutive families merge, so a later A starts a new root.
    if (first || parts[0] != part1) {
      roots_.push_back(std::make_unique<TCatalogueNode>());
      root = roots_.back().get();
      root->Text = parts[0];
      // Root and level-2 nodes carry the first family of their group.
      root->Family = family;
      part1 = parts[0];
      second = nullptr;
    }
    if (second == nullptr || parts[1] != part2) {
      second = root->AddChild(parts[1], family);
      part2 = parts[1];
    }
    second->AddChild(AsciiUpperCase(parts[2]), family);
    first = false;
  }
}

void TCatalogue::AddCustomsNode() {
  roots_.push_back(std::make_unique<TCatalogueNode>());
  TCatalogueNode* customs = roots_.back().get();
  // The customs root has no family and is no custom folder, so ListNode returns nothing for it.
  customs->Text = kCustomsNode;
  // Folder names are uppercased here, and NodeOf's exact comparison relies on that.
  for (const std::string& family : customs_.Families) customs->AddChild(AsciiUpperCase(family), nullptr, true);
}

bool TCatalogue::MayAdd(const TInfoArticolo& entry) const {
  // Only mode 1 with a chosen entry narrows results: entries must share its CustomKey, ignoring
  // ASCII case.
  return mode_ != 1 || Chosen == nullptr || EqualsIgnoringAsciiCase(entry.CustomKey, Chosen->CustomKey);
}

TEntryList TCatalogue::ListNode(const TCatalogueNode& node) const {
  TEntryList rows;
  // A custom folder lists the custom entries whose family code equals the folder text, ignoring
  // case.
  if (node.CustomFolder) {
    for (const auto& entry : customs_.Entries) {
      if (EqualsIgnoringAsciiCase(entry->FamilyCode, node.Text) && MayAdd(*entry)) rows.push_back(entry.get());
    }
    return rows;
  }
  if (node.Family == nullptr) return rows;
  return ListFamily(node);
}

TEntryList TCatalogue::ListFamily(const TCatalogueNode& node) const {
  // A family node lists the archive entries of its own family and of the families up to two levels
  // below it; custom entries are never listed here.
  std::string codes = "|";
  AddCodes(node, codes);
  for (const auto& child : node.Children) {
    AddCodes(*child, codes);
    for (const auto& grandchild : child->Children) AddCodes(*grandchild, codes);
  }
  TEntryList rows;
  if (archive_ == nullptr || !archive_->ArticleInfos) return rows;
  for (int32_t i = 0; i < archive_->ArticleInfos->Count(); ++i) {
    const TInfoArticolo* entry = archive_->ArticleInfo(i);
    if (entry == nullptr) continue;
    // Wrapping the code in '|' keeps "DE" from matching inside "|DEF|".
    if (codes.find("|" + AsciiUpperCase(entry->FamilyCode) + "|") != std::string::npos && MayAdd(*entry)) {
      rows.push_back(entry);
    }
  }
  return rows;
}

TEntryList TCatalogue::SearchWords(const std::string& text, int32_t language) const {
  // Each word must occur in at least one of the code, the description or the application text.
  const std::vector<std::string> words = SplitWords(AsciiUpperCase(text), ' ');
  TEntryList rows;
  ForEachEntry([&](const TInfoArticolo& entry) {
    const std::string code = AsciiUpperCase(entry.ArticleCode);
    const std::string description = AsciiUpperCase(EntryDescription(entry, language));
    const std::string kind = AsciiUpperCase(entry.Application);
    bool all = true;
    for (const std::string& word : words) {
      if (code.find(word) == std::string::npos && description.find(word) == std::string::npos &&
          kind.find(word) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (all && MayAdd(entry)) rows.push_back(&entry);
    return true;
  });
  return rows;
}

TCodeSearch TCatalogue::SearchCode(const std::string& text) const {
  TCodeSearch result;
  size_t first = 0;
  size_t last = text.size();
  while (first < last && static_cast<unsigned char>(text[first]) <= ' ') ++first;
  while (last > first && static_cast<unsigned char>(text[last - 1]) <= ' ') --last;
  // Bytes up to space have been trimmed from both ends.
  std::string searched = text.substr(first, last - first);
  // A leading '*' asks for the code to contain the rest; otherwise the whole code must match,
  // ignoring ASCII case. The first match in ForEachEntry order wins.
  const bool contains = !searched.empty() && searched[0] == '*';
  if (contains) searched.erase(0, 1);
  result.Searched = AsciiUpperCase(searched);
  ForEachEntry([&](const TInfoArticolo& entry) {
    const std::string code = AsciiUpperCase(entry.ArticleCode);
    if (contains ? code.find(result.Searched) != std::string::npos : code == result.Searched) {
      result.Entry = &entry;
      return false;
    }
    return true;
  });
  if (result.Entry != nullptr) result.Node = NodeOf(*result.Entry);
  return result;
}

// In tree order, the first family node of an archive entry's family, or
// the custom folder of a custom entry (a folder may share its name with an
// archive family, whose node does not list the custom entry).
const TCatalogueNode* TCatalogue::NodeOf(const TInfoArticolo& entry) const {
  const TCatalogueNode* found = nullptr;
  const std::string family = AsciiUpperCase(entry.FamilyCode);
  const bool custom = !entry.CustomPath.empty();
  std::vector<const TCatalogueNode*> stack;
  // Depth-first in tree order: roots are pushed in reverse, so the first root is popped first.
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty() && found == nullptr) {
    const TCatalogueNode* node = stack.back();
    stack.pop_back();
    // Root and level-2 nodes carry a family too, so one of them is found before the leaf when the
    // entry's family opens their group.
    if (custom ? node->CustomFolder && node->Text == family
               : node->Family != nullptr && EqualsIgnoringAsciiCase(node->Family->Code, entry.FamilyCode)) {
      found = node;
    }
    for (auto it = node->Children.rbegin(); it != node->Children.rend(); ++it) stack.push_back(it->get());
  }
  return found;
}

std::vector<TTechnicalLine> TCatalogue::TechnicalLines(const std::string& techData) {
  const std::vector<std::string> pieces = SplitWords(techData, '|');
  std::vector<TTechnicalLine> lines;
  // Fewer than five pieces give no lines; pieces past the fifth are ignored, and blank pieces are
  // skipped.
  if (pieces.size() <= 4) return lines;
  for (size_t i = 0; i < 5; ++i) {
    if (!IsBlank(pieces[i])) lines.emplace_back(kTechnicalLabels[i], pieces[i]);
  }
  return lines;
}
