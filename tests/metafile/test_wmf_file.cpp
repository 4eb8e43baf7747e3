// Reading, enumerating and writing Windows metafiles at the byte level.
#include <gtest/gtest.h>

#include "platform/metafile/WmfMetafile.h"
#include "platform/metafile/WmfWriter.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

// One pen takes slot 0 and is selected, a rectangle (10, 100)-(300, 200) is drawn, then the pen is
// deleted; six records before the end record.
TWmfMetafile SmallMetafile() {
  TWmfWriter w;
  w.Record(wmf::kSetWindowExt, {static_cast<uint16_t>(-1500), 3000});
  w.Record(wmf::kSetWindowOrg, {1500, 0});
  uint16_t pen = w.CreateObject(wmf::kCreatePenIndirect, {0, 1, 0, 0x00FF, 0x0000});
  w.SelectObject(pen);
  w.Record(wmf::kRectangle, {200, 300, 100, 10});
  w.DeleteObject(pen);
  return w.Finish(2);
}

}  // namespace

TEST(WmfFile, WriterOutputHasExactHeaderAndRecords) {
  TWmfMetafile mf = SmallMetafile();
  std::string bytes(mf.Bytes().begin(), mf.Bytes().end());
  // Header: disk type, 9 words, version $0300, 45 words in all, 1 object,
  // largest record 8 words, no parameters; then the records and the end.
  EXPECT_EQ(ToHex(bytes),
            "02 00 09 00 00 03 2D 00 00 00 01 00 08 00 00 00 00 00 "
            "05 00 00 00 0C 02 24 FA B8 0B "
            "05 00 00 00 0B 02 DC 05 00 00 "
            "08 00 00 00 FA 02 00 00 01 00 00 00 FF 00 00 00 "
            "04 00 00 00 2D 01 00 00 "
            "07 00 00 00 1B 04 C8 00 2C 01 64 00 0A 00 "
            "04 00 00 00 F0 01 00 00 "
            "03 00 00 00 00 00");
}

TEST(WmfFile, EnumeratesRecordsWithTheirParameters) {
  TWmfMetafile mf = SmallMetafile();
  // Six records; the end record is not listed.
  ASSERT_EQ(mf.Records().size(), 6u);
  const TWmfRecord& ext = mf.Records()[0];
  EXPECT_EQ(ext.Function(), wmf::kSetWindowExt);
  EXPECT_EQ(ext.I16(0), -1500);
  EXPECT_EQ(ext.I16(1), 3000);
  const TWmfRecord& pen = mf.Records()[2];
  // U32(3) reads words 3 and 4 of the pen together as its colour.
  EXPECT_EQ(pen.U32(3), 0x000000FFu);
  // The pen has five parameter words, 0 to 4.
  EXPECT_THROW(pen.U16(5), EMetafileError);  // past the record's own end
  EXPECT_EQ(mf.ObjectCount(), 1);
}

TEST(WmfFile, SlotsAreReusedLowestFirst) {
  TWmfWriter w;
  uint16_t a = w.CreateObject(wmf::kCreateBrushIndirect, {0, 0, 0, 0});
  uint16_t b = w.CreateObject(wmf::kCreateBrushIndirect, {0, 0, 0, 0});
  w.DeleteObject(a);
  uint16_t c = w.CreateObject(wmf::kCreatePenIndirect, {0, 0, 0, 0, 0});
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 0);
  // ObjectCount is the table size needed, which is 2 here because b still holds slot 1.
  EXPECT_EQ(w.Finish().ObjectCount(), 2);
}

TEST(WmfFile, PlaceableHeaderBytesAndChecksum) {
  wmf::TPlaceableHeader h;
  h.right = 3795;
  h.bottom = 2573;
  h.unitsPerInch = 2540;
  auto b = wmf::PlaceableBytes(h);
  // Checksum: $CDD7 ^ $9AC6 ^ $0ED3 ^ $0A0D ^ $09EC = $5A23.
  EXPECT_EQ(ToHex(std::string(b.begin(), b.end())),
            "D7 CD C6 9A 00 00 00 00 00 00 D3 0E 0D 0A EC 09 00 00 00 00 23 5A");

  TWmfMetafile mf = SmallMetafile();
  mf.SetPlaceable(h);
  // FileBytes(true) puts the 22-byte placeable header before the metafile; with false the header
  // is left out.
  std::vector<uint8_t> file = mf.FileBytes(true);
  EXPECT_EQ(file.size(), mf.Bytes().size() + 22);
  EXPECT_EQ(mf.FileBytes(false).size(), mf.Bytes().size());

  TWmfMetafile back = TWmfMetafile::FromBytes(file);
  ASSERT_TRUE(back.Placeable().has_value());
  EXPECT_TRUE(back.ChecksumOk());
  EXPECT_EQ(back.Placeable()->right, 3795);
  EXPECT_EQ(back.Placeable()->bottom, 2573);
  EXPECT_EQ(back.Placeable()->unitsPerInch, 2540);
  // Bytes() holds only the standard metafile, so it matches the data before the header was added.
  EXPECT_EQ(back.Bytes(), mf.Bytes());
}

TEST(WmfFile, WrongChecksumIsReadButReported) {
  // The checksum word reads $5A24, one more than the correct $5A23.
  std::string file = HexBytes("D7 CD C6 9A 00 00 00 00 00 00 D3 0E 0D 0A EC 09 00 00 00 00 24 5A");
  std::vector<uint8_t> body = SmallMetafile().Bytes();
  file.append(body.begin(), body.end());
  TWmfMetafile mf = TWmfMetafile::FromBytes(file);
  EXPECT_FALSE(mf.ChecksumOk());
  // A bad checksum is only flagged; the records are still read.
  EXPECT_EQ(mf.Records().size(), 6u);
}

