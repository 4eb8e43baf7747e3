/*
 * Checks TAttrMng, a pool that shares attribute sets between fields. A field holds only an AttrId,
 * and Intern either returns the id of an equal set, raising its RefCount, or adds the set under a
 * new id. An edit collects fields through ClearEdit and AddEditField and fills Scratch from them,
 * with a Same flag per property. ApplyEdit then writes the properties marked Changed, either in
 * place or into a split-off set. Compact drops unused sets and merges sets that have become equal,
 * and InternForTexts and Compact also weigh how a character set makes the fields' texts read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/stream/ObjectStream.h"
#include "support/RecordBytes.h"
#include "support/TestSupport.h"

using namespace record_bytes;

namespace {

std::unique_ptr<TAttrField> NewSet(const std::string& face, int32_t size = 8) {
  auto set = std::make_unique<TAttrField>();
  set->Font.Name = face;
  set->Font.Size = size;
  return set;
}

// Fields of a pool: each takes the set it is given by interning.
struct PoolFixture : public ::testing::Test {
  void SetUp() override { RegisterAllStreamClasses(); }

  TBaseField* AddField(int32_t id) {
    fields.push_back(std::make_unique<TBaseField>());
    fields.back()->AttrId = id;
    return fields.back().get();
  }
  // A set interned once per field of count fields.
  int32_t AddUsers(const std::string& face, int count, std::vector<TBaseField*>* out = nullptr) {
    int32_t id = 0;
    for (int i = 0; i < count; ++i) {
      // Every call interns an equal set, so all count fields end on one id, whose RefCount grows
      // by one per field; that id is returned.
      id = pool.Intern(NewSet(face));
      TBaseField* f = AddField(id);
      if (out != nullptr) out->push_back(f);
    }
    return id;
  }
  void Edit(const std::vector<TBaseField*>& selection) {
    pool.ClearEdit();
    for (TBaseField* f : selection) pool.AddEditField(f);
  }
  std::vector<TBaseField*> AllFields() const {
    std::vector<TBaseField*> all;
    for (const auto& f : fields) all.push_back(f.get());
    return all;
  }

  TAttrMng pool;
  std::vector<std::unique_ptr<TBaseField>> fields;
};

using AttrPoolTest = PoolFixture;

TEST_F(AttrPoolTest, InternSharesEqualSetsAndTakesTheLowestFreeId) {
  EXPECT_EQ(pool.Intern(NewSet("ARIAL")), 1);
  EXPECT_EQ(pool.Intern(NewSet("arial")), 1);  // face names ignore case
  EXPECT_EQ(pool.Find(1)->RefCount, 2);
  EXPECT_EQ(pool.Count(), 1);

  auto otherCharset = NewSet("ARIAL");
  otherCharset->Font.Charset = 238;
  // A different charset still counts as equal, so this is a third use of set 1.
  EXPECT_EQ(pool.Intern(std::move(otherCharset)), 1);

  EXPECT_EQ(pool.Intern(NewSet("B")), 2);
  EXPECT_EQ(pool.Intern(NewSet("C")), 3);
  pool.Find(2)->RefCount = 0;
  // Compact removes set 2 once its count is zero, which frees id 2 for the next new set, D.
  pool.Compact();
  ASSERT_EQ(pool.Find(2), nullptr);
  EXPECT_EQ(pool.Intern(NewSet("D")), 2);
  pool.Find(2)->RefCount = 0;
  pool.Compact();
  // A set that still carries id 2 from another pool never gets it back.
  auto carried = NewSet("E");
  carried->Id = 2;
  // Id 2 is free again here, yet the set is given 4, one past the highest id used so far, and its
  // count starts at 1.
  EXPECT_EQ(pool.Intern(std::move(carried)), 4);
  EXPECT_EQ(pool.Find(4)->RefCount, 1);
}

TEST_F(AttrPoolTest, SetsTakenFromOnePoolInternIntoAnother) {
  AddUsers("ARIAL", 2);
  AddUsers("TIMES", 1);
  TAttrMng shared;
  const int32_t timesId = shared.Intern(NewSet("TIMES"));
  std::vector<int32_t> newIds;
  // TakeSets empties the pool and yields ARIAL before TIMES. In the shared pool ARIAL gets id 2
  // behind the pool's own TIMES, and TIMES merges into that existing set, raising its count to 2.
  for (auto& set : pool.TakeSets()) newIds.push_back(shared.Intern(std::move(set)));
  EXPECT_EQ(pool.Count(), 0);
  EXPECT_EQ(newIds, (std::vector<int32_t>{2, timesId}));
  EXPECT_EQ(shared.Count(), 2);
  EXPECT_EQ(shared.Find(timesId)->RefCount, 2);
}

TEST_F(AttrPoolTest, EqualityCoversStoredLookButNotCountIdOrCharset) {
  struct Case {
    const char* what;
    void (*change)(TAttrField&);
    bool equal;
  };
  const Case cases[] = {
      {"name case", [](TAttrField& s) { s.Name = "name"; }, true},
      {"charset", [](TAttrField& s) { s.Font.Charset = 204; }, true},
      {"count and id", [](TAttrField& s) { s.RefCount = 9, s.Id = 9; }, true},
      {"barcode file case", [](TAttrField& s) { s.BarcodeFile = "a.brc"; }, true},
      {"picture path case", [](TAttrField& s) { s.SetPicturePath("x.BMP"); }, false},
      {"style", [](TAttrField& s) { s.Font.Style = fsItalic; }, false},
      {"char width", [](TAttrField& s) { s.CharWidth = 0.5L; }, false},
      {"reserved 42", [](TAttrField& s) { s.Reserved42 = 1; }, false},
      {"kind", [](TAttrField& s) { s.SetKind(akBarcode); }, false},
      {"rotation", [](TAttrField& s) { s.BarcodeRotation = 900; }, false},
      {"picture bound", [](TAttrField& s) { s.PictureBound = 0; }, false},
  };
  // Both sets start from the same upper-case name, barcode file and picture path, so each case
  // changes exactly one thing in b.
  for (const Case& c : cases) {
    TAttrField a;
    a.Name = "NAME";
    a.BarcodeFile = "A.BRC";
    a.SetPicturePath("x.bmp");
    TAttrField b;
    b.Name = "NAME";
    b.BarcodeFile = "A.BRC";
    b.SetPicturePath("x.bmp");
    c.change(b);
    EXPECT_EQ(TAttrMng::Equal(a, b), c.equal) << c.what;
  }
}

// A set of face "ARIAL" in the character set.
std::unique_ptr<TAttrField> ScriptSet(uint8_t charset) {
  auto set = NewSet("ARIAL");
  set->Font.Charset = charset;
  return set;
}

// A copy interned for texts takes an equal set of another script only when
// the texts read the same letters in it.
TEST_F(AttrPoolTest, ACopyForTextsTakesAnEqualSetOfAnotherScriptOnlyWhereTheyReadAlike) {
  const std::string shchit = "\xD9\xE8\xF2";  // "Щит" in 1251, "Ùèò" in 1252
  struct Case {
    const char* what;
    uint8_t held;
    uint8_t copy;
    std::vector<std::string> texts;
    bool shared;
  };
  const Case cases[] = {
      {"Cyrillic onto Western", 0, 204, {"A1", shchit}, false},
      {"Western onto Cyrillic", 204, 0, {"\xC4"}, false},
      {"plain ASCII", 0, 204, {"X1", ""}, true},
      {"no texts", 204, 0, {}, true},
      {"one code page: Western and default", 1, 0, {"\xE9t\xE9"}, true},
      {"letters both code pages share", 238, 0, {"\xC4\xD6\xDC"}, true},  // "ÄÖÜ" in 1250 and 1252
      {"a letter they do not share", 238, 0, {"\xC4\xC8"}, false},          // "Č" / "È"
      {"symbol font", 2, 0, {"\xE9"}, false},
      {"symbol font, ASCII", 2, 0, {"abc"}, true},
      {"same script", 204, 204, {shchit}, true},
  };
  for (const Case& c : cases) {
    TAttrMng target;
    const int32_t held = target.Intern(ScriptSet(c.held));
    // Each case offers a set that differs from the held one only in charset, together with the
    // texts that would be drawn with it.
    const int32_t got = target.InternForTexts(ScriptSet(c.copy), c.texts);
    EXPECT_EQ(got == held, c.shared) << c.what;
    // When shared, the held set keeps its own charset and gains a use. Otherwise the copy becomes
    // a second set with its own charset.
    EXPECT_EQ(target.Find(got)->Font.Charset, c.shared ? c.held : c.copy) << c.what;
    EXPECT_EQ(target.Count(), c.shared ? 1 : 2) << c.what;
    EXPECT_EQ(target.Find(held)->RefCount, c.shared ? 2 : 1) << c.what;
  }
}

TEST_F(AttrPoolTest, ACopyForTextsFindsTheEqualSetOfItsOwnScriptBehindOthers) {
  const int32_t western = pool.Intern(ScriptSet(0));
  // A second set that only the script tells apart, as giving a marker
  // another script leaves it.
  const int32_t cyrillic = pool.Intern(NewSet("ARIAL", 9));
  // Created at size 9 so that Intern keeps it apart, then made equal to the first set in
  // everything but the charset.
  pool.Find(cyrillic)->Font.Size = 8;
  pool.Find(cyrillic)->Font.Charset = 204;
  // A non-ASCII text picks the set of the copy's own script, even though the western set comes
  // first.
  EXPECT_EQ(pool.InternForTexts(ScriptSet(204), {"\xD9\xE8\xF2"}), cyrillic);
  EXPECT_EQ(pool.InternForTexts(ScriptSet(204), {"X1"}), western);  // ASCII: the first equal set, as Intern
  EXPECT_EQ(pool.Intern(ScriptSet(204)), western);
  EXPECT_EQ(pool.Count(), 2);
  // Its count rose from 1 to 2 only through the first InternForTexts; the other two calls landed
  // on the western set.
  EXPECT_EQ(pool.Find(cyrillic)->RefCount, 2);
}

// Compact merges an equal set of another script only where the fields that
// would move read their texts alike in the kept set.
TEST_F(AttrPoolTest, CompactKeepsASetOfAnotherScriptWhoseTextsWouldReadOtherwise) {
  const int32_t western = AddUsers("ARIAL", 1);
  std::vector<TBaseField*> split;
  const int32_t cyrillic = AddUsers("TIMES", 2, &split);
  const int32_t ascii = AddUsers("COURIER", 1);
  // The TIMES and COURIER sets become equal to the ARIAL one except for charset 204.
  for (int32_t id : {cyrillic, ascii}) {
    pool.Find(id)->Font.Name = "Arial";
    pool.Find(id)->Font.Charset = 204;
  }
  split[0]->Text = "\xD9\xE8\xF2";
  split[1]->Text = "A1";
  fields.back()->Text = "A2";
  Edit(AllFields());
  pool.Compact();
  pool.ClearEdit();
  ASSERT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.Find(western)->RefCount, 2);
  // The all-ASCII COURIER field moves to the western set. The set holding a non-ASCII text stays
  // whole, and its ASCII-only field is not moved on its own.
  EXPECT_EQ(fields.back()->AttrId, western);
  ASSERT_NE(pool.Find(cyrillic), nullptr);
  EXPECT_EQ(pool.Find(cyrillic)->Font.Charset, 204);
  EXPECT_EQ(pool.Find(cyrillic)->RefCount, 2);
  for (TBaseField* field : split) EXPECT_EQ(field->AttrId, cyrillic);
}

TEST_F(AttrPoolTest, ApplyToPartOfASharedSetSplitsItOnce) {
  std::vector<TBaseField*> users;
  const int32_t id = AddUsers("ARIAL", 5, &users);
  ASSERT_EQ(pool.Find(id)->RefCount, 5);
  // Only two of the five users are edited, so ApplyEdit cannot change set 1 in place.
  Edit({users[1], users[3]});
  pool.Scratch().Font.Size = 14;
  pool.Scratch().SetChanged(apSize, true);
  pool.ApplyEdit();

  ASSERT_EQ(pool.Count(), 2);
  const int32_t newId = users[1]->AttrId;
  EXPECT_NE(newId, id);
  EXPECT_EQ(users[3]->AttrId, newId);
  for (int i : {0, 2, 4}) EXPECT_EQ(users[i]->AttrId, id);
  // The original keeps the other three users and its old size, and is no longer marked as in the
  // edit.
  EXPECT_EQ(pool.Find(id)->RefCount, 3);
  EXPECT_EQ(pool.Find(id)->Font.Size, 8);
  EXPECT_FALSE(pool.Find(id)->InEdit());
  EXPECT_EQ(pool.Find(newId)->RefCount, 2);
  EXPECT_EQ(pool.Find(newId)->Font.Size, 14);

  // The same edit again writes the current scratch values, without a split.
  pool.Scratch().Font.Size = 16;
  // The split set's users are now exactly the two edited fields, so this apply changes it in
  // place. apSize is still marked Changed from the first apply.
  pool.ApplyEdit();
  EXPECT_EQ(pool.Count(), 2);
  EXPECT_EQ(pool.Find(newId)->Font.Size, 16);
  EXPECT_EQ(pool.Find(id)->Font.Size, 8);
}

TEST_F(AttrPoolTest, ApplyToEveryUserChangesTheSetInPlace) {
  std::vector<TBaseField*> users;
  const int32_t id = AddUsers("ARIAL", 3, &users);
  Edit(users);
  pool.Scratch().SetAngle(900);
  pool.Scratch().SetChanged(apAngle, true);
  // All three users are in the edit, so the set changes in place and keeps its id.
  pool.ApplyEdit();
  EXPECT_EQ(pool.Count(), 1);
  EXPECT_EQ(pool.Find(id)->Angle(), 900);
  for (TBaseField* f : users) EXPECT_EQ(f->AttrId, id);
}

TEST_F(AttrPoolTest, SameFlagsShowWhatDiffersAnywhereInTheSelection) {
  std::vector<TBaseField*> a;
  std::vector<TBaseField*> b;
  AddUsers("ARIAL", 2, &a);
  auto other = NewSet("ARIAL", 12);
  other->SetKind(akBarcode);
  b.push_back(AddField(pool.Intern(std::move(other))));

  Edit({a[0], b[0], a[1]});
  // Scratch is held by reference, so it follows the second Edit below.
  const TAttrField& scratch = pool.Scratch();
  EXPECT_EQ(scratch.Font.Size, 8);  // the first field's values
  EXPECT_FALSE(scratch.Same(apSize));
  EXPECT_FALSE(scratch.Same(apKind));
  EXPECT_TRUE(scratch.Same(apFaceName));
  EXPECT_TRUE(scratch.Same(apAngle));

  Edit({a[0], a[1]});
  for (int p = 0; p < apCount; ++p) {
    if (p == apReserved21) continue;
    EXPECT_TRUE(scratch.Same(static_cast<TAttrProp>(p))) << p;
    EXPECT_FALSE(scratch.Changed(static_cast<TAttrProp>(p))) << p;
  }
}

TEST_F(AttrPoolTest, KindChangeFromPictureToTextEmptiesEveryPicturePath) {
  std::vector<TBaseField*> users;
  for (const char* path : {"a.bmp", "b.bmp"}) {
    auto set = NewSet("ARIAL");
    set->SetKind(akPicture);
    set->SetPicturePath(path);
    users.push_back(AddField(pool.Intern(std::move(set))));
  }
  Edit(users);
  // The two paths differ, so the path is not Same, and only apKind is marked Changed; every path
  // is emptied all the same.
  EXPECT_FALSE(pool.Scratch().Same(apPicturePath));
  pool.Scratch().SetKind(akText);
  pool.Scratch().SetChanged(apKind, true);
  pool.ApplyEdit();
  for (TBaseField* f : users) {
    EXPECT_EQ(pool.Find(f->AttrId)->Kind(), akText);
    EXPECT_EQ(pool.Find(f->AttrId)->PicturePath(), "");
  }
}

TEST_F(AttrPoolTest, FieldWithoutSetStaysInTheEditButTouchesNothing) {
  std::vector<TBaseField*> users;
  AddUsers("ARIAL", 1, &users);
  TBaseField* lost = AddField(99);
  // A first field without a set leaves the scratch set to the next one.
  pool.Scratch().SetSame(apSize, false);
  Edit({lost, users[0]});
  EXPECT_EQ(pool.EditList().size(), 2u);
  // Edit refilled the Same flags from users[0], the first field with a set, so the stale false is
  // gone.
  EXPECT_TRUE(pool.Scratch().Same(apSize));
  pool.Scratch().Font.Size = 20;
  pool.Scratch().SetChanged(apSize, true);
  pool.ApplyEdit();
  EXPECT_EQ(pool.Find(users[0]->AttrId)->Font.Size, 20);
  // The field without a set keeps its id 99, and no set is created for it.
  EXPECT_EQ(lost->AttrId, 99);
}

TEST_F(AttrPoolTest, CompactDropsUnusedSetsAndMergesEqualOnes) {
  std::vector<TBaseField*> users;
  const int32_t unused = AddUsers("UNUSED", 1);
  // The field is dropped and the count zeroed by hand, which leaves a set with no users.
  fields.pop_back();
  pool.Find(unused)->RefCount = 0;
  const int32_t keep = AddUsers("ARIAL", 2);
  const int32_t other = AddUsers("TIMES", 1);
  // Make the TIMES set equal to the ARIAL one, as an edit can.
  pool.Find(other)->Font.Name = "Arial";

  Edit(AllFields());
  pool.Compact();
  pool.ClearEdit();
  ASSERT_EQ(pool.Count(), 1);
  // The unused set is gone and the former TIMES set merged into the ARIAL one: 2 + 1 = 3 users on
  // the kept id.
  EXPECT_EQ(pool.Find(keep)->RefCount, 3);
  for (const auto& f : fields) EXPECT_EQ(f->AttrId, keep);
}

TEST_F(AttrPoolTest, CompactNeverLeavesAFieldOnAFreedId) {
  const int32_t id = AddUsers("ARIAL", 2);
  pool.Find(id)->RefCount = 0;  // a damaged count
  Edit(AllFields());
  // With all fields in the edit, Compact keeps the set their AttrId still names and recounts its
  // users to 2.
  pool.Compact();
  ASSERT_NE(pool.Find(id), nullptr);
  EXPECT_EQ(pool.Find(id)->RefCount, 2);
  // The fields still are the set's only users, so an edit does not split it.
  pool.Scratch().Font.Size = 10;
  pool.Scratch().SetChanged(apSize, true);
  pool.ApplyEdit();
  EXPECT_EQ(pool.Count(), 1);
}

TEST_F(AttrPoolTest, FieldFreedDuringAnEditLeavesTheEdit) {
  std::vector<TBaseField*> users;
  const int32_t id = AddUsers("ARIAL", 2, &users);
  Edit(users);
  // The erase runs the field's destructor, and the edit list shrinks to the one remaining field.
  fields.erase(fields.begin());  // frees users[0]
  ASSERT_EQ(pool.EditList().size(), 1u);
  EXPECT_EQ(pool.EditList()[0], users[1]);
  pool.Scratch().Font.Size = 11;
  pool.Scratch().SetChanged(apSize, true);
  pool.ApplyEdit();  // splits: one of two users is in the edit
  EXPECT_NE(users[1]->AttrId, id);
  EXPECT_EQ(pool.Find(id)->Font.Size, 8);
}

TEST_F(AttrPoolTest, PoolFreedBeforeItsFieldsIsForgotten) {
  auto ownPool = std::make_unique<TAttrMng>();
  TBaseField field;
  field.AttrId = ownPool->Intern(NewSet("ARIAL"));
  ownPool->AddEditField(&field);
  // The pool is destroyed first; the field is destroyed afterwards, at the end of the test.
  ownPool.reset();
  // The field's destructor must not reach the freed pool (the sanitizer
  // catches it when it does).
}

TEST_F(AttrPoolTest, StoredPoolKeepsEveryFieldsLook) {
  std::vector<TBaseField*> users;
  AddUsers("ARIAL", 3, &users);
  auto picture = NewSet("ARIAL");
  picture->SetKind(akPicture);
  picture->SetPicturePath("C:\\nowhere\\logo.bmp");
  picture->MirrorV = 1;
  users.push_back(AddField(pool.Intern(std::move(picture))));
  Edit({users[0]});
  pool.Scratch().BorderTop = 1;
  pool.Scratch().SetChanged(apBorderTop, true);
  // The edit splits users[0] off onto a new set with BorderTop 1, so the stored pool holds three
  // sets.
  pool.ApplyEdit();
  pool.ClearEdit();

  auto s = TObjectStream::CreateMemory();
  s->Put(pool);
  const std::string bytes = s->MemoryBytes();
  EXPECT_EQ(bytes.substr(0, 6), I16(1110) + I32(0));
  EXPECT_EQ(bytes.substr(6, 2), I16(150));
  s->SetPos(0);
  auto loaded = s->GetAs<TAttrMng>();
  ASSERT_EQ(loaded->Count(), pool.Count());
  for (TBaseField* f : users) {
    const TAttrField* before = pool.Find(f->AttrId);
    // Ids survive the round trip, so each field's AttrId still finds an equal set with the same
    // count in the loaded pool.
    const TAttrField* after = loaded->Find(f->AttrId);
    ASSERT_NE(after, nullptr);
    EXPECT_TRUE(TAttrMng::Equal(*before, *after));
    EXPECT_EQ(after->RefCount, before->RefCount);
  }
  auto again = TObjectStream::CreateMemory();
  again->Put(*loaded);
  // Storing the loaded pool again gives exactly the same bytes.
  EXPECT_EQ(again->MemoryBytes(), bytes);
}

TEST_F(AttrPoolTest, PoolWithSomethingElseThanSetsIsRefused) {
  // The leading bytes match those of a stored pool, but the entry that follows is not a set, and
  // reading rejects it with EObjectStream.
  const std::string bytes = I16(1110) + I32(0) + I16(150) + I32(1) + I32(4) + I16(16) + I16(150) + I32(0) + I32(0) +
                            I16(16);
  EXPECT_THROW(TObjectStream::FromBytes(bytes)->Get(), EObjectStream);
}

}  // namespace
