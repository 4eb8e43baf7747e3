// Cutting, copying and pasting fields of jobs through the clipboard file.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>

#include <filesystem>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/Beep.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/StreamErrors.h"
#include "jobs/JobBuilders.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "support/TestSupport.h"

namespace {

using testing_support::TempDir;

// The fields of strip s (from 0) of the job's plates in slot order.
TBaseField* StripField(TTrPrj& job, int strip, int index) {
  int seen = 0;
  for (int32_t p = 0; p < job.PlateCount(); ++p) {
    for (int32_t a = 0; a < job.Plate(p)->AnchorCount(); ++a) {
      const TAnchorPoint& anchor = *job.Plate(p)->Anchor(a);
      if (!anchor.Fields) continue;
      if (seen++ == strip) return anchor.StripField(index);
    }
  }
  return nullptr;
}

// Field names of a strip of StripArticle with two inputs.
enum { kH = 0, kI0 = 1, kR0 = 2, kI1 = 3, kR1 = 4 };

// "H|I0|R0|I1|R1" texts of a strip.
std::string StripTexts(TTrPrj& job, int strip) {
  std::string text;
  for (int f = kH; f <= kR1; ++f) text += (f == kH ? "" : "|") + StripField(job, strip, f)->Text;
  return text;
}

void SetStripTexts(TTrPrj& job, int strip, const std::vector<std::string>& texts) {
  for (int f = kH; f <= kR1; ++f) StripField(job, strip, f)->Text = texts[static_cast<size_t>(f)];
}

// A job of one article "code" (header, two markers each with its reference)
// placed on every slot of one plate of `strips` slots.
void BuildJob(TTrPrj& job, const std::string& code, int strips) {
  job.AddArticle(job_builders::StripArticle(code, 2));
  TPiastra* plate = job.AddPlate(job_builders::RowPlate(strips));
  for (int slot = 0; slot < strips; ++slot) job_builders::Place(*plate, job.Article(0), {slot});
}

class JobClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({});
    SetBeepHook([this](uint32_t kind) { beeps_.push_back(kind); });
    SetProgramClipboard(&clipboard_);
    ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
    ClipboardFileName = (dir_ / "Clp.tmp").string();
    savedOptions_ = PasteOptions;
    PasteOptions = 6;
  }
  void TearDown() override {
    PasteOptions = savedOptions_;
    SetProgramClipboard(nullptr);
    SetBeepHook(nullptr);
  }

  // The path in the clipboard block, or "(none)".
  std::string ClipboardPath() const {
    const std::optional<std::string> block = clipboard_.GetData(ClipboardFormatJob);
    if (!block) return "(none)";
    EXPECT_EQ(block->size(), 256u);
    return block->substr(0, block->find('\0'));
  }

  // The attribute set name of a field's set in its job's pool.
  static std::string SetName(const TBaseField* field) {
    const TAttrField* set = field->AttrSet();
    return set != nullptr ? set->Name : "(none)";
  }

  TempDir dir_;
  TMemoryClipboard clipboard_;
  std::vector<uint32_t> beeps_;
  uint16_t savedOptions_ = 0;
};

