// Replacing a text in the selected fields and in every input field, and
// finding and replacing across the scripts of the markers.
#include <gtest/gtest.h>

#include <QString>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "editing/EditingJobs.h"

namespace {

using genrun_jobs::Range;
using genrun_jobs::Texts;
using Strings = std::vector<std::string>;

class ReplaceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = UseNewGen;
    UseNewGen = 1;
    // A header, then four markers each with a reference: H I0 R0 I1 R1 I2 R2 I3 R3.
    job_ = genrun_jobs::Job(genrun_jobs::Strip(1, 4, 4));
    job_->Generator->AddRow(Range("X1-1", "X1-4"));
    job_->Generator->Row(0)->Reference = "ref x1";
    job_->Generator->Run();
    job_->FieldList().Field(0)->Text = "head x1";
    job_->ClearSelection();  // the run selected the field after its last text
    job_->OnSelectionChange = [this](TTrPrj&, bool show, TBaseField* field) {
      ++changes_;
      EXPECT_FALSE(show);
      EXPECT_EQ(field, nullptr);
    };
  }
  void TearDown() override { UseNewGen = saved_; }

  TBaseField* F(int32_t index) { return editing_jobs::StripField(*job_, 0, index); }
  void Select(std::initializer_list<int32_t> indexes) {
    for (int32_t i : indexes) job_->SelectField(F(i));
  }
  // A run writes again what the input fields hold now.
  void RunKeepsTexts() {
    const Strings texts = editing_jobs::InputTexts(*job_);
    job_->Generator->Run();
    EXPECT_EQ(editing_jobs::InputTexts(*job_), texts);
  }

  std::unique_ptr<TTrPrj> job_;
  int changes_ = 0;
  uint8_t saved_ = 1;
};

TEST_F(ReplaceTest, ReplacesEveryOccurrenceIgnoringCase) {
  struct Case {
    std::string text, oldText, newText, expected;
  };
  const std::vector<Case> cases = {
      {"Aa", "a", "b", "bb"},
      {"X1-3 x1-3", "x1-", "Y", "Y3 Y3"},
      {"aaa", "aa", "a", "aa"},   // left to right, no overlaps
      {"ab", "a", "aA", "aAb"},   // the new text is not searched again
      {"abc", "abcd", "Z", "abc"},
      {"abc", "B", "", "ac"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " / " + c.oldText);
    F(3)->SetText(c.text);
    job_->KeepGeneratorInStep(F(3));
    job_->ClearSelection();
    job_->SelectField(F(3));
    changes_ = 0;
    job_->ReplaceInSelection(QString::fromStdString(c.oldText), QString::fromStdString(c.newText));
    EXPECT_EQ(F(3)->Text, c.expected);
    EXPECT_EQ(changes_, 1);
    RunKeepsTexts();
  }
}

TEST_F(ReplaceTest, SelectionReplaceReachesEveryKindAndKeepsTheGeneratorInStep) {
  Select({0, 1, 2, 5});
  job_->ReplaceInSelection("x1", "K");
  EXPECT_EQ(editing_jobs::StripTexts(*job_, 0),
            (Strings{"head K", "K-1", "ref K", "X1-2", "ref x1", "K-3", "ref x1", "X1-4", "ref x1"}));
  // The markers' rows were cut around the changed ones, so a run writes the
  // new marker texts again.
  RunKeepsTexts();
  EXPECT_EQ(editing_jobs::InputTexts(*job_), (Strings{"K-1", "X1-2", "K-3", "X1-4"}));
}

TEST_F(ReplaceTest, EmptySearchTextOrSelectionChangesNothing) {
  const Strings texts = Texts(*job_);
  job_->ReplaceInSelection("x1", "K");  // nothing selected
  Select({1, 3});
  changes_ = 0;
  job_->ReplaceInSelection("", "K");
  EXPECT_EQ(job_->ReplaceInInputFields("", "K").Changed, 0);
  EXPECT_EQ(Texts(*job_), texts);
  EXPECT_EQ(job_->Generator->RowCount(), 1);
  EXPECT_EQ(changes_, 0);
}

TEST_F(ReplaceTest, InputFieldReplaceCountsChangedInputFieldsOnly) {
  F(5)->Text = "other";
  job_->KeepGeneratorInStep(F(5));
  changes_ = 0;
  EXPECT_EQ(job_->ReplaceInInputFields("x1", "z").Changed, 3);
  EXPECT_EQ(editing_jobs::StripTexts(*job_, 0),
            (Strings{"head x1", "z-1", "ref x1", "z-2", "ref x1", "other", "ref x1", "z-4", "ref x1"}));
  EXPECT_EQ(changes_, 1);
  EXPECT_EQ(job_->ReplaceInInputFields("absent", "z").Changed, 0);
  RunKeepsTexts();
}

