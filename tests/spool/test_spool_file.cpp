// Spool files: the stored layout checked by a decoder written from the
// layout alone, the printed flags rewritten in place, pages read back one at
// a time, output-type texts and range texts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/model/AnchorPoint.h"
#include "core/spool/FieldIntSpool.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/SpoolMng.h"
#include "spool/SpoolFixture.h"

using namespace spool_fixture;
using testing_support::QuoteArg;
using testing_support::ReadFileBytes;
using testing_support::RunCommand;
using testing_support::TempDir;

namespace {

// Three pages: P1 with "X1" in A1's first marker (slot 3), a second page with
// "Y" in B2's marker (slot 1), and an empty third page.
std::unique_ptr<TFileSpool> ThreePageSpool(const TTrPrj& job) {
  // SpoolOf gives a spool with one page; PageAt(1) and PageAt(2) each append one more page, so the
  // three pages all carry the first plate's name "P1".
  std::unique_ptr<TFileSpool> spool = SpoolOf(job);
  // Print's arguments are anchor 2 and field 1, so the text lands where the page-0 range check
  // below expects strip 3, marker 1.
  Print(*spool->PageAt(0), 2, 1, "X1");
  Print(*spool->PageAt(1), 0, 1, "Y");
  // The third page is only appended and gets no text, so its range is the "nothing printed"
  // fallback.
  spool->PageAt(2);
  spool->SubfieldsOnlyText = "A";
  // BuildIndex has to come before saving: a spool with pages but no index throws EListError while
  // it is being stored (see FailedWriteLeavesNoFileBehind).
  spool->BuildIndex();
  return spool;
}

// Serializes any streamable object into a memory stream and returns its bytes, so a test can
// measure one stored page or compare a whole file with what Put produces.
std::string StoredBytes(const TStreamableObject& obj) {
  auto stream = TObjectStream::CreateMemory();
  stream->Put(obj);
  return stream->MemoryBytes();
}

// Each test gets its own temporary folder, and a two-plate job built only after the base fixture's
// SetUp has run.
class SpoolFileTest : public SpoolTest {
 protected:
  void SetUp() override {
    SpoolTest::SetUp();
    job = TwoPlateJob();
  }
  TempDir dir;
  std::unique_ptr<TTrPrj> job;
};

TEST_F(SpoolFileTest, StoredFileFollowsTheLayoutWithOffsetsOnThePages) {
  const auto file = dir / "20261214120000000.spl";
  auto spool = ThreePageSpool(*job);
  SaveSpoolFile(*spool, file);

  // Decode runs the layout-only decoder over the given files and returns one JSON object per file,
  // in the order given.
  const QJsonObject d = Decode({file})[0].toObject();
  // The numbers checked here are the values the writer is expected to store, as the decoder reads
  // them from the bytes.
  EXPECT_EQ(d["code"].toInt(), 1280);
  EXPECT_EQ(d["version"].toInt(), 0);
  EXPECT_EQ(d["index_start"].toInt(), 6);
  EXPECT_EQ(d["index_code"].toInt(), 150);
  EXPECT_EQ(d["index_capacity"].toInt(), 10);
  EXPECT_EQ(d["index_step"].toInt(), 16);
  EXPECT_EQ(d["job_name"].toString(), "Cabinet 4");
  EXPECT_EQ(d["job_notes"].toString(), "Line 2");
  EXPECT_EQ(d["article_list"].toString().toStdString(), job->ArticleList);
  EXPECT_EQ(d["reserved_texts"].toArray(), QJsonArray({"", ""}));
  EXPECT_EQ(d["output_type_text"].toString(), "");
  EXPECT_EQ(d["subfields_only_text"].toString(), "A");
  EXPECT_EQ(d["reserved"].toInt(), 0);
  EXPECT_EQ(d["pool_code"].toInt(), 1110);

  const QJsonArray index = d["index"].toArray();
  ASSERT_EQ(index.size(), 3);
  // Page 0 prints in slot 3 marker 1, page 1 in slot 1 marker 1, and page 2 prints nothing, so it
  // gets the fallback text.
  const char* ranges[] = {"Strip 3 , marker 1 -->Strip 3", "Strip 1 , marker 1 -->Strip 1",
                          "Strip 0 , marker 0 -->Strip 1"};
  // Every offset must be greater than the one before, starting after the pool's position, so the
  // pages follow the pool in index order; code_at_offset confirms that each offset lands on a
  // stored page object.
  int previous = d["pool_pos"].toInt();
  for (int i = 0; i < 3; ++i) {
    const QJsonObject e = index[i].toObject();
    EXPECT_EQ(e["code"].toInt(), 1290);
    EXPECT_EQ(e["printed"].toInt(), 0);
    EXPECT_EQ(e["plate_name"].toString(), "P1");
    EXPECT_EQ(e["range_text"].toString(), ranges[i]) << i;
    EXPECT_EQ(e["code_at_offset"].toInt(), 1230) << "page " << i;
    EXPECT_GT(e["offset"].toInt(), previous);
    previous = e["offset"].toInt();
  }
  // The index was rewritten in place: the file ends right after the last page.
  const int lastPageSize = static_cast<int>(StoredBytes(*spool->Page(2)).size());
  // The file ends exactly where the last page ends: with a last offset of 900 and a 120-byte page,
  // the size must be 1020.
  EXPECT_EQ(d["size"].toInt(), previous + lastPageSize);
  // The file is byte-for-byte the spool's own serialization, so SaveSpoolFile writes nothing
  // beyond what Put writes.
  EXPECT_EQ(ReadFileBytes(file), StoredBytes(*spool));
}

TEST_F(SpoolFileTest, MarkingPagesPrintedChangesOnlyTheirFlagBytes) {
  const auto original = dir / "a.spl";
  const auto marked = dir / "b.spl";
  SaveSpoolFile(*ThreePageSpool(*job), original);
  // The untouched original is kept so that cmp can show which bytes the rewrite changed.
  std::filesystem::copy_file(original, marked);

  TSpoolMng mng;
  mng.AddFile(marked.string());
  TFileSpool& spool = *mng.Spool(0);
  EXPECT_FALSE(spool.AllPrinted());
  spool.Entry(1)->Printed = 1;
  // RewriteIndex writes the changed flags back into the file at the spool's Path.
  spool.RewriteIndex();

  const auto cmp = RunCommand("cmp -l " + QuoteArg(original.string()) + " " + QuoteArg(marked.string()));
  const QJsonObject d = Decode({original})[0].toObject();
  // Only the flag's value differs between the two files, so its position read from the original
  // also holds for the marked copy.
  const int flagPosition = d["index"].toArray()[1].toObject()["printed_pos"].toInt();
  // cmp lists each differing byte: its position counted from 1, then the
  // two values in octal.
  std::istringstream lines(cmp.output);
  std::vector<std::string> words{std::istream_iterator<std::string>(lines), {}};
  // Exactly one byte may differ. cmp counts positions from 1, so a printed_pos of 300 must show as
  // "301 0 1".
  EXPECT_EQ(words, (std::vector<std::string>{std::to_string(flagPosition + 1), "0", "1"})) << cmp.output;

  // A fresh manager reads the flags from disk, not from the memory of the spool that set them.
  TSpoolMng again;
  again.AddFile(marked.string());
  const TFileSpool& read = *again.Spool(0);
  ASSERT_EQ(read.EntryCount(), 3);
  for (int32_t i = 0; i < 3; ++i) {
    EXPECT_EQ(read.Entry(i)->Printed, i == 1 ? 1 : 0);
    // Each entry read back points to the spool that owns it.
    EXPECT_EQ(read.Entry(i)->Owner, &read);
  }
  EXPECT_FALSE(read.AllPrinted());
  // The first manager's spool is still tied to the file, so it can set every flag and rewrite
  // again.
  for (int32_t i = 0; i < 3; ++i) spool.Entry(i)->Printed = 1;
  spool.RewriteIndex();
  TSpoolMng third;
  third.AddFile(marked.string());
  EXPECT_TRUE(third.Spool(0)->AllPrinted());
  // Rewriting the index changes bytes only in place, so the file size stays the same.
  EXPECT_EQ(std::filesystem::file_size(marked), std::filesystem::file_size(original));
}

TEST_F(SpoolFileTest, PageReadBackIsTheWrittenPageOnTheSpoolArticles) {
  const auto file = dir / "a.spl";
  SaveSpoolFile(*ThreePageSpool(*job), file);
  TSpoolMng mng;
  mng.AddFile(file.string());
  const TFileSpool& spool = *mng.Spool(0);
  EXPECT_EQ(spool.Path, file.string());
  EXPECT_EQ(spool.JobName, "Cabinet 4");
  EXPECT_EQ(spool.SubfieldsOnlyText, "A");
  // Reading a file loads the header and index but no pages; pages come later, one at a time,
  // through LoadPlate.
  EXPECT_EQ(spool.Plates().Count(), 0);  // the header only
  ASSERT_EQ(spool.Articles->Count(), 2);

  // LoadPlate reads the page at the entry's offset and returns a new page that the caller owns.
  std::unique_ptr<TPiastra> page = spool.LoadPlate(*spool.Entry(0));
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Name, "P1");
  // Anchors are relinked to the spool's own article list and pool, not to the job's: anchor 0 goes
  // to item 1, anchor 1 has no article, and anchor 2 goes to item 0.
  EXPECT_EQ(page->Anchor(0)->Article, spool.Articles->Items(1));
  EXPECT_EQ(page->Anchor(1)->Article, nullptr);
  EXPECT_EQ(page->Anchor(2)->Article, spool.Articles->Items(0));
  EXPECT_EQ(page->Anchor(2)->Article->Pool(), spool.Pool.get());
  const TAnchorPoint& strip = *page->Anchor(2);
  ASSERT_EQ(strip.Fields->Count(), 5);
  for (int32_t f = 0; f < 5; ++f) {
    EXPECT_EQ(strip.StripField(f)->Text, f == 1 ? "X1" : "") << f;
    EXPECT_EQ(strip.StripField(f)->Visible, f == 1 ? 1 : 0) << f;
  }
  EXPECT_EQ(spool.LoadPlate(*spool.Entry(1))->Anchor(0)->StripField(1)->Text, "Y");