TEST(WmfFile, SetParamChangesOnlyThatWord) {
  TWmfMetafile mf = SmallMetafile();
  // Record 4 is the rectangle, and its word 0 is the bottom, 200, which becomes 0.
  mf.SetParam(4, 0, 0);
  EXPECT_EQ(mf.Records()[4].U16(0), 0);
  EXPECT_EQ(mf.Records()[4].U16(1), 300);
  // The change is made in the bytes themselves, so a fresh parse sees it.
  TWmfMetafile reread = TWmfMetafile::FromBytes(mf.Bytes());
  EXPECT_EQ(reread.Records()[4].U16(0), 0);
  // The rectangle has four words, so word 4 lies past its end.
  EXPECT_THROW(mf.SetParam(4, 4, 0), EMetafileError);
}

TEST(WmfFile, HostileBytesAreRefused) {
  // Type 1, a header of 9 words, version $0300; each case supplies the rest.
  const std::string header = "01 00 09 00 00 03 ";
  struct Case {
    const char* what;
    std::string hex;
  };
  const Case cases[] = {
      {"empty", ""},
      {"short header", "01 00 09 00 00 03 0C 00"},
      {"wrong type", "03 00 09 00 00 03 0C 00 00 00 00 00 03 00 00 00 00 00 03 00 00 00 00 00"},
      {"wrong header size", "01 00 0A 00 00 03 0C 00 00 00 00 00 03 00 00 00 00 00 03 00 00 00 00 00"},
      {"size larger than file", header + "FF FF 00 00 00 00 03 00 00 00 00 00 03 00 00 00 00 00"},
      {"size below header", header + "02 00 00 00 00 00 03 00 00 00 00 00"},
      {"record size 0", header + "0F 00 00 00 00 00 03 00 00 00 00 00 00 00 00 00 1B 04 03 00 00 00 00 00"},
      {"record past end", header + "0C 00 00 00 00 00 03 00 00 00 00 00 40 00 00 00 1B 04"},
      {"truncated record header", header + "0B 00 00 00 00 00 03 00 00 00 00 00 03 00 00 00"},
      {"placeable key only", "D7 CD C6 9A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(TWmfMetafile::FromBytes(HexBytes(c.hex)), EMetafileError) << c.what;
  }
}

TEST(WmfFile, EveryTruncationIsRefusedOrReadSafely) {
  TWmfMetafile mf = SmallMetafile();
  mf.SetPlaceable(wmf::TPlaceableHeader{0, 0, 3000, 1500, 2540, 0});
  std::vector<uint8_t> file = mf.FileBytes(true);
  // Every length shorter than the whole file is refused, including cuts inside the placeable
  // header.
  for (size_t n = 0; n < file.size(); ++n) {
    std::string cut(file.begin(), file.begin() + static_cast<long>(n));
    EXPECT_THROW(TWmfMetafile::FromBytes(cut), EMetafileError) << n;
  }
  // Bytes after the metafile's stated size are not part of it.
  std::string longer(file.begin(), file.end());
  longer += "garbage!";
  // Reading stops at the size given in the header, so the extra bytes are dropped.
  EXPECT_EQ(TWmfMetafile::FromBytes(longer).Bytes(), mf.Bytes());
}

TEST(WmfFile, LooksPlaceableAndStandard) {
  std::vector<uint8_t> plain = SmallMetafile().Bytes();
  std::string s(plain.begin(), plain.end());
  EXPECT_TRUE(TWmfMetafile::LooksStandard(s));
  EXPECT_FALSE(TWmfMetafile::LooksPlaceable(s));
  // 17 bytes are one short of the 18-byte header.
  EXPECT_FALSE(TWmfMetafile::LooksStandard(s.substr(0, 17)));
  // LooksPlaceable checks the key and the 22-byte length; that is not enough for FromBytes, as the
  // placeable-key-only case above shows.
  EXPECT_TRUE(TWmfMetafile::LooksPlaceable(HexBytes("D7 CD C6 9A") + std::string(18, '\0')));
}

TEST(WmfFile, FrameRectanglesRoundThePictureAreCleared) {
  wmf::TPlaceableHeader box{10, 20, 1010, 520, 1000, 0};
  TWmfWriter w;
  w.Record(wmf::kRectangle, {521, 1011, 20, 10});  // one unit beyond right and bottom: a frame
  w.Record(wmf::kRectangle, {520, 1010, 20, 10});  // exactly the box: kept
  w.Record(wmf::kEllipse, {521, 1011, 20, 10});    // not a rectangle: kept
  w.Record(wmf::kRectangle, {521, 1011, 21, 10});  // another top: kept
  TWmfMetafile mf = w.Finish();
  mf.SetPlaceable(box);
  // Only the first rectangle reaches exactly one unit past the box's right and bottom while
  // sharing its left and top.
  EXPECT_EQ(ClearFrameRectangles(mf, box), 1u);
  TWmfMetafile back = TWmfMetafile::FromBytes(mf.FileBytes(true));
  const auto& r = back.Records();
  // A cleared frame keeps its record, with all four coordinates set to zero.
  for (size_t word = 0; word < 4; ++word) EXPECT_EQ(r[0].U16(word), 0) << word;
  // Word 1 is the right edge; records that are kept still have their original values.
  EXPECT_EQ(r[1].I16(1), 1010);
  EXPECT_EQ(r[2].I16(1), 1011);
  EXPECT_EQ(r[3].I16(1), 1011);
}
