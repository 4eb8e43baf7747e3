/*
 * Checks TFindFile, which lists the entries under Directory whose names match Filter and whose
 * attributes fit Attributes, walking sub-folders when Recurse is set; it also checks the mask
 * rules of MatchesFileMask. Each test builds a fresh tree in SetUp, sets the public fields, calls
 * Execute and compares Files() as full paths. The expected lists therefore also fix the order:
 * names are sorted without regard to case, and folders are visited breadth-first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/archive/FindFile.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

class FindFileTest : public ::testing::Test {
 protected:
  // A holds B and C; B holds D. Files are created in an order unlike the
  // order they are listed in.
  void SetUp() override {
    for (const char* folder : {"A/C", "A/B/D"}) fs::create_directories(dir_ / folder);
    for (const char* file : {"A/z.tlv", "A/a.TLV", "A/notes.txt", "A/.hidden.tlv", "A/C/c.tlv", "A/B/b.tlv",
                             "A/B/D/d.tlv", "A/B/D/e.tlvx"}) {
      testing_support::WriteFileBytes(dir_ / file, "x");
    }
  }
  std::string A() const { return (dir_.path() / "A").string() + "/"; }
  testing_support::TempDir dir_;
};

TEST_F(FindFileTest, OneFolderWithOrWithoutTrailingSeparator) {
  TFindFile find;
  find.Filter = "*.tlv";
  // A slash, no separator and a backslash at the end must all give identical paths. The default
  // Attributes include .hidden.tlv, and a.TLV matching *.tlv shows that matching ignores case.
  for (const std::string& directory : {A(), A().substr(0, A().size() - 1), A().substr(0, A().size() - 1) + "\\"}) {
    find.Directory = directory;
    find.Execute();
    EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + ".hidden.tlv", A() + "a.TLV", A() + "z.tlv"}))
        << directory;
  }
  // With ReadOnly plus Archive alone, .hidden.tlv drops out and the other two files stay.
  find.Attributes = {ffReadOnly, ffArchive};
  find.Execute();
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "a.TLV", A() + "z.tlv"}));
}

TEST_F(FindFileTest, RecursionIsBreadthFirst) {
  TFindFile find;
  find.Directory = A();
  find.Filter = "*.tlv";
  find.Attributes = {ffReadOnly, ffArchive};
  find.Recurse = true;
  std::vector<std::string> paths;
  find.OnNewPath = [&](TFindFile&, const std::string& path, bool&) { paths.push_back(path); };
  find.Execute();
  // d.tlv comes after c.tlv although D sits inside B, because every file of one level is listed
  // before the next level starts.
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "a.TLV", A() + "z.tlv", A() + "B/b.tlv", A() + "C/c.tlv",
                                                    A() + "B/D/d.tlv"}));
  EXPECT_EQ(paths, (std::vector<std::string>{A(), A() + "B/", A() + "C/", A() + "B/D/"}));
}

TEST_F(FindFileTest, DirectoryOptionListsSubFoldersWithTheFiles) {
  TFindFile find;
  find.Directory = A();
  find.Attributes = {ffReadOnly, ffDirectory, ffArchive};
  find.Execute();
  // Sub-folders appear without a trailing slash. a.TLV before B shows that sorting ignores case,
  // and notes.txt shows that the default Filter passes every name.
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "a.TLV", A() + "B", A() + "C", A() + "notes.txt",
                                                    A() + "z.tlv"}));
}

TEST_F(FindFileTest, AbortLeavesTheFolderOutAndEndsTheWalk) {
  TFindFile find;
  find.Directory = A();
  find.Filter = "*.tlv";
  find.Attributes = {ffArchive};
  find.Recurse = true;
  // Aborting on B/ leaves out B and also C, which comes later, but A's files were already listed
  // by then.
  find.OnNewPath = [&](TFindFile&, const std::string& path, bool& abort) { abort = path == A() + "B/"; };
  find.Execute();
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "a.TLV", A() + "z.tlv"}));
  // The flag stays set until someone clears it: without a handler the walk
  // still ends after the first folder.
  EXPECT_TRUE(find.Aborted());
  find.OnNewPath = nullptr;
  find.Execute();
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "a.TLV", A() + "z.tlv"}));
  find.SetAborted(false);
  find.Execute();
  EXPECT_EQ(find.Files().size(), 5u);
}

TEST_F(FindFileTest, EventsAndEmptyOrMissingFolders) {
  TFindFile find;
  find.SetFiles({"old"});
  std::vector<std::string> calls;
  find.BeforeExecute = [&](TFindFile& f) { calls.push_back("before " + std::to_string(f.Files().size())); };
  find.AfterExecute = [&](TFindFile&) { calls.push_back("after"); };
  find.OnNewPath = [&](TFindFile&, const std::string&, bool&) { calls.push_back("path"); };
  find.Execute();
  // The old entry is gone before BeforeExecute runs. With no Directory, no folder is walked, so
  // OnNewPath never fires.
  EXPECT_EQ(calls, (std::vector<std::string>{"before 0", "after"}));
  find.Directory = (dir_ / "missing").string();
  find.Recurse = true;
  find.Execute();
  EXPECT_TRUE(find.Files().empty());
}

TEST_F(FindFileTest, SymbolicLinkLoopIsWalkedOnce) {
  // The link inside D points back to A and makes the tree cyclic, yet d.tlv must still be listed
  // only once.
  fs::create_directory_symlink(dir_ / "A", dir_ / "A/B/D/up");
  TFindFile find;
  find.Directory = A();
  find.Filter = "d.tlv";
  find.Recurse = true;
  find.Execute();
  EXPECT_EQ(find.Files(), (std::vector<std::string>{A() + "B/D/d.tlv"}));
}

TEST(FileMask, PlatformMaskRules) {
  const struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"job.tlv", "*.tlv", true},   {"JOB.TLV", "*.tlv", true},   {"job.tlvx", "*.tlv", false},
      {"README", "*.*", true},      {"README", "*", true},        {"README", "READ*.*", true},
      {"a1.spl", "a?.spl", true},   {"a12.spl", "a?.spl", false}, {"x.y.art", "*.art", true},
      {"art", "*.art", false},      {"Famiglia", "F*a", true},    {"", "*.*", true},
  };
  for (const auto& c : cases) EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.match) << c.name << " " << c.mask;
}

}  // namespace