TEST_F(JobClipboardTest, CopyWritesHeaderRunOnceThenEachMarkerWithItsReference) {
  TTrPrj job;
  BuildJob(job, "A", 2);
  SetStripTexts(job, 0, {"h", "a", "r", "b", "q"});
  SetStripTexts(job, 1, {"h2", "c", "s", "d", "t"});
  job.SelectField(StripField(job, 0, kI1));
  job.SelectField(StripField(job, 0, kI0));
  job.SelectField(StripField(job, 1, kR0));

  std::vector<std::string> collected;
  for (const TBaseField* field : job.CollectCopyFields()) collected.push_back(field->Text);
  // Selection order: the second marker first; the header run goes in once.
  EXPECT_EQ(collected, (std::vector<std::string>{"h", "b", "q", "a", "r", "h2", "s"}));

  job.CopySelection();
  EXPECT_EQ(ClipboardPath(), ClipboardFileName);
  EXPECT_TRUE(beeps_.empty());

  // The file read by a decoder written from the stream layouts alone.
  const std::string script = std::string(TRL_SOURCE_DIR) + "/tests/clipboard/read_clipboard_file.py";
  const testing_support::CommandResult decoded = testing_support::RunCommand(
      testing_support::Python() + " " + testing_support::QuoteArg(script) + " " +
      testing_support::QuoteArg(ClipboardFileName) + " 2>&1");
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  const QJsonObject file = QJsonDocument::fromJson(QByteArray::fromStdString(decoded.output)).object();
  EXPECT_EQ(file["left"].toInt(-1), 0);
  const int32_t id = StripField(job, 0, kI0)->AttrId;
  std::string sets;
  for (const QJsonValue set : file["pool"]["sets"].toArray()) {
    sets += set["name"].toString().toStdString() + "#" + std::to_string(set["id"].toInt()) + " ";
  }
  EXPECT_EQ(sets, "A#" + std::to_string(id) + " ");
  std::string fields;
  for (const QJsonValue field : file["fields"].toArray()) {
    fields += std::to_string(field["kind"].toInt()) + ":" + field["text"].toString().toStdString() + "@" +
              std::to_string(field["attr"].toInt()) + " ";
  }
  const std::string at = "@" + std::to_string(id) + " ";
  EXPECT_EQ(fields, "2:h" + at + "0:b" + at + "1:q" + at + "0:a" + at + "1:r" + at + "2:h2" + at + "1:s" + at);
}

TEST_F(JobClipboardTest, CopyWithoutSelectionEmptiesTheClipboardAndBeeps) {
  TTrPrj job;
  BuildJob(job, "A", 1);
  clipboard_.SetData(ClipboardFormatJob, std::string(256, 'x'));
  job.CopySelection();
  EXPECT_FALSE(clipboard_.HasFormat(ClipboardFormatJob));
  EXPECT_EQ(beeps_, std::vector<uint32_t>{kBeepDefault});
  EXPECT_FALSE(std::filesystem::exists(ClipboardFileName));
}

// Every pasted kind onto every kind of first target, with and without the
// attribute sets. The pasted fields are the source S ("s") followed by a
// marker "n"; the job has two strips H|I0|R0|I1|R1 filled with "-". A
// special field is never in the access order, so it is never a target.
TEST_F(JobClipboardTest, PasteTableKeepsHeadersMarkersAndReferencesInStep) {
  struct Case {
    uint8_t source;
    int target;
    const char* strip1;
    const char* strip2;
  };
  const Case cases[] = {
      {fkInput, kI0, "-|s|-|n|-", "-|-|-|-|-"},      // the marker waits past the reference
      {fkInput, kR0, "-|-|-|s|-", "|n|-|-|-"},       // header of strip 2 filled with no header
      {fkInput, kH, "|s|-|n|-", "-|-|-|-|-"},
      {fkReference, kI0, "-|n|-|-|-", "-|-|-|-|-"},  // the reference is dropped
      {fkReference, kR0, "-|-|s|n|-", "-|-|-|-|-"},
      {fkReference, kH, "|n|-|-|-", "-|-|-|-|-"},
      {fkHeader, kI0, "s|n|-|-|-", "-|-|-|-|-"},  // headers before the target filled first
      {fkHeader, kR0, "s|-|-|n|-", "-|-|-|-|-"},
      {fkHeader, kH, "s|n|-|-|-", "-|-|-|-|-"},  // the filled header is not filled again
      {fkSpecial, kI0, "-|-|-|n|-", "-|-|-|-|-"},
      {fkSpecial, kR0, "-|-|-|n|-", "-|-|-|-|-"},
      {fkSpecial, kH, "-|n|-|-|-", "-|-|-|-|-"},
  };
  for (const bool withSets : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << "source kind " << int(c.source) << ", target " << c.target
                                      << (withSets ? ", with sets" : ", without sets"));
      PasteOptions = withSets ? 7 : 6;
      TTrPrj job;
      BuildJob(job, "B", 2);
      for (int strip = 0; strip < 2; ++strip) SetStripTexts(job, strip, {"-", "-", "-", "-", "-"});
      const int32_t ownId = StripField(job, 0, kI0)->AttrId;
      auto pool = job_builders::PoolOf({{5, "P"}});
      auto fields = std::make_unique<TCollection>();
      for (const auto& [kind, text] : {std::pair<uint8_t, std::string>{c.source, "s"}, {fkInput, "n"}}) {
        auto* field = new TBaseField();
        field->Kind = kind;
        field->Text = text;
        field->AttrId = 5;
        fields->Insert(field);
      }
      job.BuildFieldList();
      job.SelectField(StripField(job, 0, c.target));
      job.PasteFields(std::move(pool), std::move(fields));

      EXPECT_EQ(StripTexts(job, 0), c.strip1);
      EXPECT_EQ(StripTexts(job, 1), c.strip2);
      EXPECT_EQ(job.PlateCount(), 1);
      for (int strip = 0; strip < 2; ++strip) {
        for (int f = kH; f <= kR1; ++f) {
          const TBaseField* field = StripField(job, strip, f);
          const bool pastedMarker = field->Kind == fkInput && (field->Text == "s" || field->Text == "n");
          EXPECT_EQ(SetName(field), pastedMarker && withSets ? "P" : "B") << "strip " << strip << " field " << f;
          if (!pastedMarker) {
            EXPECT_EQ(field->AttrId, ownId);
          }
        }
      }
    }
  }
}

