// Fonts: resolution of face names, the program's font files, metrics and
// glyph outlines checked against what ttx reads from the font tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>

#include "TtxFont.h"
#include "platform/canvas/FontFiles.h"
#include "platform/canvas/MeasureCanvas.h"

namespace {

// Comes from the TRL_PROGRAM_DIR macro given at build time, so the tests find the program's font
// files wherever the build puts them.
const std::string kProgramDir = TRL_PROGRAM_DIR;

std::string ProgramFont(const std::string& name) { return kProgramDir + "/" + name; }

// A negative height asks for the em size in pixels, and a positive one asks for the cell height.
// MetricsFollowTheFontTables and PositiveHeightAsksForTheCellHeight check each meaning.
LogFont MakeLogFont(const std::string& face, int height, uint8_t charset = kAnsiCharset) {
  LogFont lf;
  lf.lfHeight = height;
  lf.lfWeight = kFontWeightNormal;
  lf.lfCharSet = charset;
  lf.SetFaceName(face);
  return lf;
}

std::string FileName(const std::string& path) { return std::filesystem::path(path).filename().string(); }

// The program's font files stay added for the whole test program, as they
// do for the whole run of the program.
class ProgramFonts : public ::testing::Test {
 protected:
  // Runs once before the first ProgramFonts test and never removes the files. The ASSERT returns
  // from this function at the first file that fails to add, so the rest of the list is not tried.
  static void SetUpTestSuite() {
    for (const char* name : {"trvldn.ttf", "SymbolsElec.TTF", "trvldn0.ttf", "trvldnr.ttf"})
      ASSERT_TRUE(AddFontFile(ProgramFont(name))) << name;
  }
};

// The weight picks the file: 400 gives the regular file and 700 the bold one. The lowercase
// "arial" case shows that face lookup ignores letter case.
TEST(FontResolution, NamesTheSystemLacksResolveToFreeFaces) {
  struct Case {
    const char* face;
    int weight;
    const char* file;
  };
  const Case cases[] = {
      {"Arial", 400, "LiberationSans-Regular.ttf"},
      {"arial", 700, "LiberationSans-Bold.ttf"},
      {"Verdana", 400, "DejaVuSans.ttf"},
      {"MS Sans Serif", 400, "DejaVuSans.ttf"},
      {"DejaVu Sans Mono", 400, "DejaVuSansMono.ttf"},
  };
  for (const auto& c : cases) {
    auto face = ResolveFace(c.face, c.weight, false);
    ASSERT_TRUE(face) << c.face;
    EXPECT_EQ(FileName(face->file), c.file) << c.face;
  }
}

// Removing first, with the result ignored, makes the starting state the same whatever ran before.
// Even without this file, "Trevaldiner" still resolves, just not to trvldnr.ttf.
TEST(FontFiles, AddedFilesAreFoundUntilRemoved) {
  const std::string file = ProgramFont("trvldnr.ttf");
  ASSERT_TRUE(std::filesystem::exists(file));
  RemoveFontFile(file);  // whatever test ran before
  auto before = ResolveFace("Trevaldiner", 400, false);
  ASSERT_TRUE(before);
  EXPECT_NE(FileName(before->file), "trvldnr.ttf");

  ASSERT_TRUE(AddFontFile(file));
  auto added = ResolveFace("TREVALDINER", 400, false);
  ASSERT_TRUE(added);
  EXPECT_EQ(FileName(added->file), "trvldnr.ttf") << "face names match in any letter case";
  // This font is created while the file is added. The later checks show it keeps working after
  // RemoveFontFile.
  FontHandle font = CanvasFont::Create(MakeLogFont("Trevaldiner", -20));
  ASSERT_TRUE(font);
  EXPECT_EQ(font->FamilyName(), "Trevaldiner");

  // Removal succeeds once. A second removal returns false, and adding a path that does not exist
  // returns false too.
  EXPECT_TRUE(RemoveFontFile(file));
  EXPECT_NE(FileName(ResolveFace("Trevaldiner", 400, false)->file), "trvldnr.ttf");
  EXPECT_GT(font->Metrics().height, 0) << "a font made before stays usable";
  EXPECT_FALSE(RemoveFontFile(file)) << "removed already";
  EXPECT_FALSE(AddFontFile(kProgramDir + "/no-such-font.ttf"));
}

TEST_F(ProgramFonts, MetricsFollowTheFontTables) {
  const std::string file = ProgramFont("trvldn.ttf");
  TtxFont ttx = ReadWithTtx(file);
  ASSERT_EQ(ttx.unitsPerEm, 2048);
  for (int pixels : {13, 37}) {
    SCOPED_TRACE(pixels);
    MeasureCanvas canvas(DeviceCaps{});
    canvas.SelectFont(CanvasFont::Create(MakeLogFont("Trevaldine", -pixels)));
    ASSERT_EQ(canvas.Font()->FilePath(), std::filesystem::absolute(file).lexically_normal().string());
    // The scale turns font units into pixels. At 13 pixels and 2048 units per em, s = 13/2048, so
    // a table value of 2048 would give 13 pixels after rounding.
    const double s = static_cast<double>(pixels) / ttx.unitsPerEm;
    TextMetrics tm = canvas.GetTextMetrics();
    EXPECT_EQ(tm.ascent, std::nearbyint(ttx.winAscent * s));
    EXPECT_EQ(tm.descent, std::nearbyint(ttx.winDescent * s));
    EXPECT_EQ(tm.height, tm.ascent + tm.descent);
    // A negative height asks for an em of exactly `pixels`. Whatever the rounded ascent plus
    // descent adds beyond that is internal leading.
    EXPECT_EQ(tm.internalLeading, tm.height - pixels);
    EXPECT_EQ(tm.aveCharWidth, std::nearbyint(ttx.avgCharWidth * s));
    int sum = 0;
    for (char ch : std::string("AWio1 ")) {
      // cmap turns the byte into a glyph id, and hmtx gives that glyph's advance and left side
      // bearing in font units.
      const auto& [advance, lsb] = ttx.hmtx.at(ttx.cmap.at(static_cast<unsigned char>(ch)));
      auto abc = canvas.GetCharAbcWidths(static_cast<uint8_t>(ch));
      ASSERT_TRUE(abc);
      EXPECT_EQ(abc->Advance(), std::nearbyint(advance * s)) << ch;
      // The space is left out of the A-width check. Its advance is still checked above and counted
      // in the sum.
      if (ch != ' ') {
        EXPECT_EQ(abc->a, std::nearbyint(lsb * s)) << ch;
      }
      sum += abc->Advance();
    }
    // The extent of a run is the sum of the rounded advances of its characters. Its height is the
    // cell height, not the ink height.
    EXPECT_EQ(canvas.GetTextExtent("AWio1 "), QSize(sum, tm.height));
  }
}

TEST_F(ProgramFonts, WidthStretchesAndCodePagesPickCharacters) {
  LogFont lf = MakeLogFont("Trevaldine", -40);
  auto natural = CanvasFont::Create(lf);
  // The width asked for is twice the rounded average. The W advance can therefore differ from
  // exactly double by the rounding, scaled up, which is why a tolerance of 3 is used below.
  lf.lfWidth = natural->Metrics().aveCharWidth * 2;
  auto wide = CanvasFont::Create(lf);
  EXPECT_EQ(wide->Metrics().height, natural->Metrics().height);
  // twice the rounded average width: twice as wide, up to that rounding
  EXPECT_NEAR(wide->CharAbc('W')->Advance(), 2 * natural->CharAbc('W')->Advance(), 3);
  EXPECT_EQ(wide->Metrics().aveCharWidth, lf.lfWidth);

  struct Case {
    uint8_t charset;
    uint8_t byte;
    char32_t ch;
  };
  // Each case pairs a charset number with a byte and the character the test expects that byte to
  // stand for. The GlyphOf check then makes sure the face can draw that character.
  const Case cases[] = {{0, 0x80, 0x20AC}, {0, 0xE9, 0xE9}, {204, 0xC0, 0x0410}, {238, 0xA3, 0x0141}};
  for (const auto& c : cases) {
    auto font = CanvasFont::Create(MakeLogFont("Trevaldine", -20, c.charset));
    EXPECT_EQ(font->CharOfByte(c.byte), c.ch) << int(c.charset);
    EXPECT_NE(font->GlyphOf(c.ch), 0u) << "the face holds the character";
  }
  // Under the symbol charset, byte 0x21 maps to 0xF021, the code the SymbolsElec face holds its
  // glyph under.
  auto symbols = CanvasFont::Create(MakeLogFont("SymbolsElec", -20, kSymbolCharset));
  EXPECT_EQ(symbols->FamilyName(), "SymbolsElec");
  EXPECT_EQ(symbols->CharOfByte(0x21), char32_t(0xF021));
  EXPECT_NE(symbols->GlyphOf(0xF021), 0u);
}

// The native outline decoded: per polygon its start point and its records.
struct Record {
  // The record kind read from the outline, which the tests compare with kOutlineLine and
  // kOutlineQSpline.
  uint16_t type;
  // Points as doubles converted from the 16.16 fixed values in the data.
  std::vector<std::pair<double, double>> points;
};
struct Polygon {
  // The contour's first point, taken from the polygon header.
  std::pair<double, double> start;
  std::vector<Record> records;
};

// The offsets into the data need not be 4-byte aligned, so the value is copied out with memcpy
// rather than read through a cast pointer. The value is read in host byte order. The raw integer
// is a 16.16 fixed number: 0x00018000 gives 1.5.
double Fixed(const std::string& data, size_t at) {
  int32_t v;
  std::memcpy(&v, data.data() + at, 4);
  return v / 65536.0;
}

// Each polygon starts with a 16-byte header: total size, type, and the start x and y. Records
// follow, each a 2-byte kind, a 2-byte count and count points of 8 bytes each. A polygon with one
// single-point line record is 16 + 4 + 8 = 28 bytes. The EXPECTs check that every record ends
// exactly at its polygon's size and that the polygons use up the whole buffer.
std::vector<Polygon> DecodeOutline(const std::string& data) {
  std::vector<Polygon> polygons;
  size_t at = 0;
  // Stops when fewer than a header's bytes remain. The check after the loop then reports any
  // leftover bytes.
  while (at + 16 <= data.size()) {
    uint32_t size, type;
    std::memcpy(&size, data.data() + at, 4);
    std::memcpy(&type, data.data() + at + 4, 4);
    EXPECT_EQ(type, kOutlinePolygonType);
    EXPECT_LE(at + size, data.size());
    Polygon polygon;
    polygon.start = {Fixed(data, at + 8), Fixed(data, at + 12)};
    size_t p = at + 16;
    while (p < at + size) {
      uint16_t kind, count;
      std::memcpy(&kind, data.data() + p, 2);
      std::memcpy(&count, data.data() + p + 2, 2);
      Record record{kind, {}};
      for (int i = 0; i < count; ++i) record.points.emplace_back(Fixed(data, p + 4 + 8 * i), Fixed(data, p + 8 + 8 * i));
      polygon.records.push_back(record);
      p += 4 + 8 * count;
    }
    EXPECT_EQ(p, at + size);
    polygons.push_back(polygon);
    at += size;
  }
  EXPECT_EQ(at, data.size());
  return polygons;
}

// With the em height equal to unitsPerEm, the outline's fixed-point values should be exactly the
// glyf table's integer coordinates. lround only absorbs representation noise.
TEST_F(ProgramFonts, GlyphOutlineHoldsTheGlyfPoints) {
  TtxFont ttx = ReadWithTtx(ProgramFont("trvldn.ttf"));
  // one logical unit per font unit: the outline's points are the table's
  MeasureCanvas canvas(DeviceCaps{});
  canvas.SelectFont(CanvasFont::Create(MakeLogFont("Trevaldine", -ttx.unitsPerEm)));
  for (char ch : std::string("oS8")) {
    SCOPED_TRACE(ch);
    const auto& contours = ttx.glyf.at(ttx.cmap.at(static_cast<unsigned char>(ch)));
    auto polygons = DecodeOutline(canvas.GetGlyphOutline(static_cast<uint8_t>(ch), false, GlyphMatrix{}));
    ASSERT_EQ(polygons.size(), contours.size());
    for (size_t c = 0; c < contours.size(); ++c) {
      const auto& contour = contours[c];
      // The expectation below takes contour[0] as the polygon start, and this only holds when that
      // point lies on the curve.
      ASSERT_TRUE(contour.front().on) << "the tool starts every contour on the curve";
      EXPECT_EQ(polygons[c].start, std::make_pair(double(contour[0].x), double(contour[0].y)));
      // the records walk the remaining points in order, each line record on
      // the curve, each spline record off the curve up to its last point
      std::vector<TtxPoint> walked;
      for (const auto& record : polygons[c].records) {
        ASSERT_TRUE(record.type == kOutlineLine || record.type == kOutlineQSpline);
        for (size_t i = 0; i < record.points.size(); ++i) {
          // A line record's points are all on the curve. A spline record's points are all off the
          // curve except its last, which ends the curve segment.
          bool on = record.type == kOutlineLine || i + 1 == record.points.size();
          walked.push_back(TtxPoint{std::lround(record.points[i].first), std::lround(record.points[i].second), on});
        }
      }
      std::vector<TtxPoint> expected(contour.begin() + 1, contour.end());
      // When the contour ends off the curve, its final spline has to end back at the start point,
      // so that point is walked once more.
      if (!contour.back().on) expected.push_back(contour.front());  // closing curve back to the start
      ASSERT_EQ(walked.size(), expected.size()) << "contour " << c;
      for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(walked[i].x, expected[i].x) << c << "/" << i;
        EXPECT_EQ(walked[i].y, expected[i].y) << c << "/" << i;
        EXPECT_EQ(walked[i].on, expected[i].on) << c << "/" << i;
      }
    }
  }
}

