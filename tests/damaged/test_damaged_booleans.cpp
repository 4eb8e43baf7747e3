// A stored Boolean byte other than 0 or 1 is damage, and so are bytes after
// the objects a file holds: each reader of a stored format names the file,
// and the file stays as it was.
#include <gtest/gtest.h>

#include <functional>

#include "core/Registration.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/Code39Family.h"
#include "core/convert/ConvPresets.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/JobFile.h"
#include "core/settings/DamagedFile.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/SpoolMng.h"
#include "output/generator/GenImports.h"
#include "platform/paths/StoredPath.h"
#include "spool/SpoolFixture.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// The largest size_t, at which no byte of a file can sit; it marks a case whose layout gives no
// fixed offset, and a failed search in BooleanByte.
constexpr size_t kNoOffset = static_cast<size_t>(-1);

// Writes the format's file into folder with one Boolean off or on and
// answers the file's name.
using TWrite = std::function<fs::path(const fs::path& folder, bool on)>;
// The program's reader of the file.
using TRead = std::function<void(const fs::path& file)>;

// One stored format to damage: a label for SCOPED_TRACE, the file kind the error must name, how to
// write the file with the Boolean off or on, and how the program reads it.
struct TBooleanCase {
  const char* What;
  TFileKind Kind;
  TWrite Write;
  TRead Read;
  // Where the byte layout puts the Boolean, counted from the end when
  // FromEnd; kNoOffset where the layout leaves it to the records before it.
  size_t LayoutOffset = kNoOffset;
  // With FromEnd the expected position is size − 1 − LayoutOffset, so 0 means the file's last
  // byte.
  bool FromEnd = false;
};

// The one position at which the two writings differ, 0 in the first and 1
// in the second: the Boolean's byte.
size_t BooleanByte(const std::string& off, const std::string& on) {
  // The two files must have the same length; if they do not, only their common prefix is compared.
  EXPECT_EQ(off.size(), on.size());
  std::vector<size_t> differ;
  for (size_t i = 0; i < std::min(off.size(), on.size()); ++i) {
    if (off[i] != on[i]) differ.push_back(i);
  }
  // Exactly one byte may differ, and it must read 0 with the Boolean off and 1 with it on; any
  // other count returns kNoOffset.
  EXPECT_EQ(differ.size(), 1u);
  if (differ.size() != 1) return kNoOffset;
  EXPECT_EQ(off[differ[0]], '\0');
  EXPECT_EQ(on[differ[0]], '\1');
  return differ[0];
}

// Runs read and expects the damaged-file error naming file as of kind.
void ExpectNamedDamage(const TRead& read, const fs::path& file, TFileKind kind) {
  // Reading must throw EDamagedFile; returning normally is a failure, and any other exception is
  // not caught here.
  try {
    read(file);
    ADD_FAILURE() << "read as good";
  } catch (const EDamagedFile& damaged) {
    // The error carries the path and kind it was raised for, and its message text must contain the
    // path.
    EXPECT_EQ(damaged.File, file);
    EXPECT_EQ(damaged.Kind, kind);
    EXPECT_NE(std::string(damaged.what()).find(file.string()), std::string::npos) << damaged.what();
  }
}

// A job of two plates with strips, its generator holding one row.
std::unique_ptr<TTrPrj> SmallJob() {
  // The spool fixture's two-plate job, plus one generator row labelled X1 so the generator file
  // has a row whose Marked flag a case can set.
  std::unique_ptr<TTrPrj> job = spool_fixture::TwoPlateJob();
  job->Generator->Rows->Insert(job_builders::Row("X1").release());
  return job;
}

TBaseField* FirstMarker(const TTrPrj& job) { return job.Plate(0)->Anchor(0)->StripField(1); }

fs::path SaveJob(const fs::path& folder, TTrPrj& job) {
  const fs::path file = folder / "job.tlv";
  SaveJobFile(job, file);
  return file;
}

// Writes object as the only thing in a new file and returns the path.
fs::path PutOne(const fs::path& file, const TStreamableObject& object) {
  TObjectStream stream(file, fmCreate);
  stream.Put(object);
  return file;
}