TEST_F(JobClipboardTest, PasteIntoAnotherJobCarriesTheAttributeSetsIntoItsPool) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.SelectField(StripField(source, 0, kI1));
  source.CopySelection();

  for (const uint16_t options : {uint16_t{6}, uint16_t{7}}) {
    PasteOptions = options;
    TTrPrj target;
    BuildJob(target, "B", 1);
    target.SelectField(StripField(target, 0, kI0));
    target.PasteSelection();
    EXPECT_EQ(StripTexts(target, 0), "h|a|r|b|q");
    // The pasted markers keep the generator describing what they hold.
    EXPECT_GE(StripField(target, 0, kI0)->GenRow, 0);
    const bool withSets = options == 7;
    EXPECT_EQ(SetName(StripField(target, 0, kI0)), withSets ? "A" : "B");
    EXPECT_EQ(SetName(StripField(target, 0, kI1)), withSets ? "A" : "B");
    EXPECT_EQ(SetName(StripField(target, 0, kR0)), "B");  // references take only the text
    bool poolHoldsA = false;
    for (int32_t i = 0; i < target.SharedPool->Count(); ++i) poolHoldsA |= target.SharedPool->Set(i)->Name == "A";
    EXPECT_EQ(poolHoldsA, withSets);
    EXPECT_TRUE(beeps_.empty());
  }
}

TEST_F(JobClipboardTest, CutEmptiesTheSelectedFieldsAfterCopyingThem) {
  TTrPrj job;
  BuildJob(job, "A", 2);
  SetStripTexts(job, 0, {"h", "a", "r", "b", "q"});
  job.SelectField(StripField(job, 0, kI0));
  job.CutSelection();
  EXPECT_EQ(StripTexts(job, 0), "h||r|b|q");
  job.ClearSelection();
  job.SelectField(StripField(job, 1, kI1));
  job.PasteSelection();
  EXPECT_EQ(StripTexts(job, 1), "h|||a|r");
}

