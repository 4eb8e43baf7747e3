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
