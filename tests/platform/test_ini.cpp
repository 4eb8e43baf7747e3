/*
 * Checks TIniFile against files laid out as Windows leaves them: section and key names match
 * without regard to case, the first of duplicate sections or keys wins, values are trimmed and
 * unquoted, and integers parse in decimal or "$" hex. Writes change only their own line, keep CRLF
 * endings and the order of other lines, and cannot inject lines. A Python configparser run checks
 * the written format from outside. TIniChanges is then shown writing only keys whose values
 * changed since they were remembered, so values another running copy wrote are kept.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "platform/ini/IniChanges.h"
#include "platform/ini/IniFile.h"
#include "support/TestSupport.h"

namespace {

using testing_support::ReadFileBytes;
using testing_support::WriteFileBytes;

// Written the way a Windows user or program leaves such a file.
const char kWindowsIni[] =
    "; settings\r\n"
    "[Properties]\r\n"
    "LanguageID=2\r\n"
    "PathPrj = Projects\\\r\n"
    "UseNewGen=  1  \r\n"
    "Quoted=\" padded \"\r\n"
    "useNEWgen=0\r\n"
    "\r\n"
    "[GRIDGEN]\r\n"
    "Cols=12abc\r\n"
    "Hex=$1F\r\n"
    "\r\n"
    "[properties]\r\n"
    "Late=1\r\n";

// Each test gets its own temporary folder, and File() names the INI file inside it.
class IniFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir_ / "torlenapp.ini"; }
  testing_support::TempDir dir_;
};

TEST_F(IniFileTest, ReadsAWindowsStyleFileAsWindowsWould) {
  WriteFileBytes(File(), kWindowsIni);
  const TIniFile ini(File());
  // Section and key are found whatever their case.
  EXPECT_EQ(ini.ReadInteger("PROPERTIES", "languageid", -1), 2);
  // Spaces around "=" are trimmed and the trailing backslash is kept as part of the value.
  EXPECT_EQ(ini.ReadString("properties", "PATHPRJ", ""), "Projects\\");
  // The padded "  1  " trims to 1, so the result is true; the later "useNEWgen=0" is a duplicate
  // and is ignored.
  EXPECT_TRUE(ini.ReadBool("Properties", "UseNewGen", false));  // the first of two keys
  // One pair of enclosing double quotes is removed and the spaces inside them are kept.
  EXPECT_EQ(ini.ReadString("Properties", "Quoted", ""), " padded ");
  // Late lives only in the second "[properties]", which reads ignore, so the default comes back.
  EXPECT_EQ(ini.ReadString("Properties", "Late", "absent"), "absent");  // the first of two sections
  // Each section is listed once, spelled as it first appears.
  EXPECT_EQ(ini.ReadSections(), (std::vector<std::string>{"Properties", "GRIDGEN"}));
  EXPECT_EQ(ini.ReadSection("properties"), (std::vector<std::string>{"LanguageID", "PathPrj", "UseNewGen", "Quoted"}));
  EXPECT_TRUE(ini.ValueExists("gridgen", "COLS"));
  EXPECT_FALSE(ini.SectionExists("Default"));
}

TEST_F(IniFileTest, IntegerReadsFallBackToTheirDefault) {
  // A=12abc gives the default (trailing garbage), B=$1F is hex 31, C=0x10 is 16, E is empty, F
  // overflows, H trims to 4, I=$FFFFFFFF wraps to -1 as 32 bits, and J=--1 falls back; every
  // failure returns the default 5.
  WriteFileBytes(File(), "[S]\nA=12abc\nB=$1F\nC=0x10\nD=-7\nE=\nF=99999999999\nG=+3\nH= 4 \nI=$FFFFFFFF\nJ=--1\n");
  const TIniFile ini(File());
  const struct {
    const char* key;
    int32_t value;
  } cases[] = {{"A", 5}, {"B", 31}, {"C", 16}, {"D", -7}, {"E", 5}, {"F", 5},
               {"G", 3}, {"H", 4},  {"I", -1}, {"J", 5}, {"missing", 5}};
  for (const auto& c : cases) EXPECT_EQ(ini.ReadInteger("S", c.key, 5), c.value) << c.key;
}

TEST_F(IniFileTest, WritesKeepOtherLinesOrderAndCrLf) {
  WriteFileBytes(File(), kWindowsIni);
  TIniFile ini(File());
  // Rewrites the existing line in place, keeping the file's key spelling "PathPrj" and dropping
  // the spaces around "=".
  ini.WriteString("properties", "pathprj", "D:\\Lavori\\");
  // A new key goes after the last line of the first matching section, ahead of its blank line.
  ini.WriteInteger("Properties", "Docked", 1);
  // A new section is appended at the end of the file.
  ini.WriteString("Projects", "Prj0", "C:\\Jobs\\a.tlv");
  ini.DeleteKey("GRIDGEN", "Hex");
  EXPECT_EQ(ReadFileBytes(File()),
            "; settings\r\n"
            "[Properties]\r\n"
            "LanguageID=2\r\n"
            "PathPrj=D:\\Lavori\\\r\n"
            "UseNewGen=  1  \r\n"
            "Quoted=\" padded \"\r\n"
            "useNEWgen=0\r\n"
            "Docked=1\r\n"
            "\r\n"
            "[GRIDGEN]\r\n"
            "Cols=12abc\r\n"
            "\r\n"
            "[properties]\r\n"
            "Late=1\r\n"
            "[Projects]\r\n"
            "Prj0=C:\\Jobs\\a.tlv\r\n");
  // Removes both "[Properties]" and the later "[properties]", as ReadSections shows below.
  ini.EraseSection("PROPERTIES");
  const TIniFile again(File());
  EXPECT_EQ(again.ReadSections(), (std::vector<std::string>{"GRIDGEN", "Projects"}));
  EXPECT_EQ(again.ReadString("projects", "prj0", ""), "C:\\Jobs\\a.tlv");
}

TEST_F(IniFileTest, AWrittenValueCannotAddLines) {
  TIniFile ini(File());
  ini.WriteString("Default", "Client", "Rossi\r\n[Projects]\r\nPrj0=/etc/passwd");
  const TIniFile again(File());
  EXPECT_EQ(again.ReadSections(), (std::vector<std::string>{"Default"}));
  // CR and LF each become a space, so the value stays on one line and "\r\n" turns into two
  // spaces.
  EXPECT_EQ(again.ReadString("Default", "Client", ""), "Rossi  [Projects]  Prj0=/etc/passwd");
}

TEST_F(IniFileTest, WrittenValuesReadBackAsWritten) {
  // Leading and trailing blanks, a tab and quotes would all be changed by reading, so the writer
  // must store them in a form that reads back unchanged; "" must read as empty, not as absent.
  const std::vector<std::string> values = {" padded ", "tail\t", "\"quoted\"", "'single'", "\"", "plain", ""};
  TIniFile ini(File());
  for (size_t i = 0; i < values.size(); ++i) ini.WriteString("Default", "K" + std::to_string(i), values[i]);
  const TIniFile again(File());
  for (size_t i = 0; i < values.size(); ++i) {
    EXPECT_EQ(again.ReadString("Default", "K" + std::to_string(i), "absent"), values[i]) << i;
  }
  EXPECT_NE(ReadFileBytes(File()).find("K5=plain\r\n"), std::string::npos);  // plain values stay unquoted
}

TEST_F(IniFileTest, MissingFileReadsEmptyAndFirstWriteCreatesIt) {
  TIniFile ini(File());
  EXPECT_EQ(ini.ReadString("Default", "Client", "none"), "none");
  // Erasing or deleting in a file that does not exist must not create it.
  ini.EraseSection("Default");
  ini.DeleteKey("Default", "Client");
  EXPECT_FALSE(std::filesystem::exists(File()));
  ini.WriteBool("Properties", "UseNewGen", false);
  // The first write creates the file with CRLF line endings.
  EXPECT_EQ(ReadFileBytes(File()), "[Properties]\r\nUseNewGen=0\r\n");
}

// Python's own INI reader sees the keys and values we wrote.
TEST_F(IniFileTest, PythonConfigParserReadsOurFile) {
  TIniFile ini(File());
  ini.WriteString("Default", "Client", "Rossi & Figli 100%");
  ini.WriteInteger("Default", "PrjCount", 2);
  ini.WriteString("Projects", "Prj0", "C:\\Jobs\\a.tlv");
  ini.WriteString("Projects", "Prj1", "/home/u/b.tlv");
  const std::filesystem::path script = dir_ / "read.py";
  WriteFileBytes(script,
                 "import configparser, sys\n"
                 "p = configparser.ConfigParser(interpolation=None)\n"
                 "p.read(sys.argv[1], encoding='latin-1')\n"
                 "for s in p.sections():\n"
                 "    for k, v in p.items(s):\n"
                 "        print('%s|%s|%s' % (s, k, v))\n");
  const auto result = testing_support::RunCommand(testing_support::QuoteArg(testing_support::Python()) + " " +
                                                  testing_support::QuoteArg(script.string()) + " " +
                                                  testing_support::QuoteArg(File().string()));
  // Stops here on a failed run and prints Python's output, instead of comparing output against it.
  ASSERT_EQ(result.exitCode, 0) << result.output;
  EXPECT_EQ(result.output,
            "Default|client|Rossi & Figli 100%\n"
            "Default|prjcount|2\n"
            "Projects|prj0|C:\\Jobs\\a.tlv\n"
            "Projects|prj1|/home/u/b.tlv\n");
}

// A writer (a window's position, say) puts in only the keys its copy
// changed since it read or last wrote them, and keys the file lacks; what
// another running copy wrote to the others stays.
TEST_F(IniFileTest, AWriterPutsInOnlyTheKeysItsCopyChanged) {
  WriteFileBytes(File(), "[Win]\r\nLeft=10\r\nTop=20\r\nStep=1\r\n");
  int left = 10;
  int top = 20;
  // put always writes all four keys; TIniChanges decides which of them actually reach the file.
  const auto put = [&](TIniFile& ini) {
    ini.WriteInteger("Win", "Left", left);
    ini.WriteInteger("Win", "Top", top);
    // "1.0000" differs in text from the file's "1" but is the value as read, so the file keeps
    // "1".
    ini.WriteString("Win", "Step", "1.0000");  // the value as read, written the writer's way
    ini.WriteInteger("Win", "Width", 300);
  };
  TIniChanges keys(File());
  // Records the values put produces now as the baseline against which later writes are compared.
  keys.RememberAsRead(put);
  const auto otherCopyWrites = [this](const char* key, int value) { TIniFile(File()).WriteInteger("Win", key, value); };

  otherCopyWrites("Left", 50);
  otherCopyWrites("Top", 60);
  top = 25;
  keys.Write(put);
  // Only Top (25 against the remembered 20) and Width (absent) are written; Left is unchanged at
  // 10, so the other copy's 50 stays.
  EXPECT_EQ(ReadFileBytes(File()), "[Win]\r\nLeft=50\r\nTop=25\r\nStep=1\r\nWidth=300\r\n");

  // Unchanged since its last write, the writer leaves the file alone.
  otherCopyWrites("Top", 70);
  // Nothing differs from the last write, so the other copy's Top=70 survives.
  keys.Write(put);
  EXPECT_EQ(TIniFile(File()).ReadInteger("Win", "Top", -1), 70);

  // A merge changes the file as read again.
  keys.Write(put, [](TIniFile& ini) { ini.WriteString("Win", "Recent1", "a.xls"); });
  EXPECT_EQ(ReadFileBytes(File()), "[Win]\r\nLeft=50\r\nTop=70\r\nStep=1\r\nWidth=300\r\nRecent1=a.xls\r\n");

  // A write that failed is not taken as written: the next one puts the
  // change in.
  left = 15;
  std::filesystem::remove(File());
  // A folder in the file's place makes the write throw.
  std::filesystem::create_directory(File());
  EXPECT_THROW(keys.Write(put), std::runtime_error);
  std::filesystem::remove(File());
  WriteFileBytes(File(), "[Win]\r\nLeft=50\r\nTop=70\r\nStep=1\r\nWidth=300\r\n");
  // The failed write was not remembered, so left=15 still counts as a change and is written now.
  keys.Write(put);
  EXPECT_EQ(TIniFile(File()).ReadInteger("Win", "Left", -1), 15);
}

}  // namespace
