// Exporting jobs with their files into a folder and importing them into
// the program's own folders.
#include <gtest/gtest.h>

#include <QString>
#include <cerrno>
#include <cstring>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "core/stream/ObjectStream.h"
#include "output/transfer/JobTransfer.h"
#include "platform/paths/StoredPath.h"
#include "support/OrdinaryUser.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;
using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

namespace {

// Answer codes the operator callback returns for Yes and No to a question.
constexpr int32_t kYes = 6;
constexpr int32_t kNo = 7;

// Records what the commands tell and answers questions from a list (Yes
// when it is empty).
struct Operator {
  std::vector<QString> told;
  std::deque<int32_t> answers;
  TAskOperator Ask() {
    // The callback captures this, so the Operator must outlive every call. Each call records the
    // text. Only flags whose low four bits equal 4 take an answer from the list; any other call
    // returns 1.
    return [this](const QString& text, const QString&, int32_t flags) {
      told.push_back(text);
      if ((flags & 0x0F) != 0x04) return 1;
      if (answers.empty()) return kYes;
      const int32_t answer = answers.front();
      answers.pop_front();
      return answer;
    };
  }
};

// What the operator is told of a failed copy names the file and the reason.
void ExpectNamed(const QString& told, const fs::path& file, int error) {
  const std::string text = told.toStdString();
  // The path must appear inside double quotes, and the reason is the C library's text for the
  // error number.
  EXPECT_NE(text.find("\"" + file.string() + "\""), std::string::npos) << text;
  EXPECT_NE(text.find(std::strerror(error)), std::string::npos) << text;
}

class JobTransferTest : public ::testing::Test {
 protected:
  // Numbered texts are installed so messages read as plain words. The program folder points at a
  // temporary prog folder with BarCodes and Pictures, and TearDown restores the old one.
  void SetUp() override {
    RegisterAllStreamClasses();
    LanguageTexts = std::make_unique<TCollection>();
    for (const auto& [number, text] : std::vector<std::pair<int32_t, std::string>>{
             {1000, "Question"}, {1001, "Error"}, {3101, "Other version"}, {3106, "Same folder"},
             {3107, "Not found: "}, {5004, "The file"}, {5005, "exists. Overwrite?"}}) {
      LanguageTexts->Insert(new TLangItem(number, text));
    }
    previousProgram_ = ProgramFolder();
    SetProgramFolder(Dir("prog"));
    Dir("prog/BarCodes");
    Dir("prog/Pictures");
    Dir("src");
    Dir("dst");
  }
  void TearDown() override {
    SetProgramFolder(previousProgram_);
    LanguageTexts.reset();
  }

  fs::path Dir(const std::string& name) {
    fs::create_directories(dir_ / name);
    return dir_ / name;
  }
  std::string Folder(const std::string& name) { return (dir_ / name).string(); }

  // A job in src with its generator file, whose pool holds a barcode set per
  // barcode path and a picture set per picture path.
  std::string SaveJob(const std::string& name, const std::vector<std::string>& barcodes,
                      const std::vector<std::string>& pictures) {
    // Ids run from 0 across both lists, barcodes first, so in a job with one barcode and one
    // picture set 0 is the barcode.
    auto job = std::make_unique<TTrPrj>();
    auto pool = std::make_unique<TAttrMng>();
    int32_t id = 0;
    for (const std::string& path : barcodes) {
      auto set = std::make_unique<TAttrField>();
      set->Id = id++;
      set->SetKind(2);
      set->BarcodeFile = path;
      pool->Intern(std::move(set));
    }
    for (const std::string& path : pictures) {
      auto set = std::make_unique<TAttrField>();
      set->Id = id++;
      set->Name = "picture " + std::to_string(id);  // keeps equal paths in two sets
      set->SetKind(1);
      set->SetPicturePath(path);
      pool->Intern(std::move(set));
    }
    job->SharedPool = std::move(pool);
    const fs::path file = dir_ / "src" / name;
    // Saving also writes the generator file, J1.TGN, beside the job in src; the tests that remove
    // it or expect it in dst rely on this.
    SaveJobFile(*job, file);
    return file.string();
  }

  testing_support::TempDir dir_;
  Operator op_;

 private:
  fs::path previousProgram_;
};

// An existing path is copied as it stands. A path that no longer exists, here a Windows one, is
// found by its file name in the program's BarCodes folder. The job, its generator and all three
// files land in dst, and nothing is told.
TEST_F(JobTransferTest, ExportCopiesTheJobAndFindsFilesInTheProgramFolders) {
  WriteFileBytes(dir_ / "src" / "code.bcf", "barcode");
  WriteFileBytes(dir_ / "prog" / "BarCodes" / "moved.bcf", "moved barcode");
  WriteFileBytes(dir_ / "src" / "logo.png", "picture");
  const std::string job = SaveJob("J1.tlv", {Folder("src/code.bcf"), "C:\\old\\moved.bcf"}, {Folder("src/logo.png")});
  ASSERT_TRUE(ExportJob(job, Folder("dst"), op_.Ask()));
  EXPECT_TRUE(op_.told.empty());
  EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "J1.tlv"), ReadFileBytes(job));
  EXPECT_TRUE(fs::exists(dir_ / "dst" / "J1.TGN"));
  EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "moved.bcf"), "moved barcode");
  EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "code.bcf"), "barcode");
  EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "logo.png"), "picture");
}