TEST_F(ReplaceTest, InputFieldReplaceReachesSubFields) {
  auto strip = genrun_jobs::Strip(0, 2);
  TBaseField& marker = *strip->Field(1);
  marker.SetHasChildren(true);
  for (int i = 0; i < 2; ++i) model_builders::AddField(*marker.Children, fkInput, "", 300 * i, 0, 300, 100);
  marker.LinkSubFields();
  strip->LinkTemplateFields();
  auto job = genrun_jobs::Job(std::move(strip));
  job->Generator->AddRow(Range("A1", "A3"));
  job->Generator->Run();
  EXPECT_EQ(Texts(*job), (Strings{"A1", "A2", "A3"}));
  EXPECT_EQ(job->ReplaceInInputFields("a", "B").Changed, 3);
  EXPECT_EQ(Texts(*job), (Strings{"B1", "B2", "B3"}));
  job->Generator->Run();
  EXPECT_EQ(Texts(*job), (Strings{"B1", "B2", "B3"}));
}

// Markers of one job in several scripts, filled by a run and then typed
// into as the properties window writes them, in the English window.
class ScriptsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    savedGen_ = UseNewGen;
    savedLanguage_ = CurrentLanguage;
    UseNewGen = 1;
    CurrentLanguage = 2;
    BuildJob();
  }
  void TearDown() override {
    UseNewGen = savedGen_;
    CurrentLanguage = savedLanguage_;
  }

  // Four markers of one Western set holding X1-1 to X1-4.
  void BuildJob() {
    job_ = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
    // The four markers share one set, counted for each, as a job's sets are.
    Pool().Find(M(0)->AttrId)->RefCount = 4;
    job_->Generator->AddRow(Range("X1-1", "X1-4"));
    job_->Generator->Run();
    job_->ClearSelection();
  }

  TBaseField* M(int32_t index) const { return job_->FieldList().Field(index); }
  TAttrMng& Pool() const { return *M(0)->Article->Pool(); }
  // Types text into the marker: it takes the first script of its face
  // that holds the text.
  void Type(int32_t index, const char* text) {
    const TMarkerTextPlan plan = TMarkerScript::Plan(QString::fromUtf8(text), {M(index)});
    ASSERT_TRUE(plan.Ok()) << text;
    TMarkerScript::TakeScripts(plan);
    M(index)->SetText(plan.Entries.front().Bytes);
    job_->KeepGeneratorInStep(M(index));
  }
  std::vector<QString> Shown() const {
    std::vector<QString> shown;
    for (int32_t i = 0; i < 4; ++i) shown.push_back(FieldTextCharacters(*M(i)));
    return shown;
  }
  std::vector<int> Charsets() const {
    std::vector<int> charsets;
    for (int32_t i = 0; i < 4; ++i) charsets.push_back(TMarkerScript::CharsetOf(*M(i)));
    return charsets;
  }

  std::unique_ptr<TTrPrj> job_;
  uint8_t savedGen_ = 1;
  int32_t savedLanguage_ = 2;
};

