// The main window's INI keys, the command-line rule and the close query's
// walk over the open jobs.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>

#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"
#include "app/mainwindow/CloseQuery.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/SettingsFile.h"
#include "core/attr/AttrState.h"
#include "core/model/Commessa.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "platform/ini/IniChanges.h"
#include "platform/paths/StoredPath.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::TempDir;
using testing_support::WriteFileBytes;

// Each case is traced through one rule: the last argument among the first five that contains
// ".csv" in any letter case. For example {"first.csv", "", "x.Csv.bak"} gives "x.Csv.bak", since
// the match need not be at the end. {"1", …, "5", "six.csv"} gives "" because the sixth argument
// is not looked at.
TEST(CommandLine, LastCsvAmongTheFirstFiveArguments) {
  struct Case {
    std::vector<std::string> arguments;
    std::string csv;
  };
  const Case cases[] = {
      {{}, ""},
      {{"a.tlv", "-x"}, ""},
      {{"a", "b", "Job.csv"}, "Job.csv"},
      {{"one.CSV", "x", "two.csv"}, "two.csv"},
      {{"first.csv", "", "x.Csv.bak"}, "x.Csv.bak"},
      {{"1", "2", "3", "4", "5", "six.csv"}, ""},
      {{"1.csv", "2", "3", "4", "5", "six.csv"}, "1.csv"},
      {{"/tmp/My Jobs/list.csv"}, "/tmp/My Jobs/list.csv"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CsvFileFromArguments(c.arguments), c.csv);
  }
}

// Global settings are reset before and after each test so that values such as UseNewGen and
// JobsFolderSetting cannot pass from one test to the next.
class MainIniTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetGlobalSettings(); }
  void TearDown() override { ResetGlobalSettings(); }
  TempDir dir_;
  std::filesystem::path file_ = dir_ / "torlenapp.ini";
};

// Only the value 1 counts as on: "2" and "yes" read as off. A missing FormTreeDocked defaults to
// on, a missing LanguageID reads as -1, and a missing PathPrj gives "Projects\\". Reading never
// sets the Known flags, and UseNewGen=2 is read as 0.
TEST_F(MainIniTest, DefaultsAndOnlyOneCountsAsOn) {
  WriteFileBytes(file_, "[Properties]\r\nFormPropDocked=2\r\nFormPropLeftDocked=1\r\nFormGenDocked=0\r\n"
                        "FormGenTopDocked=yes\r\nUseNewGen=2\r\nAutoOpenNewTabGen=1\r\n");
  TIniFile ini(file_);
  EXPECT_EQ(ReadLanguageKey(ini), -1);
  const TDockState dock = ReadDockingKeys(ini);
  EXPECT_FALSE(dock.PropDocked);
  EXPECT_TRUE(dock.PropLeftDocked);
  EXPECT_TRUE(dock.TreeDocked) << "absent key: default 1";
  EXPECT_FALSE(dock.TreeLeftDocked);
  EXPECT_FALSE(dock.GenDocked);
  EXPECT_FALSE(dock.GenTopDocked);
  EXPECT_FALSE(dock.PropDockKnown || dock.TreeDockKnown || dock.GenDockKnown);
  ReadProgramSwitches(ini);
  EXPECT_EQ(JobsFolderSetting, "Projects\\");
  EXPECT_EQ(UseNewGen, 0);
  EXPECT_EQ(AutoOpenNewTabGen, 1);
}

// Docking keys are written only when known; the tree's never; the other
// keys always, in their order.
TEST_F(MainIniTest, CloseKeysFollowTheirRules) {
  WriteFileBytes(file_, "[Properties]\r\nFormPropDocked=1\r\nFormPropLeftDocked=1\r\nFormTreeDocked=7\r\n");
  TIniFile ini(file_);
  TDockState dock;
  dock.PropLeftDocked = false;
  dock.TreeDocked = false;
  UseNewGen = 0;
  AutoOpenNewTabGen = 1;
  JobsFolderSetting = "D:\\Jobs\\";
  // No Known flag is set, so the docking lines stay byte for byte as they were, FormTreeDocked=7
  // included. The four other keys are appended in this order, with CRLF line ends.
  WriteCloseKeys(ini, 5, dock, true, true);
  EXPECT_EQ(ReadFileBytes(file_),
            "[Properties]\r\nFormPropDocked=1\r\nFormPropLeftDocked=1\r\nFormTreeDocked=7\r\nLanguageID=5\r\n"
            "UseNewGen=0\r\nAutoOpenNewTabGen=1\r\nPathPrj=D:\\Jobs\\\r\n");

  dock.PropDockKnown = true;
  dock.GenDockKnown = true;
  dock.GenTopDocked = true;
  dock.TreeDockKnown = true;
  // With the Known flags set, the prop and gen keys are rewritten from dock. FormTreeDocked still
  // keeps 7 even though TreeDockKnown is true and TreeDocked is false, and FormTreeLeftDocked is
  // never written.
  WriteCloseKeys(ini, 2, dock, true, false);
  TIniFile reread(file_);
  EXPECT_EQ(reread.ReadString("Properties", "FormPropDocked", ""), "0");
  EXPECT_EQ(reread.ReadString("Properties", "FormPropLeftDocked", ""), "0");
  EXPECT_EQ(reread.ReadString("Properties", "FormGenDocked", ""), "1");
  EXPECT_EQ(reread.ReadString("Properties", "FormGenTopDocked", ""), "1");
  EXPECT_EQ(reread.ReadString("Properties", "FormTreeDocked", ""), "7");
  EXPECT_FALSE(reread.ValueExists("Properties", "FormTreeLeftDocked"));
  EXPECT_EQ(reread.ReadInteger("Properties", "LanguageID", 0), 2);
}