// Each case fails with one message. A picture found neither at its path nor by name is named by
// its file name alone. A destination equal to the source is refused even with a trailing slash. A
// missing generator is named by its quoted path with the ENOENT reason.
TEST_F(JobTransferTest, ExportStopsAtAMissingFileOrGeneratorOrTheSameFolder) {
  const std::string job = SaveJob("J1.tlv", {}, {"D:\\pics\\gone.png"});
  EXPECT_FALSE(ExportJob(job, Folder("dst"), op_.Ask()));
  EXPECT_EQ(op_.told, std::vector<QString>{"Not found: gone.png"});

  op_.told.clear();
  EXPECT_FALSE(ExportJob(job, Folder("src") + "/", op_.Ask()));
  EXPECT_EQ(op_.told, std::vector<QString>{"Same folder"});

  op_.told.clear();
  fs::remove(dir_ / "src" / "J1.TGN");
  EXPECT_FALSE(ExportJob(job, Folder("dst"), op_.Ask()));
  ASSERT_EQ(op_.told.size(), 1u);
  ExpectNamed(op_.told[0], dir_ / "src" / "J1.TGN", ENOENT);
}

// A copy writes as every save does: a file of the user's named as a
// temporary file once was stays, a link stays and its target takes the
// copy, a read-only file is refused by its name and the copies before it
// stay done, and no hidden file is left.
TEST_F(JobTransferTest, ExportCopiesAsEverySaveWrites) {
  WriteFileBytes(dir_ / "src" / "code.bcf", "barcode");
  WriteFileBytes(dir_ / "src" / "logo.png", "picture");
  const std::string job = SaveJob("J1.tlv", {Folder("src/code.bcf")}, {Folder("src/logo.png")});
  // The files in dst and elsewhere are created and the export runs inside this block; the
  // owner-read-only logo.png must be refused with EACCES, named by its path.
  testing_support::RunAsOrdinaryUser(dir_.path(), [&] {
    WriteFileBytes(dir_ / "dst" / "J1.tlv.copy~", "the user's own");
    Dir("elsewhere");
    WriteFileBytes(dir_ / "elsewhere" / "code.bcf", "old barcode");
    fs::create_symlink("../elsewhere/code.bcf", dir_ / "dst" / "code.bcf");
    WriteFileBytes(dir_ / "dst" / "logo.png", "old picture");
    fs::permissions(dir_ / "dst" / "logo.png", fs::perms::owner_read);
    EXPECT_FALSE(ExportJob(job, Folder("dst"), op_.Ask()));
    ASSERT_EQ(op_.told.size(), 1u);
    ExpectNamed(op_.told[0], dir_ / "dst" / "logo.png", EACCES);
    EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "logo.png"), "old picture");
    EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "J1.tlv"), ReadFileBytes(job));
    EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "J1.tlv.copy~"), "the user's own");
    EXPECT_TRUE(fs::is_symlink(dir_ / "dst" / "code.bcf"));
    EXPECT_EQ(ReadFileBytes(dir_ / "elsewhere" / "code.bcf"), "barcode");
    // No name starting with a dot may be left in either folder after the failed export.
    for (const char* folder : {"dst", "elsewhere"}) {
      for (const auto& entry : fs::directory_iterator(dir_ / folder)) {
        EXPECT_NE(entry.path().filename().string()[0], '.') << entry.path();
      }
    }
  });
}

// Jobs are exported until one fails. B's barcode nowhere.bcf is missing, but only after B.tlv was
// already copied. So A is complete, B is partly there, and C is never started.
TEST_F(JobTransferTest, OfThreeJobsTheSecondFailsAndTheThirdIsNotTouched) {
  const std::vector<std::string> jobs = {SaveJob("A.tlv", {}, {}), SaveJob("B.tlv", {"nowhere.bcf"}, {}),
                                         SaveJob("C.tlv", {}, {})};
  size_t done = 0;
  while (done < jobs.size() && ExportJob(jobs[done], Folder("dst"), op_.Ask())) ++done;
  EXPECT_EQ(done, 1u);
  EXPECT_TRUE(fs::exists(dir_ / "dst" / "A.TGN"));
  EXPECT_TRUE(fs::exists(dir_ / "dst" / "B.tlv"));
  EXPECT_FALSE(fs::exists(dir_ / "dst" / "C.tlv"));
}

