// Texts typed in any script entering markers whose texts are 8-bit in the
// code page of their font's script: the script a marker takes, the bytes it
// stores, the characters the canvas draws, the texts refused; the generator
// rows that carry a script into the markers they fill, and the markers a
// paste fills.
#include <gtest/gtest.h>

#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/attr/DrawFlags.h"
#include "core/generator/GenRowScript.h"
#include "core/model/Articolo.h"
#include "core/model/JobName.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/settings/LangTable.h"
#include "draw/DrawTestSupport.h"
#include "genrun/GenRunJobs.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/codepage/CodePage.h"

namespace {

using Strings = std::vector<std::string>;

QString Utf8(const std::string& text) { return QString::fromStdString(text); }

class MarkerScriptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    savedLanguage_ = CurrentLanguage;
    BuildJob();
  }
  void TearDown() override { CurrentLanguage = savedLanguage_; }

  void BuildJob() {
    // Three input fields that share one set, counted for every field that
    // uses it, as a job's sets are.
    job_ = genrun_jobs::Job(genrun_jobs::Strip(0, 3));
    TAttrField* set = Pool().Find(Input(0)->AttrId);
    ASSERT_NE(set, nullptr);
    set->RefCount = 3;
  }

  TBaseField* Input(int i) const { return job_->FieldList().Field(i); }
  TAttrMng& Pool() const { return *Input(0)->Article->Pool(); }

  // The characters the canvas draws for the field's text with its set.
  static QString Drawn(const TBaseField& field) {
    RecordingCanvas canvas(draw_test::Caps(254));
    uint8_t overflow = 0;
    field.Article->Pool()->DrawText(field.AttrId, canvas, field.Text, {0, 0, 4000, 1000}, 1.0L, dmPrinter, dmPrinter,
                                    dfOutput, 0, 0, overflow);
    QString drawn;
    for (const CanvasCall& call : draw_test::CallsOf(canvas, CanvasOp::Text)) drawn += call.text.text;
    return drawn;
  }

  // Writes text into the fields as every entry road does.
  static TMarkerTextPlan Enter(const QString& text, const std::vector<TBaseField*>& fields) {
    TMarkerTextPlan plan = TMarkerScript::Plan(text, fields);
    if (!plan.Ok()) return plan;
    TMarkerScript::TakeScripts(plan);
    for (const TMarkerTextPlan::TEntry& entry : plan.Entries) entry.Field->SetText(entry.Bytes);
    return plan;
  }

  std::unique_ptr<TTrPrj> job_;
  int32_t savedLanguage_ = 2;
};

// In every window language the stored bytes and script and what the canvas
// draws are the text entered; only the marker that took the text changes its
// script.
TEST_F(MarkerScriptTest, ATextEntersInTheFirstScriptOfTheFaceThatHoldsIt) {
  struct Case {
    std::string text;
    int charset;  // the marker's script afterwards
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"Щит-Ж1", 204, "\xD9\xE8\xF2-\xC6" "1"},
      {"Ωμέγα", 161, "\xD9\xEC\xDD\xE3\xE1"},
      {"Łódź", 238, "\xA3\xF3" "d\x9F"},
      {"Žluťoučký kůň", 238, "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2"},
      {"Café X1", 1, "Caf\xE9 X1"},
  };
  for (int language : {1, 2, 6}) {
    CurrentLanguage = language;
    for (const Case& c : cases) {
      BuildJob();
      const int32_t sharedId = Input(1)->AttrId;
      const TMarkerTextPlan plan = Enter(Utf8(c.text), {Input(0)});
      ASSERT_TRUE(plan.Ok()) << c.text;
      EXPECT_EQ(Input(0)->Text, c.bytes) << c.text;
      EXPECT_EQ(TMarkerScript::CharsetOf(*Input(0)), c.charset) << c.text;
      EXPECT_EQ(Drawn(*Input(0)), Utf8(c.text)) << c.text << " in language " << language;
      // The other markers keep the set and its script.
      EXPECT_EQ(Input(1)->AttrId, sharedId);
      EXPECT_EQ(Input(2)->AttrId, sharedId);
      EXPECT_EQ(TMarkerScript::CharsetOf(*Input(1)), 1);
      EXPECT_EQ(Input(0)->AttrId != sharedId, c.charset != 1) << c.text;
    }
  }
}

