#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::TempDir;

namespace {

TEST(StoredPath, MapsSeparatorsAndCase) {
  TempDir dir;
  fs::create_directories(dir / "imgs" / "Sys");
  testing_support::WriteFileBytes(dir.path() / "imgs" / "Sys" / "NoImg.JPG", "x");
  testing_support::WriteFileBytes(dir / "artdb.dbo", "x");

  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "imgs\\sys\\noimg.jpg"), dir.path() / "imgs" / "Sys" / "NoImg.JPG");
  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "ARTDB.DBO"), dir / "artdb.dbo");
  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "Projects\\New.tlv"), dir.path() / "Projects" / "New.tlv");
  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "imgs/./SYS/"), dir.path() / "imgs" / "Sys");
}

TEST(StoredPath, ConfinedPathsNeverEscape) {
  TempDir dir;
  EXPECT_FALSE(ConfinedStoredPath(dir.path(), "..\\etc\\passwd"));
  EXPECT_FALSE(ConfinedStoredPath(dir.path(), "imgs/../../x"));
  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "C:\\Windows\\x.ini"), dir.path() / "Windows" / "x.ini");
  EXPECT_EQ(*ConfinedStoredPath(dir.path(), "/etc/passwd"), dir.path() / "etc" / "passwd");
}

TEST(StoredPath, FreePathsKeepTheirRoot) {
  TempDir dir;
  fs::create_directories(dir / "Jobs");
  EXPECT_EQ(FreeStoredPath("/base", (dir.path().string() + "\\JOBS\\a.tlv")), dir.path() / "Jobs" / "a.tlv");
  EXPECT_EQ(FreeStoredPath(dir.path(), "Jobs\\b.tlv"), dir.path() / "Jobs" / "b.tlv");
  EXPECT_EQ(ToStoredForm(fs::path("Projects") / "x.tlv"), "Projects\\x.tlv");
}

TEST(AtomicFile, ReplacesContentAndLeavesNoTemporary) {
  TempDir dir;
  const fs::path file = dir / "job.tlv";
  WriteFileAtomically(file, "first");
  WriteFileAtomically(file, "second");
  EXPECT_EQ(testing_support::ReadFileBytes(file), "second");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_THROW(WriteFileAtomically(dir / "missing" / "x", "y"), std::runtime_error);
}

// What a later save of a file takes for the leftovers of its own earlier
// saves, and what it leaves alone.
TEST(AtomicFile, StaleReplacementsOfTheFileOnly) {
  const fs::path file = "/jobs/Panel 4.tlv";
  struct Case {
    const char* name;
    bool stale;
  };
  for (const Case& c : {Case{".Panel 4.tlv.aZ09xq", true}, Case{".Panel 4.TLV.abcdef", true},
                        Case{".panel 4.tlv.abcdef", false}, Case{".Panel 4.tlv.abcde", false},
                        Case{".Panel 4.tlv.abcdefg", false}, Case{".Panel 4.tlv.abc-ef", false},
                        Case{"Panel 4.tlv.abcdef", false}, Case{".Panel 4.tgn.abcdef", false},
                        Case{".Panel 4.tlv", false}, Case{".Panel 4.tlvXabcdef", false}}) {
    EXPECT_EQ(IsReplacementOf(c.name, file), c.stale) << c.name;
  }

  TempDir dir;
  for (const char* name : {".Panel 4.tlv.aaaaaa", ".Panel 4.tlv.bbbbbb", ".Other.tlv.aaaaaa", "Panel 4.tlv"}) {
    testing_support::WriteFileBytes(dir / name, "x");
  }
  fs::create_directory(dir / ".Panel 4.tlv.cccccc");
  RemoveStaleReplacements(dir / "Panel 4.tlv");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".Other.tlv.aaaaaa", ".Panel 4.tlv.cccccc", "Panel 4.tlv"}));
}

std::vector<std::string> HiddenNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name[0] == '.') names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A name the folder takes gets a hidden name it takes too: cut short, with
// the whole name's hash, which a sweep finds for that name and no other.
TEST(AtomicFile, LongNamesGetShortHiddenNames) {
  TempDir dir;
  const std::string stem(251, 'n');
  const fs::path file = dir / (stem + ".tlv");
  const fs::path sibling = dir / (stem.substr(0, 250) + "m.tlv");
  {
    TFileReplacement replacement(file, [](int fd) { WriteAllToFile(fd, "new"); });
    const std::vector<std::string> hidden = HiddenNames(dir.path());
    ASSERT_EQ(hidden.size(), 1u);
    EXPECT_LE(hidden[0].size(), 255u);
    EXPECT_TRUE(IsReplacementOf(hidden[0], file));
    EXPECT_TRUE(IsReplacementOf(hidden[0], dir / (stem + ".TLV")));
    EXPECT_FALSE(IsReplacementOf(hidden[0], sibling));
    replacement.Commit();
  }
  EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
  {
    TFileBackup kept(file);
    EXPECT_EQ(HiddenNames(dir.path()).size(), 1u);
    WriteFileAtomically(file, "newer");
    EXPECT_TRUE(kept.Restore());
  }
  EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
  EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// A sweep leaves the hidden file of a replacement still being written (the
// lock on it is held) and takes the leftovers beside it.
TEST(AtomicFile, ASweepLeavesAReplacementBeingWritten) {
  TempDir dir;
  const fs::path file = dir / "Panel 4.tlv";
  testing_support::WriteFileBytes(file, "old");
  testing_support::WriteFileBytes(dir / ".Panel 4.tlv.aaaaaa", "left");
  std::vector<std::string> during;
  {
    TFileReplacement replacement(file, [&](int fd) {
      WriteAllToFile(fd, "half");
      RemoveStaleReplacements(file);
      during = HiddenNames(dir.path());
      WriteAllToFile(fd, " and the rest");
    });
    EXPECT_EQ(during.size(), 1u);
    EXPECT_NE(during, std::vector<std::string>{".Panel 4.tlv.aaaaaa"});
    RemoveStaleReplacements(file);
    EXPECT_EQ(HiddenNames(dir.path()), during);
    replacement.Commit();
  }
  EXPECT_EQ(testing_support::ReadFileBytes(file), "half and the rest");
  EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// A replacement not committed leaves nothing; one kept back comes back.
TEST(AtomicFile, ReplacementAndBackup) {
  TempDir dir;
  const fs::path file = dir / "job.TGN";
  testing_support::WriteFileBytes(file, "old");
  {
    TFileReplacement dropped(file, [](int fd) { WriteAllToFile(fd, "dropped"); });
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  {
    TFileBackup backup(file);
    TFileReplacement replacement(file, [](int fd) { WriteAllToFile(fd, "new"); });
    replacement.Commit();
    EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
    EXPECT_TRUE(backup.Restore());
  }
  EXPECT_EQ(testing_support::ReadFileBytes(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  {
    // A file that was not there is taken away again.
    TFileBackup none(dir / "new.TGN");
    WriteFileAtomically(dir / "new.TGN", "new");
    EXPECT_TRUE(none.Restore());
  }
  EXPECT_FALSE(fs::exists(dir / "new.TGN"));
}

}  // namespace
