// The INI file, its texts, the messages and the administrator test.
#include <gtest/gtest.h>

#include "CopyTestSupport.h"
#include "printercopy/lib/CopyErrorCode.h"
#include "printercopy/lib/CopyMessages.h"
#include "printercopy/lib/IniFile.h"
#include "printercopy/lib/UnescapeIniText.h"
#include "printercopy/lib/UserAdmin.h"
#include "support/TestSupport.h"

using copy_test::WriteIni;

namespace {

// Shared start of most test files: a comment line, then an AppInfo section whose APP_TITLE holds a
// literal backslash and "t" that the reader keeps unchanged, with the CopyInfo section appended by
// each case.
const std::string kAppInfo = ";settings\n[AppInfo]\nAPP_TITLE=Copy\\tTool\nMODEL_NAME=Model X\n";

// Builds the lines Name1=Q1 through NameN=QN; a count of zero gives an empty string, so a case can
// pair a Count with fewer, more or exactly matching names.
std::string Names(int count) {
  std::string names;
  for (int k = 1; k <= count; ++k) names += "Name" + std::to_string(k) + "=Q" + std::to_string(k) + "\n";
  return names;
}

// One parser case: a label printed on failure, the full file text, whether WriteIni puts a
// byte-order mark before it, and the code ReadIniFile must return.
struct IniCase {
  const char* what;
  std::string text;
  bool byteOrderMark;
  int code;
};

class IniCases : public ::testing::TestWithParam<IniCase> {};

// Each case gets a fresh temporary folder, so no file from an earlier case can be found;
// ReadIniFile is given the folder, not the file.
TEST_P(IniCases, ReadIniFileAnswersTheCode) {
  testing_support::TempDir dir;
  WriteIni(dir / "QTXCOPY.INI", GetParam().text, GetParam().byteOrderMark);
  IniTable ini;
  EXPECT_EQ(ini.ReadIniFile(QString::fromStdString(dir.path().string())), GetParam().code) << GetParam().what;
}

// Code 0 means loaded and 6 means the layout was refused. Count must lie in 1 to 40 and is read
// like atoi, so leading blanks and a sign pass and trailing words are ignored. Every NameK up to
// Count must exist and be non-empty. Keys and headers match exactly, with no trimming and no case
// folding. A line without "=" is refused only inside CopyInfo before its keys. Every "]" is
// stripped from a header. With a byte-order mark the first line must be a comment. Test names are
// "Case" plus the index.
INSTANTIATE_TEST_SUITE_P(
    Parser, IniCases,
    ::testing::Values(
        IniCase{"complete", kAppInfo + "[CopyInfo]\nCount=2\n" + Names(2), false, 0},
        IniCase{"CR LF line ends", ";x\r\n[AppInfo]\r\nMODEL_NAME=M\r\n[CopyInfo]\r\nCount=1\r\nName1=A\r\n", false, 0},
        IniCase{"Count 41 with 41 names", kAppInfo + "[CopyInfo]\nCount=41\n" + Names(41), false, 6},
        IniCase{"Count 40", kAppInfo + "[CopyInfo]\nCount=40\n" + Names(40), false, 0},
        IniCase{"Count 0", kAppInfo + "[CopyInfo]\nCount=0\n" + Names(2), false, 6},
        IniCase{"Count without digits", kAppInfo + "[CopyInfo]\nCount=abc\n" + Names(2), false, 6},
        IniCase{"Count read like atoi", kAppInfo + "[CopyInfo]\nCount=  +2 copies\n" + Names(2), false, 0},
        IniCase{"Count missing", kAppInfo + "[CopyInfo]\n" + Names(2), false, 6},
        IniCase{"empty Name3", kAppInfo + "[CopyInfo]\nCount=3\nName1=A\nName2=B\nName3=\n", false, 6},
        IniCase{"missing Name2", kAppInfo + "[CopyInfo]\nCount=2\nName1=A\n", false, 6},
        IniCase{"blanks around =", ";x\n[AppInfo]\nMODEL_NAME = M\n[CopyInfo]\nCount=1\nName1=A\n", false, 6},
        IniCase{"key names are case-sensitive", ";x\n[AppInfo]\nmodel_name=M\n[CopyInfo]\nCount=1\nName1=A\n",
                false, 6},
        IniCase{"line without = in CopyInfo", kAppInfo + "[CopyInfo]\njunk\nCount=1\nName1=A\n", false, 6},
        IniCase{"line without = after the keys", kAppInfo + "[CopyInfo]\nCount=1\nName1=A\njunk\n", false, 0},
        IniCase{"line without = elsewhere", kAppInfo + "[Other]\njunk\n[CopyInfo]\nCount=1\nName1=A\n", false, 0},
        IniCase{"every ] of a header removed", kAppInfo + "[Copy]Info]\nCount=1\nName1=A\n", false, 0},
        IniCase{"header not trimmed", kAppInfo + "[ CopyInfo]\nCount=1\nName1=A\n", false, 6},
        IniCase{"mark before the header", "[AppInfo]\nMODEL_NAME=M\n[CopyInfo]\nCount=1\nName1=A\n", true, 6},
        IniCase{"mark before a comment", ";x\n[AppInfo]\nMODEL_NAME=M\n[CopyInfo]\nCount=1\nName1=A\n", true, 0}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

// The lower-case file name is still found. A key written twice keeps its first value. Values stay
// raw, keeping blanks and any later "=". Section lookup is case-sensitive, and an absent key gives
// a null pointer.
TEST(IniFile, KeepsLoadedValuesAsWrittenAndFindsTheFileIgnoringCase) {
  testing_support::TempDir dir;
  WriteIni(dir / "qtxcopy.ini", kAppInfo + "MODEL_NAME=Second\n[CopyInfo]\nCount=2\nName1= A b \nName2=B=C\n");
  IniTable ini;
  ASSERT_EQ(ini.ReadIniFile(QString::fromStdString(dir.path().string())), 0);
  EXPECT_EQ(*ini.FindIniValue("AppInfo", "MODEL_NAME"), "Model X");  // the first key wins
  EXPECT_EQ(*ini.FindIniValue("AppInfo", "APP_TITLE"), "Copy\\tTool");
  EXPECT_EQ(*ini.FindIniValue("CopyInfo", "Name1"), " A b ");
  EXPECT_EQ(*ini.FindIniValue("CopyInfo", "Name2"), "B=C");
  EXPECT_EQ(ini.FindIniValue("AppInfo", "APP_GUIDE"), nullptr);
  EXPECT_EQ(ini.FindIniValue("appinfo", "MODEL_NAME"), nullptr);
  EXPECT_EQ(ini.CopyCount(), 2);
}

// A missing file gives code 1, both for the folder read and for GetIniString, which also empties
// its output value instead of leaving "old" in it.
TEST(IniFile, MissingFileGivesCodeOne) {
  testing_support::TempDir dir;
  IniTable ini;
  EXPECT_EQ(ini.ReadIniFile(QString::fromStdString(dir.path().string())), 1);
  QString value = "old";
  EXPECT_EQ(IniTable::GetIniString(QString::fromStdString((dir / "none.ini").string()), "A", "B", &value), 1);
  EXPECT_TRUE(value.isEmpty());
}

// The shipped file starts with a UTF-16 little-endian byte-order mark and then a comment, so it
// exercises the marked-file path on real data.
TEST(IniFile, ExampleFileOfTheProgramFolderLoads) {
  IniTable ini;
  ASSERT_EQ(ini.ReadIniFile(TRL_PROGRAM_DIR), 0);
  EXPECT_TRUE(testing_support::ReadFileBytes(std::filesystem::path(TRL_PROGRAM_DIR) / "QTXCOPY.INI").starts_with("\xFF\xFE;"));
  EXPECT_GE(ini.CopyCount(), 1);
}

TEST(UnescapeIniText, ReplacesEverySequence) {
  // Quote, apostrophe, question mark and backslash escapes give the bare character, and \a \b \f
  // \t \v give control characters. Both \n and \r become CR LF, so "\r\n" doubles. \0, unknown
  // escapes and a trailing lone backslash are dropped.
  const std::pair<QString, QString> cases[] = {
      {"say \\\"hi\\\" \\'x\\' \\?", "say \"hi\" 'x' ?"},
      {"a\\\\b", "a\\b"},
      {"\\a\\b\\f\\t\\v", QString(QChar(7)) + QChar(8) + QChar(12) + QChar(9) + QChar(11)},
      {"one\\ntwo", "one\r\ntwo"},
      {"one\\r\\ntwo", "one\r\n\r\ntwo"},
      {"x\\0y\\qz", "xyz"},
      {"end\\", "end"},
      {"plain", "plain"},
  };
  for (const auto& [input, expected] : cases) EXPECT_EQ(UnescapeIniText(input), expected) << input.toStdString();
}

class Messages : public ::testing::Test {
 protected:
  // The application object must exist before any message box is recorded. The given AppInfo lines
  // go ahead of MODEL_NAME in an otherwise minimal valid file, and the load is asserted so later
  // checks never run on an empty table.
  void Load(const std::string& appInfo) {
    copy_test::EnsureApplication();
    WriteIni(dir_ / "QTXCOPY.INI", ";x\n[AppInfo]\n" + appInfo + "MODEL_NAME=M\n[CopyInfo]\nCount=1\nName1=A\n");
    ASSERT_EQ(ini_.ReadIniFile(QString::fromStdString(dir_.path().string())), 0);
  }
  testing_support::TempDir dir_;
  IniTable ini_;
  // Declared after ini_, so the table it is bound to is constructed first and destroyed last.
  CopyMessages messages_{ini_};
  // Captures each message box's text and caption instead of showing it, so a test can count and
  // read them.
  copy_test::BoxRecorder boxes_;
};

TEST_F(Messages, EachCodeShowsItsTextUnderTheTitle) {
  Load("APP_TITLE=Queue\\tCopy\nERR_NOT_ADMIN=t3\nERR_NO_PRINTER=t4\nERR_PRINTER_ALREADY_EXIST=t5\n"
       "ERR_FAIL_PRINTER_COPY=t9\nERR_NOT_ADD_PRINTER=t13\nERR_INVALID_SHARE_NAME=t14\n"
       "ERR_NOT_SPECIFIED_USBPORT=t17\n");
  // Codes 1 and 6 use built-in texts; the other listed codes take their INI key's text, and code
  // 10 shares the text of code 9. Codes 7, 11 and 99 still show a box, but with empty text. The
  // caption is APP_TITLE with its escape turned into a real tab.
  const std::pair<int, QString> shown[] = {
      {1, "Cannot read the preference."},
      {3, "t3"},
      {4, "t4"},
      {5, "t5"},
      {6, "Cannot read it, because the form of the preference is not correct."},
      {7, ""},
      {9, "t9"},
      {10, "t9"},
      {11, ""},
      {13, "t13"},
      {14, "t14"},
      {17, "t17"},
      {99, ""},
  };
  for (const auto& [code, text] : shown) {
    boxes_.Clear();
    messages_.ShowErrorMessage(code, nullptr);
    ASSERT_EQ(boxes_.Boxes().size(), 1u) << code;
    EXPECT_EQ(boxes_.Boxes()[0].text, text) << code;
    EXPECT_EQ(boxes_.Boxes()[0].caption, "Queue\tCopy") << code;
  }
  boxes_.Clear();
  // These codes show no box at all, which differs from the empty-text codes above.
  for (int code : {0, 8, 16}) messages_.ShowErrorMessage(code, nullptr);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

// Without APP_TITLE the caption falls back to a built-in name. A key set to nothing and a key
// never written both show empty text. LookupMessage reports kKeyNotLoaded and leaves its output
// untouched.
TEST_F(Messages, FallsBackToTheProductNameAndToEmptyTexts) {
  Load("ERR_NOT_ADMIN=\n");
  messages_.ShowErrorMessage(CopyErrorCode::kNotAdmin, nullptr);
  messages_.ShowErrorMessage(CopyErrorCode::kNoPrinter, nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].caption, "Velmarin");
  EXPECT_EQ(boxes_.Boxes()[0].text, "");
  EXPECT_EQ(boxes_.Boxes()[1].text, "");
  QString text = "kept";
  EXPECT_EQ(messages_.LookupMessage("ERR_NO_PRINTER", &text), CopyErrorCode::kKeyNotLoaded);
  EXPECT_EQ(text, "kept");
}

TEST_F(Messages, StoredServerErrorWinsOverTheCodesText) {
  Load("APP_TITLE=T\nERR_FAIL_PRINTER_COPY=failed\n");
  // While a stored error is set, its text replaces the code's own INI text; after ClearStoredError
  // the INI text returns.
  messages_.SetStoredError(StoredError{1025, "Forbidden"});
  messages_.ShowErrorMessage(CopyErrorCode::kCopyFailed, nullptr);
  messages_.ClearStoredError();
  messages_.ShowErrorMessage(CopyErrorCode::kCopyFailed, nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 2u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Forbidden");
  EXPECT_EQ(boxes_.Boxes()[1].text, "failed");
}

TEST(UserAdmin, SuperUserPrintAdminsAndAllButTheGuest) {
  struct Case {
    UserFacts facts;
    int version;
    bool admin;
  };
  // User id 0 is always admin here, and membership in lpadmin suffices. With version code 1, sys
  // also counts. A plain user counts at version 6 but not at 2. The nobody account and a user
  // whose last fact is false are refused, even with lpadmin.
  const Case cases[] = {
      {{0, "root", {}, true}, 6, true},
      {{1000, "ann", {"users", "lpadmin"}, true}, 1, true},
      {{1000, "ann", {"sys"}, true}, 1, true},
      {{1000, "ann", {"users"}, true}, 6, true},
      {{1000, "ann", {"users"}, true}, 2, false},
      {{65534, "nobody", {"nogroup"}, true}, 6, false},
      {{1000, "ann", {"lpadmin"}, false}, 6, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsUserAdmin(c.facts, c.version), c.admin) << c.facts.userName.toStdString() << " " << c.version;
  }
  // Checks the version code of the host the tests run on.
  EXPECT_EQ(GetOsVersionCode(), 6);
}

}  // namespace
