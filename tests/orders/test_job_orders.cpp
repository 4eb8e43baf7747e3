// Job orders in their ".cms" settings file, and the holders of a strip
// customisation's settings.
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <map>
#include <sstream>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/Registration.h"
#include "core/model/Commessa.h"
#include "core/model/FastArtInfo.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "platform/paths/AtomicFile.h"
#include "support/FolderWatch.h"
#include "support/TestSupport.h"

using testing_support::QuoteArg;
using testing_support::ReadFileBytes;
using testing_support::RunCommand;
using testing_support::TempDir;
using testing_support::WriteFileBytes;
using Strings = std::vector<std::string>;

namespace {

class JobOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }

  // Jobs with the given file paths, listed in order.
  void AddJobs(const Strings& paths) {
    for (const std::string& path : paths) {
      jobs_.push_back(std::make_unique<TTrPrj>());
      jobs_.back()->FilePath = path;
      order_.Jobs.push_back(jobs_.back().get());
    }
  }

  static TCommessa Loaded(const std::filesystem::path& file) {
    TCommessa order;
    order.LoadFromFile(file);
    return order;
  }

  TempDir dir_;
  TCommessa order_;
  std::vector<std::unique_ptr<TTrPrj>> jobs_;
};

TEST_F(JobOrderTest, WrittenFileReadsBackInPythonsConfigParserWithEveryKeyInOrder) {
  order_.Client = "Acme Srl";
  order_.RefClient = "PO 77/2026";
  order_.Resp = "M. Rossi";
  order_.Descr = "Cabinet 4; 100% wired";
  order_.DateInit = "01/12/2026";
  order_.DateEnd = "24/12/2026";
  order_.Note1 = "first";
  order_.Note2 = "";
  AddJobs({"/data/jobs/a.tlv", "/data/jobs/b b.tlv", "/data/other/C.tlv"});
  const auto file = dir_ / "order.cms";
  order_.SaveToFile(file);

  // Written only from the table of the file's keys: sections, keys spelled as
  // given, in order, and their values.
  const auto script = dir_ / "dump.py";
  WriteFileBytes(script,
                 "import configparser, sys\n"
                 "p = configparser.RawConfigParser()\n"
                 "p.optionxform = str\n"
                 "p.read(sys.argv[1], encoding='latin-1')\n"
                 "for s in p.sections():\n"
                 "    for k, v in p.items(s):\n"
                 "        print(s + '|' + k + '|' + v)\n");
  const auto result = RunCommand(QuoteArg(testing_support::Python()) + " " + QuoteArg(script.string()) + " " +
                                 QuoteArg(file.string()));
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "Default|Client|Acme Srl\n"
            "Default|RefClient|PO 77/2026\n"
            "Default|Resp|M. Rossi\n"
            "Default|Descr|Cabinet 4; 100% wired\n"
            "Default|DateInit|01/12/2026\n"
            "Default|DateEnd|24/12/2026\n"
            "Default|Note1|first\n"
            "Default|Note2|\n"
            "Default|PrjCount|3\n"
            "Projects|Prj0|/data/jobs/a.tlv\n"
            "Projects|Prj1|/data/jobs/b b.tlv\n"
            "Projects|Prj2|/data/other/C.tlv\n");

  const TCommessa back = Loaded(file);
  EXPECT_EQ(back.FileName, file.string());
  EXPECT_EQ(back.Client, "Acme Srl");
  EXPECT_EQ(back.Descr, "Cabinet 4; 100% wired");
  EXPECT_EQ(back.DateEnd, "24/12/2026");
  EXPECT_EQ(back.Note2, "");
  EXPECT_EQ(back.JobFiles, (Strings{"/data/jobs/a.tlv", "/data/jobs/b b.tlv", "/data/other/C.tlv"}));
  EXPECT_TRUE(back.Jobs.empty());
}

TEST_F(JobOrderTest, WindowsStyleFileReadsBack) {
  const auto file = dir_ / "ORDER.CMS";
  WriteFileBytes(file,
                 "[DEFAULT]\r\n"
                 "client=Trevi Impianti\r\n"
                 "REFCLIENT = 12\\A \r\n"
                 "Resp=\r\n"
                 "prjcount=4\r\n"
                 "\r\n"
                 "[projects]\r\n"
                 "PRJ0=C:\\Lavori\\Quadro 1.tlv\r\n"
                 "prj1=   \r\n"
                 "Prj2=\\\\server\\share\\Q2.TLV\r\n"
                 "Prj3=Sub\\q3.tlv\r\n"
                 "Prj4=D:\\beyond the count.tlv\r\n");
  const TCommessa order = Loaded(file);
  EXPECT_EQ(order.Client, "Trevi Impianti");
  EXPECT_EQ(order.RefClient, "12\\A");
  EXPECT_EQ(order.Resp, "");
  EXPECT_EQ(order.Descr, "");
  // The blank entry is skipped and the next one takes its place.
  EXPECT_EQ(order.JobFiles, (Strings{"C:\\Lavori\\Quadro 1.tlv", "\\\\server\\share\\Q2.TLV", "Sub\\q3.tlv"}));
}

