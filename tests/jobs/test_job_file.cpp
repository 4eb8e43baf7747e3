// The job file and the generator file beside it: byte layout, a decoder
// written from the layouts alone, round trips and refused files.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/OrdinaryUser.h"
#include "support/RecordBytes.h"
#include "support/ShareLocks.h"
#include "support/TestSupport.h"
#include "core/generator/GenMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/JobFile.h"
#include "core/model/Piastra.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "jobs/JobBuilders.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileBackup.h"

using namespace record_bytes;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

std::string U16(uint16_t v) { return I16(static_cast<int16_t>(v)); }

std::string EmptyCollection(int32_t capacity) { return U16(150) + I32(0) + I32(capacity) + I16(16); }

std::string StoredBytes(const TStreamableObject& obj) {
  auto stream = TObjectStream::CreateMemory();
  stream->Put(obj);
  return stream->MemoryBytes();
}

// A job of two articles, the second a sub-article copy of the first, on a
// plate of three slots, with texts and a generator row.
std::unique_ptr<TTrPrj> FilledJob() {
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Cabinet 4";
  job->Notes = "Line 2";
  job->AddArticle(job_builders::StripArticle("A1", 2));
  job->AddArticle(job_builders::StripArticle("B2", 1));
  job->Article(0)->SubArticles->Insert(job_builders::StripArticle("B2", 1).release());
  job->Article(0)->SubArticle(0)->SubCopy = job->Article(1);
  job->UpdateArticleList();
  TPiastra* plate = job->AddPlate(job_builders::RowPlate(3));
  job_builders::Place(*plate, job->Article(1), {0});
  job_builders::Place(*plate, job->Article(0), {2});
  plate->Anchor(2)->StripField(1)->SetText("X1");
  job->SelectionMode = 3;
  job->Generator->AddRow(job_builders::Row("X1", "G", "H1", "H2"));
  job->Generator->Row(0)->Spare1 = 7;
  job->Generator->Row(0)->Spare2 = -3;
  return job;
}

class JobFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    job_builders::UseTexts({{1001, "Error"}, {3101, "Other version"}, {6372, "Job"}});
    JobCounter = 7;
  }
  void TearDown() override { JobCounter = 1; }
  TempDir dir_;
};

TEST_F(JobFileTest, NewJobAndItsGeneratorStoreAsTheLayoutsSay) {
  TTrPrj job;
  EXPECT_EQ(job.Name, "Job7");
  EXPECT_TRUE(job.Modified);
  SaveJobFile(job, dir_ / "New.tlv");
  EXPECT_FALSE(job.Modified);

  const std::string empty = Str("");
  const std::string expectedJob = U16(1240) + I32(2000) + I32(0) + Str("Job7") + empty + empty + empty + empty +
                                  empty + empty + U8(0) + EmptyCollection(20) + I32(-1) +
                                  EmptyCollection(20) + U8(0);
  EXPECT_EQ(testing_support::ToHex(ReadFileBytes(dir_ / "New.tlv")), testing_support::ToHex(expectedJob));
  const std::string expectedGen = U16(1270) + I32(0) + EmptyCollection(100) + U8(0) + U8(0);
  EXPECT_EQ(testing_support::ToHex(ReadFileBytes(dir_ / "New.TGN")), testing_support::ToHex(expectedGen));

  std::unique_ptr<TTrPrj> loaded = OpenJobFile(dir_ / "New.tlv");
  EXPECT_EQ(loaded->Name, "Job7");
  EXPECT_EQ(loaded->SharedPool, nullptr);
  EXPECT_EQ(loaded->PlateCount(), 0);
  EXPECT_EQ(loaded->ArticleCount(), 0);
  EXPECT_EQ(loaded->CurrentPlate(), nullptr);
  EXPECT_FALSE(loaded->Modified);
  EXPECT_EQ(loaded->Generator->Job, loaded.get());
}

