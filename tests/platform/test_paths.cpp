#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/codepage/FileText.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileBackup.h"
#include "platform/paths/StoredPath.h"
#include "support/OrdinaryUser.h"
#include "support/ShareLocks.h"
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
// saves, and what it leaves alone: only names with the program's mark, so
// a user's ".Panel 4.tlv.backup" and the leftovers of earlier versions stay.
TEST(AtomicFile, StaleReplacementsOfTheFileOnly) {
  const fs::path file = "/jobs/Panel 4.tlv";
  struct Case {
    const char* name;
    bool stale;
  };
  for (const Case& c :
       {Case{".Panel 4.tlv~torlenapp.aZ09xq", true}, Case{".Panel 4.TLV~torlenapp.abcdef", true},
        Case{".panel 4.tlv~torlenapp.abcdef", false}, Case{".Panel 4.tlv~torlenapp.abcde", false},
        Case{".Panel 4.tlv~torlenapp.abcdefg", false}, Case{".Panel 4.tlv~torlenapp.abc-ef", false},
        Case{"Panel 4.tlv~torlenapp.abcdef", false}, Case{".Panel 4.tgn~torlenapp.abcdef", false},
        Case{".Panel 4.tlv~torlenapp-kept.abcdef", false}, Case{".Panel 4.tlv~torlen.abcdef", false},
        Case{".Panel 4.tlv", false}, Case{".Panel 4.tlv.aZ09xq", false}, Case{".Panel 4.tlv.backup", false},
        Case{".Panel 4.tlvXabcdef", false}}) {
    EXPECT_EQ(IsReplacementOf(c.name, file), c.stale) << c.name;
  }

  TempDir dir;
  for (const char* name : {".Panel 4.tlv~torlenapp.aaaaaa", ".Panel 4.tlv~torlenapp.bbbbbb",
                           ".Other.tlv~torlenapp.aaaaaa", ".Panel 4.tlv.backup", ".Panel 4.tlv.aaaaaa",
                           "Panel 4.tlv"}) {
    testing_support::WriteFileBytes(dir / name, "x");
  }
  fs::create_directory(dir / ".Panel 4.tlv~torlenapp.cccccc");
  RemoveStaleReplacements(dir / "Panel 4.tlv");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{".Other.tlv~torlenapp.aaaaaa", ".Panel 4.tlv.aaaaaa", ".Panel 4.tlv.backup",
                                            ".Panel 4.tlv~torlenapp.cccccc", "Panel 4.tlv"}));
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

// The short hidden name of a name made of characters of several bytes cuts
// the stem between two characters, wherever the room ends.
TEST(AtomicFile, ShortHiddenNamesCutBetweenCharacters) {
  for (const std::string character : {"\u00e9", "\u20ac", "\U0001F600"}) {
    for (const size_t ascii : {0u, 1u, 2u, 3u}) {
      SCOPED_TRACE(testing::Message() << character.size() << " bytes after " << ascii);
      TempDir dir;
      std::string stem(ascii, 'a');
      while (stem.size() + character.size() <= 248) stem += character;
      const fs::path file = dir / (stem + ".tlv");
      {
        TFileReplacement replacement(file, [](int fd) { WriteAllToFile(fd, "new"); });
        for (const std::string& hidden : HiddenNames(dir.path())) {
          EXPECT_LE(hidden.size(), 255u);
          EXPECT_TRUE(IsUtf8FileText(hidden)) << testing_support::ToHex(hidden);
        }
        ASSERT_EQ(HiddenNames(dir.path()).size(), 1u);
        EXPECT_TRUE(IsReplacementOf(HiddenNames(dir.path())[0], file));
        replacement.Commit();
        TFileBackup keptNow(file);
        ASSERT_EQ(HiddenNames(dir.path()).size(), 1u);
        EXPECT_TRUE(IsUtf8FileText(HiddenNames(dir.path())[0]));
      }
      EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
      EXPECT_TRUE(HiddenNames(dir.path()).empty());
    }
  }
}