TEST_F(MainIniTest, RecentFilesNewestFirstEachOnce) {
  TIniFile ini(file_);
  for (int i = 0; i < 12; ++i) AddRecentFile(ini, "job" + std::to_string(i) + ".tlv");
  // Adding job5 again moves it to the front instead of adding a second entry. job11, the newest
  // before that, becomes second, and the list is cut to kRecentFilesMax.
  AddRecentFile(ini, "job5.tlv");
  const std::vector<std::string> files = ReadRecentFiles(TIniFile(file_));
  ASSERT_EQ(files.size(), static_cast<size_t>(kRecentFilesMax));
  EXPECT_EQ(files[0], "job5.tlv");
  EXPECT_EQ(files[1], "job11.tlv");
  EXPECT_EQ(std::count(files.begin(), files.end(), "job5.tlv"), 1);
}

struct FakeJob {
  std::string name;
  std::string fileName;
  bool modified;
};

// The host records every call. answers are used in the order the questions come, and at() throws
// when there are more questions than answers, which fails the test. The file dialog fails unless
// dialogOk is set, and otherwise names the file after the job.
class FakeHost : public TCloseQueryHost {
 public:
  std::vector<FakeJob> jobs;
  std::vector<int32_t> answers;  // one per question
  bool dialogOk = false;
  std::vector<std::string> questions;
  std::vector<std::string> saved;
  std::vector<std::string> recent;
  int32_t flagsAsked = 0;

  int32_t JobCount() const override { return static_cast<int32_t>(jobs.size()); }
  bool JobModified(int32_t i) const override { return jobs[i].modified; }
  std::string JobName(int32_t i) const override { return jobs[i].name; }
  std::string JobFileName(int32_t i) const override { return jobs[i].fileName; }
  int32_t Ask(const std::string& text, const std::string&, int32_t flags) override {
    flagsAsked = flags;
    questions.push_back(text);
    const int32_t answer = answers.at(questions.size() - 1);
    return answer;
  }
  bool ChooseFileName(int32_t i, std::string& fileName) override {
    if (!dialogOk) return false;
    fileName = jobs[i].name + ".tlv";
    return true;
  }
  void SaveJobFile(int32_t i, const std::string& fileName) override { saved.push_back(jobs[i].name + ">" + fileName); }
  void AddRecentFile(const std::string& fileName) override { recent.push_back(fileName); }
};

