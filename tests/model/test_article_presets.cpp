// Attribute presets of articles and the fields of placed strips.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelBuilders.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

using model_builders::AddField;
using model_builders::MakeArticle;

namespace {

class ArticlePresets : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    saved_ = ProgramFolder();
    SetProgramFolder(dir_.path());
    std::filesystem::create_directories(dir_ / "Defaults");
  }
  void TearDown() override { SetProgramFolder(saved_); }

  // Writes a presets file of four sets whose faces name their kind, with the
  // input set's angle and each set's script given, in the file's order
  // header, input, reference, special.
  void WritePresets(const std::string& name, int32_t inputAngle,
                    const std::array<uint8_t, 4>& charsets = {1, 1, 1, 1}) {
    SaveStreamAtomically(dir_ / "Defaults" / TArticolo::PresetsFileBaseName(name), [&](TObjectStream& s) {
      size_t i = 0;
      for (const char* face : {"HEAD", "INPUT", "REF", "SPECIAL"}) {
        TAttrField set;
        set.Font.Name = face;
        set.Font.Charset = charsets[i++];
        if (std::string(face) == "INPUT") set.SetAngle(inputAngle);
        s.Put(set);
      }
    });
  }

  static const TAttrField& SetOf(const TArticolo& a, const TBaseField& f) {
    const TAttrField* set = a.Pool()->Find(f.AttrId);
    EXPECT_NE(set, nullptr);
    return *set;
  }

  testing_support::TempDir dir_;
  std::filesystem::path saved_;
};

TEST_F(ArticlePresets, FileNameKeepsOnlyAsciiLettersAndDigits) {
  EXPECT_EQ(TArticolo::PresetsFileBaseName("AB 12/3"), "AB_12_3.def");
  EXPECT_EQ(TArticolo::PresetsFileBaseName("..\\x\xE8y"), "___x_y.def");
  TArticolo a;
  a.Name = "AB 12/3";
  EXPECT_EQ(a.PresetsFileName(), dir_ / "Defaults" / "AB_12_3.def");
}

TEST_F(ArticlePresets, DefaultFontsTurnRightSideFieldsByTheArticleAngle) {
  auto a = MakeArticle(1000, 1000);
  a->Name = "AB 12/3";
  a->Angle = 900;
  a->DefaultFonts[fkInput] = {"ARIAL", 10, 2700};
  a->DefaultFonts[fkHeader] = {"COURIER", 12, 0};
  TBaseField* right = AddField(*a->Fields, fkInput, "r");
  right->HasSide = 1;
  TBaseField* left = AddField(*a->Fields, fkInput, "l");
  left->HasSide = 1;
  left->LeftSide = 1;
  TBaseField* noSide = AddField(*a->Fields, fkInput, "n");
  TBaseField* head = AddField(*a->Heads, fkHeader, "h");
  a->ApplyDefaults();

  EXPECT_EQ(SetOf(*a, *right).Angle(), 0);  // 2700 + 900 = 3600 becomes 0
  EXPECT_EQ(SetOf(*a, *left).Angle(), 2700);
  EXPECT_EQ(SetOf(*a, *noSide).Angle(), 2700);
  EXPECT_EQ(SetOf(*a, *left).Font.Size, 10);
  EXPECT_EQ(left->AttrId, noSide->AttrId);  // equal sets are shared in the pool
  EXPECT_EQ(SetOf(*a, *head).Font.Name, "COURIER");
}

TEST_F(ArticlePresets, TurningWrapsIntoOneTurn) {
  struct Case {
    int32_t presetAngle;
    int32_t articleAngle;
    int32_t expected;
  };
  const Case cases[] = {{2700, 1800, 900}, {900, -1800, 2700}, {0, 0, 0}, {3600, 0, 0}};
  for (const Case& c : cases) {
    auto a = MakeArticle(100, 100);
    a->Name = "turn";
    a->Angle = c.articleAngle;
    a->DefaultFonts[fkReference].Angle = c.presetAngle;
    TBaseField* ref = AddField(*a->Refs, fkReference, "");
    ref->HasSide = 1;
    a->ApplyDefaults();
    EXPECT_EQ(SetOf(*a, *ref).Angle(), c.expected) << c.presetAngle << " + " << c.articleAngle;
  }
}

