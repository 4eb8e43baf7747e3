// Inverting the order of the selected markers within their strips.
#include <gtest/gtest.h>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "editing/EditingJobs.h"

namespace {

using editing_jobs::Fixed;
using editing_jobs::StripField;
using editing_jobs::StripTexts;
using genrun_jobs::Range;
using Strings = std::vector<std::string>;

class InvertOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = UseNewGen;
    UseNewGen = 1;
  }
  void TearDown() override { UseNewGen = saved_; }

  // A job of one plate with the strip on the given number of slotCount.
  static std::unique_ptr<TTrPrj> JobOf(std::unique_ptr<TArticolo> strip, int slotCount) {
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(std::move(strip));
    TPiastra* plate = job->AddPlate(job_builders::RowPlate(slotCount));
    for (int s = 0; s < slotCount; ++s) job_builders::Place(*plate, job->Article(0), {s});
    job->FieldList().Rebuild();
    return job;
  }

  // Each strip's texts after the inversion are also what the next run writes.
  static void RunKeepsStrips(TTrPrj& job, int slotCount) {
    std::vector<Strings> strips;
    for (int s = 0; s < slotCount; ++s) strips.push_back(StripTexts(job, s));
    job.Generator->Run();
    for (int s = 0; s < slotCount; ++s) EXPECT_EQ(StripTexts(job, s), strips[static_cast<size_t>(s)]) << "strip " << s;
  }

  uint8_t saved_ = 1;
};

TEST_F(InvertOrderTest, MarkersAndTheirReferencesTurnRoundWithinEachStrip) {
  auto job = JobOf(genrun_jobs::Strip(1, 3, 3), 2);  // H I0 R0 I1 R1 I2 R2 on two slotCount
  TGenMng& gen = *job->Generator;
  gen.AddRow(Fixed("X1", "RX1"));
  gen.AddRow(Fixed("X2", "RX2"));
  gen.AddRow(Fixed("X3", "RX3"));
  gen.AddRow(Range("Y1", "Y3"));
  gen.Row(3)->Reference = "RY";
  gen.Run();
  job->ClearSelection();  // the run selected the field after its last text
  ASSERT_EQ(StripTexts(*job, 0), (Strings{"", "X1", "RX1", "X2", "RX2", "X3", "RX3"}));
  for (int32_t i : {1, 3, 5}) job->SelectField(StripField(*job, 0, i));
  for (int32_t i : {5, 1}) job->SelectField(StripField(*job, 1, i));
  TTrProjects projects;
  projects.Add(std::move(job));
  projects.InvertOrder();
  TTrPrj& inverted = *projects.Current();
  EXPECT_EQ(StripTexts(inverted, 0), (Strings{"", "X3", "RX3", "X2", "RX2", "X1", "RX1"}));
  EXPECT_EQ(StripTexts(inverted, 1), (Strings{"", "Y3", "RY", "Y2", "RY", "Y1", "RY"}));
  RunKeepsStrips(inverted, 2);
}

TEST_F(InvertOrderTest, ASelectedSubFieldTurnsItsWholeMarker) {
  auto strip = genrun_jobs::Strip(0, 3);
  for (int32_t m = 0; m < 3; ++m) {
    TBaseField& marker = *strip->Field(m);
    marker.SetHasChildren(true);
    for (int c = 0; c < 2; ++c) model_builders::AddField(*marker.Children, fkInput, "", 300 * c, 0, 300, 100);
    marker.LinkSubFields();
  }
  strip->LinkTemplateFields();
  auto job = JobOf(std::move(strip), 1);
  job->Generator->AddRow(Range("A1", "A6"));
  job->Generator->Run();
  job->ClearSelection();
  job->SelectField(StripField(*job, 0, 0)->Child(1));
  job->SelectField(StripField(*job, 0, 2)->Child(0));
  job->InvertOrder();
  EXPECT_EQ(genrun_jobs::Texts(*job), (Strings{"A5", "A6", "A3", "A4", "A1", "A2"}));
  // The sub-fields that were not selected moved too and keep their texts
  // on the next run.
  job->Generator->Run();
  EXPECT_EQ(genrun_jobs::Texts(*job), (Strings{"A5", "A6", "A3", "A4", "A1", "A2"}));
}