// A save that merges into a file it cannot read (its user may only write
// it, or a share fails the read) would write its own keys over an empty
// file: each is refused by the file's name and the file keeps every byte
// and its mode. Run as an ordinary user, whom the system holds to modes.
TEST_F(MainIniTest, ASaveIntoAFileThatCannotBeReadKeepsEveryByte) {
  namespace fs = std::filesystem;
  // SettingsFileName then resolves inside the temporary folder.
  SetProgramFolder(dir_.path());
  const std::string ini = "[Properties]\r\nLanguageID=2\r\nPathPrj=/data/jobs/\r\n[GridGen]\r\nDefRip=3\r\n"
                          "[RecentFiles]\r\nFile1=/data/jobs/old.tlv\r\n[Win]\r\nLeft=10\r\n";
  const std::string order = "[Default]\r\nClient=Acme\r\nPrjCount=1\r\n[Projects]\r\nPrj0=/data/jobs/old.tlv\r\n";
  struct Case {
    const char* what;
    fs::path file;
    std::string bytes;
    std::function<void()> save;
  };
  TTrPrj job;
  job.FilePath = "/data/jobs/new.tlv";
  TCommessa jobOrder;
  jobOrder.Jobs.push_back(&job);
  // left(v) builds a writer that sets Win/Left to v. Marking left(10) as read makes left(20) a
  // change that has to be merged into the file.
  const auto left = [](int value) { return [value](TIniFile& keys) { keys.WriteInteger("Win", "Left", value); }; };
  testing_support::RunAsOrdinaryUser(dir_.path(), [&] {
    // The settings file gets known contents and is loaded first, so the failed save can later be
    // compared against those bytes.
    WriteFileBytes(SettingsFileName(), std::string(64, '\1'));
    LoadSettingsFile();
    TIniChanges windowKeys(file_);
    windowKeys.RememberAsRead(left(10));
    const Case cases[] = {
        {"the recent list", file_, ini, [&] { AddRecentFileToIni(file_, "/data/jobs/new.tlv"); }},
        {"a window setting", file_, ini, [&] { windowKeys.Write(left(20)); }},
        {"the settings", SettingsFileName(), std::string(64, '\1'),
         [&] {
           FontPrecision = 7;
           SaveSettingsFile();
         }},
        {"a job order", dir_ / "Ord.cms", order, [&] { jobOrder.SaveToFile(dir_ / "Ord.cms"); }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      WriteFileBytes(c.file, c.bytes);
      // The mode is replaced by owner write alone: reading fails with EACCES, while writing would
      // still succeed.
      fs::permissions(c.file, fs::perms::owner_write);
      std::string message;
      try {
        c.save();
      } catch (const std::runtime_error& e) {
        message = e.what();
      }
      // If save throws nothing, message stays empty and this check fails, so a save that silently
      // succeeds is caught. The message must name the file in double quotes and carry the EACCES
      // text.
      EXPECT_NE(message.find("\"" + c.file.string() + "\""), std::string::npos) << message;
      EXPECT_NE(message.find(std::strerror(EACCES)), std::string::npos) << message;
      // An unchanged mode shows the save neither changed the mode nor replaced the file.
      EXPECT_EQ(fs::status(c.file).permissions(), fs::perms::owner_write);
      // Read permission is added back only so the test can compare the bytes.
      fs::permissions(c.file, fs::perms::owner_read, fs::perm_options::add);
      EXPECT_EQ(ReadFileBytes(c.file), c.bytes);
    }
    // A file that is not there still reads as empty and is made.
    fs::remove(file_);
    AddRecentFileToIni(file_, "/data/jobs/new.tlv");
    EXPECT_EQ(ReadFileBytes(file_), "[RecentFiles]\r\nFile1=/data/jobs/new.tlv\r\n");
  });
}

TEST(CloseQuery, CancelKeepsTheProgramOpenAndSavesNothing) {
  FakeHost host;
  host.jobs = {{"A", "a.tlv", true}, {"B", "b.tlv", true}};
  // The first job is answered 7 and not saved, the second 2, which stops the walk with false. 7
  // and 2 are the answers of the message box's No and Cancel buttons.
  host.answers = {7, 2};
  EXPECT_FALSE(SaveModifiedJobs(host));
  EXPECT_TRUE(host.saved.empty());
  EXPECT_EQ(host.questions.size(), 2u);
  // 35 is 0x23, which LayoutForFlags turns into Cancel, Yes and No with the question icon.
  EXPECT_EQ(host.flagsAsked, 35);
}

TEST(CloseQuery, UnnamedJobWhoseDialogIsCancelledKeepsTheProgramOpen) {
  FakeHost host;
  host.jobs = {{"New1", "", true}};
  // 6 is the Yes button's answer; the unnamed job then needs the file dialog, and cancelling it
  // keeps the program open.
  host.answers = {6};
  EXPECT_FALSE(SaveModifiedJobs(host));
  EXPECT_TRUE(host.saved.empty());
  host.dialogOk = true;
  // Clearing the questions restarts the index into answers, so the single answer 6 serves the
  // second walk.
  host.questions.clear();
  EXPECT_TRUE(SaveModifiedJobs(host));
  EXPECT_EQ(host.saved, std::vector<std::string>{"New1>New1.tlv"});
}

TEST(CloseQuery, EveryNamedJobGoesToTheRecentFiles) {
  FakeHost host;
  host.jobs = {{"A", "a.tlv", false}, {"B", "b.tlv", true}, {"C", "", false}, {"D", "d.tlv", true}};
  // Only B and D are modified, so there are only two questions: B is saved (6) and D is not (7). A
  // and D still go to the recent files because they have file names, while C has none.
  host.answers = {6, 7};
  EXPECT_TRUE(SaveModifiedJobs(host));
  EXPECT_EQ(host.saved, std::vector<std::string>{"B>b.tlv"});
  EXPECT_EQ(host.recent, (std::vector<std::string>{"a.tlv", "b.tlv", "d.tlv"}));
}

}  // namespace