TEST_F(MarkerScriptTest, ATextNoScriptOfTheFaceHoldsIsRefusedWithItsCharacters) {
  struct Case {
    std::string text;
    std::string refused;
  };
  const std::vector<Case> cases = {
      {"中文 X1", "中文"},
      {"OK 😀", "😀"},
      // Each letter has a script, but none has both.
      {"Ж-Ω", "ЖΩ"},
  };
  for (const Case& c : cases) {
    Input(0)->Text = "old";
    const int32_t id = Input(0)->AttrId;
    const int32_t sets = Pool().Count();
    const TMarkerTextPlan plan = Enter(Utf8(c.text), {Input(0), Input(1)});
    EXPECT_FALSE(plan.Ok()) << c.text;
    EXPECT_EQ(plan.Refused, Utf8(c.refused));
    EXPECT_EQ(Input(0)->Text, "old");
    EXPECT_EQ(Input(0)->AttrId, id);
    EXPECT_EQ(Pool().Count(), sets);
  }
}

TEST_F(MarkerScriptTest, TheProgramsOwnFacesKeepTheirScript) {
  Pool().Find(Input(0)->AttrId)->Font.Name = "TREVALDINE";
  EXPECT_TRUE(TMarkerScript::OfferedCharsets(*Input(0)).empty());
  const TMarkerTextPlan refused = Enter(Utf8("Щит"), {Input(0)});
  EXPECT_EQ(refused.Refused, Utf8("Щит"));
  EXPECT_TRUE(Enter(Utf8("Café"), {Input(0)}).Ok());
  EXPECT_EQ(Input(0)->Text, "Caf\xE9");
}

// The script is taken through the pool's edit: the properties window's edit
// of the selection is there again afterwards.
TEST_F(MarkerScriptTest, TakingAScriptPutsTheEditInProgressBack) {
  Pool().ClearEdit();
  Pool().AddEditField(Input(1));
  Pool().AddEditField(Input(2));
  Enter(Utf8("Ж"), {Input(0)});
  EXPECT_EQ(Pool().EditList(), (std::vector<TBaseField*>{Input(1), Input(2)}));
  EXPECT_EQ(Pool().Scratch().Font.Charset, 1);
  Pool().ClearEdit();
}

// Rows entered in another script keep it in their options; the run gives the
// markers it writes that script, and the list reads each row in its own.
TEST_F(MarkerScriptTest, AGeneratorRowCarriesItsScriptIntoTheMarkersItFills) {
  TGenMng& generator = *job_->Generator;
  auto row = genrun_jobs::Range("", "");
  row->StartText = "щ1";
  row->EndText = "щ2";
  const TRowTextPlan plan = PlanRowTexts(generator, nullptr, {Utf8(row->StartText), Utf8(row->EndText)});
  ASSERT_TRUE(plan.Ok());
  EXPECT_EQ(plan.Charset, 204);
  EncodeRowTexts(*row, plan);
  TGenMng::ParseRow(*row);
  EXPECT_EQ(row->StartText, "\xF9" "1");
  generator.AddRow(std::move(row));
  generator.AddRow(genrun_jobs::Range("A3", "A3"));
  generator.Run();
  EXPECT_EQ(genrun_jobs::Texts(*job_), (Strings{"\xF9" "1", "\xF9" "2", "A3"}));
  EXPECT_EQ(TMarkerScript::CharsetOf(*Input(0)), 204);
  EXPECT_EQ(TMarkerScript::CharsetOf(*Input(1)), 204);
  EXPECT_EQ(TMarkerScript::CharsetOf(*Input(2)), 1);
  EXPECT_EQ(Drawn(*Input(1)), Utf8("щ2"));
  EXPECT_EQ(RowTextCodePage(generator, generator.Row(0)), 1251);
  EXPECT_EQ(RowTextCodePage(generator, generator.Row(1)), 1252);
  // The list shows the row's letters, not the window's code page's.
  CurrentLanguage = 2;
  EXPECT_EQ(generator.CellContent(0, 1).Text, "\xF9" "1");
  EXPECT_EQ(generator.CellContent(0, 1).CodePage, 1251);
  // A second run writes the same; the sets are not split again.
  const int32_t sets = Pool().Count();
  generator.Run();
  EXPECT_EQ(Pool().Count(), sets);
  // A text no script holds gives no row.
  EXPECT_EQ(PlanRowTexts(generator, nullptr, {Utf8("中1")}).Refused, Utf8("中"));
}

