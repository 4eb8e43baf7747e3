// Storing a field's attribute set as its article's preset, going back to
// the built-in presets, and the two field checks of output preparation.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/FieldChecks.h"
#include "editing/EditingJobs.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace {

// The program folder is pointed at a temporary directory so that preset files land under it;
// TearDown puts the saved folder back.
class FieldDefaultsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = ProgramFolder();
    SetProgramFolder(dir_.path());
    // With two markers the strip runs H I0 R0 I1 R1, so index 2 on slot 1 is R0, which receives
    // the OWNFACE set.
    job_.AddArticle(job_builders::StripArticle("A 1", 2));  // H I0 R0 I1 R1
    TPiastra* plate = job_.AddPlate(job_builders::RowPlate(2));
    job_builders::Place(*plate, job_.Article(0), {0, 1});
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "OWNFACE";
    set->Font.Size = 23;
    editing_jobs::StripField(job_, 1, 2)->AttrId = job_.SharedPool->Intern(std::move(set));
  }
  void TearDown() override { SetProgramFolder(saved_); }

  // The space in the article name "A 1" comes out as an underscore in the file name.
  std::filesystem::path PresetsFile() const { return dir_ / "Defaults" / "A_1_strip.def"; }

  testing_support::TempDir dir_;
  std::filesystem::path saved_;
  TTrPrj job_;
};

// A preset is saved only when exactly one field is selected; with none or two selected, no file
// appears.
TEST_F(FieldDefaultsTest, OnlySelectedFieldsSetBecomesThePresetOfItsKind) {
  job_.SaveFieldAsDefault();  // nothing selected
  job_.SelectField(editing_jobs::StripField(job_, 1, 2));
  job_.SelectField(editing_jobs::StripField(job_, 0, 1));
  job_.SaveFieldAsDefault();  // two selected
  EXPECT_FALSE(std::filesystem::exists(PresetsFile()));

  job_.ClearSelection();
  job_.SelectField(editing_jobs::StripField(job_, 1, 2));
  job_.SaveFieldAsDefault();
  ASSERT_TRUE(std::filesystem::exists(PresetsFile()));
  TArticlePresets presets = job_.Article(0)->LoadPresets();
  EXPECT_FALSE(presets.BuiltFromDefaults);
  // The selected field is a reference, so its set becomes Ref while the header, input and special
  // presets stay the article's default faces.
  EXPECT_EQ(presets.Ref->Font.Name, "OWNFACE");
  EXPECT_EQ(presets.Ref->Font.Size, 23);
  for (uint8_t kind : {fkHeader, fkInput, fkSpecial}) {
    EXPECT_EQ(presets.ForKind(kind)->Font.Name, job_.Article(0)->DefaultFonts[kind].Face) << int{kind};
  }
}

// Restoring, like saving, acts only with exactly one field selected; it deletes the article's
// preset file, and a second call with no file left is harmless.
TEST_F(FieldDefaultsTest, RestoringDeletesThePresetsOfTheOnlySelectedFieldsArticle) {
  job_.SelectField(editing_jobs::StripField(job_, 1, 2));
  job_.SaveFieldAsDefault();
  job_.SelectField(editing_jobs::StripField(job_, 0, 1));
  job_.RestoreArticleDefaults();  // two selected
  EXPECT_TRUE(std::filesystem::exists(PresetsFile()));
  job_.ClearSelection();
  job_.SelectField(editing_jobs::StripField(job_, 0, 1));
  job_.RestoreArticleDefaults();
  EXPECT_FALSE(std::filesystem::exists(PresetsFile()));
  EXPECT_TRUE(job_.Article(0)->LoadPresets().BuiltFromDefaults);
  job_.RestoreArticleDefaults();  // no file left: nothing to do
}

// A field that has sub-fields is judged by them alone, so its own text does not count; a selected
// field, or a selected sub-field, counts as content even when empty.
TEST(FieldChecksTest, ContentCountsSelectionOrTextOfTheLeaves) {
  struct Case {
    const char* name;
    std::string text;
    uint8_t selected;
    std::vector<std::string> children;  // texts; none: a field without sub-fields
    int selectedChild;
    bool content;
  };
  const std::vector<Case> cases = {
      {"empty", "", 0, {}, -1, false},
      {"empty but selected", "", 1, {}, -1, true},
      {"text", "X1", 0, {}, -1, true},
      {"one filled sub-field", "", 0, {"", "b"}, -1, true},
      {"own text but empty sub-fields", "X1", 0, {"", ""}, -1, false},
      {"selected empty sub-field", "", 0, {"", ""}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TBaseField field;
    field.Text = c.text;
    field.Selected = c.selected;
    if (!c.children.empty()) {
      field.SetHasChildren(true);
      for (const std::string& text : c.children) model_builders::AddField(*field.Children, fkInput, text);
      if (c.selectedChild >= 0) field.Child(c.selectedChild)->Selected = 1;
    }
    EXPECT_EQ(FieldHasContent(field), c.content);
  }
}

// Hiding and showing reach the field and its direct sub-fields only, so the grandchild stays
// visible.
TEST(FieldChecksTest, VisibilityReachesDirectSubFieldsOnly) {
  TBaseField field;
  field.SetHasChildren(true);
  TBaseField* child = model_builders::AddField(*field.Children, fkInput, "");
  child->SetHasChildren(true);
  TBaseField* grandChild = model_builders::AddField(*child->Children, fkInput, "");
  SetFieldVisible(field, false);
  EXPECT_EQ(field.Visible, 0);
  EXPECT_EQ(child->Visible, 0);
  EXPECT_EQ(grandChild->Visible, 1);
  SetFieldVisible(field, true);
  EXPECT_EQ(field.Visible, 1);
  EXPECT_EQ(child->Visible, 1);
}

}  // namespace