TEST_F(JobOrderTest, CountDecidesHowManyJobsAreRead) {
  struct Case {
    const char* name;
    std::string content;
    Strings files;
  };
  const std::vector<Case> cases = {
      {"no count", "[Projects]\nPrj0=a.tlv\n", {}},
      {"count not a number", "[Default]\nPrjCount=two\n[Projects]\nPrj0=a.tlv\n", {}},
      {"negative count", "[Default]\nPrjCount=-3\n[Projects]\nPrj0=a.tlv\n", {}},
      {"count below the keys", "[Default]\nPrjCount=1\n[Projects]\nPrj0=a.tlv\nPrj1=b.tlv\n", {"a.tlv"}},
      {"missing keys read as empty", "[Default]\nPrjCount=3\n[Projects]\nPrj2=c.tlv\n", {"c.tlv"}},
      {"damaged huge count", "[Default]\nPrjCount=2147483647\n[Projects]\nPrj0=a.tlv\nPrj01=x.tlv\n", {"a.tlv"}},
      {"no Projects section", "[Default]\nPrjCount=2\n", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto file = dir_ / "case.cms";
    WriteFileBytes(file, c.content);
    EXPECT_EQ(Loaded(file).JobFiles, c.files);
  }
}

TEST_F(JobOrderTest, MissingFileReadsAsEmptyAndReplacesWhatWasRead) {
  TCommessa order;
  order.Client = "old";
  order.JobFiles = {"old.tlv"};
  AddJobs({"x.tlv"});
  order.Jobs = order_.Jobs;
  order.LoadFromFile(dir_ / "none.cms");
  EXPECT_EQ(order.FileName, (dir_ / "none.cms").string());
  EXPECT_EQ(order.Client, "");
  EXPECT_TRUE(order.JobFiles.empty());
  EXPECT_TRUE(order.Jobs.empty());
  EXPECT_FALSE(std::filesystem::exists(dir_ / "none.cms"));
}

TEST_F(JobOrderTest, SavingFewerJobsKeepsOlderKeysButReadsOnlyTheCount) {
  const auto file = dir_ / "order.cms";
  WriteFileBytes(file, "; kept comment\r\n[Default]\r\nClient=old\r\nExtra=1\r\n[Projects]\r\nPrj0=o0\r\nPrj1=o1\r\nPrj2=o2\r\n");
  order_.FileName = "unchanged";
  order_.Client = "new";
  AddJobs({"n0.tlv"});
  order_.SaveToFile(file);
  EXPECT_EQ(order_.FileName, "unchanged");
  const std::string bytes = ReadFileBytes(file);
  EXPECT_NE(bytes.find("; kept comment"), std::string::npos);
  EXPECT_NE(bytes.find("Extra=1"), std::string::npos);
  EXPECT_NE(bytes.find("Prj2=o2"), std::string::npos);
  const TCommessa back = Loaded(file);
  EXPECT_EQ(back.Client, "new");
  EXPECT_EQ(back.JobFiles, (Strings{"n0.tlv"}));
}

TEST_F(JobOrderTest, SavingIntoAMissingFolderFailsWithoutAFile) {
  EXPECT_THROW(order_.SaveToFile(dir_ / "no such folder" / "o.cms"), std::runtime_error);
  EXPECT_FALSE(std::filesystem::exists(dir_ / "no such folder"));
}

// The hidden files of the program beside the files of dir, by name.
Strings ProgramHiddenFiles(const std::filesystem::path& dir) {
  Strings names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.find("~torlenapp") != std::string::npos) names.push_back(name);
  }
  return names;
}

// A save replaces the order's file once, whatever the number of jobs, and
// never writes it in place.
TEST_F(JobOrderTest, ASaveReplacesTheFileOnce) {
  const auto file = dir_ / "Ord.cms";
  WriteFileBytes(file, "[Default]\r\nClient=old\r\nPrjCount=1\r\n[Projects]\r\nPrj0=old.tlv\r\n");
  Strings paths;
  for (int i = 0; i < 20; ++i) paths.push_back("Job" + std::to_string(i) + ".tlv");
  AddJobs(paths);
  order_.Client = "BETA";
  testing_support::FolderWatch writes(dir_.path());
  order_.SaveToFile(file);
  EXPECT_EQ(writes.Renamed("Ord.cms"), 1);
  EXPECT_EQ(writes.WrittenInPlace("Ord.cms"), 0);
  EXPECT_EQ(Loaded(file).JobFiles, paths);
  order_.SaveToFile(dir_ / "New.cms");
  EXPECT_EQ(writes.Renamed("New.cms"), 1);
  EXPECT_TRUE(ProgramHiddenFiles(dir_.path()).empty());
}