TEST_F(ArticlePresets, PresetsFromTheFileAreNeverTurned) {
  WritePresets("AB 12/3", 2700);
  auto a = MakeArticle(1000, 1000);
  a->Name = "AB 12/3";
  a->Angle = 900;
  TBaseField* right = AddField(*a->Fields, fkInput, "r");
  right->HasSide = 1;
  TBaseField* ref = AddField(*a->Refs, fkReference, "");
  auto special = std::make_unique<TBaseField>();
  special->Kind = fkSpecial;
  a->Special = std::move(special);
  a->ApplyDefaults();
  EXPECT_EQ(SetOf(*a, *right).Angle(), 2700);
  EXPECT_EQ(SetOf(*a, *right).Font.Name, "INPUT");
  EXPECT_EQ(SetOf(*a, *ref).Font.Name, "REF");
  EXPECT_EQ(SetOf(*a, *a->Special).Font.Name, "SPECIAL");
  EXPECT_EQ(a->PresetForKind(fkHeader)->Font.Name, "HEAD");
}

// A field's text is 8-bit in the script of its own set: its preset copy
// takes that script where the preset's would show other letters, and is the
// preset as it is for plain ASCII, for a text both scripts read alike and for
// a field whose set is not in the pool.
TEST_F(ArticlePresets, APresetTakesTheScriptOfATextItWouldReadOtherwise) {
  WritePresets("scripts", 0, {0, 0, 0, 0});  // Western
  struct Case {
    uint8_t kind;
    const char* text;
    int own;  // the charset of the field's own set, or none when negative
    uint8_t expected;
  };
  const Case cases[] = {
      {fkHeader, "\xD9\xE8\xF2", 204, 204},         // "Щит", not "Ùèò"
      {fkInput, "\xD9\xEC\xDD\xE3\xE1", 161, 161},  // "Ωμέγα"
      {fkSpecial, "\xC6" "1", 204, 204},            // "Ж1"
      {fkReference, "A-1", 204, 0},
      {fkInput, "\xAB" "AB\xBB", 204, 0},           // "«AB»" in both
      {fkInput, "\xD9\xE8\xF2", -1, 0},
  };
  const char* faces[] = {"INPUT", "REF", "HEAD", "SPECIAL"};
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    auto a = MakeArticle(1000, 1000);
    a->Name = "scripts";
    TBaseField* field = nullptr;
    if (c.kind == fkSpecial) {
      a->Special = std::make_unique<TBaseField>();
      field = a->Special.get();
      field->Kind = fkSpecial;
      field->Text = c.text;
    } else {
      field = AddField(c.kind == fkHeader ? *a->Heads : c.kind == fkInput ? *a->Fields : *a->Refs, c.kind, c.text);
    }
    auto own = std::make_unique<TAttrField>();
    own->Font.Charset = static_cast<uint8_t>(c.own);
    field->AttrId = c.own < 0 ? 9 : a->Pool()->Intern(std::move(own));
    a->ApplyDefaults();
    EXPECT_EQ(SetOf(*a, *field).Font.Charset, c.expected);
    EXPECT_EQ(SetOf(*a, *field).Font.Name, faces[c.kind]);
  }
}

// An article that shares no pool holds no set of its fields: each takes its
// kind's preset as it is, even where a preset set interned for another field
// has come to bear the id the field names.
TEST_F(ArticlePresets, FieldsOfAnArticleWithoutAPoolTakeThePresetsAsTheyAre) {
  WritePresets("shared", 0, {204, 0, 0, 0});  // a Cyrillic header, a Western input
  auto a = MakeArticle(1000, 1000);
  a->Name = "shared";
  a->SetSharedPool(nullptr);
  TBaseField* input = AddField(*a->Fields, fkInput, "\xD9\xE8\xF2");
  TBaseField* head = AddField(*a->Heads, fkHeader, "Caf\xE9");
  input->AttrId = head->AttrId = 1;  // an id of the pool it shared
  a->ApplyDefaults();
  EXPECT_EQ(SetOf(*a, *input).Font.Charset, 0);
  EXPECT_EQ(SetOf(*a, *head).Font.Charset, 204);
}

TEST_F(ArticlePresets, SavingAFieldPresetReplacesOnlyItsKind) {
  auto a = MakeArticle(1000, 1000);
  a->Name = "AB 12/3";
  a->DefaultFonts[fkHeader].Face = "HEADFACE";
  TBaseField* ref = AddField(*a->Refs, fkReference, "");
  auto own = std::make_unique<TAttrField>();
  own->Font.Name = "MINE";
  ref->AttrId = a->Pool()->Intern(std::move(own));

  a->SaveFieldPreset(*ref);
  TObjectStream file(a->PresetsFileName(), fmOpenRead);
  EXPECT_EQ(file.GetAs<TAttrField>()->Font.Name, "HEADFACE");
  EXPECT_EQ(file.GetAs<TAttrField>()->Font.Name, "ARIAL");
  EXPECT_EQ(file.GetAs<TAttrField>()->Font.Name, "MINE");
  EXPECT_EQ(file.GetAs<TAttrField>()->Font.Name, "ARIAL");
  EXPECT_EQ(file.Remaining(), 0);
  EXPECT_NE(a->Pool()->Find(ref->AttrId), nullptr);  // the field's set stays in the pool

  a->DeletePresets();
  EXPECT_FALSE(std::filesystem::exists(a->PresetsFileName()));
  a->DeletePresets();  // no file: nothing happens
}