// One byte, three scripts: the markers hold the same bytes and show
// different letters; a search finds the letters, in any case of their
// script, and never a marker whose bytes only agree.
TEST_F(ScriptsTest, FindComparesTheLettersOfEachMarkerInItsOwnScript) {
  Type(1, "\u00d91");  // Ù1
  Type(2, "\u04291");  // Щ1
  Type(3, "\u03a91");  // Ω1
  for (int32_t i = 1; i <= 3; ++i) ASSERT_EQ(M(i)->Text, "\xD9" "1");
  struct Case {
    const char* text;
    int32_t found;  // -1: none
  };
  const Case cases[] = {
      {"\u04491", 2},  // щ1
      {"\u0429", 2},   // Щ
      {"\u00f91", 1},  // ù1
      {"\u03c9", 3},   // ω
      {"\u00d91", 1},  // Ù1
      {"\u0416", -1},  // Ж
      {"?1", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    job_->ClearSelection();
    const QString text = QString::fromUtf8(c.text);
    if (c.found < 0) {
      EXPECT_FALSE(job_->FindNext(text));
      EXPECT_FALSE(job_->FindPrevious(text));
      continue;
    }
    // Found again from itself, the search wrapped to the same marker: no
    // other holds the text.
    ASSERT_TRUE(job_->FindNext(text));
    EXPECT_EQ(job_->Focus, M(c.found));
    ASSERT_TRUE(job_->FindNext(text));
    EXPECT_EQ(job_->Focus, M(c.found));
  }
  // Backwards from the last marker, past the Greek one of the same bytes.
  job_->ClearSelection();
  ASSERT_TRUE(job_->FindPrevious(QString::fromUtf8("\u0449")));
  EXPECT_EQ(job_->Focus, M(2));
  ASSERT_TRUE(job_->FindPrevious(QString::fromUtf8("\u00f9")));
  EXPECT_EQ(job_->Focus, M(1));
}

// "X1" replaced by "Щ1" in the English window: a Western marker of a face
// with a Cyrillic script takes that script, a Cyrillic one keeps its own,
// and a marker whose other letters no Cyrillic script holds keeps its text;
// the refused letter is told once, and the count is of the markers changed.
// The next run writes the same letters again.
TEST_F(ScriptsTest, ReplaceAllWritesEachMarkerInAScriptOfItsFaceOrLeavesIt) {
  Type(1, "x1 \u0416");      // x1 Ж
  Type(2, "X1 caf\u00e9");   // X1 café
  Type(3, "X1 caf\u00e9 2");
  const TReplaceOutcome outcome = job_->ReplaceInInputFields("X1", QString::fromUtf8("\u04291"));
  EXPECT_EQ(outcome.Changed, 2);
  EXPECT_EQ(outcome.Refused, QString::fromUtf8("\u0429"));
  const std::vector<QString> expected = {QString::fromUtf8("\u04291-1"), QString::fromUtf8("\u04291 \u0416"),
                                         QString::fromUtf8("X1 caf\u00e9"), QString::fromUtf8("X1 caf\u00e9 2")};
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(M(0)->Text, "\xD9" "1-1");
  EXPECT_EQ(Charsets(), (std::vector<int>{204, 204, 1, 1}));
  job_->Generator->Run();
  EXPECT_EQ(Shown(), expected);
  EXPECT_EQ(Charsets(), (std::vector<int>{204, 204, 1, 1}));
  job_->ClearSelection();  // the run selected the field after its last text

  // The selection replace refuses the same way and changes the others.
  job_->SelectField(M(2));
  job_->SelectField(M(1));
  const TReplaceOutcome selected = job_->ReplaceInSelection(QString::fromUtf8("\u0416"), QString::fromUtf8("\u00e9"));
  EXPECT_EQ(selected.Changed, 0);
  EXPECT_EQ(selected.Refused, QString::fromUtf8("\u00e9"));
  EXPECT_EQ(FieldTextCharacters(*M(1)), QString::fromUtf8("\u04291 \u0416"));
  const TReplaceOutcome both = job_->ReplaceInSelection("1", "2");
  EXPECT_EQ(both.Changed, 2);
  EXPECT_TRUE(both.Refused.isEmpty());
  EXPECT_EQ(FieldTextCharacters(*M(1)), QString::fromUtf8("\u04292 \u0416"));
  EXPECT_EQ(FieldTextCharacters(*M(2)), QString::fromUtf8("X2 caf\u00e9"));
}

// A replacement in a script of the face, in none, and in the fixed script
// of the program's own faces: the letters are kept or the marker keeps its
// text; never a "?".
TEST_F(ScriptsTest, AReplacementNoScriptOfTheFaceHoldsIsRefused) {
  struct Case {
    const char* face;
    const char* replacement;
    const char* first;  // the first marker afterwards
    int charset;
    const char* refused;
  };
  const Case cases[] = {
      {"ARIAL", "\u04291", "\u04291-1", 204, ""},
      {"ARIAL", "\u03a91", "\u03a91-1", 161, ""},
      {"ARIAL", "\u4e2d1", "X1-1", 1, "\u4e2d"},
      {"TREVALDINE", "\u04291", "X1-1", 1, "\u0429"},
      {"TREVALDINE", "\u00dc1", "\u00dc1-1", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.face) + " " + c.replacement);
    BuildJob();
    Pool().Find(M(0)->AttrId)->Font.Name = c.face;
    const TReplaceOutcome outcome = job_->ReplaceInInputFields("x1", QString::fromUtf8(c.replacement));
    EXPECT_EQ(outcome.Changed, *c.refused == 0 ? 4 : 0);
    EXPECT_EQ(outcome.Refused, QString::fromUtf8(c.refused));
    EXPECT_EQ(FieldTextCharacters(*M(0)), QString::fromUtf8(c.first));
    EXPECT_EQ(TMarkerScript::CharsetOf(*M(0)), c.charset);
    for (int32_t i = 0; i < 4; ++i) EXPECT_EQ(M(i)->Text.find('?'), std::string::npos) << i;
  }
}

}  // namespace
