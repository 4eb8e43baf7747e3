/*
 * Checks the object stream's stored forms and rules: the ten-byte extended float against the
 * x86-64 memory layout, the bytes of strings and raw values, objects as a 16-bit class code
 * followed by their record, refusal of unregistered or wrong classes, the registration table's
 * checks and limit, the memory stream's capacity steps and seek rules, file open modes, and deep
 * copies that share nothing with their source. Most tests use a fixture that registers the test
 * classes first; the empty-table test runs its body in a child process so no registration reaches
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "core/stream/Extended80.h"
#include "core/stream/ObjectStream.h"
#include "stream/StreamTestClasses.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

class ObjectStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// Runs the writer on a fresh memory stream and returns every byte it wrote, for comparing layouts
// as hex.
std::string Bytes(const std::function<void(TObjectStream&)>& write) {
  auto s = TObjectStream::CreateMemory();
  write(*s);
  return s->MemoryBytes();
}

TEST(Extended80, KnownBytesAndRoundTrip) {
  // Low byte first: the 64-bit mantissa with its explicit top bit, then sign and 15-bit exponent,
  // so 1.0 has exponent 3FFF and -2.5 sets the sign bit.
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<const char*>(PackExtended(1.0L).data()), 10)),
            "00 00 00 00 00 00 00 80 FF 3F");
  EXPECT_EQ(ToHex(std::string(reinterpret_cast<const char*>(PackExtended(-2.5L).data()), 10)),
            "00 00 00 00 00 00 00 A0 00 C0");
  // Both zeros, values beyond a double's range, the extremes and infinity, each compared byte for
  // byte with the native form.
  const long double values[] = {0.0L, -0.0L, 1.0L, 0.1L, -123456.789L, 1e-4940L, 3.0e4000L,
                                std::numeric_limits<long double>::min(), std::numeric_limits<long double>::max(),
                                std::numeric_limits<long double>::infinity()};
  for (long double v : values) {
    const TExtendedBytes packed = PackExtended(v);
    // On x86-64 the first ten bytes of a long double are the stored form.
    unsigned char native[sizeof(long double)] = {};
    std::memcpy(native, &v, sizeof v);
    EXPECT_EQ(0, std::memcmp(native, packed.data(), 10)) << static_cast<double>(v);
    const long double back = UnpackExtended(packed);
    // Checked apart because -0.0 == 0.0 compares equal.
    EXPECT_EQ(std::signbit(back), std::signbit(v));
    EXPECT_TRUE(back == v);
    // The copies that skip the bytes keep what the round trip keeps.
    const long double kept = StoredExtended(v);
    EXPECT_EQ(0, std::memcmp(&kept, &back, 10)) << static_cast<double>(v);
  }
  EXPECT_TRUE(std::isnan(UnpackExtended(PackExtended(std::numeric_limits<long double>::quiet_NaN()))));
  const long double nans[] = {std::numeric_limits<long double>::quiet_NaN(),
                              -std::numeric_limits<long double>::signaling_NaN(), std::nanl("123")};
  // NaN never equals itself, so NaNs, a signaling one and one with a payload included, are
  // compared by their ten bytes.
  for (long double v : nans) {
    const long double back = UnpackExtended(PackExtended(v));
    const long double kept = StoredExtended(v);
    EXPECT_EQ(0, std::memcmp(&kept, &back, 10));
  }
}

TEST_F(ObjectStreamTest, StringsAndRawValues) {
  // A string is a 16-bit little-endian length, then its bytes.
  EXPECT_EQ(ToHex(Bytes([](TObjectStream& s) { s.WriteStr(""); })), "00 00");
  // The stored length counts only the bytes before the first zero byte, so "AB\0CD" stores as 2
  // and AB.
  EXPECT_EQ(ToHex(Bytes([](TObjectStream& s) { s.WriteStr(std::string("AB\0CD", 5)); })), "02 00 41 42");
  EXPECT_EQ(ToHex(Bytes([](TObjectStream& s) { s.WritePChar(nullptr); })), "00 00");
  // -2, 0x1234, true, then 1.0 as an eight-byte double and 1.0f as a four-byte single, all
  // little-endian with no padding.
  EXPECT_EQ(ToHex(Bytes([](TObjectStream& s) {
              s.WriteI32(-2);
              s.WriteU16(0x1234);
              s.WriteBool(true);
              s.WriteDouble(1.0);
              s.WriteSingle(1.0f);
            })),
            "FE FF FF FF 34 12 01 00 00 00 00 00 00 F0 3F 00 00 80 3F");

  // The second string claims three bytes, 41 00 42; all three are consumed, so the next read
  // starts at 02 00.
  auto in = TObjectStream::FromBytes(HexBytes("00 00 03 00 41 00 42 02 00 58 59"));
  EXPECT_EQ(in->ReadStr(), "");
  EXPECT_EQ(in->ReadStr(), "A");  // ends at the first zero byte among the stored ones
  EXPECT_STREQ(in->ReadPChar().get(), "XY");
  auto empty = TObjectStream::FromBytes(HexBytes("00 00"));
  // A zero length reads back as nullptr, not an empty array.
  EXPECT_EQ(empty->ReadPChar(), nullptr);

  auto out = TObjectStream::CreateMemory();
  // 65535 is the largest length the 16-bit prefix holds; the refused write adds nothing, as the
  // size 2 + 65535 shows.
  EXPECT_THROW(out->WriteStr(std::string(65536, 'x')), EObjectStream);
  EXPECT_NO_THROW(out->WriteStr(std::string(65535, 'x')));
  EXPECT_EQ(out->Size(), 65537);
}

TEST_F(ObjectStreamTest, ObjectIsCodeThenRecord) {
  // 61 EA is 60001, TSample's code, low byte first, then value 7 and the text.
  const std::string bytes = Bytes([](TObjectStream& s) { s.Put(TSample(7, "ab")); });
  EXPECT_EQ(ToHex(bytes), "61 EA 07 00 00 00 02 00 61 62");
  auto in = TObjectStream::FromBytes(bytes);
  auto obj = in->GetAs<TSample>();
  EXPECT_EQ(obj->value, 7);
  EXPECT_EQ(obj->text, "ab");
}

TEST_F(ObjectStreamTest, UnregisteredClassesAreRefused) {
  auto out = TObjectStream::CreateMemory();
  try {
    // TSampleChild inherits the code 60001, yet Put refuses it by its own type.
    out->Put(TSampleChild());
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_STREQ(e.what(), "Attempt to write unregistered class TSampleChild to stream");
  }
  // 39 30 is code 12345, which no class holds.
  auto in = TObjectStream::FromBytes(HexBytes("39 30"));
  try {
    in->Get();
    FAIL();
  } catch (const EObjectStream& e) {
    EXPECT_STREQ(e.what(), "Attempt to read unregistered class 12345 from stream");
  }
  // A collection where a sample is expected is a stream error, not a crash.
  auto wrong = TObjectStream::FromBytes(HexBytes("96 00 00 00 00 00 00 00 00 00 10 00"));
  EXPECT_THROW(wrong->GetAs<TSample>(), EObjectStream);
}

TEST(ObjectStreamEmptyTable, ReadAndWriteNeedRegisteredClasses) {
  // Runs in a fresh process, where nothing has been registered yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process starts with an empty table; _Exit hands back the verdict as the exit status
  // without running teardown.
  EXPECT_EXIT(
      {
        std::string texts;
        auto in = TObjectStream::FromBytes(HexBytes("96 00"));
        try { in->Get(); } catch (const EObjectStream& e) { texts += e.what(); }
        auto out = TObjectStream::CreateMemory();
        try { out->Put(TSample()); } catch (const EObjectStream& e) { texts += std::string("|") + e.what(); }
        std::_Exit(texts == "Attempt to read from stream, but no registered classes|"
                            "Attempt to write to stream, but no registered classes" ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(StreamClassTable, RegistrationChecksInOrder) {
  // A table of its own, apart from the registrations the fixture makes.
  TStreamClassTable table;
  auto message = [&](const TStreamClass* cls, uint16_t code) {
    try {
      table.RegisterCode(cls, code);
    } catch (const EObjectStream& e) {
      return std::string(e.what());
    }
    return std::string("ok");
  };
  // Each case fails an earlier check: nil class, then code 0, then a type that is not streamable.
  EXPECT_EQ(message(nullptr, 5), "Attempt to register a NIL class with registration code 5");
  EXPECT_EQ(message(StreamClassOf<TSample>(), 0), "Attempt to register TSample with registration code 0");
  EXPECT_EQ(message(StreamClassOf<std::string>(), 7).rfind("Attempt to register non streamable class ", 0), 0u);
  // The same class under the same code twice is accepted and kept as one entry.
  EXPECT_EQ(message(StreamClassOf<TSample>(), 10), "ok");
  EXPECT_EQ(message(StreamClassOf<TSample>(), 10), "ok");
  EXPECT_EQ(table.Count(), 1);
  EXPECT_EQ(message(StreamClassOf<TNode>(), 10), "Attempt to register TNode and TSample under the same registration code 10");
  EXPECT_EQ(message(StreamClassOf<TCollection>(), 150), "ok");
  // TCollection is held under both 150 and 80; FindCodeOf gives 150, the code writing uses.
  EXPECT_EQ(message(StreamClassOf<TCollection>(), 80), "ok");
  uint16_t code = 0;
  ASSERT_TRUE(table.FindCodeOf(typeid(TCollection), code));
  EXPECT_EQ(code, 150);
  // Fills the table with new TSample codes until kMaxEntries; the next new pair is refused.
  for (int i = table.Count(); i < TStreamClassTable::kMaxEntries; ++i) {
    ASSERT_EQ(message(StreamClassOf<TSample>(), static_cast<uint16_t>(1000 + i)), "ok");
  }
  EXPECT_EQ(message(StreamClassOf<TSample>(), 999), "Attempt to register over 200 types");
  // An existing pair is still accepted when the table is full.
  EXPECT_EQ(message(StreamClassOf<TSample>(), 10), "ok");
}

TEST(MemoryStream, CapacityStepsAndSemantics) {
  TMemoryStream m;
  const char one = 'x';
  EXPECT_EQ(m.Write(&one, 1), 1);
  // One byte already reserves a whole 262144-byte step.
  EXPECT_EQ(m.Capacity(), 262144);
  std::string block(262144, 'y');
  EXPECT_EQ(m.Write(block.data(), static_cast<int32_t>(block.size())), 262144);
  EXPECT_EQ(m.Size(), 262145);
  // 262145 bytes need two steps, 524288.
  EXPECT_EQ(m.Capacity(), 524288);
  EXPECT_EQ(m.Write(&one, -1), 0);

  char buf[4] = {};
  EXPECT_EQ(m.Read(buf, 4), 0);  // at the end
  // Origin 2 is the end: 262145 - 2.
  EXPECT_EQ(m.Seek(-2, 2), 262143);
  EXPECT_EQ(m.Read(buf, 4), 2);
  EXPECT_EQ(m.Seek(5, 7), 262145);  // unknown origin leaves the position
  // Origin 1 is the current position: 262145 - 3.
  EXPECT_EQ(m.Seek(-3, 1), 262142);

  // The position, then past the new end, moves to 100 while one step of capacity stays.
  m.SetSize(100);
  EXPECT_EQ(m.Size(), 100);
  EXPECT_EQ(m.Capacity(), 262144);
  EXPECT_EQ(m.Position(), 100);  // the position moved to the new end
  m.Seek(200, 0);
  // The write at 200 makes the size 201, so bytes 100 to 199 join the stream as well.
  EXPECT_EQ(m.Write(&one, 1), 1);  // writing past the end extends the size
  EXPECT_EQ(m.Size(), 201);
  m.Clear();
  EXPECT_EQ(m.Size(), 0);
  EXPECT_EQ(m.Capacity(), 0);
  EXPECT_EQ(m.Position(), 0);
  // The seek raises no error, yet neither write nor read at that position moves a byte.
  m.Seek(-5, 0);
  EXPECT_EQ(m.Write(&one, 1), 0);
  EXPECT_EQ(m.Read(buf, 1), 0);
}

// Blocks of megabytes grow, move and shrink (past the size from which they
// are mapped from the system, and back) keeping their bytes. Two streams
// grown in turn leave each other no room to grow in place.
TEST(MemoryStream, LargeBlocksKeepTheirBytes) {
  // Each byte depends on its offset and its stream, so a block moved wrongly or mixed with the
  // other stream is caught.
  auto pattern = [](int32_t at, int which) { return static_cast<char>((at * 7 + at / 4093 + which) & 0xFF); };
  TMemoryStream streams[2];
  // One byte over a capacity step, so each write crosses a step boundary.
  const int32_t chunk = TMemoryStream::kCapacityStep + 1;
  std::string bytes(static_cast<size_t>(chunk), '\0');
  for (int32_t round = 0; round < 40; ++round) {
    for (int which = 0; which < 2; ++which) {
      const int32_t at = round * chunk;
      for (int32_t i = 0; i < chunk; ++i) bytes[static_cast<size_t>(i)] = pattern(at + i, which);
      ASSERT_EQ(streams[which].Write(bytes.data(), chunk), chunk);
    }
  }
  auto holds = [&](const TMemoryStream& m, int which, int32_t size) {
    // Capacity must be whole steps no smaller than the size, and every byte must match the
    // pattern.
    if (m.Size() != size || m.Capacity() < size || m.Capacity() % TMemoryStream::kCapacityStep != 0) return false;
    for (int32_t i = 0; i < size; ++i) {
      if (static_cast<char>(m.Memory()[i]) != pattern(i, which)) return false;
    }
    return true;
  };
  EXPECT_TRUE(holds(streams[0], 0, 40 * chunk));
  EXPECT_TRUE(holds(streams[1], 1, 40 * chunk));
  for (const int32_t size : {5000000, 3000000, 1000000, 100}) {
    streams[1].SetSize(size);
    EXPECT_TRUE(holds(streams[1], 1, size)) << size;
  }
  streams[1].Clear();
  EXPECT_EQ(streams[1].Capacity(), 0);
  // Shrinking and clearing one stream leaves the other's bytes untouched.
  EXPECT_TRUE(holds(streams[0], 0, 40 * chunk));
}

TEST_F(ObjectStreamTest, FileModesAndSeek) {
  testing_support::TempDir dir;
  const auto file = dir / "a.bin";
  // Reading needs an existing file; creating needs an existing directory.
  EXPECT_THROW(TObjectStream(file, fmOpenRead), EFOpenError);
  EXPECT_THROW(TObjectStream(dir / "missing" / "x.bin", fmCreate), EFCreateError);
  {
    TObjectStream out(file, fmCreate);
    out.Put(TSample(1, "one"));
    out.Put(TSample(2, "two"));
  }
  {
    TObjectStream rw(file, fmOpenReadWrite);
    auto first = rw.GetAs<TSample>();
    const int32_t second = rw.GetPos();
    // second is 11, where the next object starts; +2 skips its class code, so 22 replaces its
    // value 2.
    rw.SetPos(second + 2);
    rw.WriteI32(22);
    rw.Seek(0, 0);
    EXPECT_EQ(rw.GetAs<TSample>()->value, 1);
    EXPECT_EQ(rw.GetAs<TSample>()->value, 22);
    EXPECT_EQ(rw.Seek(0, 2), rw.Size());
  }
  TObjectStream in(file, fmOpenRead);
  // 11 = 2-byte code + 4-byte value + 2-byte length + 3 bytes of "one"; the read after the last
  // object then hits the end.
  in.SetPos(11);
  EXPECT_EQ(in.GetAs<TSample>()->text, "two");
  EXPECT_THROW(in.ReadU8(), EReadError);
}

TEST_F(ObjectStreamTest, DeepCopyIsIndependent) {
  TNode root;
  root.name = "root";
  auto* child = new TNode;
  child->name = "child";
  child->children.Insert(new TSample(3, "leaf"));
  root.children.Insert(child);
  root.children.Insert(new TSample(4, "x"));

  // The copy holds new objects: its child is not the original, and freeing the copy leaves the
  // original's leaf intact.
  auto copy = DeepCopy(root);
  ASSERT_EQ(copy->children.Count(), 2);
  auto* copiedChild = copy->children.ItemAs<TNode>(0);
  ASSERT_NE(copiedChild, nullptr);
  EXPECT_NE(copiedChild, child);
  EXPECT_EQ(copiedChild->children.ItemAs<TSample>(0)->text, "leaf");
  copy.reset();
  EXPECT_EQ(child->children.ItemAs<TSample>(0)->value, 3);
  // A copy stores to the same bytes as its source.
  EXPECT_EQ(Bytes([&](TObjectStream& s) { s.Put(root); }), Bytes([&](TObjectStream& s) { s.Put(*DeepCopy(root)); }));
}

}  // namespace