// Opening or saving an order removes the hidden files that saves cut short
// left beside it; the user's own files, and the file of a save still
// running, stay.
TEST_F(JobOrderTest, OpeningOrSavingRemovesLeftoversOfCutSaves) {
  const Strings users{".Ord.cms.backup", "~notes.txt", ".hidden", ".Other.cms~torlenapp.Zz9Yy8"};
  for (const bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "save");
    TempDir dir;
    const auto file = dir / "Ord.cms";
    WriteFileBytes(file, "[Default]\r\nPrjCount=0\r\n");
    for (const std::string& name : users) WriteFileBytes(dir / name, "mine");
    WriteFileBytes(dir / ".Ord.cms~torlenapp.Ab12Cd", "[Default]\r\nClient=cut");
    const TFileReplacement running(file, [](int fd) { WriteAllToFile(fd, "running"); });
    ASSERT_EQ(ProgramHiddenFiles(dir.path()).size(), 3u);
    if (open) {
      TCommessa order;
      order.LoadCheckedFromFile(file);
    } else {
      order_.SaveToFile(file);
    }
    EXPECT_FALSE(std::filesystem::exists(dir / ".Ord.cms~torlenapp.Ab12Cd"));
    EXPECT_EQ(ProgramHiddenFiles(dir.path()).size(), 2u) << "the running save's file and the other order's";
    for (const std::string& name : users) EXPECT_EQ(ReadFileBytes(dir / name), "mine") << name;
  }
}

// A save that fails says which file and why and keeps the earlier order.
TEST_F(JobOrderTest, AFailedSaveNamesTheFileAndKeepsTheEarlierOrder) {
  const auto file = dir_ / "Ord.cms";
  const std::string old = "[Default]\r\nClient=ALPHA\r\nPrjCount=0\r\n";
  WriteFileBytes(file, old);
  Strings paths(20, std::string(40, 'j'));
  AddJobs(paths);
  // Files may grow no larger than the old order: the new one does not fit.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = old.size();
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string message;
  try {
    order_.SaveToFile(file);
  } catch (const std::runtime_error& e) {
    message = e.what();
  }
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_NE(message.find(file.string()), std::string::npos) << message;
  EXPECT_NE(message.find(std::strerror(EFBIG)), std::string::npos) << message;
  EXPECT_EQ(ReadFileBytes(file), old);
  EXPECT_TRUE(ProgramHiddenFiles(dir_.path()).empty());
}

// The calls of the saving program that work on the files of a folder, in
// the order strace saw them, each as its kind and its number among the
// calls of that kind.
using Calls = std::vector<std::pair<std::string, int>>;
Calls CallsOnFolder(const std::string& traceLines, const std::string& folder) {
  Calls calls;
  std::map<std::string, int> seen;
  std::istringstream lines(traceLines);
  for (std::string line; std::getline(lines, line);) {
    // "<pid>, blanks, <call>(<arguments>) = <result>", fd arguments shown
    // with their paths; the process id is padded to a width.
    std::string_view text = line;
    text.remove_prefix(std::min(text.size(), text.find_first_not_of("0123456789")));
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(' ')));
    const std::string call(text.substr(0, text.find('(')));
    if (call.empty() || call.size() == text.size() ||
        call.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789_") != std::string::npos) {
      continue;
    }
    const int number = ++seen[call];
    if (line.find(folder) != std::string::npos) calls.emplace_back(call, number);
  }
  return calls;
}

