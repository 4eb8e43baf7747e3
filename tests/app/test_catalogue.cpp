// The article catalogue's logic without a screen, on the built default
// archive, a "Customs" folder of two families and a filter list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "CatalogueFixture.h"
#include "app/catalogue/Catalogue.h"
#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/Articolo.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// Node texts in order, so a whole level of the tree can be compared at once.
std::vector<std::string> Texts(const std::vector<std::unique_ptr<TCatalogueNode>>& nodes) {
  std::vector<std::string> texts;
  for (const auto& node : nodes) texts.push_back(node->Text);
  return texts;
}

std::vector<std::string> Codes(const TEntryList& rows) {
  std::vector<std::string> codes;
  for (const TInfoArticolo* entry : rows) codes.push_back(entry->ArticleCode);
  return codes;
}

class CatalogueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    app_test::LayOutCatalogueFolder(dir_.path());
    // The fixture also makes this folder the program folder, which is why TearDown clears it.
    ASSERT_TRUE(archive_.Open(dir_ / "ARTDB.DBO"));
    catalogue_.SetArchive(&archive_);
  }
  // Clearing it keeps later tests from using a temporary folder that has been removed.
  void TearDown() override { SetProgramFolder({}); }

  TInfoFamiglia* FamilyOf(const std::string& code) {
    for (int32_t i = 0; i < archive_.Families->Count(); ++i) {
      if (archive_.Family(i)->Code == code) return archive_.Family(i);
    }
    return nullptr;
  }
  // The Customs root is the last root in every tree these tests build.
  const TCatalogueNode* Customs() const { return catalogue_.Roots().back().get(); }

  TempDir dir_;
  TArcMng archive_;
  TCatalogue catalogue_;
};

TEST_F(CatalogueTest, TreeInEnglishAndItalianWithTheCustomFolders) {
  // Prepare reads the custom folders and the filter list once. BuildTree(2) then gives the English
  // texts, and BuildTree(1) later gives the Italian ones from the same data.
  const std::vector<TCustomFailure> failures = catalogue_.Prepare(dir_.path());
  const auto& roots = catalogue_.BuildTree(2);
  EXPECT_EQ(Texts(roots), (std::vector<std::string>{"Terminal block markers", "Cable markers", "Customs"}));
  EXPECT_EQ(Texts(roots[0]->Children), std::vector<std::string>{"Snap-in strips"});
  EXPECT_EQ(Texts(roots[0]->Children[0]->Children),
            (std::vector<std::string>{"5 MM PITCH", "6 MM PITCH", "8 TO 12 MM PITCH"}));
  EXPECT_EQ(Texts(roots[1]->Children), (std::vector<std::string>{"Sleeve markers", "Tie-on tags"}));
  EXPECT_EQ(Texts(roots[2]->Children), (std::vector<std::string>{"MYFAM", "OTHER"}));
  EXPECT_TRUE(roots[2]->Children[0]->CustomFolder);
  EXPECT_EQ(roots[2]->Family, nullptr);

  // The damaged file is named once and left out; the rest is listed.
  ASSERT_EQ(failures.size(), 1u);
  EXPECT_EQ(std::filesystem::path(failures[0].FileName).filename(), "bad.art");
  EXPECT_EQ(Codes(catalogue_.ListNode(*roots[2]->Children[0])), std::vector<std::string>{"CUST-1"});
  // Entries hang only on the family folders, so listing the Customs root itself gives nothing.
  EXPECT_EQ(Codes(catalogue_.ListNode(*roots[2])), std::vector<std::string>{});
  // A level-1 node lists the families of its children and grandchildren.
  EXPECT_EQ(Codes(catalogue_.ListNode(*roots[1])),
            (std::vector<std::string>{"CS35-20", "CS50-25", "CT30-10", "CT45-15R"}));
  // A pitch node lists only its own family's articles.
  EXPECT_EQ(Codes(catalogue_.ListNode(*roots[0]->Children[0]->Children[1])),
            (std::vector<std::string>{"TB6-10", "TB6-10H"}));

  // Language 1 gives the Italian texts; the Customs root is not translated.
  const auto& italian = catalogue_.BuildTree(1);
  EXPECT_EQ(Texts(italian), (std::vector<std::string>{"Marcatori per morsetti", "Marcatori per cavi", "Customs"}));
  EXPECT_EQ(Texts(italian[0]->Children[0]->Children),
            (std::vector<std::string>{"PASSO 5 MM", "PASSO 6 MM", "PASSO DA 8 A 12 MM"}));
}