TEST_F(JobFileTest, GeneratorRowsAreDecodedByAScriptWrittenFromTheLayout) {
  TTrPrj job;
  job.Name = "Decode";
  job.Generator->AutoGroupRows = true;
  auto row = job_builders::Row("X1-1", "Grp", "K1", "K2");
  row->EndText = "X1-24";
  row->Step = -0.5;
  row->Copies = 3;
  row->Numbering = "H";
  row->Marked = true;
  row->Prefix = "X1-";
  row->StripWidth = 4;
  row->FirstField = 9;
  row->FieldsWalked = 11;
  row->ParseError = true;
  row->Spare1 = 5;
  job.Generator->AddRow(std::move(row));
  job.Generator->AddRow(job_builders::Row("Y"));
  SaveJobFile(job, dir_ / "Decode.tlv");

  const std::string script = R"PY(
import struct, sys
def rd(fmt, b, p):
    v = struct.unpack_from('<' + fmt, b, p)
    return v, p + struct.calcsize('<' + fmt)
def s(b, p):
    (n,), p = rd('H', b, p)
    return b[p:p+n].decode('latin-1'), p + n
b = open(sys.argv[1], 'rb').read()
(code, ver, res), p = rd('Hii', b, 0)
name, p = s(b, p)
texts = []
for _ in range(6):
    t, p = s(b, p); texts.append(t)
(pool,), p = rd('B', b, p)
print('job', code, ver, res, name, len([t for t in texts if t]), pool)
g = open(sys.argv[2], 'rb').read()
(code, res, ccode, count, cap, delta), p = rd('HiHiih', g, 0)
print('gen', code, res, ccode, count, cap, delta)
for _ in range(count):
    (rc, r, marked), p = rd('HiB', g, p)
    strs = []
    for _ in range(11):
        t, p = s(g, p); strs.append(t)
    (step,), p = rd('d', g, p)
    ref, p = s(g, p)
    (copies,), p = rd('i', g, p)
    st, p = s(g, p); en, p = s(g, p); nb, p = s(g, p)
    ints, p = rd('iiiii', g, p)
    (pe,), p = rd('B', g, p)
    print('row', rc, marked, strs[1], strs[2], strs[3], strs[4], step, copies, st, en, nb, list(ints), pe)
(auto, changed), p = rd('BB', g, p)
print('end', auto, changed, p == len(g))
)PY";
  const std::filesystem::path scriptFile = dir_ / "decode.py";
  WriteFileBytes(scriptFile, script);
  const auto result = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " + testing_support::QuoteArg(scriptFile.string()) +
      " " + testing_support::QuoteArg((dir_ / "Decode.tlv").string()) + " " +
      testing_support::QuoteArg((dir_ / "Decode.TGN").string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "job 1240 2000 0 Decode 0 0\n"
            "gen 1270 0 150 2 100 16\n"
            "row 1260 1 Grp K1 K2 X1- -0.5 3 X1-1 X1-24 H [5, 0, 4, 9, 11] 1\n"
            "row 1260 0     1.0 1 Y  D [0, 0, 0, 0, 0] 0\n"
            "end 1 0 True\n");
}

TEST_F(JobFileTest, StoreLoadStoreGivesTheSameBytesAndRelinksTheParts) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  const std::string first = StoredBytes(*job);
  auto stream = TObjectStream::FromBytes(first);
  std::unique_ptr<TTrPrj> loaded = stream->GetAs<TTrPrj>();
  EXPECT_EQ(StoredBytes(*loaded), first);

  ASSERT_EQ(loaded->ArticleCount(), 2);
  EXPECT_EQ(loaded->ArticleList, "A1 B2");
  EXPECT_EQ(loaded->SelectionMode, 3);
  EXPECT_EQ(loaded->Article(0)->SubArticle(0)->SubCopy, loaded->Article(1));
  const TPiastra& plate = *loaded->Plate(0);
  EXPECT_EQ(plate.Job, loaded.get());
  EXPECT_EQ(plate.Anchor(0)->Article, loaded->Article(1));
  EXPECT_EQ(plate.Anchor(1)->Article, nullptr);
  EXPECT_EQ(plate.Anchor(2)->Article, loaded->Article(0));
  EXPECT_EQ(plate.Anchor(2)->StripField(1)->Text, "X1");
  EXPECT_EQ(plate.Anchor(2)->StripField(1)->Article, loaded->Article(0));
  for (int32_t i = 0; i < loaded->ArticleCount(); ++i) {
    EXPECT_EQ(loaded->Article(i)->Pool(), loaded->SharedPool.get());
    EXPECT_FALSE(loaded->Article(i)->OwnsPool());
  }

  // Selection marks are not kept.
  job->Plate(0)->Anchor(2)->StripField(1)->SetSelected(1);
  auto marked = TObjectStream::FromBytes(StoredBytes(*job));
  EXPECT_EQ(marked->GetAs<TTrPrj>()->Plate(0)->Anchor(2)->StripField(1)->Selected, 0);
}