// A presets file that is cut short or holds other objects is named as a
// damaged presets file.
TEST_F(ArticlePresets, DamagedPresetsFilesAreNamed) {
  TArticolo a;
  a.Name = "bad";
  SaveStreamAtomically(a.PresetsFileName(), [](TObjectStream& s) {
    TAttrField set;
    s.Put(set);
    s.Put(set);
  });
  EXPECT_THROW(a.LoadPresets(), EDamagedFile);
  SaveStreamAtomically(a.PresetsFileName(), [](TObjectStream& s) {
    for (int i = 0; i < 4; ++i) s.Put(TAnchorPoint());
  });
  try {
    a.LoadPresets();
    ADD_FAILURE() << "read as presets";
  } catch (const EDamagedFile& damaged) {
    EXPECT_EQ(damaged.File, a.PresetsFileName());
    EXPECT_EQ(damaged.Kind, TFileKind::AttributePresets);
  }
}

TEST_F(ArticlePresets, StripFieldsComeHeadersFirstThenInputsWithTheirReferences) {
  auto a = MakeArticle(1000, 1000);
  auto set = std::make_unique<TAttrField>();
  const int32_t id = a->Pool()->Intern(std::move(set));
  for (const char* h : {"H1", "H2"}) AddField(*a->Heads, fkHeader, h)->AttrId = id;
  for (const char* i : {"I1", "I2", "I3"}) AddField(*a->Fields, fkInput, i)->AttrId = id;
  for (const char* r : {"R1", "R2", "R3"}) AddField(*a->Refs, fkReference, r)->AttrId = id;
  // The first input field is split in two sub-fields: only they are leaves.
  a->Field(0)->SetHasChildren(true);
  AddField(*a->Field(0)->Children, fkInput, "a")->AttrId = id;
  AddField(*a->Field(0)->Children, fkInput, "b")->AttrId = id;
  const int32_t before = a->Pool()->Find(id)->RefCount;

  TAnchorPoint slot;
  auto strip = a->CreateStripFields(&slot);
  std::string order;
  for (int32_t i = 0; i < strip->Count(); ++i) order += strip->ItemAs<TBaseField>(i)->Text + " ";
  EXPECT_EQ(order, "H1 H2 I1 R1 I2 R2 I3 R3 ");
  const TBaseField& first = *strip->ItemAs<TBaseField>(2);
  EXPECT_EQ(first.Anchor, &slot);
  EXPECT_EQ(first.Child(1)->Anchor, &slot);
  EXPECT_EQ(first.Child(1)->Article, a.get());
  EXPECT_NE(&first, a->Field(0));  // copies, not the templates
  EXPECT_EQ(a->Field(0)->Anchor, nullptr);
  // Two headers, two sub-fields, two inputs, three references.
  EXPECT_EQ(a->Pool()->Find(id)->RefCount, before + 9);
}

TEST_F(ArticlePresets, MissingReferenceFieldsDoNotEndThePlacement) {
  auto a = MakeArticle(1000, 1000);
  for (const char* i : {"I1", "I2", "I3"}) AddField(*a->Fields, fkInput, i);
  AddField(*a->Refs, fkReference, "R1");
  TAnchorPoint slot;
  auto strip = a->CreateStripFields(&slot);
  std::string order;
  for (int32_t i = 0; i < strip->Count(); ++i) order += strip->ItemAs<TBaseField>(i)->Text + " ";
  EXPECT_EQ(order, "I1 R1 I2 I3 ");
}

TEST_F(ArticlePresets, PlacingAStripOnASlotMakesItsFieldsOnce) {
  auto a = MakeArticle(1000, 1000);
  AddField(*a->Fields, fkInput, "I1");
  auto special = std::make_unique<TBaseField>();
  special->Kind = fkSpecial;
  special->Text = "S";
  a->Special = std::move(special);
  TAnchorPoint slot;
  slot.CreateFields();  // no article: nothing
  EXPECT_EQ(slot.Fields, nullptr);
  slot.SetArticle(a.get());
  slot.CreateFields();
  ASSERT_NE(slot.Fields, nullptr);
  ASSERT_NE(slot.Special, nullptr);
  EXPECT_EQ(slot.Special->Text, "S");
  EXPECT_EQ(slot.Special->Anchor, &slot);
  const TBaseField* made = slot.StripField(0);
  slot.CreateFields();
  EXPECT_EQ(slot.StripField(0), made);
}

}  // namespace