// The first four of six tags count; a family tagged otherwise leaves the
// tree but its articles are still found by the word search.
TEST_F(CatalogueTest, FilterListKeepsFourTagsAndTaggedFamiliesStaySearchable) {
  // TAG5 falls outside the four kept slots, so CBT's node, "Tie-on tags", leaves the tree, while
  // TB06's TAG4 keeps its node.
  FamilyOf("CBT")->FilterTag = "TAG5";
  FamilyOf("TB06")->FilterTag = "TAG4";
  catalogue_.Prepare(dir_.path());
  EXPECT_EQ(catalogue_.FilterSlots(), (TFilterSlots{"TAG1", "TAG2", "TAG3", "TAG4"}));
  const auto& roots = catalogue_.BuildTree(2);
  EXPECT_EQ(Texts(roots[1]->Children), std::vector<std::string>{"Sleeve markers"});
  EXPECT_EQ(Texts(roots[0]->Children[0]->Children),
            (std::vector<std::string>{"5 MM PITCH", "6 MM PITCH", "8 TO 12 MM PITCH"}));
  // CT30-10 belongs to the hidden family, yet the word search still finds it.
  EXPECT_EQ(Codes(catalogue_.SearchWords("ct30", 2)), std::vector<std::string>{"CT30-10"});
  // Empty slots let nothing pass, and tags are compared case-sensitively.
  EXPECT_FALSE(PassesFilter(TFilterSlots{}, "TAG1"));
  EXPECT_FALSE(PassesFilter(catalogue_.FilterSlots(), "tag1"));
}

TEST_F(CatalogueTest, WordSearch) {
  catalogue_.Prepare(dir_.path());
  // An empty query lists every entry, 15 in all: the archive articles first, then the three custom
  // ones.
  const std::vector<std::string> all = Codes(catalogue_.SearchWords("", 2));
  ASSERT_EQ(all.size(), 15u);
  EXPECT_EQ(all.front(), "TB5-10");
  EXPECT_EQ(std::vector<std::string>(all.end() - 3, all.end()), (std::vector<std::string>{"CUST-1", "CX-A", "CX-B"}));
  // Every word must occur in the code, the description or the kind.
  EXPECT_EQ(Codes(catalogue_.SearchWords("tie-on  hole", 2)), std::vector<std::string>{"CT30-10"});
  // "custom" matches the written description and "cx" the codes, so CUST-1 is left out.
  EXPECT_EQ(Codes(catalogue_.SearchWords("custom cx", 2)), (std::vector<std::string>{"CX-A", "CX-B"}));
  // A quoted run is one word, quotes included: no description holds them.
  const std::vector<std::string> loose = Codes(catalogue_.SearchWords("5 mm", 2));
  // Unquoted words need not be next to each other, so TB6-10 is among the hits.
  EXPECT_NE(std::find(loose.begin(), loose.end(), "TB6-10"), loose.end());
  EXPECT_TRUE(catalogue_.SearchWords("\"5 mm\"", 2).empty());
}