TEST_F(JobFileTest, SavedJobOpensWithItsGeneratorRows) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  job->Generator->Row(0)->StripWidth = 2;
  SaveJobFile(*job, dir_ / "Job.tlv");
  std::unique_ptr<TTrPrj> loaded = OpenJobFile(dir_ / "Job.tlv");
  ASSERT_EQ(loaded->Generator->RowCount(), 1);
  EXPECT_EQ(loaded->Generator->Row(0)->Head1, "H1");
  EXPECT_EQ(loaded->Generator->Row(0)->Spare1, 7);
  EXPECT_EQ(loaded->Generator->Row(0)->Spare2, -3);
  EXPECT_TRUE(loaded->HasCustomStrips);
  EXPECT_EQ(loaded->FilePath, (dir_ / "Job.tlv").string());
  EXPECT_EQ(StoredBytes(*loaded->Generator), StoredBytes(*job->Generator));
}

TEST_F(JobFileTest, SavingReplacesAGeneratorFileWhoseExtensionDiffersInCase) {
  WriteFileBytes(dir_ / "Job.tgn", "old");
  TTrPrj job;
  SaveJobFile(job, dir_ / "Job.tlv");
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.tgn"), StoredBytes(*job.Generator));
  EXPECT_FALSE(std::filesystem::exists(dir_ / "Job.TGN"));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) files += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);  // no temporary file left behind
}

// The names in the folder, sorted.
// A hard link refused as a FAT stick refuses it (FileLinkSeam).
int RefuseLinks(const char*, const char*) {
  errno = EPERM;
  return -1;
}

// What a failed save of job to file says: the file it names must be in
// quotes, then the reason.
void ExpectSaveFailsNaming(TTrPrj& job, const std::filesystem::path& file, const std::filesystem::path& named,
                           int error) {
  std::string message;
  try {
    SaveJobFile(job, file);
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("\"" + named.string() + "\""), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
}

std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A generator file that cannot be written (a text too long for the stream)
// after the job file was: neither file is replaced, no new pair appears,
// and the job keeps its flag and its file.
TEST_F(JobFileTest, AFailedWriteLeavesTheOldPairAndTheJobAsItWas) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  const std::string oldJob = ReadFileBytes(dir_ / "Job.tlv");
  const std::string oldGenerator = ReadFileBytes(dir_ / "Job.TGN");
  job->Plate(0)->Anchor(2)->StripField(1)->SetText("X2");
  job->Generator->Row(0)->StartText = std::string(70000, 'x');
  job->Modified = true;
  EXPECT_THROW(SaveJobFile(*job, dir_ / "Job.tlv"), EObjectStream);
  EXPECT_THROW(SaveJobFile(*job, dir_ / "Other.tlv"), EObjectStream);
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.tlv"), oldJob);
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.TGN"), oldGenerator);
  EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
  EXPECT_TRUE(job->Modified);
  EXPECT_EQ(job->FilePath, (dir_ / "Job.tlv").string());
}

// The program ends with both new files written and neither in place: the
// old pair stays, and the next open of the job, or its next save, removes
// what was left; another job's leftovers stay.
TEST_F(JobFileTest, AnEndBeforeTheRenamesLeavesTheOldPairAndTheNextOpenOrSaveSweeps) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  const std::string oldJob = ReadFileBytes(dir_ / "Job.tlv");
  const std::string oldGenerator = ReadFileBytes(dir_ / "Job.TGN");
  job->Plate(0)->Anchor(2)->StripField(1)->SetText("X2");
  job->Generator->AddRow(job_builders::Row("X3"));
  WriteFileBytes(dir_ / ".Jobs.tlv~torlenapp.aaaaaa", "other");
  // The children that save run this test again from its start, in a
  // folder of their own; they are told this folder to save into (and keep
  // it for both rounds).
  setenv("TRL_TEST_KILL_FOLDER", dir_.path().c_str(), 0);
  for (const bool byOpening : {true, false}) {
    SCOPED_TRACE(byOpening ? "open" : "save");
    EXPECT_EXIT(
        {
          JobFilesWrittenSeam = [] { std::_Exit(7); };
          SaveJobFile(*job, std::filesystem::path(std::getenv("TRL_TEST_KILL_FOLDER")) / "Job.tlv");
        },
        ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(ReadFileBytes(dir_ / "Job.tlv"), oldJob);
    EXPECT_EQ(ReadFileBytes(dir_ / "Job.TGN"), oldGenerator);
    // The job's two hidden files, the other job's, the pair.
    const std::vector<std::string> left = FolderNames(dir_.path());
    EXPECT_EQ(left.size(), 5u);
    if (left.size() == 5u) {
      EXPECT_EQ(left[0].substr(0, 9), ".Job.TGN~");
      EXPECT_EQ(left[1].substr(0, 9), ".Job.tlv~");
    }

    if (byOpening) {
      EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 1);
    } else {
      SaveJobFile(*job, dir_ / "Job.tlv");
    }
    EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{".Jobs.tlv~torlenapp.aaaaaa", "Job.TGN", "Job.tlv"}));
  }
  unsetenv("TRL_TEST_KILL_FOLDER");
  EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 2);
}

