// Stored records of outlines, colour-code tables, descriptions and the
// enhanced metafile bytes that articles and plates carry.
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/model/CodeColor.h"
#include "core/model/Descr.h"
#include "core/model/EmfBytes.h"
#include "core/model/Outline.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelFixtures.h"
#include "support/TestSupport.h"

using model_fixtures::MakeEmf;
using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

class ModelRecords : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

std::string Put(const TStreamableObject& obj) {
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

template <class T>
std::unique_ptr<T> GetFrom(const std::string& bytes) {
  auto s = TObjectStream::FromBytes(bytes);
  auto obj = s->GetAs<T>();
  EXPECT_EQ(s->Remaining(), 0);
  return obj;
}

const char kSolidOutline[] =
    "9C 04 00 00 00 00 00 00 00 00 "                 // code 1180, base reserved, own reserved
    "96 00 01 00 00 00 0A 00 00 00 10 00 "           // collection 150: 1 item, capacity 10, delta 16
    "88 04 00 00 00 00 0A 00 00 00 14 00 00 00 2C 01 00 00 90 01 00 00";  // solid 1160: 0, 10, 20, 300, 400

TEST_F(ModelRecords, SolidOutlineIsWrittenAsLaidOut) {
  TSolidOutline outline;
  outline.Solids->Insert(new TBaseSolid(10, 20, 300, 400));
  EXPECT_EQ(ToHex(Put(outline)), kSolidOutline);

  auto loaded = GetFrom<TSolidOutline>(HexBytes(kSolidOutline));
  ASSERT_EQ(loaded->Solids->Count(), 1);
  EXPECT_EQ(loaded->Solid(0)->Y, 20);
  EXPECT_EQ(loaded->Solid(0)->Height, 400);
  EXPECT_EQ(ToHex(Put(*loaded)), kSolidOutline);
}

TEST_F(ModelRecords, ColourCodeTableRoundTripsByteForByte) {
  // Reserved 7 and a stored capacity of 5 must survive unchanged.
  const std::string table =
      "BA 04 07 00 00 00 "
      "96 00 02 00 00 00 05 00 00 00 10 00 "
      "B0 04 00 00 00 00 02 00 00 00 FF 00 00 00 "
      "B0 04 00 00 00 00 03 00 00 00 00 FF 00 00";
  auto loaded = GetFrom<TCodeColor>(HexBytes(table));
  EXPECT_EQ(loaded->Reserved, 7);
  ASSERT_EQ(loaded->Items->Count(), 2);
  EXPECT_EQ(loaded->Item(0)->CharCount, 2);
  EXPECT_EQ(loaded->Item(0)->Color, 0x0000FF);
  EXPECT_EQ(loaded->Item(1)->Color, 0x00FF00);
  EXPECT_EQ(ToHex(Put(*loaded)), table);
}

TEST_F(ModelRecords, ListsHoldingForeignObjectsAreRefused) {
  // A colour-code table whose list holds a solid, an outline whose list
  // holds a colour entry.
  const std::string badTable = "BA 04 00 00 00 00 96 00 01 00 00 00 01 00 00 00 10 00 "
                               "88 04 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00";
  EXPECT_THROW(GetFrom<TCodeColor>(HexBytes(badTable)), EObjectStream);
  const std::string badOutline = "9C 04 00 00 00 00 00 00 00 00 96 00 01 00 00 00 01 00 00 00 10 00 "
                                 "B0 04 00 00 00 00 00 00 00 00 00 00 00 00";
  EXPECT_THROW(GetFrom<TSolidOutline>(HexBytes(badOutline)), EObjectStream);
  // Truncated inside a solid.
  const std::string full = HexBytes(kSolidOutline);
  EXPECT_THROW(GetFrom<TSolidOutline>(full.substr(0, full.size() - 3)), EReadError);
}

TEST_F(ModelRecords, DescriptionIsOneString) {
  TDescr d;
  d.Text = "Morsetto";
  EXPECT_EQ(ToHex(Put(d)), "E0 0B 08 00 4D 6F 72 73 65 74 74 6F");
  EXPECT_EQ(GetFrom<TDescr>(Put(d))->Text, "Morsetto");
}

TEST(EmfBytes, KeepsTheBytesAndReadsTheFrame) {
  const std::string emf = MakeEmf({-100, 50, 4900, 2050});
  const std::string stored = emf + "TAIL";
  auto s = TObjectStream::FromBytes(stored);
  auto meta = TEmfBytes::Read(*s);
  EXPECT_EQ(meta->Bytes(), emf);
  EXPECT_EQ(meta->Width(), 5000);
  EXPECT_EQ(meta->Height(), 2000);
  EXPECT_EQ(s->Remaining(), 4);  // the reader stops at the metafile's end

  auto out = TObjectStream::CreateMemory();
  meta->Write(*out);
  EXPECT_EQ(out->MemoryBytes(), emf);
}

TEST(EmfBytes, RefusesWhatIsNotAMetafileBeforeAllocating) {
  std::string badSignature = MakeEmf({0, 0, 10, 10});
  badSignature[41] = 'X';
  std::string badType = MakeEmf({0, 0, 10, 10});
  badType[0] = 2;
  const std::string cases[] = {
      badSignature,
      badType,
      MakeEmf({0, 0, 10, 10}, 0x7FFFFFF0),  // total far beyond the bytes present
      MakeEmf({0, 0, 10, 10}, 200),          // total a little beyond the bytes present
      MakeEmf({0, 0, 10, 10}, 40),           // total smaller than the header
      MakeEmf({0, 0, 10, 10}, 0xFFFFFFFF),   // total that is negative as i32
      MakeEmf({0, 0, 10, 10}).substr(0, 60),  // stream ends inside the header
  };
  for (const std::string& bytes : cases) {
    auto s = TObjectStream::FromBytes(bytes);
    EXPECT_THROW(TEmfBytes::Read(*s), EReadError) << ToHex(bytes.substr(0, 8));
  }
  EXPECT_THROW(TEmfBytes(MakeEmf({0, 0, 10, 10}) + "X"), EReadError);
}

TEST(EmfBytes, EqualPicturesReadInTurnShareOneCopy) {
  const std::string plate = MakeEmf({0, 0, 5000, 2000});
  const std::string other = MakeEmf({0, 0, 700, 300});
  auto s = TObjectStream::FromBytes(plate + plate + other + plate);
  auto first = TEmfBytes::Read(*s);
  auto second = TEmfBytes::Read(*s);
  auto third = TEmfBytes::Read(*s);
  auto fourth = TEmfBytes::Read(*s);
  EXPECT_EQ(second->Bytes().data(), first->Bytes().data());
  EXPECT_EQ(fourth->Bytes().data(), first->Bytes().data());
  EXPECT_EQ(third->Bytes(), other);
  EXPECT_EQ(third->Width(), 700);

  // A picture whose bytes are all freed is not found again: the next equal
  // one gets bytes of its own, which outlive the stream they came from.
  first.reset();
  second.reset();
  fourth.reset();
  auto again = TObjectStream::FromBytes(plate);
  auto fifth = TEmfBytes::Read(*again);
  again.reset();
  EXPECT_EQ(fifth->Bytes(), plate);
  EXPECT_EQ(fifth->Width(), 5000);
}

TEST(EmfBytes, EmptyStandInReadsBackWithoutSize) {
  const TEmfBytes empty = TEmfBytes::Empty();
  auto s = TObjectStream::FromBytes(empty.Bytes());
  auto back = TEmfBytes::Read(*s);
  EXPECT_EQ(back->Width(), 0);
  EXPECT_EQ(back->Height(), 0);
}

}  // namespace
