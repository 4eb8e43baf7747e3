// The spool manager: listing the spool folder, adding a file, deleting one.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/archive/FindFile.h"
#include "core/settings/DamagedFile.h"
#include "core/spool/SpoolMng.h"
#include "spool/SpoolFixture.h"

using namespace spool_fixture;
using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

namespace {

// OnAdd records the index of each spool the manager adds and checks that the sender is this
// fixture's manager.
class SpoolListTest : public SpoolTest {
 protected:
  void SetUp() override {
    SpoolTest::SetUp();
    mng.OnAdd = [this](TSpoolMng& sender, int32_t index) {
      EXPECT_EQ(&sender, &mng);
      added.push_back(index);
    };
  }

  std::filesystem::path WriteGood(const std::string& name) {
    auto job = TwoPlateJob();
    // The job is named after its file, so JobName shows which file a spool came from.
    job->Name = name;
    auto spool = SpoolOf(*job);
    spool->BuildIndex();
    SaveSpoolFile(*spool, dir / name);
    return dir / name;
  }

  // The spool folder as the main window lists it at start-up.
  std::vector<std::string> ListFolder() {
    // Lists *.spl files in the temporary folder, with the attribute options the start-up listing
    // uses.
    TFindFile find;
    find.Directory = dir.path().string();
    find.Filter = "*.spl";
    find.Attributes = TAttrOptions{ffReadOnly, ffArchive};
    find.Execute();
    return find.Files();
  }

  TempDir dir;
  TSpoolMng mng;
  std::vector<int32_t> added;
};

TEST_F(SpoolListTest, ListingLeavesOutDamagedAndForeignFilesOnly) {
  const auto first = WriteGood("a_good.spl");
  const std::string bytes = ReadFileBytes(first);
  // Each damaged candidate fails in its own way: half a good file cut off, plain text, and a valid
  // stream holding a collection that is not a spool.
  WriteFileBytes(dir / "b_truncated.spl", bytes.substr(0, bytes.size() / 2));
  WriteFileBytes(dir / "c_text.spl", "not a spool file\r\n");
  {
    auto stream = TObjectStream::CreateMemory();
    stream->Put(TCollection());
    WriteFileBytes(dir / "d_collection.spl", stream->MemoryBytes());
  }
  const auto last = WriteGood("e_good.spl");
  WriteFileBytes(dir / "notes.txt", "");

  const std::vector<std::string> files = ListFolder();
  // The filter drops notes.txt but keeps the three damaged .spl files.
  ASSERT_EQ(files.size(), 5u);
  // Files are read in list order; good ones are added and fire OnAdd, and each unreadable file
  // adds one failure with a message, in the same order.
  const std::vector<TSpoolListFailure> failures = mng.InitFromList(files);
  ASSERT_EQ(mng.Count(), 2);
  EXPECT_EQ(mng.Spool(0)->Path, first.string());
  EXPECT_EQ(mng.Spool(0)->JobName, "a_good.spl");
  EXPECT_EQ(mng.Spool(1)->Path, last.string());
  EXPECT_EQ(added, (std::vector<int32_t>{0, 1}));
  ASSERT_EQ(failures.size(), 3u);
  EXPECT_EQ(failures[0].FileName, (dir / "b_truncated.spl").string());
  EXPECT_EQ(failures[1].FileName, (dir / "c_text.spl").string());
  EXPECT_EQ(failures[2].FileName, (dir / "d_collection.spl").string());
  for (const TSpoolListFailure& failure : failures) EXPECT_FALSE(failure.Message.empty());

  // A new listing replaces the old one.
  added.clear();
  std::filesystem::remove(first);
  // The second listing drops every earlier entry, so the indices reported to OnAdd start again at
  // 0.
  EXPECT_TRUE(mng.InitFromList(ListFolder()).size() == 3u);
  ASSERT_EQ(mng.Count(), 1);
  EXPECT_EQ(mng.Spool(0)->Path, last.string());
  EXPECT_EQ(added, (std::vector<int32_t>{0}));
}

TEST_F(SpoolListTest, AddFileThatCannotBeReadAddsNothing) {
  WriteFileBytes(dir / "text.spl", "not a spool file");
  // A missing file throws EFOpenError and a file that is not a spool throws EDamagedFile; neither
  // adds an entry or fires OnAdd.
  EXPECT_THROW(mng.AddFile((dir / "missing.spl").string()), EFOpenError);
  EXPECT_THROW(mng.AddFile((dir / "text.spl").string()), EDamagedFile);
  EXPECT_EQ(mng.Count(), 0);
  EXPECT_TRUE(added.empty());
  mng.AddFile(WriteGood("x.spl").string());
  EXPECT_EQ(added, (std::vector<int32_t>{0}));
}

TEST_F(SpoolListTest, DeleteRemovesFileAndEntryAndReportsAFileThatStays) {
  const auto kept = WriteGood("kept.spl");
  const auto deleted = WriteGood("deleted.spl");
  const auto gone = WriteGood("gone.spl");
  mng.InitFromList({kept.string(), deleted.string(), gone.string()});
  ASSERT_EQ(mng.Count(), 3);

  // Deleting removes both the file and the entry, and later entries move down one place.
  mng.DeleteFile(mng.Spool(1));
  EXPECT_FALSE(std::filesystem::exists(deleted));
  ASSERT_EQ(mng.Count(), 2);
  EXPECT_EQ(mng.Spool(1)->Path, gone.string());

  std::filesystem::remove(gone);  // already gone: the entry leaves silently
  EXPECT_NO_THROW(mng.DeleteFile(mng.Spool(1)));
  ASSERT_EQ(mng.Count(), 1);

  // A folder that is not empty cannot be removed: the entry stays listed.
  const auto folder = dir / "busy.spl";
  std::filesystem::create_directory(folder);
  WriteFileBytes(folder / "inside", "x");
  // Path now names a folder with a file in it, which cannot be removed.
  mng.Spool(0)->Path = folder.string();
  EXPECT_THROW(mng.DeleteFile(mng.Spool(0)), ESpoolDeleteError);
  EXPECT_EQ(mng.Count(), 1);
  EXPECT_TRUE(std::filesystem::exists(folder / "inside"));
  EXPECT_TRUE(std::filesystem::exists(kept));
}

}  // namespace