// The program ends between the two renames, the new generator file already
// in place: opening the job, or saving it again, first puts the old
// generator file back, so the old pair is whole and nothing is left over;
// so it is where the folder refuses hard links and the old generator file
// was kept by a copy.
TEST_F(JobFileTest, AnEndBetweenTheRenamesGivesBackTheOldPair) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  const std::string oldJob = ReadFileBytes(dir_ / "Job.tlv");
  const std::string oldGenerator = ReadFileBytes(dir_ / "Job.TGN");
  job->Generator->AddRow(job_builders::Row("X3"));
  // The children that save run this test again from its start; they keep
  // the folder they are told, which stays set for both rounds.
  setenv("TRL_TEST_KILL_FOLDER", dir_.path().c_str(), 0);
  for (const bool linksRefused : {false, true}) {
    for (const bool byOpening : {true, false}) {
      SCOPED_TRACE(std::string(linksRefused ? "a folder refusing hard links, " : "") + (byOpening ? "open" : "save"));
      EXPECT_EXIT(
          {
            if (linksRefused) FileLinkSeam = RefuseLinks;
            JobGeneratorReplacedSeam = [] { std::_Exit(7); };
            SaveJobFile(*job, std::filesystem::path(std::getenv("TRL_TEST_KILL_FOLDER")) / "Job.tlv");
          },
          ::testing::ExitedWithCode(7), "");
      EXPECT_EQ(ReadFileBytes(dir_ / "Job.tlv"), oldJob);
      EXPECT_NE(ReadFileBytes(dir_ / "Job.TGN"), oldGenerator);
      if (byOpening) {
        // Putting the old generator file back is put on disk.
        int syncs = 0;
        FolderSyncSeam = [&](int fd) {
          ++syncs;
          return ::fsync(fd);
        };
        const std::unique_ptr<TTrPrj> opened = OpenJobFile(dir_ / "Job.tlv");
        FolderSyncSeam = nullptr;
        EXPECT_GT(syncs, 0);
        EXPECT_EQ(ReadFileBytes(dir_ / "Job.TGN"), oldGenerator);
        EXPECT_EQ(opened->Generator->RowCount(), 1);
        EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
      } else {
        SaveJobFile(*job, dir_ / "Job.tlv");
        EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
        EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 2);
        // The next round starts from the old pair again.
        WriteFileBytes(dir_ / "Job.tlv", oldJob);
        WriteFileBytes(dir_ / "Job.TGN", oldGenerator);
      }
    }
  }
  unsetenv("TRL_TEST_KILL_FOLDER");
}

// A folder that refuses hard links (a FAT stick, some shares) keeps the old
// generator file by a copy: a job file whose rename fails takes the new
// generator file back, the save says which file failed and why, and the
// old pair opens with nothing hidden left.
TEST_F(JobFileTest, AFolderRefusingHardLinksKeepsTheOldGeneratorByACopy) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  const std::string oldJob = ReadFileBytes(dir_ / "Job.tlv");
  const std::string oldGenerator = ReadFileBytes(dir_ / "Job.TGN");
  job->Generator->AddRow(job_builders::Row("X3"));
  job->Modified = true;
  FileLinkSeam = RefuseLinks;
  // The job file's new content vanishes before its rename, as on a stick
  // pulled out: the rename fails.
  JobGeneratorReplacedSeam = [&] {
    for (const std::string& name : FolderNames(dir_.path())) {
      if (name.rfind(".Job.tlv~torlenapp.", 0) == 0) std::filesystem::remove(dir_ / name);
    }
  };
  ExpectSaveFailsNaming(*job, dir_ / "Job.tlv", dir_ / "Job.tlv", ENOENT);
  JobGeneratorReplacedSeam = nullptr;
  FileLinkSeam = nullptr;
  EXPECT_TRUE(job->Modified);
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.tlv"), oldJob);
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.TGN"), oldGenerator);
  EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
  EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 1);
  EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
}

// The names in folder that start with prefix.
std::vector<std::string> NamesStartingWith(const std::filesystem::path& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const std::string& name : FolderNames(folder)) {
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  return names;
}