// A save killed at any step of its work on the files leaves the old order
// or the new one, never a mix; opening the order then removes what the cut
// save left. strace lists the saving program's calls on the order's folder,
// then kills the program as it enters each of them in turn.
TEST_F(JobOrderTest, ASaveKilledAtAnyStepLeavesTheOldOrderOrTheNewOne) {
  REQUIRE_PROGRAM("strace");
  const auto file = dir_ / "Ord.cms";
  const TempDir traceDir;
  const auto trace = traceDir / "save.trace";
  const std::string child = QuoteArg(ORDER_SAVE_CHILD) + " " + QuoteArg(file.string()) + " BETA 20";
  const auto save = [&](const std::string& options) {
    // LeakSanitizer cannot run under a tracer.
    return RunCommand("ASAN_OPTIONS=detect_leaks=0 strace -f -qq " + options + " " + child).exitCode;
  };
  ASSERT_EQ(RunCommand(QuoteArg(ORDER_SAVE_CHILD) + " " + QuoteArg(file.string()) + " ALPHA 3").exitCode, 0);
  const std::string old = ReadFileBytes(file);
  const std::string kinds = "openat,flock,write,fsync,fdatasync,close,rename,renameat,renameat2,unlink,unlinkat";
  ASSERT_EQ(save("-y -s 256 -o " + QuoteArg(trace.string()) + " -e trace=" + kinds), 0);
  const std::string traced = ReadFileBytes(trace);
  const Calls calls = CallsOnFolder(traced, dir_.path().string());
  const std::string saved = ReadFileBytes(file);
  ASSERT_NE(saved, old);
  ASSERT_GE(calls.size(), 5u) << "the sweep, the hidden file, its lock, write, flush and rename:\n" << traced;
  // The rename is put on disk too: the folder itself is synced after it.
  bool folderSynced = false;
  for (size_t at = traced.find("fsync(", traced.rfind("rename")); at != std::string::npos && !folderSynced;
       at = traced.find("fsync(", at + 1)) {
    const std::string line = traced.substr(at, traced.find('\n', at) - at);
    folderSynced = line.find("<" + dir_.path().string() + ">)") != std::string::npos;
  }
  EXPECT_TRUE(folderSynced) << traced;

  WriteFileBytes(dir_ / ".Ord.cms.backup", "mine");
  int cutBeforeTheRename = 0;
  for (const auto& [call, number] : calls) {
    SCOPED_TRACE(call + " #" + std::to_string(number));
    WriteFileBytes(file, old);
    const int exitCode = save("-o /dev/null -e inject=" + call + ":signal=KILL:when=" + std::to_string(number));
    EXPECT_NE(exitCode, 0) << "not killed";
    const std::string bytes = ReadFileBytes(file);
    EXPECT_TRUE(bytes == old || bytes == saved) << bytes;
    if (bytes == old && !ProgramHiddenFiles(dir_.path()).empty()) ++cutBeforeTheRename;
    TCommessa order;
    order.LoadCheckedFromFile(file);
    EXPECT_TRUE(ProgramHiddenFiles(dir_.path()).empty());
  }
  EXPECT_GT(cutBeforeTheRename, 0) << "no kill fell between the hidden file and the rename";
  EXPECT_EQ(ReadFileBytes(dir_ / ".Ord.cms.backup"), "mine");
}

TEST_F(JobOrderTest, StoredJobNamesMapOntoTheFileSystemUnconfined) {
  std::filesystem::create_directories(dir_ / "Jobs" / "Sub");
  WriteFileBytes(dir_ / "Jobs" / "Sub" / "Panel.tlv", "");
  std::filesystem::create_directories(dir_ / "orders");
  // The absolute folder of the test written as a Windows path would hold it.
  std::string windowsDir = "C:";
  for (const auto& part : dir_.path().relative_path()) windowsDir += "\\" + part.string();
  const auto file = dir_ / "orders" / "o.cms";
  WriteFileBytes(file, "[Default]\r\nPrjCount=3\r\n[Projects]\r\nPrj0=" + windowsDir +
                           "\\JOBS\\sub\\PANEL.TLV\r\nPrj1=..\\jobs\\SUB\\panel.tlv\r\nPrj2=..\\Jobs\\New.tlv\r\n");
  const TCommessa order = Loaded(file);
  ASSERT_EQ(order.JobFiles.size(), 3u);
  EXPECT_EQ(order.JobFilePath(0), dir_ / "Jobs" / "Sub" / "Panel.tlv");
  // Relative names are taken from the job order's folder and may leave it.
  EXPECT_EQ(order.JobFilePath(1), dir_ / "Jobs" / "Sub" / "Panel.tlv");
  EXPECT_EQ(order.JobFilePath(2), dir_ / "Jobs" / "New.tlv");
}

TEST(StripCustomisationSettings, CreationValuesAndHeaderItem) {
  DefaultStripPitch = 1750;
  TGenFastArtInfo settings;
  EXPECT_EQ(settings.Field, nullptr);
  EXPECT_TRUE(settings.Horizontal);
  EXPECT_EQ(settings.Pitch, 1750);
  EXPECT_FALSE(settings.Reset);
  EXPECT_FALSE(settings.Header);
  EXPECT_EQ(settings.HeaderItem, nullptr);

  settings.SetHeader(true);
  TFastArtInfo* item = settings.HeaderItem.get();
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->IsHeader);
  settings.SetHeader(true);
  EXPECT_EQ(settings.HeaderItem.get(), item);
  settings.SetHeader(false);
  EXPECT_FALSE(settings.Header);
  EXPECT_EQ(settings.HeaderItem.get(), item);
  settings.SetHeaderItem(nullptr);
  EXPECT_EQ(settings.HeaderItem, nullptr);

  const TFastArtInfo marker;
  EXPECT_EQ(marker.Width, 0);
  EXPECT_EQ(marker.Text, "");
  EXPECT_EQ(marker.SubField, nullptr);
  EXPECT_FALSE(marker.IsHeader);
}

}  // namespace