  // A page that cannot be read is told under the file's name, with what
  // was wrong.
  const auto loadError = [&spool](const TFilePiastraIdx& entry) {
    try {
      spool.LoadPlate(entry);
    } catch (const EReadError& error) {
      return std::string(error.what());
    }
    return std::string("no error");
  };
  TFilePiastraIdx outside;
  // An offset equal to the file size is the first byte past the end.
  outside.Offset = static_cast<int32_t>(std::filesystem::file_size(file));
  EXPECT_EQ(loadError(outside), file.string() + "\nPage offset " + std::to_string(outside.Offset) +
                                    " outside the spool file");
  TFilePiastraIdx onHeader;  // offset 0: the spool object, not a page
  // Offset 0 holds the spool header, so reading a page there fails; the message is the file name,
  // a newline, and then a reason that is not empty.
  EXPECT_TRUE(loadError(onHeader).starts_with(file.string() + "\n")) << loadError(onHeader);
  EXPECT_NE(loadError(onHeader), file.string() + "\n");

  // Both loading and rewriting reopen the file at Path, so once the file is removed both throw
  // EFOpenError.
  std::filesystem::remove(file);
  EXPECT_THROW(spool.LoadPlate(*spool.Entry(0)), EFOpenError);
  EXPECT_THROW(spool.RewriteIndex(), EFOpenError);
  // A spool that was never read from or saved to a file loads no page and treats a rewrite as a
  // no-op.
  const auto unsaved = TFileSpool::Create();
  EXPECT_EQ(unsaved->LoadPlate(*spool.Entry(0)), nullptr);
  EXPECT_NO_THROW(unsaved->RewriteIndex());
}