// Lets the system stop the process (SIGXFSZ, no core) when it writes a file
// beyond size bytes.
void LimitFileSize(rlim_t size) {
  const rlimit noCore{0, 0};
  const rlimit sizeLimit{size, size};
  if (::setrlimit(RLIMIT_CORE, &noCore) != 0 || ::setrlimit(RLIMIT_FSIZE, &sizeLimit) != 0) std::_Exit(3);
}

// The program ends while it copies the old generator file aside, in a
// folder that refuses hard links: the system stops it at a file-size limit
// that the old generator file passes and the new pair does not. The cut
// copy is never taken for the old generator file: the next open gives the
// old pair byte for byte and leaves nothing hidden. So it is for what an
// earlier version's cut copy left, a short copy under the kept name beside
// the waiting new contents of both files.
TEST_F(JobFileTest, AnEndWhileTheOldGeneratorIsCopiedAsideLeavesTheOldPair) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  constexpr rlim_t kSizeLimit = 65536;
  std::unique_ptr<TTrPrj> large = FilledJob();
  for (int i = 0; i < 3000; ++i) large->Generator->AddRow(job_builders::Row("X" + std::to_string(i), "G", "H1"));
  std::unique_ptr<TTrPrj> small = FilledJob();
  SaveJobFile(*small, dir_ / "Small.tlv");
  ASSERT_LT(ReadFileBytes(dir_ / "Small.TGN").size(), kSizeLimit);
  ASSERT_LT(ReadFileBytes(dir_ / "Small.tlv").size(), kSizeLimit);
  const std::filesystem::path file = dir_ / "Job.tlv";
  SaveJobFile(*large, file);
  const std::string oldJob = ReadFileBytes(file);
  const std::string oldGenerator = ReadFileBytes(dir_ / "Job.TGN");
  ASSERT_GT(oldGenerator.size(), 2 * kSizeLimit);
  std::filesystem::remove(dir_ / "Small.tlv");
  std::filesystem::remove(dir_ / "Small.TGN");
  const auto expectOldPairOpens = [&] {
    std::unique_ptr<TTrPrj> opened;
    try {
      opened = OpenJobFile(file);
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    const std::string generator = ReadFileBytes(dir_ / "Job.TGN");
    EXPECT_TRUE(generator == oldGenerator) << "a generator file of " << generator.size() << " bytes, not "
                                           << oldGenerator.size();
    EXPECT_EQ(ReadFileBytes(file), oldJob);
    EXPECT_EQ(opened ? opened->Generator->RowCount() : -1, 3001);
    EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
  };

  // The children that save run this test again from its start; they save
  // into the folder they are told.
  setenv("TRL_TEST_KILL_FOLDER", dir_.path().c_str(), 0);
  EXPECT_EXIT(
      {
        FileLinkSeam = RefuseLinks;
        LimitFileSize(kSizeLimit);
        SaveJobFile(*small, std::filesystem::path(std::getenv("TRL_TEST_KILL_FOLDER")) / "Job.tlv");
        std::_Exit(4);
      },
      ::testing::KilledBySignal(SIGXFSZ), "");
  unsetenv("TRL_TEST_KILL_FOLDER");
  EXPECT_EQ(NamesStartingWith(dir_.path(), ".Job.tlv~torlenapp.").size(), 1u);
  expectOldPairOpens();

  WriteFileBytes(dir_ / ".Job.TGN~torlenapp-kept.aaaaaa", oldGenerator.substr(0, kSizeLimit));
  WriteFileBytes(dir_ / ".Job.TGN~torlenapp.bbbbbb", ReadFileBytes(dir_ / "Job.TGN"));
  WriteFileBytes(dir_ / ".Job.tlv~torlenapp.cccccc", oldJob);
  expectOldPairOpens();
}

