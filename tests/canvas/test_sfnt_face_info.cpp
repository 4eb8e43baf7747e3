// The symbol map and OS/2 fields the font list reads from a font file agree
// with what FreeType reads from the same face: for every face fontconfig
// lists, the program's own fonts, the faces of a collection, and cut files.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas/SfntFaceInfo.h"
#include "support/TestSupport.h"

namespace {

// Holds a font file path and the face index inside it. The index is 0 for a file holding a single
// face.
struct TFace {
  std::string file;
  int index = 0;
};

// FreeType's reading of the face, in the same fields; nothing when it
// cannot open the face.
std::optional<TSfntFaceInfo> ReadWithFreeType(const TFace& face) {
  // The static initialiser creates one FreeType library on the first call, and every later call
  // reuses it.
  static FT_Library library = [] {
    FT_Library made = nullptr;
    FT_Init_FreeType(&made);
    return made;
  }();
  FT_Face ftFace = nullptr;
  // When FreeType cannot open the face, the result is nullopt, and ExpectSame then fails its
  // assertion.
  if (FT_New_Face(library, face.file.c_str(), face.index, &ftFace) != 0) return std::nullopt;
  TSfntFaceInfo info;
  // FT_Select_Charmap returns 0 only when the face has a Microsoft symbol character map.
  info.SymbolCharMap = FT_Select_Charmap(ftFace, FT_ENCODING_MS_SYMBOL) == 0;
  if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2))) {
    info.HasOs2 = true;
    info.Os2Version = os2->version;
    // The code-page range exists only from OS/2 version 1. For version 0 it is reported as 0, so
    // our reader must report 0 too.
    info.CodePageRange1 = os2->version >= 1 ? static_cast<uint32_t>(os2->ulCodePageRange1) : 0;
  }
  FT_Done_Face(ftFace);
  return info;
}

// An empty pattern lists every face fontconfig knows, with only its file and index requested.
// Entries without a file are skipped, and a missing index stays 0. The program's four own fonts
// are appended afterwards.
std::vector<TFace> ListedFaces() {
  std::vector<TFace> faces;
  FcInit();
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch) continue;
    FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
    faces.push_back({reinterpret_cast<const char*>(file), index});
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  for (const char* own : {"SymbolsElec.TTF", "trvldn.ttf", "trvldn0.ttf", "trvldnr.ttf"}) {
    faces.push_back({std::string(TRL_PROGRAM_DIR) + "/" + own, 0});
  }
  return faces;
}

// Writes big-endian: 0x00010000 becomes bytes 00 01 00 00. The caller keeps `at + 4` within the
// string.
void PutU32(std::string& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + size_t(i)] = char((value >> (24 - 8 * i)) & 0xFF);
}

uint32_t GetU32(const std::string& bytes, size_t at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | uint8_t(bytes[at + size_t(i)]);
  return value;
}

// A font file's bytes moved to start at base in a larger file: each table
// record's offset shifted by base.
std::string Moved(std::string font, uint32_t base) {
  // numTables sits at bytes 4 and 5, and 16-byte table records start at byte 12, with the offset
  // field at +8. Table 2's offset is therefore at 12 + 32 + 8 = 52. Collection offsets count from
  // the start of the whole file, which is why base is added.
  const size_t tables = (uint8_t(font[4]) << 8) | uint8_t(font[5]);
  for (size_t i = 0; i < tables; ++i) PutU32(font, 12 + 16 * i + 8, GetU32(font, 12 + 16 * i + 8) + base);
  return font;
}

// The font with its Windows Unicode character map declared a Windows symbol
// map (platform 3, encoding 1 made encoding 0), as symbol fonts declare it.
std::string WithSymbolMap(std::string font) {
  // This walks the same table directory to find "cmap". The cmap count of encoding records is at
  // +2, and the 8-byte records start at +4. Only the low bytes of the platform and encoding IDs
  // are compared and changed. The subtable itself stays as it was.
  const size_t tables = (uint8_t(font[4]) << 8) | uint8_t(font[5]);
  for (size_t i = 0; i < tables; ++i) {
    if (font.compare(12 + 16 * i, 4, "cmap") != 0) continue;
    const size_t cmap = GetU32(font, 12 + 16 * i + 8);
    const size_t maps = (uint8_t(font[cmap + 2]) << 8) | uint8_t(font[cmap + 3]);
    for (size_t m = 0; m < maps; ++m) {
      const size_t record = cmap + 4 + 8 * m;
      if (font[record + 1] == 3 && font[record + 3] == 1) {
        font[record + 3] = 0;
        return font;
      }
    }
  }
  // This is reached when there is no cmap table or no platform 3, encoding 1 record. The font is
  // then returned unchanged.
  ADD_FAILURE() << "no Windows Unicode map";
  return font;
}

