// The font combo box: which faces it lists, how a face name selects an item
// and notifies, and the scripts of a face in its linked script combo, read
// against the font's own OS/2 table.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <sstream>

#include "AppTestSupport.h"
#include "app/properties/FontComboBox.h"
#include "platform/canvas/FontFiles.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::TempDir;

// A one-glyph bitmap font of family "PropTestBitmap".
constexpr char kBdfFont[] =
    "STARTFONT 2.1\n"
    "FONT -misc-PropTestBitmap-medium-r-normal--8-80-75-75-c-50-iso8859-1\n"
    "SIZE 8 75 75\n"
    "FONTBOUNDINGBOX 5 8 0 -1\n"
    "STARTPROPERTIES 5\n"
    "FAMILY_NAME \"PropTestBitmap\"\n"
    "FONT_ASCENT 7\n"
    "FONT_DESCENT 1\n"
    "CHARSET_REGISTRY \"ISO8859\"\n"
    "CHARSET_ENCODING \"1\"\n"
    "ENDPROPERTIES\n"
    "CHARS 1\n"
    "STARTCHAR A\n"
    "ENCODING 65\n"
    "SWIDTH 625 0\n"
    "DWIDTH 5 0\n"
    "BBX 5 8 0 -1\n"
    "BITMAP\n20\n50\n88\n88\nF8\n88\n88\n00\n"
    "ENDCHAR\n"
    "ENDFONT\n";

// Each test starts with the application in place and a copy of the static SystemCodePage function,
// which TearDown puts back, so a test that replaces it does not change how later tests pick a
// script.
class FontComboTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    savedCodePage_ = TLuFontComboBox::SystemCodePage;
  }
  void TearDown() override { TLuFontComboBox::SystemCodePage = savedCodePage_; }

  // A fontconfig set-up of the system's font folders that keeps bitmap
  // fonts (the desktop's own set-up may reject them), made current.
  void UseConfigWithBitmapFonts() {
    // The config is built from scratch rather than loaded from the desktop's files, so no rule of
    // the desktop can drop the bitmap face this test adds.
    config_ = FcConfigCreate();
    // The system's caches are read; a folder they do not cover is cached
    // in the test's own folder.
    const std::string xml =
        "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts</dir>"
        "<cachedir>/var/cache/fontconfig</cachedir><cachedir>" +
        (dir_ / "cache").string() + "</cachedir></fontconfig>";
    // The last argument, FcTrue, asks fontconfig to report errors in the XML instead of ignoring
    // them.
    ASSERT_EQ(FcConfigParseAndLoadFromMemory(config_, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue), FcTrue);
    // The folders are scanned before the config is made current, so the combo sees a finished font
    // list when it fills itself.
    ASSERT_EQ(FcConfigBuildFonts(config_), FcTrue);
    ASSERT_EQ(FcConfigSetCurrent(config_), FcTrue);
  }

  TempDir dir_;
  FcConfig* config_ = nullptr;
  std::function<int()> savedCodePage_;
};

// The bitmap face is added after the bitmap-keeping config is current, and the combo is built
// after that, so its first fill includes the face; SetTrueTypeOnly(true) then refills the list
// without it while DejaVu Sans stays.
TEST_F(FontComboTest, BitmapFontsAreListedOnlyWithoutTrueTypeOnly) {
  UseConfigWithBitmapFonts();
  testing_support::WriteFileBytes(dir_ / "proptest.bdf", kBdfFont);
  ASSERT_TRUE(AddFontFile(dir_ / "proptest.bdf"));
  TLuFontComboBox combo;
  const int index = combo.findText("PropTestBitmap");
  ASSERT_GE(index, 0);
  // The item data is a face-kind value plus kNotSymbolFont: 1 for this bitmap face and 4 for
  // DejaVu Sans, so the two kinds can be told apart by the value alone.
  EXPECT_EQ(combo.itemData(index).toInt(), 1 + kNotSymbolFont) << "a raster face of a text charset";
  const int dejaVu = combo.findText("DejaVu Sans");
  ASSERT_GE(dejaVu, 0);
  EXPECT_EQ(combo.itemData(dejaVu).toInt(), 4 + kNotSymbolFont);
  combo.SetTrueTypeOnly(true);
  EXPECT_LT(combo.findText("PropTestBitmap"), 0);
  EXPECT_GE(combo.findText("DejaVu Sans"), 0);
  // The face is unregistered so that combos built by later tests do not list it.
  RemoveFontFile(dir_ / "proptest.bdf");
}