// The job file's rename fails, and so does putting the old generator file
// back (a share that fails renames for a while): the old generator file
// stays kept and the job file's new content waits, and the save says that
// the job's files could not be put back. An open while renames still fail
// refuses, naming the generator file, and keeps them; the next open gives
// the old pair, with nothing hidden left. So it is where the folder refuses
// hard links.
TEST_F(JobFileTest, AGeneratorFileThatCannotBePutBackStaysKeptForTheNextOpen) {
  job_builders::UseTexts({{1001, "Error"}, {6885, "Kept for the next open."}});
  const auto failRenames = [](const char*, const char*) {
    errno = EIO;
    return -1;
  };
  for (const bool linksRefused : {false, true}) {
    SCOPED_TRACE(linksRefused ? "a folder refusing hard links" : "hard links");
    TempDir folder;
    const std::filesystem::path file = folder / "Job.tlv";
    std::unique_ptr<TTrPrj> job = FilledJob();
    SaveJobFile(*job, file);
    const std::string oldJob = ReadFileBytes(file);
    const std::string oldGenerator = ReadFileBytes(folder / "Job.TGN");
    job->Generator->AddRow(job_builders::Row("X3"));
    job->Modified = true;
    if (linksRefused) FileLinkSeam = RefuseLinks;
    JobGeneratorReplacedSeam = [&] { FileRenameSeam = failRenames; };
    std::string message;
    try {
      SaveJobFile(*job, file);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    JobGeneratorReplacedSeam = nullptr;
    FileLinkSeam = nullptr;
    EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
    EXPECT_NE(message.find(std::strerror(EIO)), std::string::npos) << message;
    EXPECT_NE(message.find("Kept for the next open."), std::string::npos) << message;
    EXPECT_TRUE(job->Modified);
    EXPECT_EQ(ReadFileBytes(file), oldJob);
    EXPECT_EQ(NamesStartingWith(folder.path(), ".Job.TGN~torlenapp-kept.").size(), 1u);
    EXPECT_EQ(NamesStartingWith(folder.path(), ".Job.tlv~torlenapp.").size(), 1u);

    message.clear();
    try {
      OpenJobFile(file);
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    FileRenameSeam = nullptr;
    EXPECT_NE(message.find("\"" + (folder / "Job.TGN").string() + "\""), std::string::npos) << message;
    EXPECT_EQ(NamesStartingWith(folder.path(), ".Job.TGN~torlenapp-kept.").size(), 1u);

    EXPECT_EQ(OpenJobFile(file)->Generator->RowCount(), 1);
    EXPECT_EQ(ReadFileBytes(folder / "Job.TGN"), oldGenerator);
    EXPECT_EQ(ReadFileBytes(file), oldJob);
    EXPECT_EQ(FolderNames(folder.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
  }
}

// The folder's sync fails after both renames (an I/O error of the disk):
// the renames stay, so the pair is the new one and whole, and the save says
// it failed, naming a file of the pair and the reason; the job stays
// modified.
TEST_F(JobFileTest, AFailedFolderSyncAfterTheRenamesKeepsTheNewPair) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  job->Plate(0)->Anchor(2)->StripField(1)->SetText("X2");
  job->Generator->AddRow(job_builders::Row("X3"));
  job->Modified = true;
  FolderSyncSeam = [](int) {
    errno = EIO;
    return -1;
  };
  ExpectSaveFailsNaming(*job, dir_ / "Job.tlv", dir_ / "Job.TGN", EIO);
  FolderSyncSeam = nullptr;
  EXPECT_TRUE(job->Modified);
  const std::unique_ptr<TTrPrj> opened = OpenJobFile(dir_ / "Job.tlv");
  EXPECT_EQ(opened->Plate(0)->Anchor(2)->StripField(1)->Text, "X2");
  EXPECT_EQ(opened->Generator->RowCount(), 2);
  EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
}

// Another running copy opens the job while a save of it is between its
// renames, or saves it while the save's new files wait for theirs: the
// running save's hidden files and kept copy stay, and it ends with its new
// pair in place and nothing left over; so it is where the folder's locks act
// as a network share's (exclusive only through a descriptor open for
// writing, or none at all).
TEST_F(JobFileTest, AnOpenOrSaveLeavesTheFilesOfARunningSave) {
  using testing_support::TShareLocks;
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  std::unique_ptr<TTrPrj> other = FilledJob();
  job->Generator->AddRow(job_builders::Row("X3"));
  for (const TShareLocks kind : {TShareLocks::Local, TShareLocks::NfsRule, TShareLocks::NoLockService}) {
    const testing_support::ShareLocks locks(kind);
    for (const bool byOpening : {true, false}) {
      SCOPED_TRACE(testing_support::ShareLocksName(kind) + (byOpening ? ", open" : ", save"));
      std::function<void()>& seam = byOpening ? JobGeneratorReplacedSeam : JobFilesWrittenSeam;
      bool entered = false;
      seam = [&] {
        if (entered) return;
        entered = true;
        const std::vector<std::string> before = FolderNames(dir_.path());
        if (byOpening) {
          OpenJobFile(dir_ / "Job.tlv");
        } else {
          SaveJobFile(*other, dir_ / "Job.tlv");
        }
        EXPECT_EQ(FolderNames(dir_.path()), before);
      };
      SaveJobFile(*job, dir_ / "Job.tlv");
      seam = nullptr;
      EXPECT_TRUE(entered);
      EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
      EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 2);
    }
  }
}

// Hidden files of the user's beside a job (a backup, a leftover of an
// earlier version's save) stay through opening and saving it.
TEST_F(JobFileTest, TheUsersHiddenFilesBesideAJobStay) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  SaveJobFile(*job, dir_ / "Job.tlv");
  const std::vector<std::string> users = {".Job.TGN.backup", ".Job.tlv.a1b2c3", ".Job.tlv.backup"};
  for (const std::string& name : users) WriteFileBytes(dir_ / name, "mine: " + name);
  OpenJobFile(dir_ / "Job.tlv");
  job->Generator->AddRow(job_builders::Row("X3"));
  SaveJobFile(*job, dir_ / "Job.tlv");
  EXPECT_EQ(OpenJobFile(dir_ / "Job.tlv")->Generator->RowCount(), 2);
  std::vector<std::string> expected = users;
  expected.insert(expected.end(), {"Job.TGN", "Job.tlv"});
  EXPECT_EQ(FolderNames(dir_.path()), expected);
  for (const std::string& name : users) EXPECT_EQ(ReadFileBytes(dir_ / name), "mine: " + name);
}

// A job name as long as the folder takes (with ".tlv", up to 255
// characters) saves and opens; the hidden files of its save are gone.
TEST_F(JobFileTest, AJobNameAsLongAsTheFolderTakesSaves) {
  for (const size_t length : {248u, 250u, 251u}) {
    SCOPED_TRACE(length);
    TempDir folder;
    std::unique_ptr<TTrPrj> job = FilledJob();
    const std::filesystem::path file = folder / (std::string(length, 'n') + ".tlv");
    SaveJobFile(*job, file);
    job->Generator->AddRow(job_builders::Row("X3"));
    SaveJobFile(*job, file);
    EXPECT_EQ(OpenJobFile(file)->Generator->RowCount(), 2);
    EXPECT_EQ(FolderNames(folder.path()),
              (std::vector<std::string>{std::string(length, 'n') + ".TGN", std::string(length, 'n') + ".tlv"}));
  }
}

// A job file that cannot take the new content's place (a folder of that
// name) takes the new generator file back.
TEST_F(JobFileTest, AJobFileThatCannotBeReplacedTakesTheGeneratorBack) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  WriteFileBytes(dir_ / "Job.TGN", "old generator");
  std::filesystem::create_directory(dir_ / "Job.tlv");
  EXPECT_THROW(SaveJobFile(*job, dir_ / "Job.tlv"), std::runtime_error);
  EXPECT_EQ(ReadFileBytes(dir_ / "Job.TGN"), "old generator");
  EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
  EXPECT_TRUE(job->FilePath.empty());
}