// An archive of one article, laid out as the archive reader reads it: the
// version, the title and the three lists, then the article at its entry's
// position.
fs::path WriteArchive(const fs::path& file, const TArticolo& article) {
  // Builds the archive's head in memory, with the one entry pointing at offset.
  auto entries = [&](int32_t offset) {
    auto stream = TObjectStream::CreateMemory();
    stream->WriteI32(1);
    stream->WriteStr("Catalogue");
    stream->Put(TCollection());
    stream->Put(TCollection());
    TCollection articles;
    auto entry = std::make_unique<TInfoArticolo>();
    entry->ArticleCode = article.Code;
    entry->ArticleName = article.Name;
    entry->Offset = offset;
    articles.Insert(entry.release());
    stream->Put(articles);
    return stream->MemoryBytes();
  };
  // The head is built once with offset 0 only to learn its length, then again with that length.
  // The entry then points just past the head, where the article record is appended. This relies on
  // the offset's value not changing the head's length.
  const std::string head = entries(0);
  auto record = TObjectStream::CreateMemory();
  record->Put(article);
  WriteFileBytes(file, entries(static_cast<int32_t>(head.size())) + record->MemoryBytes());
  return file;
}

class DamagedBooleanTest : public ::testing::Test {
 protected:
  // Every stream class is registered before any file is read, and the two texts used in strip and
  // marker names are set. The program folder is switched to a temporary one whose Defaults folder
  // exists; TearDown puts the previous folder back.
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{6442, "Strip "}, {6443, " marker "}});
    previousFolder_ = ProgramFolder();
    SetProgramFolder(dir_ / "program");
    fs::create_directories(dir_ / "program" / "Defaults");
  }
  void TearDown() override { SetProgramFolder(previousFolder_); }

  fs::path Folder(const std::string& name) const {
    const fs::path folder = dir_ / name;
    fs::create_directories(folder);
    return folder;
  }

  std::vector<TBooleanCase> Cases() const;

  testing_support::TempDir dir_;
  fs::path previousFolder_;
};