// A marker typed into a Cyrillic script keeps its row in that script, so the
// next run does not take the script away.
TEST_F(MarkerScriptTest, ARowMadeFromATypedMarkerFollowsItsScript) {
  TGenMng& generator = *job_->Generator;
  generator.AddRow(genrun_jobs::Range("A1", "A3"));
  generator.Run();
  Enter(Utf8("Ж2"), {Input(1)});
  generator.UpdateRowForField(Input(1));
  const TGenRec& own = *generator.Row(Input(1)->GenRow);
  EXPECT_EQ(RowTextCodePage(generator, &own), 1251);
  generator.Run();
  EXPECT_EQ(genrun_jobs::Texts(*job_), (Strings{"A1", "\xC6" "2", "A3"}));
  EXPECT_EQ(Drawn(*Input(1)), Utf8("Ж2"));
}

// A row cut from a range by a typed marker names the marker it fills first,
// so it keeps its script when the marker the range began with takes another.
TEST_F(MarkerScriptTest, ARowCutFromARangeKeepsTheScriptOfTheMarkersItFills) {
  TGenMng& generator = *job_->Generator;
  generator.AddRow(genrun_jobs::Range("A1", "A3"));
  generator.Run();
  for (const auto& [index, text] : {std::pair{2, "Caf\u00e9"}, std::pair{0, "\u04161"}}) {
    Enter(QString::fromUtf8(text), {Input(index)});
    job_->KeepGeneratorInStep(Input(index));
  }
  ASSERT_EQ(TMarkerScript::CharsetOf(*Input(0)), 204);
  const TGenRec& cafe = *generator.Row(Input(2)->GenRow);
  EXPECT_EQ(RowTextCodePage(generator, &cafe), 1252);
  generator.Run();
  EXPECT_EQ(genrun_jobs::Texts(*job_), (Strings{"\xC6" "1", "A2", "Caf\xE9"}));
  EXPECT_EQ(TMarkerScript::CharsetOf(*Input(2)), 1);
  EXPECT_EQ(Drawn(*Input(2)), Utf8("Caf\u00e9"));
}

// A job named in the Russian window keeps its name in any other window, and
// a name the window's code page lacks is kept in one that holds it.
TEST_F(MarkerScriptTest, AJobNameShowsTheSameLettersInEveryWindowLanguage) {
  CurrentLanguage = 6;
  SetJobName(*job_, Utf8("Задание8"));
  EXPECT_EQ(job_->Name, "\xC7\xE0\xE4\xE0\xED\xE8\xE5" "8");
  CurrentLanguage = 2;
  EXPECT_EQ(JobNameText(*job_), Utf8("Задание8"));
  SetJobName(*job_, Utf8("Ωμέγα.csv"));
  EXPECT_EQ(job_->NameCodePage, 1253);
  EXPECT_EQ(JobNameText(*job_), Utf8("Ωμέγα.csv"));
  SetJobName(*job_, Utf8("Café"));
  EXPECT_EQ(job_->Name, "Caf\xE9");
}

}  // namespace