// A sweep leaves the hidden file of a replacement still being written (the
// lock on it is held) and takes the leftovers beside it.
TEST(AtomicFile, ASweepLeavesAReplacementBeingWritten) {
  TempDir dir;
  const fs::path file = dir / "Panel 4.tlv";
  testing_support::WriteFileBytes(file, "old");
  testing_support::WriteFileBytes(dir / ".Panel 4.tlv~torlenapp.aaaaaa", "left");
  std::vector<std::string> during;
  {
    TFileReplacement replacement(file, [&](int fd) {
      WriteAllToFile(fd, "half");
      RemoveStaleReplacements(file);
      during = HiddenNames(dir.path());
      WriteAllToFile(fd, " and the rest");
    });
    EXPECT_EQ(during.size(), 1u);
    EXPECT_NE(during, std::vector<std::string>{".Panel 4.tlv~torlenapp.aaaaaa"});
    RemoveStaleReplacements(file);
    EXPECT_EQ(HiddenNames(dir.path()), during);
    replacement.Commit();
  }
  EXPECT_EQ(testing_support::ReadFileBytes(file), "half and the rest");
  EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// Saves on folders whose locks act as a network share's: an exclusive lock
// only through a descriptor open for writing, or no lock at all. The save
// goes on, its file reads back and no hidden file stays; a sweep takes a
// leftover it can lock, leaves one it cannot, and never takes a running
// save's file.
TEST(AtomicFile, SavesOnFoldersWithAShareLocks) {
  using testing_support::TShareLocks;
  struct Case {
    TShareLocks locks;
    bool sweepTakesLeftover;
  };
  for (const Case& c : {Case{TShareLocks::Local, true}, Case{TShareLocks::NfsRule, true},
                        Case{TShareLocks::NoLockService, false}}) {
    SCOPED_TRACE(testing_support::ShareLocksName(c.locks));
    TempDir dir;
    const fs::path file = dir / "Job.tlv";
    const std::string leftover = ".Job.tlv~torlenapp.aaaaaa";
    testing_support::WriteFileBytes(dir / leftover, "left");
    testing_support::ShareLocks locks(c.locks);
    WriteFileAtomically(file, "first");
    EXPECT_EQ(testing_support::ReadFileBytes(file), "first");
    {
      TFileReplacement replacement(file, [](int fd) { WriteAllToFile(fd, "second"); });
      RemoveStaleReplacements(file);
      EXPECT_EQ(HiddenNames(dir.path()).size(), c.sweepTakesLeftover ? 1u : 2u);
      EXPECT_EQ(fs::exists(dir / leftover), !c.sweepTakesLeftover);
      replacement.Commit();
    }
    EXPECT_GT(locks.Calls(), 0);
    EXPECT_EQ(testing_support::ReadFileBytes(file), "second");
    EXPECT_EQ(HiddenNames(dir.path()),
              c.sweepTakesLeftover ? std::vector<std::string>{} : std::vector<std::string>{leftover});
  }
}

// The file a descriptor is open on.
fs::path FileOf(int fd) { return fs::read_symlink("/proc/self/fd/" + std::to_string(fd)); }

// A save that fails says which file and why, and leaves no hidden file. A
// hidden file that a sweep took before its lock was held is made again;
// when sweeps take every one, the save gives up.
TEST(AtomicFile, AFailedSaveNamesTheFileAndTheReasonAndLeavesNothing) {
  struct Case {
    const char* what;
    const char* name;
    int sweepsBeforeLock;  // of the hidden files made, how many a sweep takes
    int writeError;        // what the writes fail with
    int error;             // what the save fails with; 0 when it does not
  };
  for (const Case& c : {Case{"a folder that is not there", "missing/Job.tlv", 0, 0, ENOENT},
                        Case{"a full disk", "Job.tlv", 0, ENOSPC, ENOSPC},
                        Case{"a folder in the file's place", "Folder.tlv", 0, 0, EISDIR},
                        Case{"a sweep taking the first hidden file", "Job.tlv", 1, 0, 0},
                        Case{"sweeps taking every hidden file", "Job.tlv", 1000, 0, ENOENT}}) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    fs::create_directory(dir / "Folder.tlv");
    testing_support::WriteFileBytes(dir / "Folder.tlv" / "inside", "x");
    const fs::path file = dir / c.name;
    int swept = 0;
    FileLockSeam = [&](int fd, int operation) {
      if (swept < c.sweepsBeforeLock) {
        ++swept;
        fs::remove(FileOf(fd));
      }
      return ::flock(fd, operation);
    };
    std::string message;
    try {
      WriteFileAtomically(file, [&](int fd) {
        if (c.writeError != 0) throw TFileWriteError(c.writeError);
        WriteAllToFile(fd, "new");
      });
    } catch (const std::runtime_error& e) {
      message = e.what();
    }
    FileLockSeam = nullptr;
    if (c.error == 0) {
      EXPECT_EQ(message, "");
      EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
    } else {
      EXPECT_NE(message.find(file.string()), std::string::npos) << message;
      EXPECT_NE(message.find(std::strerror(c.error)), std::string::npos) << message;
    }
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
  }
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

// The permission bits of a file.
fs::perms ModeOf(const fs::path& file) { return fs::status(file).permissions(); }

// What a save message says of a failure: the file's name and the reason.
void ExpectNamedFailure(const std::function<void()>& save, const fs::path& file, int error) {
  std::string message;
  try {
    save();
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  EXPECT_NE(message.find("\"" + file.string() + "\""), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(error)), std::string::npos) << message;
}

// A save keeps what the file it replaces was: a private or group file keeps
// its mode, a file the user marked read-only is refused and stays as it
// was, and a new file gets the ordinary mode. Run as an ordinary user, whom
// the system holds to the modes.
TEST(AtomicFile, ASaveKeepsTheModeAndRefusesAReadOnlyFile) {
  TempDir dir;
  testing_support::RunAsOrdinaryUser(dir.path(), [&] {
    using P = fs::perms;
    struct Case {
      const char* name;
      P mode;  // none: no file there before
      bool refused;
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : {Case{"private.cms", P::owner_read | P::owner_write, false},
                          Case{"group.tlv", P::owner_read | P::owner_write | P::group_read | P::group_write, false},
                          Case{"runs.cfg", P::owner_all | P::group_read | P::group_exec, false},
                          Case{"new.ini", P::none, false},
                          Case{"readonly.tlv", P::owner_read | P::group_read | P::others_read, true},
                          Case{"writeonly.def", P::owner_write, false}}) {
      SCOPED_TRACE(c.name);
      const fs::path file = dir / c.name;
      if (c.mode != P::none) {
        testing_support::WriteFileBytes(file, "old");
        fs::permissions(file, c.mode);
      }
      if (c.refused) {
        ExpectNamedFailure([&] { WriteFileAtomically(file, "new"); }, file, EACCES);
        ExpectNamedFailure([&] { TFileReplacement(file, [](int fd) { WriteAllToFile(fd, "new"); }); }, file, EACCES);
        fs::permissions(file, P::owner_read | P::owner_write, fs::perm_options::add);
        EXPECT_EQ(testing_support::ReadFileBytes(file), "old");
        fs::permissions(file, c.mode);
      } else {
        WriteFileAtomically(file, "new");
        const bool unreadable = c.mode != P::none && (c.mode & P::owner_read) == P::none;
        if (unreadable) fs::permissions(file, P::owner_read, fs::perm_options::add);
        EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
        if (unreadable) fs::permissions(file, P::owner_read, fs::perm_options::remove);
      }
      EXPECT_EQ(ModeOf(file), c.mode == P::none ? P::owner_read | P::owner_write | P::group_read | P::others_read : c.mode);
    }
    ::umask(mask);
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
  });
}

// A save through a symbolic link (or a chain of them) replaces the file at
// its end, in that file's folder, and the link stays; a link to nothing
// gets its file, a loop of links fails by name.
TEST(AtomicFile, ASaveThroughALinkReplacesItsTarget) {
  TempDir dir;
  testing_support::RunAsOrdinaryUser(dir.path(), [&] {
    fs::create_directories(dir / "jobs");
    fs::create_directories(dir / "store" / "orders");
    const fs::path target = dir / "store" / "orders" / "Real.cms";
    testing_support::WriteFileBytes(target, "old");
    fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("../store/orders/Real.cms", dir / "jobs" / "Middle.cms");
    fs::create_symlink("Middle.cms", dir / "jobs" / "Ord.cms");
    testing_support::WriteFileBytes(dir / "store" / "orders" / ".Real.cms~torlenapp.aaaaaa", "left");
    const fs::path link = dir / "jobs" / "Ord.cms";
    EXPECT_EQ(ReplacedFile(link), dir / "jobs" / "../store/orders/Real.cms");

    RemoveStaleReplacements(link);
    EXPECT_TRUE(HiddenNames(dir / "store" / "orders").empty());
    WriteFileAtomically(link, "new");
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_symlink(dir / "jobs" / "Middle.cms"));
    EXPECT_EQ(testing_support::ReadFileBytes(link), "new");
    EXPECT_EQ(testing_support::ReadFileBytes(target), "new");
    EXPECT_EQ(ModeOf(target), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(HiddenNames(dir / "jobs").empty());
    EXPECT_TRUE(HiddenNames(dir / "store" / "orders").empty());

    fs::create_symlink("Gone.tlv", dir / "jobs" / "Dangling.tlv");
    WriteFileAtomically(dir / "jobs" / "Dangling.tlv", "made");
    EXPECT_TRUE(fs::is_symlink(dir / "jobs" / "Dangling.tlv"));
    EXPECT_EQ(testing_support::ReadFileBytes(dir / "jobs" / "Gone.tlv"), "made");

    fs::create_symlink("LoopB.tlv", dir / "jobs" / "LoopA.tlv");
    fs::create_symlink("LoopA.tlv", dir / "jobs" / "LoopB.tlv");
    ExpectNamedFailure([&] { WriteFileAtomically(dir / "jobs" / "LoopA.tlv", "x"); }, dir / "jobs" / "LoopA.tlv", ELOOP);
    EXPECT_TRUE(fs::is_symlink(dir / "jobs" / "LoopA.tlv"));
  });
}

// Whether the test runs as root, who alone can give a file to a third user
// or a group its owner is not in.
bool RunsAsRoot() { return ::geteuid() == 0; }

// An owner that is neither root, nor the ordinary user, nor a group of it.
constexpr uid_t kThirdUser = 4243;
constexpr gid_t kForeignGroup = 4242;

// In a sticky folder that others may write (as /tmp), a save follows a link
// only as the system's rule for such folders lets it, whatever the
// machine's setting: a link of the user's own or of the folder's owner is
// followed, one that a third user planted is refused by the file's name and
// the file it points to stays as it was.
TEST(AtomicFile, ALinkAnotherUserPlantedInASharedFolderIsNotFollowed) {
  if (!RunsAsRoot()) GTEST_SKIP() << "only root can plant a link as a third user";
  TempDir dir;
  TempDir shared;
  fs::permissions(shared.path(), fs::perms::all | fs::perms::sticky_bit);
  const auto plant = [&](const std::string& name, uid_t owner) {
    fs::create_symlink(dir / name, shared / name);
    ASSERT_EQ(::lchown((shared / name).c_str(), owner, owner), 0);
  };
  plant("Planted.tlv", kThirdUser);
  plant("Owners.tlv", 0);
  testing_support::RunAsOrdinaryUser(dir.path(), [&] {
    fs::create_symlink(dir / "Mine.tlv", shared / "Mine.tlv");
    struct Case {
      const char* name;
      bool followed;
    };
    for (const Case& c : {Case{"Planted.tlv", false}, Case{"Owners.tlv", true}, Case{"Mine.tlv", true}}) {
      SCOPED_TRACE(c.name);
      const fs::path link = shared / c.name;
      testing_support::WriteFileBytes(dir / c.name, "mine");
      if (c.followed) {
        WriteFileAtomically(link, "new");
      } else {
        ExpectNamedFailure([&] { WriteFileAtomically(link, "new"); }, link, EACCES);
        ExpectNamedFailure([&] { ReplacedFile(link); }, link, EACCES);
      }
      EXPECT_TRUE(fs::is_symlink(link));
      EXPECT_EQ(testing_support::ReadFileBytes(dir / c.name), c.followed ? "new" : "mine");
    }
    EXPECT_TRUE(HiddenNames(dir.path()).empty());
    EXPECT_TRUE(HiddenNames(shared.path()).empty());
  });
}

// A share that refuses to change a file's mode after its making (an SFTP
// mount showing new files as its login's) still gives the saved file its
// mode: a file that is there keeps its bits, a new one gets the ordinary
// mode. Where the system takes the mode, the bits the umask took from a
// replaced file come back.
TEST(AtomicFile, TheNewFileHasItsModeFromItsMaking) {
  using P = fs::perms;
  TempDir dir;
  const mode_t mask = ::umask(022);
  const fs::path kept = dir / "Group.tlv";
  const fs::path made = dir / "New.tlv";
  testing_support::WriteFileBytes(kept, "old");
  fs::permissions(kept, P::owner_read | P::owner_write | P::group_read);
  int refused = 0;
  FileModeSeam = [&](int, mode_t) {
    ++refused;
    errno = EPERM;
    return -1;
  };
  WriteFileAtomically(kept, "new");
  WriteFileAtomically(made, "new");
  FileModeSeam = nullptr;
  EXPECT_GT(refused, 0);
  EXPECT_EQ(ModeOf(kept), P::owner_read | P::owner_write | P::group_read);
  EXPECT_EQ(ModeOf(made), P::owner_read | P::owner_write | P::group_read | P::others_read);

  ::umask(077);
  WriteFileAtomically(kept, "newer");
  EXPECT_EQ(ModeOf(kept), P::owner_read | P::owner_write | P::group_read);
  ::umask(mask);
  EXPECT_EQ(testing_support::ReadFileBytes(kept), "newer");
  EXPECT_TRUE(HiddenNames(dir.path()).empty());
}

// A file of a group the user is not in cannot keep that group when the user
// saves it: its group's bits go, so that the user's own group does not now
// read what only the old group could. A file of the user's own group keeps
// its bits.
TEST(AtomicFile, ASaveDropsTheBitsOfAGroupItCannotKeep) {
  if (!RunsAsRoot()) GTEST_SKIP() << "only root can give a file a group its owner is not in";
  using P = fs::perms;
  TempDir dir;
  TempDir groups;
  fs::permissions(groups.path(), P::all);
  const fs::path foreign = groups / "Foreign.tlv";
  testing_support::WriteFileBytes(foreign, "old");
  const P groupMode = P::owner_read | P::owner_write | P::group_read;
  fs::permissions(foreign, groupMode);
  ASSERT_EQ(::chown(foreign.c_str(), testing_support::OrdinaryUserId(), kForeignGroup), 0);
  fs::permissions(foreign, groupMode);
  testing_support::RunAsOrdinaryUser(dir.path(), [&] {
    const fs::path own = groups / "Own.tlv";
    testing_support::WriteFileBytes(own, "old");
    fs::permissions(own, groupMode);
    for (const fs::path& file : {foreign, own}) WriteFileAtomically(file, "new");
    struct stat saved {};
    ASSERT_EQ(::stat(foreign.c_str(), &saved), 0);
    EXPECT_NE(saved.st_gid, kForeignGroup);
    EXPECT_EQ(ModeOf(foreign), P::owner_read | P::owner_write);
    EXPECT_EQ(ModeOf(own), groupMode);
    EXPECT_EQ(testing_support::ReadFileBytes(foreign), "new");
  });
}

// A second group of the user's: one root gives the ordinary user, or one of
// the groups the user running the tests is in beside its own; 0 when the
// user has none.
constexpr gid_t kSecondGroup = 4243;
gid_t SecondGroup() {
  if (RunsAsRoot()) return kSecondGroup;
  std::vector<gid_t> groups(static_cast<size_t>(std::max(::getgroups(0, nullptr), 0)));
  groups.resize(static_cast<size_t>(std::max(::getgroups(static_cast<int>(groups.size()), groups.data()), 0)));
  for (const gid_t group : groups) {
    if (group != ::getegid()) return group;
  }
  return 0;
}

// A file of a second group of the user's, shared with that group: while
// its new content is written, the hidden file is not readable by the user's
// main group (it has no group bits yet, or already the file's group), and
// the saved file keeps its group and bits.
TEST(AtomicFile, AGroupFilesNewContentIsNeverTheMainGroupsToRead) {
  const gid_t second = SecondGroup();
  if (second == 0) GTEST_SKIP() << "the user is in no second group";
  TempDir dir;
  testing_support::RunAsOrdinaryUser(
      dir.path(),
      [&] {
        using P = fs::perms;
        const P groupMode = P::owner_read | P::owner_write | P::group_read;
        const fs::path file = dir / "Group.tlv";
        testing_support::WriteFileBytes(file, "old");
        ASSERT_EQ(::chown(file.c_str(), static_cast<uid_t>(-1), second), 0) << std::strerror(errno);
        fs::permissions(file, groupMode);
        struct stat written {};
        WriteFileAtomically(file, [&](int fd) {
          ASSERT_EQ(::fstat(fd, &written), 0);
          WriteAllToFile(fd, "new");
        });
        EXPECT_TRUE((written.st_mode & S_IRWXG) == 0 || written.st_gid == second)
            << std::oct << (written.st_mode & 0777) << std::dec << " of group " << written.st_gid;
        struct stat saved {};
        ASSERT_EQ(::stat(file.c_str(), &saved), 0);
        EXPECT_EQ(saved.st_gid, second);
        EXPECT_EQ(ModeOf(file), groupMode);
        EXPECT_EQ(testing_support::ReadFileBytes(file), "new");
      },
      {kSecondGroup});
}

// The start-up sweep of a folder takes the leftovers of the files the
// caller owns there, and leaves a running save's file, other files' and
// the user's own.
TEST(AtomicFile, AFolderSweepTakesTheOwnedFilesLeftoversOnly) {
  TempDir dir;
  for (const char* name : {".torlenapp.ini~torlenapp.aaaaaa", ".PRNDef.cfg~torlenapp.bbbbbb",
                           ".Panel.tlv~torlenapp.cccccc", ".torlenapp.ini.backup", ".torlenapp.ini~torlenapp-kept.dddddd",
                           ".nnnn~0123abcd~torlenapp.eeeeee", "torlenapp.ini"}) {
    testing_support::WriteFileBytes(dir / name, "x");
  }
  const fs::path held = dir / ".ConvTxt.cfg~torlenapp.ffffff";
  testing_support::WriteFileBytes(held, "being written");
  const int fd = ::open(held.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  std::vector<std::string> asked;
  RemoveStaleReplacementsIn(dir.path(), [&](const std::string& name) {
    asked.push_back(name);
    return name != "Panel.tlv";
  });
  ::close(fd);
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"ConvTxt.cfg", "PRNDef.cfg", "Panel.tlv", "torlenapp.ini"}));
  EXPECT_EQ(HiddenNames(dir.path()),
            (std::vector<std::string>{".ConvTxt.cfg~torlenapp.ffffff", ".Panel.tlv~torlenapp.cccccc",
                                      ".nnnn~0123abcd~torlenapp.eeeeee", ".torlenapp.ini.backup",
                                      ".torlenapp.ini~torlenapp-kept.dddddd"}));
}

}  // namespace
