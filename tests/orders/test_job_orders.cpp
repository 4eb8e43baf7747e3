// Job orders in their ".cms" settings file, and the holders of a strip
// customisation's settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/model/Commessa.h"
#include "core/model/FastArtInfo.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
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