// Pasting stops before the fields run out only when the pasted fields do:
// more fields than the job has left grow it by copies of its first plate,
// exactly as many as there are fields left do not.
TEST_F(JobClipboardTest, PastePastTheLastFieldGrowsTheJobOnlyWhenNeeded) {
  TTrPrj source;
  BuildJob(source, "A", 2);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  SetStripTexts(source, 1, {"h2", "c", "s", "d", "t"});
  source.SelectField(StripField(source, 0, kI0));
  source.SelectField(StripField(source, 0, kI1));
  source.CopySelection();

  TTrPrj exact;
  BuildJob(exact, "B", 1);
  exact.SelectField(StripField(exact, 0, kI0));
  exact.PasteSelection();
  EXPECT_EQ(StripTexts(exact, 0), "h|a|r|b|q");
  EXPECT_EQ(exact.PlateCount(), 1);

  source.ClearSelection();
  source.SelectField(StripField(source, 0, kI1));
  source.SelectField(StripField(source, 1, kI0));
  source.SelectField(StripField(source, 1, kI1));
  source.CopySelection();
  TTrPrj grown;
  BuildJob(grown, "B", 1);
  grown.SelectField(StripField(grown, 0, kI1));
  grown.PasteSelection();
  EXPECT_EQ(grown.PlateCount(), 2);
  EXPECT_EQ(StripTexts(grown, 0), "h|||b|q");
  EXPECT_EQ(StripTexts(grown, 1), "h2|c|s|d|t");
}

TEST_F(JobClipboardTest, PasteWithoutSomethingToPasteBeepsAndChangesNothing) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.CopySelection();
  const std::string copied = testing_support::ReadFileBytes(ClipboardFileName);

  struct Case {
    const char* what;
    bool select;
    std::optional<std::string> path;  // the clipboard block's path, none: no block
  };
  const Case cases[] = {
      {"nothing selected", false, ClipboardFileName},
      {"no block on the clipboard", true, std::nullopt},
      {"missing file named", true, (dir_ / "gone.tmp").string()},
      {"empty path", true, std::string()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    beeps_.clear();
    clipboard_.Clear();
    if (c.path) {
      std::string block(256, '\0');
      block.replace(0, c.path->size(), *c.path);
      clipboard_.SetData(ClipboardFormatJob, block);
    }
    TTrPrj target;
    BuildJob(target, "B", 1);
    if (c.select) target.SelectField(StripField(target, 0, kI0));
    target.PasteSelection();
    EXPECT_EQ(StripTexts(target, 0), "||||");
    EXPECT_EQ(beeps_, std::vector<uint32_t>{kBeepDefault});
  }
  EXPECT_EQ(testing_support::ReadFileBytes(ClipboardFileName), copied);
}

// The path on the clipboard is only checked for existence; the data always
// comes from this program's own clipboard file.
TEST_F(JobClipboardTest, PasteReadsItsOwnClipboardFileNotThePathOnTheClipboard) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.CopySelection();
  const std::string other = (dir_ / "other.tmp").string();
  testing_support::WriteFileBytes(other, "not an object stream");
  std::string block(256, '\0');
  block.replace(0, other.size(), other);
  clipboard_.SetData(ClipboardFormatJob, block);

  TTrPrj target;
  BuildJob(target, "B", 1);
  target.SelectField(StripField(target, 0, kI0));
  target.PasteSelection();
  EXPECT_EQ(StripTexts(target, 0), "h|a|r||");
}

TEST_F(JobClipboardTest, DamagedClipboardFileRaisesAStreamErrorAndChangesNothing) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.CopySelection();
  const std::string whole = testing_support::ReadFileBytes(ClipboardFileName);
  for (const size_t keep : {size_t{1}, whole.size() / 2, whole.size() - 1}) {
    SCOPED_TRACE(keep);
    testing_support::WriteFileBytes(ClipboardFileName, whole.substr(0, keep));
    TTrPrj target;
    BuildJob(target, "B", 1);
    target.SelectField(StripField(target, 0, kI0));
    EXPECT_THROW(target.PasteSelection(), EStreamError);
    EXPECT_EQ(StripTexts(target, 0), "||||");
  }
}

// A field selected as a whole for its sub-fields is not in the access
// order: there is no place to start, and nothing is pasted.
TEST_F(JobClipboardTest, PasteOntoAFieldOutsideTheAccessOrderDoesNothing) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.CopySelection();

  TTrPrj target;
  auto article = job_builders::StripArticle("B", 2);
  TBaseField& split = *article->Field(0);
  split.SetHasChildren(true);
  for (int i = 0; i < 2; ++i) split.Children->Insert(new TBaseField());
  split.LinkSubFields();
  article->LinkTemplateFields();
  target.AddArticle(std::move(article));
  TPiastra* plate = target.AddPlate(job_builders::RowPlate(1));
  job_builders::Place(*plate, target.Article(0), {0});
  TBaseField* whole = StripField(target, 0, kI0);
  ASSERT_TRUE(whole->HasChildren());
  target.Selection.push_back(whole);
  EXPECT_NO_THROW(target.PasteSelection());
  EXPECT_EQ(StripTexts(target, 0), "||||");
  EXPECT_EQ(whole->Child(0)->Text, "");
  EXPECT_EQ(target.PlateCount(), 1);
}