TEST_F(SpoolFileTest, OutputTypesAreStoredAsTheirTexts) {
  const char* texts[] = {"", "P", "S", "T", "SV", "SH", "TV", "TH"};
  std::vector<std::filesystem::path> files;
  // Writes one file for each output type from 0 to 7 and checks that the type survives both the
  // decoder's text and a read-back by the manager.
  for (uint8_t type = 0; type < 8; ++type) {
    auto typed = TwoPlateJob(type);
    auto spool = SpoolOf(*typed);
    EXPECT_EQ(spool->OutputType, type);
    spool->BuildIndex();
    files.push_back(dir / ("t" + std::to_string(type) + ".spl"));
    SaveSpoolFile(*spool, files.back());
  }
  const QJsonArray decoded = Decode(files);
  ASSERT_EQ(decoded.size(), 8);
  TSpoolMng mng;
  for (uint8_t type = 0; type < 8; ++type) {
    EXPECT_EQ(decoded[type].toObject()["output_type_text"].toString(), texts[type]);
    mng.AddFile(files[type].string());
    EXPECT_EQ(mng.Spool(type)->OutputType, type) << texts[type];
  }

  // Texts from elsewhere: the first matching test wins, two letters first.
  const std::pair<const char*, uint8_t> decodes[] = {{"SV", 4}, {"xTHx", 7}, {"PT", 1}, {"ST", 2},
                                                     {"VH", 0}, {"Q", 0}, {"", 0}};
  // A text matches anywhere in the string ("xTHx" gives 7). The two-letter texts are tried before
  // P, S and T, in that order, so "PT" gives 1 and "ST" gives 2. Text with no match gives 0.
  for (const auto& [text, type] : decodes) EXPECT_EQ(TFileSpool::OutputTypeFromText(text), type) << text;
}