TEST_F(CatalogueTest, SplittingWordsAndFamilyPaths) {
  struct Case {
    std::string text;
    char separator;
    std::vector<std::string> words;
  };
  // CR LF separates and is trimmed. Quotes keep spaces and stay in the word, and an unclosed quote
  // runs to the end. With '|', the empty pieces between || vanish and a high byte passes through.
  // Empty text gives no words.
  const Case cases[] = {
      {"  a  b\r\nc ", ' ', {"a", "b", "c"}},
      {"'a b' \"c 'd\" e", ' ', {"'a b'", "\"c 'd\"", "e"}},
      {"'open to the end", ' ', {"'open to the end"}},
      {"PA|UL94 V2||-40 \xB0" "C\r\nx", '|', {"PA", "UL94 V2", "-40 \xB0" "C", "x"}},
      {"", ' ', {}},
  };
  for (const Case& c : cases) EXPECT_EQ(SplitWords(c.text, c.separator), c.words) << c.text;
  using Parts = std::array<std::string, 3>;
  // Only the first two '>' split the path; the rest stays in the third part, and missing parts are
  // empty.
  EXPECT_EQ(SplitFamilyPath("a>b>c>d"), (Parts{"a", "b", "c>d"}));
  EXPECT_EQ(SplitFamilyPath("a>b"), (Parts{"a", "b", ""}));
  EXPECT_EQ(SplitFamilyPath("a"), (Parts{"a", "", ""}));
}

// After the first choice in mode 1 only entries of the same group key are
// offered.
TEST_F(CatalogueTest, ModeOneOffersOnlyTheFirstChoicesGroup) {
  // After the first choice is made through Chosen, listings and searches keep only entries with
  // the same group key.
  catalogue_.SetMode(1);
  catalogue_.Prepare(dir_.path());
  const auto& roots = catalogue_.BuildTree(2);
  const TCatalogueNode& myFam = *roots[2]->Children[0];
  const TCatalogueNode& other = *roots[2]->Children[1];
  catalogue_.Chosen = catalogue_.ListNode(myFam).front();  // CUST-1, group key GK1
  // The archive entries have no GK1 key, so they list nothing.
  EXPECT_TRUE(catalogue_.ListNode(*roots[0]).empty());
  EXPECT_TRUE(catalogue_.ListNode(other).empty());
  EXPECT_EQ(Codes(catalogue_.SearchWords("", 2)), std::vector<std::string>{"CUST-1"});
  // An archive entry has an empty group key, which the two customs in Other share.
  catalogue_.Chosen = archive_.ArticleInfo(0);  // an archive entry: no group key
  EXPECT_EQ(Codes(catalogue_.ListNode(other)), (std::vector<std::string>{"CX-A", "CX-B"}));
  EXPECT_TRUE(catalogue_.ListNode(myFam).empty());
  // Mode 0 lifts the restriction even though a choice has been made.
  catalogue_.SetMode(0);
  EXPECT_EQ(Codes(catalogue_.ListNode(myFam)), std::vector<std::string>{"CUST-1"});
}

TEST_F(CatalogueTest, ModeThreeBuildsOnlyTheCustoms) {
  catalogue_.SetMode(3);
  // Only Customs is built and its root lists nothing, but the word search still finds all 15
  // entries.
  catalogue_.Prepare(dir_.path());
  const auto& roots = catalogue_.BuildTree(2);
  EXPECT_EQ(Texts(roots), std::vector<std::string>{"Customs"});
  EXPECT_TRUE(catalogue_.ListNode(*roots[0]).empty());
  EXPECT_EQ(catalogue_.SearchWords("", 2).size(), 15u);
}