// Both files of the pair follow the save's rules: a private pair stays
// private, a read-only file of either refuses the save by its name before
// either file changes (the job stays modified), and a job or generator file
// reached through a link is replaced where the link points. Run as an
// ordinary user, whom the system holds to the modes.
TEST_F(JobFileTest, ThePairSaveKeepsModesLinksAndAReadOnlyMark) {
  namespace fs = std::filesystem;
  using P = fs::perms;
  std::unique_ptr<TTrPrj> job = FilledJob();
  testing_support::RunAsOrdinaryUser(dir_.path(), [&] {
    const fs::path jobFile = dir_ / "Job.tlv";
    const fs::path generatorFile = dir_ / "Job.TGN";
    SaveJobFile(*job, jobFile);
    fs::permissions(jobFile, P::owner_read | P::owner_write);
    fs::permissions(generatorFile, P::owner_read | P::owner_write | P::group_read);
    job->Plate(0)->Anchor(2)->StripField(1)->SetText("X2");
    SaveJobFile(*job, jobFile);
    EXPECT_EQ(fs::status(jobFile).permissions(), P::owner_read | P::owner_write);
    EXPECT_EQ(fs::status(generatorFile).permissions(), P::owner_read | P::owner_write | P::group_read);
    EXPECT_EQ(OpenJobFile(jobFile)->Plate(0)->Anchor(2)->StripField(1)->Text, "X2");

    for (const fs::path& readOnly : {jobFile, generatorFile}) {
      SCOPED_TRACE(readOnly.filename().string());
      const std::string oldJob = ReadFileBytes(jobFile);
      const std::string oldGenerator = ReadFileBytes(generatorFile);
      const P oldMode = fs::status(readOnly).permissions();
      fs::permissions(readOnly, P::owner_read | P::group_read);
      job->Plate(0)->Anchor(2)->StripField(1)->SetText("X3");
      job->Generator->Row(0)->Spare1 = 8;
      job->Modified = true;
      ExpectSaveFailsNaming(*job, jobFile, readOnly, EACCES);
      EXPECT_TRUE(job->Modified);
      EXPECT_EQ(ReadFileBytes(jobFile), oldJob);
      EXPECT_EQ(ReadFileBytes(generatorFile), oldGenerator);
      EXPECT_EQ(FolderNames(dir_.path()), (std::vector<std::string>{"Job.TGN", "Job.tlv"}));
      fs::permissions(readOnly, oldMode);
    }

    fs::create_directory(dir_ / "store");
    fs::rename(jobFile, dir_ / "store" / "Real.tlv");
    fs::rename(generatorFile, dir_ / "store" / "Real.TGN");
    fs::create_symlink("store/Real.tlv", jobFile);
    fs::create_symlink("store/Real.TGN", generatorFile);
    job->Plate(0)->Anchor(2)->StripField(1)->SetText("X4");
    SaveJobFile(*job, jobFile);
    EXPECT_TRUE(fs::is_symlink(jobFile));
    EXPECT_TRUE(fs::is_symlink(generatorFile));
    EXPECT_EQ(OpenJobFile(dir_ / "store" / "Real.tlv")->Plate(0)->Anchor(2)->StripField(1)->Text, "X4");
    EXPECT_EQ(FolderNames(dir_ / "store"), (std::vector<std::string>{"Real.TGN", "Real.tlv"}));
  });
}