// Files named by Windows paths are found beside the job by their file names and copied into prog's
// BarCodes and Pictures. The saved job's sets then point at those new paths.
TEST_F(JobTransferTest, ImportRewritesTheJobToTheProgramFolders) {
  WriteFileBytes(dir_ / "src" / "code.bcf", "barcode");
  WriteFileBytes(dir_ / "src" / "logo.png", "picture");
  SaveJob("J1.tlv", {"C:\\elsewhere\\code.bcf"}, {"C:\\elsewhere\\logo.png"});
  ASSERT_TRUE(ImportJob(Folder("src/J1.tlv"), Folder("dst"), op_.Ask()));
  EXPECT_TRUE(op_.told.empty());
  EXPECT_TRUE(fs::exists(dir_ / "dst" / "J1.TGN"));
  EXPECT_EQ(ReadFileBytes(dir_ / "prog" / "BarCodes" / "code.bcf"), "barcode");
  EXPECT_EQ(ReadFileBytes(dir_ / "prog" / "Pictures" / "logo.png"), "picture");
  const std::unique_ptr<TTrPrj> read = ReadJobFile(dir_ / "dst" / "J1.tlv");
  ASSERT_EQ(read->SharedPool->Count(), 2);
  EXPECT_EQ(read->SharedPool->Set(0)->BarcodeFile, (dir_ / "prog" / "BarCodes" / "code.bcf").string());
  EXPECT_EQ(read->SharedPool->Set(1)->PicturePath(), (dir_ / "prog" / "Pictures" / "logo.png").string());
}

TEST_F(JobTransferTest, ImportAsksForExistingFiles) {
  WriteFileBytes(dir_ / "src" / "logo.png", "new picture");
  SaveJob("J1.tlv", {}, {"logo.png", "C:\\x\\logo.png"});
  struct Case {
    const char* name;
    std::deque<int32_t> answers;
    size_t questions;
    const char* picture;
  };
  // Both picture paths name logo.png, and the first question is about the job file. After one Yes
  // to the picture, no further question comes, while a No leaves the second path to ask again,
  // giving 2 and 3 questions.
  for (const Case& c : {Case{"Yes to the job, Yes once", {kYes, kYes}, 2, "new picture"},
                        Case{"Yes to the job, No twice", {kYes, kNo, kNo}, 3, "old picture"}}) {
    SCOPED_TRACE(c.name);
    WriteFileBytes(dir_ / "dst" / "J1.tlv", "old job");
    WriteFileBytes(dir_ / "prog" / "Pictures" / "logo.png", "old picture");
    op_ = Operator();
    op_.answers = c.answers;
    ASSERT_TRUE(ImportJob(Folder("src/J1.tlv"), Folder("dst"), op_.Ask())) << op_.told.back().toStdString();
    EXPECT_EQ(op_.told.size(), c.questions);
    EXPECT_EQ(op_.told[0], "The file J1.tlv exists. Overwrite?");
    EXPECT_EQ(ReadFileBytes(dir_ / "prog" / "Pictures" / "logo.png"), c.picture);
  }
  // No to the job file stops the import and leaves the old job as it was.
  op_ = Operator();
  op_.answers = {kNo};
  WriteFileBytes(dir_ / "dst" / "J1.tlv", "old job");
  EXPECT_FALSE(ImportJob(Folder("src/J1.tlv"), Folder("dst"), op_.Ask()));
  EXPECT_EQ(ReadFileBytes(dir_ / "dst" / "J1.tlv"), "old job");
}

// A job of another version is refused. So is a path whose last name is .., reported as not found.
TEST_F(JobTransferTest, ImportRefusesOtherVersionsAndFolderNames) {
  const std::string job = SaveJob("Old.tlv", {}, {});
  std::string bytes = ReadFileBytes(job);
  bytes[2] = static_cast<char>(1999 & 0xFF);  // version 1999
  bytes[3] = static_cast<char>(1999 >> 8);
  WriteFileBytes(job, bytes);
  EXPECT_FALSE(ImportJob(job, Folder("dst"), op_.Ask()));
  EXPECT_EQ(op_.told, std::vector<QString>{"Other version"});

  op_.told.clear();
  const std::string dotted = SaveJob("Dots.tlv", {"C:\\x\\.."}, {});
  EXPECT_FALSE(ImportJob(dotted, Folder("dst"), op_.Ask()));
  EXPECT_EQ(op_.told, std::vector<QString>{"Not found: .."});
}

// Through a directory link, the destination is the source folder itself. Both the direct copy and
// the import refuse it, and the job's bytes stay the same.
TEST_F(JobTransferTest, ACopyOntoItselfIsRefusedAndKeepsTheBytes) {
  const std::string job = SaveJob("J1.tlv", {}, {});
  const std::string before = ReadFileBytes(job);
  fs::create_directory_symlink(dir_ / "src", dir_ / "link");
  EXPECT_FALSE(CopyFileOrReport("J1.tlv", dir_ / "src", dir_ / "link", op_.Ask()));
  EXPECT_EQ(op_.told, std::vector<QString>{"Same folder"});
  EXPECT_EQ(ReadFileBytes(job), before);
  EXPECT_FALSE(ImportJob(job, Folder("link"), op_.Ask()));
  EXPECT_EQ(ReadFileBytes(job), before);
}

}  // namespace