std::vector<TBooleanCase> DamagedBooleanTest::Cases() const {
  const TRead openJob = [](const fs::path& file) { OpenJobFile(file); };
  std::vector<TBooleanCase> cases;
  cases.push_back({"job: a marker's Visible", TFileKind::Job,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     // Stored as 0 or 1 so the off and on files differ in one byte only.
                     FirstMarker(*job)->Visible = on ? 1 : 0;
                     return SaveJob(folder, *job);
                   },
                   openJob});
  cases.push_back({"job: a slot's Framed, read for a job transfer", TFileKind::Job,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     job->Plate(1)->Anchor(1)->Framed = on ? 1 : 0;
                     return SaveJob(folder, *job);
                   },
                   [](const fs::path& file) { ReadJobFile(file); }});
  cases.push_back({"job: an attribute set's bold, read for a job export", TFileKind::Job,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     // Bold is added only when on, so the two files differ only in that byte.
                     if (on) job->SharedPool->Set(0)->Font.Style |= fsBold;
                     return SaveJob(folder, *job);
                   },
                   [](const fs::path& file) { ReadJobPool(file); }});
  cases.push_back({"generator: RowsChanged", TFileKind::Generator,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     job->Generator->RowsChanged = on;
                     // The generator file saved beside the job, whose name GeneratorFileName
                     // derives from the job file's.
                     return GeneratorFileName(SaveJob(folder, *job));
                   },
                   [](const fs::path& file) {
                     // The generator file is read by opening its job, found by giving the
                     // generator's path the job's extension.
                     fs::path job = file;
                     OpenJobFile(job.replace_extension(".tlv"));
                   },
                   0, true});
  cases.push_back({"generator: a row's Marked, imported", TFileKind::Generator,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     job->Generator->Row(0)->Marked = on;
                     return GeneratorFileName(SaveJob(folder, *job));
                   },
                   [](const fs::path& file) {
                     TGenMng generator(nullptr);
                     int32_t position = 0;
                     ImportTgnFile(file, generator, position);
                   }});
  // Code, version, the index collection's code and header, the entry's code.
  cases.push_back({"spool file: a page's Printed", TFileKind::Spool,
                   [](const fs::path& folder, bool on) {
                     auto job = SmallJob();
                     auto spool = spool_fixture::SpoolOf(*job);
                     spool->BuildIndex();
                     spool->Entry(0)->Printed = on ? 1 : 0;
                     const fs::path file = folder / "20260101120000000.spl";
                     SaveSpoolFile(*spool, file);
                     return file;
                   },
                   [](const fs::path& file) { TSpoolMng().AddFile(file.string()); }, 2 + 4 + 2 + 10 + 2});
  // The stored block's ShowText after the registration code.
  cases.push_back({"barcode format: ShowText", TFileKind::BarcodeFormat,
                   [](const fs::path& folder, bool on) {
                     TCode39 code;
                     code.Block.ShowText = on ? 1 : 0;
                     return PutOne(folder / "code.brc", code);
                   },
                   [](const fs::path& file) { LoadBarcodeFile(file); }, 2 + 100});
  cases.push_back({"custom article: a marker's HasSide", TFileKind::CustomArticle,
                   [](const fs::path& folder, bool on) {
                     auto article = job_builders::StripArticle("C1", 2);
                     article->Field(1)->HasSide = on ? 1 : 0;
                     return PutOne(folder / "C1.art", *article);
                   },
                   [](const fs::path& file) {
                     TInfoArticolo entry;
                     entry.CustomPath = file.string();
                     LoadCatalogueArticle(TArcMng(), entry);
                   }});
  cases.push_back({"archive: an article's marker Editable", TFileKind::Archive,
                   [](const fs::path& folder, bool on) {
                     auto article = job_builders::StripArticle("A9", 2);
                     article->Field(0)->Editable = on ? 1 : 0;
                     return WriteArchive(folder / "ARTDB.DBO", *article);
                   },
                   [](const fs::path& file) {
                     TArcMng archive;
                     ASSERT_TRUE(archive.Open(file));
                     archive.LoadArticolo(*archive.ArticleInfo(0));
                   }});
  cases.push_back({"attribute presets: the header set's word wrap", TFileKind::AttributePresets,
                   [](const fs::path&, bool on) {
                     // The presets file sits where the article's PresetsFileName puts it, not in
                     // folder, which this case ignores. A set is written for each of the
                     // kKindCount kinds, and only the first has word wrap on.
                     const fs::path file = job_builders::StripArticle("P1", 1)->PresetsFileName();
                     TObjectStream stream(file, fmCreate);
                     for (int kind = 0; kind < TArticolo::kKindCount; ++kind) {
                       TAttrField set;
                       set.WordWrap = kind == 0 && on ? 1 : 0;
                       stream.Put(set);
                     }
                     return file;
                   },
                   [](const fs::path&) { job_builders::StripArticle("P1", 1)->LoadPresets(); }});
  return cases;
}

// Each case writes its file twice and finds the one byte that differs, checking it against the
// layout where one is given. It reads the good file, then sets that byte to 255 and expects the
// reader to name the file and leave it as it was.
TEST_F(DamagedBooleanTest, ABooleanByteOf255IsNamedAsDamageAndTheFileStaysAsItWas) {
  for (const TBooleanCase& c : Cases()) {
    SCOPED_TRACE(c.What);
    const fs::path offFile = c.Write(Folder("off"), false);
    const std::string off = ReadFileBytes(offFile);
    const fs::path file = c.Write(Folder("on"), true);
    const std::string on = ReadFileBytes(file);
    const size_t at = BooleanByte(off, on);
    ASSERT_NE(at, kNoOffset);
    if (c.LayoutOffset != kNoOffset) {
      // For example, a generator file of 300 bytes with FromEnd and offset 0 must differ at byte
      // 299.
      EXPECT_EQ(at, c.FromEnd ? on.size() - 1 - c.LayoutOffset : c.LayoutOffset);
    }
    c.Read(file);  // the good file reads

    // Only the Boolean's byte is changed, so 255 is the only damage the reader can meet.
    std::string damaged = on;
    damaged[at] = '\xFF';
    WriteFileBytes(file, damaged);
    ExpectNamedDamage(c.Read, file, c.Kind);
    // Reading the damaged file must not rewrite or repair it.
    EXPECT_EQ(ReadFileBytes(file), damaged);
    // Both folders are removed so the next case writes into empty ones.
    fs::remove_all(dir_ / "off");
    fs::remove_all(dir_ / "on");
  }
}