TEST_F(JobFileTest, RefusedAndDamagedFilesOpenNothing) {
  TTrPrj good;
  SaveJobFile(good, dir_ / "Good.tlv");
  const std::string bytes = ReadFileBytes(dir_ / "Good.tlv");
  const std::string generator = ReadFileBytes(dir_ / "Good.TGN");
  auto place = [&](const std::string& name, const std::string& content, bool withGenerator) {
    WriteFileBytes(dir_ / (name + ".tlv"), content);
    if (withGenerator) WriteFileBytes(dir_ / (name + ".TGN"), generator);
    return dir_ / (name + ".tlv");
  };
  std::string version1999 = bytes;
  version1999.replace(2, 4, I32(1999));

  // Not a job, or of another version: the refusal's own texts.
  for (const auto& [name, content] : {std::pair{"Gen", generator}, std::pair{"Old", version1999}}) {
    try {
      OpenJobFile(place(name, content, true));
      ADD_FAILURE() << name << " was opened";
    } catch (const EJobFileRefused& refused) {
      EXPECT_EQ(refused.Caption, "Error") << name;
      EXPECT_STREQ(refused.what(), "Other version") << name;
    }
  }
  // Damaged or incomplete: the file that could not be read is named.
  for (const auto& [name, content] : {std::pair{"Cut", bytes.substr(0, bytes.size() - 9)},
                                      std::pair{"Tiny", bytes.substr(0, 3)}}) {
    try {
      OpenJobFile(place(name, content, true));
      ADD_FAILURE() << name << " was opened";
    } catch (const EDamagedFile& damaged) {
      EXPECT_EQ(damaged.File, dir_ / (std::string(name) + ".tlv"));
      EXPECT_EQ(damaged.Kind, TFileKind::Job);
    }
  }
  EXPECT_THROW(OpenJobFile(place("Lonely", bytes, false)), EFOpenError);
  WriteFileBytes(dir_ / "CutGen.tlv", bytes);
  WriteFileBytes(dir_ / "CutGen.TGN", generator.substr(0, 10));
  try {
    OpenJobFile(dir_ / "CutGen.tlv");
    ADD_FAILURE() << "a cut generator file was opened";
  } catch (const EDamagedFile& damaged) {
    EXPECT_EQ(damaged.File, dir_ / "CutGen.TGN");
    EXPECT_EQ(damaged.Kind, TFileKind::Generator);
  }
  // The files read are left as they were.
  EXPECT_EQ(ReadFileBytes(dir_ / "Old.tlv"), version1999);
}

TEST_F(JobFileTest, AnArticleIndexBeyondTheArticlesFailsTheLoad) {
  std::unique_ptr<TTrPrj> job = FilledJob();
  job->Article(0)->SubArticle(0)->SubCopy = nullptr;
  job->Article(0)->SubArticle(0)->SubIndex = 5;
  auto stream = TObjectStream::FromBytes(StoredBytes(*job));
  EXPECT_THROW(stream->GetAs<TTrPrj>(), EListError);
}

}  // namespace