// The counter traces each call: a match that ignores case takes the listed spelling and notifies
// (1), the same face again leaves it at 1, and an unknown face clears the selection to -1 and
// still notifies (2).
TEST_F(FontComboTest, FaceNamesSelectIgnoringCaseAndAlwaysNotify) {
  TLuFontComboBox combo;
  int changes = 0;
  combo.OnChange = [&](QObject*) { ++changes; };
  combo.SetFontName("dejavu sans");
  EXPECT_EQ(combo.FontName(), "DejaVu Sans");
  EXPECT_EQ(changes, 1);
  combo.SetFontName("DejaVu Sans");
  EXPECT_EQ(changes, 1) << "the same face again does nothing";
  combo.SetFontName("No Such Face");
  EXPECT_EQ(combo.currentIndex(), -1);
  EXPECT_EQ(changes, 2);
  EXPECT_GE(combo.findText("Arial"), 0) << "a face the program resolves by alias is listed";

  // This call notifies as well; the counter is reset only afterwards, so the refill below starts
  // from a known face and a count of zero.
  combo.SetFontName("DejaVu Sans");
  changes = 0;
  // Both filters keep DejaVu Sans, so the refilled list still holds the current face, which is why
  // no change is reported.
  combo.SetOptions(foNoOEMFonts | foTrueTypeOnly);
  EXPECT_EQ(combo.FontName(), "DejaVu Sans");
  EXPECT_EQ(changes, 0) << "a refill that keeps the face does not notify";
}

// The charsets named by the face's OS/2 code page ranges, as fontTools
// reads them.
std::vector<int> CharsetsByFontTools(const std::string& file) {
  // The script reads ulCodePageRange1 from the OS/2 table, tests each listed bit in turn and
  // prints the charset paired with every bit that is set, in bit order, giving an expectation that
  // does not depend on the combo's own code.
  const std::string script =
      "import sys\nfrom fontTools.ttLib import TTFont\n"
      "r = TTFont(sys.argv[1])['OS/2'].ulCodePageRange1\n"
      "bits = [(0,0),(1,238),(2,204),(3,161),(4,162),(5,177),(6,178),(7,186),(8,163),(31,2)]\n"
      "print(' '.join(str(c) for b, c in bits if r >> b & 1))\n";
  // QuoteArg keeps the multi-line script and the font path as one argument each on the command
  // line.
  const auto result = testing_support::RunCommand(testing_support::Python() + " -c " + QuoteArg(script) + " " +
                                                  QuoteArg(file));
  // On a failed run the output parses to few or no numbers, and the caller's ASSERT_GE on the size
  // stops the test there.
  EXPECT_EQ(result.exitCode, 0) << result.output;
  std::vector<int> charsets;
  std::istringstream in(result.output);
  // Whitespace-separated integers are read until extraction fails; empty output gives an empty
  // vector.
  for (int charset = 0; in >> charset;) charsets.push_back(charset);
  return charsets;
}

TEST_F(FontComboTest, ScriptComboListsTheFacesCharsetsAndPreselectsTheLanguages) {
  // The expectation is read from the same file the face resolves to at weight 400, upright, so
  // both sides describe one font.
  const auto face = ResolveFace("DejaVu Sans", 400, false);
  ASSERT_TRUE(face.has_value());
  const std::vector<int> expected = CharsetsByFontTools(face->file);
  // Three or more charsets make the list check meaningful and give the preselection a real choice.
  ASSERT_GE(expected.size(), 3u);
  TLuOwnerDrawComboBox scripts;
  TLuFontComboBox combo;
  combo.SetScriptComboBox(&scripts);
  std::vector<std::string> order;
  // The font combo's handler records how many scripts are already listed when it fires, which
  // shows the script combo is filled before the font change is reported.
  combo.OnChange = [&](QObject*) { order.push_back("font " + std::to_string(scripts.count())); };
  // A script change is expected to come with the font combo as its sender; any other sender is
  // recorded as "?" and fails the order check.
  scripts.OnChange = [&](QObject* sender) { order.push_back(sender == &combo ? "script" : "?"); };
  // The code page is replaced before the face is set, because the script choice is made while the
  // face is applied.
  TLuFontComboBox::SystemCodePage = [] { return 1251; };
  combo.SetFontName("DejaVu Sans");
  std::vector<int> listed;
  for (int i = 0; i < scripts.count(); ++i) listed.push_back(scripts.itemData(i).toInt());
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(scripts.currentData().toInt(), 204) << "Cyrillic for a Russian system";
  EXPECT_EQ(scripts.currentText(), "Cyrillic");
  // Expected order: one font event seeing the full script count (for example "font 5" for five
  // charsets), then one script event.
  EXPECT_EQ(order, (std::vector<std::string>{"font " + std::to_string(expected.size()), "script"}));
}

}  // namespace