// Pasted set ids renumbered into the job's pool one set after another: a
// field renumbered onto an id that a later pasted set carried keeps its new
// set; sub-fields are renumbered, the field holding them is not.
TEST_F(JobClipboardTest, MergedSetsRenumberEachFieldOnce) {
  TTrPrj job;
  BuildJob(job, "B", 1);
  auto pool = job_builders::PoolOf({{1, "X"}, {2, "Y"}});
  auto fields = std::make_unique<TCollection>();
  for (const int32_t id : {1, 2, 2}) {
    auto* field = new TBaseField();
    field->AttrId = id;
    fields->Insert(field);
  }
  TBaseField* split = fields->ItemAs<TBaseField>(2);
  split->SetHasChildren(true);
  auto* child = new TBaseField();
  child->AttrId = 1;
  split->Children->Insert(child);

  job.MergePastedPool(std::move(pool), *fields);
  auto nameOf = [&](int32_t id) {
    const TAttrField* set = job.SharedPool->Find(id);
    return set != nullptr ? set->Name : std::string("(none)");
  };
  EXPECT_EQ(nameOf(fields->ItemAs<TBaseField>(0)->AttrId), "X");
  EXPECT_EQ(nameOf(fields->ItemAs<TBaseField>(1)->AttrId), "Y");
  EXPECT_EQ(nameOf(split->Child(0)->AttrId), "X");
  EXPECT_EQ(split->AttrId, 2);
  EXPECT_EQ(job.SharedPool->Count(), 3);
}

// A pasted set equal to one of the job's but for its script is merged into
// it only for pasted texts that read alike there.
TEST_F(JobClipboardTest, MergedSetsKeepTheScriptOfTheirPastedTexts) {
  for (const std::string text : {"\xD9\xE8\xF2", "AB"}) {
    SCOPED_TRACE(text);
    TTrPrj job;
    BuildJob(job, "B", 1);
    auto pool = job_builders::PoolOf({{1, "B"}});
    pool->Find(1)->Font.Charset = 204;
    auto fields = std::make_unique<TCollection>();
    auto* field = new TBaseField();
    field->AttrId = 1;
    field->Text = text;
    fields->Insert(field);
    job.MergePastedPool(std::move(pool), *fields);
    const bool ascii = text == "AB";
    const TAttrField* set = job.SharedPool->Find(field->AttrId);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Font.Charset, ascii ? 1 : 204);
    EXPECT_EQ(job.SharedPool->Count(), ascii ? 1 : 2);
  }
}

// Markers pasted into a job whose strips hold no marker fields at all find
// no place: the paste stops after one appended plate instead of appending
// plates without end.
TEST_F(JobClipboardTest, PasteIntoAJobWithoutMarkerFieldsEnds) {
  TTrPrj source;
  BuildJob(source, "A", 1);
  SetStripTexts(source, 0, {"h", "a", "r", "b", "q"});
  source.SelectField(StripField(source, 0, kI0));
  source.CopySelection();

  TTrPrj headersOnly;
  headersOnly.AddArticle(job_builders::StripArticle("B", 0));
  TPiastra* plate = headersOnly.AddPlate(job_builders::RowPlate(2));
  job_builders::Place(*plate, headersOnly.Article(0), {0, 1});
  headersOnly.SelectField(StripField(headersOnly, 0, kH));
  headersOnly.PasteSelection();
  EXPECT_LE(headersOnly.PlateCount(), 2);
  EXPECT_EQ(StripField(headersOnly, 0, kH)->Text, "h");
}

}  // namespace