TEST_F(CatalogueTest, CodeSearch) {
  catalogue_.Prepare(dir_.path());
  const auto& roots = catalogue_.BuildTree(2);
  struct Case {
    std::string typed;
    std::string code;  // empty: none found
    std::string searched;
    const TCatalogueNode* node;
  };
  // Searched holds the typed text trimmed, upper-cased and without a leading star. Without a star,
  // "-10" finds nothing; with one, the match may lie anywhere in the code. "tb6-10" gives TB6-10
  // although TB6-10H also starts with it.
  const Case cases[] = {
      {" tb6-10h ", "TB6-10H", "TB6-10H", roots[0]->Children[0]->Children[1].get()},
      {"tb6-10", "TB6-10", "TB6-10", roots[0]->Children[0]->Children[1].get()},
      {"*-10", "TB5-10", "-10", roots[0].get()},
      {"*5r", "CT45-15R", "5R", roots[1]->Children[1].get()},
      {"cx-b", "CX-B", "CX-B", roots[2]->Children[1].get()},
      {"-10", "", "-10", nullptr},
      {" *zz ", "", "ZZ", nullptr},
  };
  for (const Case& c : cases) {
    const TCodeSearch found = catalogue_.SearchCode(c.typed);
    EXPECT_EQ(found.Entry != nullptr ? found.Entry->ArticleCode : "", c.code) << c.typed;
    EXPECT_EQ(found.Searched, c.searched) << c.typed;
    EXPECT_EQ(found.Node, c.node) << c.typed;
  }
  // A family missing from the tree leaves the entry without a node.
  FamilyOf("CBS")->FilterTag = "NOT LISTED";
  catalogue_.BuildTree(2);
  const TCodeSearch hidden = catalogue_.SearchCode("CS35-20");
  ASSERT_NE(hidden.Entry, nullptr);
  EXPECT_EQ(hidden.Node, nullptr);
}

TEST_F(CatalogueTest, TechnicalDataNeedsMoreThanFourPieces) {
  using Lines = std::vector<TTechnicalLine>;
  // Four pieces give no lines at all.
  EXPECT_EQ(TCatalogue::TechnicalLines("a|b|c|d"), Lines{});
  // Pieces map in order to the five labels, and pieces after the fifth are ignored. Spaces are
  // kept, and a quoted run keeps its '|' and its quotes.
  EXPECT_EQ(TCatalogue::TechnicalLines("PA| UL94 |'-40|+100'|x|y|z"),
            (Lines{{"Material: ", "PA"}, {"Self-extinguishing: ", " UL94 "}, {"Operating temperature: ", "'-40|+100'"},
                   {"Indelibility: ", "x"}, {"UV resistance: ", "y"}}));
  // A piece of only spaces leaves its label out; the later pieces keep their own labels.
  EXPECT_EQ(TCatalogue::TechnicalLines("PA|  |c|d|e"),
            (Lines{{"Material: ", "PA"}, {"Operating temperature: ", "c"}, {"Indelibility: ", "d"},
                   {"UV resistance: ", "e"}}));
}

TEST_F(CatalogueTest, CustomEntriesAndTheirArticles) {
  catalogue_.Prepare(dir_.path());
  // The folder name becomes the family code. PlateName and Offset come from the copied article
  // TB5-10, which the fixture does not change.
  const TInfoArticolo& entry = *catalogue_.Customs().Entries.front();
  EXPECT_EQ(entry.ArticleCode, "CUST-1");
  EXPECT_EQ(entry.FamilyCode, "MyFam");
  EXPECT_EQ(entry.CustomKey, "GK1");
  EXPECT_EQ(entry.Application, "M");
  EXPECT_EQ(entry.PlateName, "TB-CARD");
  EXPECT_EQ(entry.Offset, 0);
  // Language 2's description is the text the fixture wrote.
  EXPECT_EQ(EntryDescription(entry, 2), "Custom CUST-1");
  std::unique_ptr<TArticolo> article = LoadCatalogueArticle(archive_, entry);
  ASSERT_NE(article, nullptr);
  // A custom file that holds something else than an article is refused.
  TInfoArticolo notAnArticle;
  // The archive file can be read but is not an article, so loading it throws.
  notAnArticle.CustomPath = (dir_ / "ARTDB.DBO").string();
  EXPECT_THROW(LoadCatalogueArticle(archive_, notAnArticle), std::exception);
  // No "Customs" folder: nothing, and no failure.
  std::filesystem::remove_all(dir_ / "Customs");
  // Without a Customs folder, the entries, families and failures are all empty.
  const TCustomArticles none = ListCustomArticles(dir_.path());
  EXPECT_TRUE(none.Entries.empty() && none.Families.empty() && none.Failures.empty());
}

}  // namespace