TEST_F(InvertOrderTest, SelectedReferencesAndHeadersAloneStayPut) {
  auto job = JobOf(genrun_jobs::Strip(1, 3, 3), 1);
  job->Generator->AddRow(Fixed("X1", "RX1"));
  job->Generator->AddRow(Fixed("X2", "RX2"));
  job->Generator->Run();
  job->ClearSelection();
  const Strings before = StripTexts(*job, 0);
  for (int32_t i : {0, 2, 4}) job->SelectField(StripField(*job, 0, i));
  job->InvertOrder();
  EXPECT_EQ(StripTexts(*job, 0), before);
  EXPECT_EQ(job->Generator->RowCount(), 2);
}

// Strips where some markers have no reference of their own: each reference
// stays with its marker, and a marker without one leaves the reference place
// it comes to empty.
TEST_F(InvertOrderTest, ReferencesStayWithTheirMarkersWhenSomeHaveNone) {
  struct Case {
    const char* name;
    int refs;             // the first `refs` markers have a reference
    int32_t dropField;    // a strip field removed after placing, or -1
    Strings before, after;
  };
  const std::vector<Case> cases = {
      {"last marker without", 2, -1, {"X1", "RX1", "X2", "RX2", "X3"}, {"X3", "", "X2", "RX2", "X1"}},
      {"middle marker without", 3, 3, {"X1", "RX1", "X2", "X3", "RX3"}, {"X3", "RX3", "X2", "X1", "RX1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto job = JobOf(genrun_jobs::Strip(0, 3, c.refs), 1);
    if (c.dropField >= 0) {
      job->Plate(0)->Anchor(0)->Fields->FreeAt(c.dropField);
      job->FieldList().Rebuild();
    }
    for (const char* text : {"X1", "X2", "X3"}) job->Generator->AddRow(Fixed(text, std::string("R") + text));
    job->Generator->Run();
    ASSERT_EQ(StripTexts(*job, 0), c.before);
    job->ClearSelection();
    for (int32_t i = 0; i < 5; ++i) {
      if (StripField(*job, 0, i)->Kind == fkInput) job->SelectField(StripField(*job, 0, i));
    }
    job->InvertOrder();
    EXPECT_EQ(StripTexts(*job, 0), c.after);
    RunKeepsStrips(*job, 1);
  }
}

// In a "TL2K02" strip each marker takes a copy of the other's set with its
// own angle: the Cyrillic text keeps its script although the pool holds an
// equal Western set before the Cyrillic one.
TEST_F(InvertOrderTest, ATl2k02StripKeepsTheScriptOfTheTextsItTurns) {
  auto strip = genrun_jobs::Strip(0, 2);
  strip->Name = "Carrier TL2K02";
  const int32_t western = strip->Field(1)->AttrId;
  const int32_t cyrillic = strip->Pool()->Intern(job_builders::NamedSet("other", 0));
  TAttrField& split = *strip->Pool()->Find(cyrillic);
  split.Name = strip->Pool()->Find(western)->Name;  // equal to the Western set but for its script
  split.Font.Charset = 204;
  strip->Field(0)->AttrId = cyrillic;
  auto job = JobOf(std::move(strip), 1);
  StripField(*job, 0, 0)->Text = "\xD9\xE8\xF2";  // "Щит"
  StripField(*job, 0, 1)->Text = "AB";
  for (int32_t i : {0, 1}) job->SelectField(StripField(*job, 0, i));
  job->InvertOrder();
  ASSERT_EQ(StripTexts(*job, 0), (Strings{"AB", "\xD9\xE8\xF2"}));
  EXPECT_EQ(StripField(*job, 0, 1)->AttrSet()->Font.Charset, 204);
  EXPECT_EQ(StripField(*job, 0, 1)->AttrId, cyrillic);
  EXPECT_EQ(StripField(*job, 0, 0)->AttrId, western);  // ASCII: the first equal set, as before
}

}  // namespace
