// Reading, enumerating and writing enhanced metafiles at the byte level.
#include <gtest/gtest.h>

#include "platform/metafile/EmfWriter.h"
#include "support/TestSupport.h"

using testing_support::ToHex;

namespace {

// Frame 3000 x 1500, device pixels 1000 x 800 and millimetres 254 x 203, one rectangle of 16 data
// bytes, a one-byte comment, and bounds covering the rectangle; Finish adds header and EOF.
TEnhMetafile SmallMetafile() {
  TEmfWriter w({0, 0, 3000, 1500}, 1000, 800, 254, 203);
  le::TLeWriter rect;
  for (int32_t v : {10, 20, 110, 70}) rect.I32(v);
  w.Record(emf::kRectangle, rect);
  le::TLeWriter text;  // an odd-sized record body is padded
  text.U8(7);
  w.Record(emf::kGdiComment, text);
  w.AddBounds({10, 20, 110, 70});
  return w.Finish();
}

std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace

TEST(EmfFile, HeaderAndRecordsRoundTrip) {
  TEnhMetafile mf = SmallMetafile();
  // Header 108, rectangle 8 plus 16, comment 8 plus 1 byte padded to 4, then an EOF record of 20.
  EXPECT_EQ(mf.Bytes().size(), 108u + 24u + 12u + 20u);
  EXPECT_EQ(mf.Width(), 3000);
  EXPECT_EQ(mf.Height(), 1500);
  EXPECT_EQ(mf.Bounds().right, 110);
  EXPECT_EQ(mf.DevicePixelsX(), 1000);
  EXPECT_EQ(mf.DeviceMillimetresY(), 203);
  // Type, size, bounds, frame, " EMF", version, total bytes, record count.
  EXPECT_EQ(ToHex(Str(mf.Bytes()).substr(0, 56)),
            "01 00 00 00 6C 00 00 00 0A 00 00 00 14 00 00 00 6E 00 00 00 46 00 00 00 "
            "00 00 00 00 00 00 00 00 B8 0B 00 00 DC 05 00 00 "
            "20 45 4D 46 00 00 01 00 A4 00 00 00 04 00 00 00");
  // The header counts as a record, so there are four: header, rectangle, comment, EOF.
  ASSERT_EQ(mf.Records().size(), 4u);
  EXPECT_EQ(mf.Records()[1].Type(), emf::kRectangle);
  EXPECT_EQ(mf.Records()[1].Rect(0).bottom, 70);
  EXPECT_THROW(mf.Records()[1].U32(16), EMetafileError);
  EXPECT_EQ(mf.Records()[2].DataBytes(), 4u);
  EXPECT_EQ(mf.Records()[3].Type(), emf::kEof);
  // The first 88 bytes are enough to learn the whole file's size.
  EXPECT_EQ(TEnhMetafile::TotalSizeFromHeader(Str(mf.Bytes()).substr(0, 88)), mf.Bytes().size());
}

// Handles start at 1, a deleted handle is the first one handed out again, and HandleCount is 3,
// one more than the highest handle used.
TEST(EmfFile, HandlesAreReusedFromOne) {
  TEmfWriter w({0, 0, 100, 100}, 100, 100, 10, 10);
  uint32_t a = w.NewHandle();
  uint32_t b = w.NewHandle();
  w.DeleteObject(a);
  EXPECT_EQ(a, 1u);
  EXPECT_EQ(b, 2u);
  EXPECT_EQ(w.NewHandle(), 1u);
  EXPECT_EQ(w.Finish().HandleCount(), 3);
}

TEST(EmfFile, HostileBytesAreRefused) {
  const std::string good = Str(SmallMetafile().Bytes());
  // Overwrites the four bytes at offset at with v, least significant byte first.
  auto with32 = [&good](size_t at, uint32_t v) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(v >> (8 * i));
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The record-size cases edit offset 112: the first record after the 108-byte header keeps its
  // size 4 bytes in.
  const Case cases[] = {
      {"empty", ""},
      {"header cut", good.substr(0, 87)},
      {"wrong signature", with32(40, 0x12345678)},
      {"not a header record", with32(0, 2)},
      {"total size larger than data", with32(48, 0x7FFFFFFF)},
      {"total size below header", with32(48, 64)},
      {"header size below minimum", with32(4, 40)},
      {"record size 0", with32(112, 0)},
      {"record size not a multiple of 4", with32(112, 26)},
      {"record past end", with32(112, 0x1000)},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(TEnhMetafile::FromBytes(c.bytes), EMetafileError) << c.what;
  }
}

TEST(EmfFile, EveryTruncationIsRefused) {
  const std::string good = Str(SmallMetafile().Bytes());
  // Every prefix, from empty to one byte short, must be refused, while bytes after the declared
  // total size are dropped.
  for (size_t n = 0; n < good.size(); ++n) {
    EXPECT_THROW(TEnhMetafile::FromBytes(good.substr(0, n)), EMetafileError) << n;
  }
  EXPECT_EQ(TEnhMetafile::FromBytes(good + "tail").Bytes().size(), good.size());
}
