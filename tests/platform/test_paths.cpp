#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