// Half the em size halves every coordinate, and the path's y runs down, so the font's yMax becomes
// the top edge. controlPointRect includes off-curve points, which is why it matches the bounds of
// all the glyf points rather than the drawn curve.
TEST_F(ProgramFonts, GlyphPathsSpanTheGlyfPoints) {
  TtxFont ttx = ReadWithTtx(ProgramFont("trvldn.ttf"));
  auto font = CanvasFont::Create(MakeLogFont("Trevaldine", -ttx.unitsPerEm / 2));
  for (char ch : std::string("oS8")) {
    long xMin = LONG_MAX, yMin = LONG_MAX, xMax = LONG_MIN, yMax = LONG_MIN;
    for (const auto& contour : ttx.glyf.at(ttx.cmap.at(static_cast<unsigned char>(ch))))
      for (const auto& p : contour) {
        xMin = std::min(xMin, p.x), xMax = std::max(xMax, p.x);
        yMin = std::min(yMin, p.y), yMax = std::max(yMax, p.y);
      }
    // half size, y down
    QRectF box = font->GlyphPath(font->GlyphOf(ch)).controlPointRect();
    EXPECT_EQ(box, QRectF(QPointF(xMin / 2.0, -yMax / 2.0), QPointF(xMax / 2.0, -yMin / 2.0))) << ch;
  }
}