// A collection of the two fonts.
std::string Collection(const std::string& first, const std::string& second) {
  // The 20-byte collection header holds the tag, version 1.0, a face count of 2 and the two faces'
  // offsets. With a first font of 700000 bytes, the second starts at 700020.
  std::string header(20, '\0');
  std::memcpy(header.data(), "ttcf", 4);
  PutU32(header, 4, 0x00010000u);
  PutU32(header, 8, 2);
  PutU32(header, 12, 20);
  PutU32(header, 16, uint32_t(20 + first.size()));
  return header + Moved(first, 20) + Moved(second, uint32_t(20 + first.size()));
}

// Callers pass only an `ours` that holds a value. Only `freeType` is checked before the fields are
// compared.
void ExpectSame(const std::optional<TSfntFaceInfo>& ours, const std::optional<TSfntFaceInfo>& freeType,
                const std::string& what) {
  ASSERT_TRUE(freeType.has_value()) << what;
  EXPECT_EQ(ours->SymbolCharMap, freeType->SymbolCharMap) << what;
  EXPECT_EQ(ours->HasOs2, freeType->HasOs2) << what;
  EXPECT_EQ(ours->Os2Version, freeType->Os2Version) << what;
  EXPECT_EQ(ours->CodePageRange1, freeType->CodePageRange1) << what;
}

}  // namespace

// Faces our reader declines are skipped. Requiring more than 100 read faces stops the test passing
// by declining everything.
TEST(SfntFaceInfo, AgreesWithFreeTypeOnEveryListedFace) {
  int read = 0;
  for (const TFace& face : ListedFaces()) {
    const std::optional<TSfntFaceInfo> ours = ReadSfntFaceInfo(face.file, face.index);
    if (!ours) continue;  // left to FreeType
    ++read;
    ExpectSame(ours, ReadWithFreeType(face), face.file + "#" + std::to_string(face.index));
  }
  EXPECT_GT(read, 100);
}

TEST(SfntFaceInfo, FindsASymbolMap) {
  testing_support::TempDir dir;
  const std::string file = (dir / "symbol.ttf").string();
  testing_support::WriteFileBytes(
      file, WithSymbolMap(testing_support::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")));
  const std::optional<TSfntFaceInfo> ours = ReadSfntFaceInfo(file, 0);
  ASSERT_TRUE(ours.has_value());
  EXPECT_TRUE(ours->SymbolCharMap);
  ExpectSame(ours, ReadWithFreeType({file, 0}), "symbol map");
}

// Face 0 is the plain font and face 1 is a program font given a symbol map. Index 2 is beyond the
// count of 2 in the header, so it yields nothing.
TEST(SfntFaceInfo, ReadsEachFaceOfACollection) {
  testing_support::TempDir dir;
  const std::string plain = testing_support::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  const std::string symbol = WithSymbolMap(testing_support::ReadFileBytes(std::string(TRL_PROGRAM_DIR) + "/trvldn.ttf"));
  const std::string file = (dir / "pair.ttc").string();
  testing_support::WriteFileBytes(file, Collection(plain, symbol));
  for (int index : {0, 1}) {
    const std::optional<TSfntFaceInfo> ours = ReadSfntFaceInfo(file, index);
    ASSERT_TRUE(ours.has_value()) << index;
    ExpectSame(ours, ReadWithFreeType({file, index}), "face " + std::to_string(index));
  }
  EXPECT_FALSE(ReadSfntFaceInfo(file, 0)->SymbolCharMap);
  EXPECT_TRUE(ReadSfntFaceInfo(file, 1)->SymbolCharMap);
  EXPECT_FALSE(ReadSfntFaceInfo(file, 2).has_value());
}

TEST(SfntFaceInfo, LeavesOtherAndCutFilesToFreeType) {
  testing_support::TempDir dir;
  const std::string font = testing_support::ReadFileBytes("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  // Cut inside the table directory: no answer.
  for (size_t length : {size_t(0), size_t(11), size_t(100)}) {
    const std::string file = (dir / ("cut" + std::to_string(length) + ".ttf")).string();
    testing_support::WriteFileBytes(file, font.substr(0, length));
    EXPECT_FALSE(ReadSfntFaceInfo(file, 0).has_value()) << length;
  }
  // Cut further on: no answer, or FreeType's.
  for (size_t length = 200; length < font.size(); length += font.size() / 7) {
    const std::string file = (dir / ("cut" + std::to_string(length) + ".ttf")).string();
    testing_support::WriteFileBytes(file, font.substr(0, length));
    const std::optional<TSfntFaceInfo> ours = ReadSfntFaceInfo(file, 0);
    if (ours) ExpectSame(ours, ReadWithFreeType({file, 0}), "cut at " + std::to_string(length));
  }
  const std::string other = (dir / "other.pcf").string();
  // The literal is split so that `\x01` cannot take the following "f" as a further hex digit.
  testing_support::WriteFileBytes(other, "\x01" "fcp\x08\x00\x00\x00");
  EXPECT_FALSE(ReadSfntFaceInfo(other, 0).has_value());
  EXPECT_FALSE(ReadSfntFaceInfo((dir / "missing.ttf").string(), 0).has_value());
  // A single-face file has no face at index 1.
  EXPECT_FALSE(ReadSfntFaceInfo("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 1).has_value());
}