// With no entries, the spool counts as all printed.
TEST_F(SpoolFileTest, SpoolWithoutPagesHasAnEmptyIndexAndCountsAsPrinted) {
  const auto file = dir / "empty.spl";
  auto spool = TFileSpool::Create();
  spool->BuildIndex();
  SaveSpoolFile(*spool, file);
  EXPECT_EQ(Decode({file})[0].toObject()["index"].toArray().size(), 0);
  TSpoolMng mng;
  mng.AddFile(file.string());
  EXPECT_EQ(mng.Spool(0)->EntryCount(), 0);
  EXPECT_TRUE(mng.Spool(0)->AllPrinted());
}

TEST_F(SpoolFileTest, FailedWriteLeavesNoFileBehind) {
  // Storing fails part-way, and the half-written file must be removed, leaving the folder empty.
  auto spool = SpoolOf(*job);  // a page but no index: storing fails half-way
  EXPECT_THROW(SaveSpoolFile(*spool, dir / "bad.spl"), EListError);
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST_F(SpoolFileTest, PagesStartWithFreshHiddenFieldsOfTheSpoolArticles) {
  // The plate's output type becomes the spool's output type.
  job->Plate(0)->OutputType = 5;
  auto spool = SpoolOf(*job);
  EXPECT_EQ(spool->OutputType, 5);
  TPiastra& page = *spool->Page(0);
  // Pages point to the spool's article copies, not to the job's articles.
  EXPECT_EQ(page.SpoolArticles, spool->Articles.get());
  EXPECT_EQ(page.Anchor(2)->Article, spool->Articles->Items(0));
  const TAnchorPoint& strip = *page.Anchor(2);
  ASSERT_EQ(strip.Fields->Count(), 5);
  // Every strip field starts hidden and empty, linked to the spool's article, whatever the job's
  // plate holds.
  for (int32_t f = 0; f < 5; ++f) {
    EXPECT_EQ(strip.StripField(f)->Text, "") << f;
    EXPECT_EQ(strip.StripField(f)->Visible, 0) << f;
    EXPECT_EQ(strip.StripField(f)->Article, spool->Articles->Items(0));
  }
  // The job's plate still has its text, so the spool's page is a separate copy.
  EXPECT_EQ(job->Plate(0)->Anchor(2)->StripField(1)->Text, "X1");  // the job keeps its texts

  EXPECT_EQ(spool->PageAt(0), &page);
  // An index past the end appends only one page (two pages now, not eight), built like the first
  // page.
  TPiastra* appended = spool->PageAt(7);
  EXPECT_EQ(spool->Plates().Count(), 2);
  EXPECT_EQ(spool->Page(1), appended);
  EXPECT_EQ(appended->Name, "P1");
  EXPECT_EQ(appended->Anchor(0)->Article, spool->Articles->Items(1));
}

TEST_F(SpoolFileTest, FieldAccessRunsOverThePagesAndAppendsOne) {
  auto spool = SpoolOf(*job);
  TFieldIntSpool& access = *spool->FieldAccess;
  // Rebuild collects the fields of the pages that exist: 8 for the one page.
  access.Rebuild();
  ASSERT_EQ(access.Count(), 8);  // B2: header, marker, reference; A1: header and two pairs
  EXPECT_EQ(access.Field(1), spool->Page(0)->Anchor(0)->StripField(1));
  // Index 8 is one past the last field, so the call appends a page and returns the first field of
  // its first anchor, which doubles the count to 16.
  TBaseField* appended = access.Field(8);
  EXPECT_EQ(appended, spool->Page(1)->Anchor(0)->StripField(0));
  EXPECT_EQ(spool->Plates().Count(), 2);
  EXPECT_EQ(access.Count(), 16);

  auto empty = TFileSpool::Create();
  // With no page to copy, access throws EListError and appends nothing.
  EXPECT_THROW(empty->FieldAccess->Field(0), EListError);
  EXPECT_EQ(empty->Plates().Count(), 0);
}

TEST_F(SpoolFileTest, RangeTextNamesFirstAndLastPrintingStrips) {
  struct Case {
    const char* name;
    std::function<void(TPiastra&)> mark;
    const char* expected;
  };
  // Under field 3 of anchor 2, adds a hidden sub-field that holds a sub-sub-field with the given
  // visibility.
  auto child = [](TPiastra& page, uint8_t visible) {
    TBaseField& parent = *page.Anchor(2)->StripField(3);
    parent.SetHasChildren(true);
    auto* sub = new TBaseField();
    sub->Visible = 0;
    auto* deeper = new TBaseField();
    deeper->Visible = visible;
    sub->SetHasChildren(true);
    sub->Children->Insert(deeper);
    parent.Children->Insert(sub);
  };
  // A field counts as printing when it is visible or selected, including a visible sub-field at
  // any depth. A strip's header field (field 0) does not count. When nothing counts, the text
  // falls back to "Strip 0 , marker 0 -->Strip 1".
  const Case cases[] = {
      {"nothing printed", [](TPiastra&) {}, "Strip 0 , marker 0 -->Strip 1"},
      {"second marker of slot 3", [](TPiastra& p) { Print(p, 2, 3, "Z"); }, "Strip 3 , marker 2 -->Strip 3"},
      {"slots 1 and 3",
       [](TPiastra& p) {
         Print(p, 0, 1, "A");
         Print(p, 2, 3, "Z");
       },
       "Strip 1 , marker 1 -->Strip 3"},
      {"selected, not visible", [](TPiastra& p) { p.Anchor(2)->StripField(1)->Selected = 1; },
       "Strip 3 , marker 1 -->Strip 3"},
      {"header only", [](TPiastra& p) { Print(p, 0, 0, "H"); }, "Strip 0 , marker 0 -->Strip 1"},
      {"visible sub-field two deep", [&](TPiastra& p) { child(p, 1); }, "Strip 3 , marker 2 -->Strip 3"},
      {"hidden sub-fields", [&](TPiastra& p) { child(p, 0); }, "Strip 0 , marker 0 -->Strip 1"},
  };
  for (const Case& c : cases) {
    // Each case marks a fresh spool, so no marks carry over from earlier cases.
    auto spool = SpoolOf(*job);
    c.mark(*spool->Page(0));
    EXPECT_EQ(TFileSpool::RangeText(*spool->Page(0)), c.expected) << c.name;
  }
}

}  // namespace