// A positive height is matched to the cell height within a pixel. Since the cell is taller than
// the em, some internal leading is left over.
TEST(FontMetrics, PositiveHeightAsksForTheCellHeight) {
  for (int height : {20, 33, 96}) {
    auto font = CanvasFont::Create(MakeLogFont("DejaVu Sans", height));
    EXPECT_NEAR(font->Metrics().height, height, 1) << height;
    EXPECT_GT(font->Metrics().internalLeading, 0);
  }
}

TEST_F(ProgramFonts, OpenStrokesStayOpenAndSizesScale) {
  // the maker face's hyphen is one open stroke: a start and one line point
  MeasureCanvas canvas(DeviceCaps{});
  // 1024 is half of this face's 2048-unit em, so every outline coordinate comes out as half the
  // font-unit value, for example 111 / 2 = 55.5.
  canvas.SelectFont(CanvasFont::Create(MakeLogFont("Trevaldine", -1024)));
  auto stroke = DecodeOutline(canvas.GetGlyphOutline('-', false, GlyphMatrix{}));
  ASSERT_EQ(stroke.size(), 1u);
  ASSERT_EQ(stroke[0].records.size(), 1u);
  EXPECT_EQ(stroke[0].records[0].type, kOutlineLine);
  ASSERT_EQ(stroke[0].records[0].points.size(), 1u);
  EXPECT_EQ(stroke[0].start, std::make_pair(111 / 2.0, 645 / 2.0)) << "half the font units at half the em";
  EXPECT_EQ(stroke[0].records[0].points[0], std::make_pair(628 / 2.0, 645 / 2.0));

  // a blank has no outline
  EXPECT_TRUE(canvas.GetGlyphOutline(' ', false, GlyphMatrix{}).empty());

  // another face's hyphen is a closed box whose straight way back is left implied
  canvas.SelectFont(CanvasFont::Create(MakeLogFont("DejaVu Sans", -2048)));
  // One record of three points plus the start describes four corners. The last point differs from
  // the start because the closing edge is implied, not written.
  auto box = DecodeOutline(canvas.GetGlyphOutline('-', false, GlyphMatrix{}));
  ASSERT_EQ(box.size(), 1u);
  ASSERT_EQ(box[0].records.size(), 1u);
  EXPECT_EQ(box[0].records[0].points.size(), 3u);
  EXPECT_NE(box[0].records[0].points.back(), box[0].start);

  // the matrix applies to every point
  GlyphMatrix turn{0.0, 1.0, -1.0, 0.0};
  auto turned = DecodeOutline(canvas.GetGlyphOutline('-', false, turn));
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].start, std::make_pair(-box[0].start.second, box[0].start.first));
}

}  // namespace
