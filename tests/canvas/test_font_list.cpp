// The font families the combo boxes list: kept between calls, and read again
// when a font file is added or removed.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas/FontFiles.h"
#include "platform/canvas/FontList.h"

TEST(FontList, FollowsAddedFiles) {
  const std::string file = std::string(TRL_PROGRAM_DIR) + "/SymbolsElec.TTF";
  RemoveFontFile(file);  // whatever test ran before
  const size_t without = FontFamilies().size();
  EXPECT_EQ(FindFontFamily("SymbolsElec").Name, "");

  ASSERT_TRUE(AddFontFile(file));
  const TFontFamily added = FindFontFamily("symbolselec");
  EXPECT_EQ(added.Name, "SymbolsElec");
  EXPECT_EQ(added.TypeBits, kTrueTypeFontType);
  EXPECT_EQ(FontFamilies().size(), without + 1);

  ASSERT_TRUE(RemoveFontFile(file));
  EXPECT_EQ(FindFontFamily("SymbolsElec").Name, "");
  EXPECT_EQ(FontFamilies().size(), without);
}