// A preset of the fixed-column conversion whose sort byte is 255 is not
// read as a preset.
TEST_F(DamagedBooleanTest, AConversionPresetWithABooleanOf255IsDamage) {
  // The fixed-column presets as bytes in memory: a manager holding one preset whose Sort is on or
  // off.
  auto bytes = [](bool on) {
    TConvMng presets;
    auto preset = std::make_unique<TConvInfo>();
    preset->Sort = on;
    presets.Append(std::move(preset));
    auto stream = TObjectStream::CreateMemory();
    stream->Put(presets);
    return stream->MemoryBytes();
  };
  const std::string on = bytes(true);
  const size_t at = BooleanByte(bytes(false), on);
  // Manager and preset codes, the collection's header, reserved, empty
  // name, header line: the sort byte.
  EXPECT_EQ(at, 2u + 2 + 10 + 2 + 4 + 2 + 1);
  std::string damaged = on;
  damaged[at] = '\xFF';
  EXPECT_THROW(TObjectStream::FromBytes(damaged)->GetAs<TConvMng>(), EReadError);
}

// A file that holds its objects and then more bytes is damaged; the bytes
// are not dropped by a later save because the file is not opened.
TEST_F(DamagedBooleanTest, BytesAfterTheStoredObjectsAreDamage) {
  const fs::path folder = Folder("tail");
  auto job = SmallJob();
  const fs::path jobFile = SaveJob(folder, *job);
  const fs::path generatorFile = GeneratorFileName(jobFile);
  const fs::path articleFile = PutOne(folder / "C1.art", *job_builders::StripArticle("C1", 1));
  // One default attribute set per kind is written to this file below, so it holds a readable set
  // of presets before its tail is damaged.
  const fs::path presetsFile = job_builders::StripArticle("P1", 1)->PresetsFileName();
  {
    TObjectStream stream(presetsFile, fmCreate);
    for (int kind = 0; kind < TArticolo::kKindCount; ++kind) stream.Put(TAttrField());
  }
  const TRead openJob = [](const fs::path& file) { OpenJobFile(file); };
  // Write is unused here: the files already exist, and each case is paired by index with the list
  // of files below.
  const std::vector<TBooleanCase> cases = {
      {"job", TFileKind::Job, nullptr, openJob},
      {"job read for a transfer", TFileKind::Job, nullptr, [](const fs::path& file) { ReadJobFile(file); }},
      {"generator", TFileKind::Generator, nullptr, [&](const fs::path&) { OpenJobFile(jobFile); }},
      {"generator imported", TFileKind::Generator, nullptr,
       [](const fs::path& file) {
         TGenMng generator(nullptr);
         int32_t position = 0;
         ImportTgnFile(file, generator, position);
       }},
      {"custom article", TFileKind::CustomArticle, nullptr,
       [](const fs::path& file) {
         TInfoArticolo entry;
         entry.CustomPath = file.string();
         LoadCatalogueArticle(TArcMng(), entry);
       }},
      {"attribute presets", TFileKind::AttributePresets, nullptr,
       [](const fs::path&) { job_builders::StripArticle("P1", 1)->LoadPresets(); }},
  };
  // The job and generator files are each read by two cases, so each case must leave its file good
  // again.
  const std::vector<fs::path> files = {jobFile, jobFile, generatorFile, generatorFile, articleFile, presetsFile};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].What);
    const std::string good = ReadFileBytes(files[i]);
    // The good file must read first, so the failure that follows comes from the extra byte.
    cases[i].Read(files[i]);
    // One zero byte appended after the stored objects is the only damage.
    WriteFileBytes(files[i], good + std::string(1, '\0'));
    ExpectNamedDamage(cases[i].Read, files[i], cases[i].Kind);
    EXPECT_EQ(ReadFileBytes(files[i]), good + std::string(1, '\0'));
    // Restores the good bytes; the generator cases open or import from these same files, so a
    // damaged file left behind would fail a later case for the wrong reason.
    WriteFileBytes(files[i], good);
  }
}

}  // namespace
