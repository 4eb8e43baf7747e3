/*
 * A generator row's stored record is checked byte for byte: a default row must store as the
 * expected bytes, and a filled record must load into the right fields, store back unchanged and
 * refuse every cut. The option string's entries, each a key, a value and a "^|^" terminator, are
 * read and changed through the row's option methods and the free functions beside them.
 */
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "core/generator/GenRec.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;
using testing_support::ToHex;

namespace {

class GenRecTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterAllStreamClasses(); }
};

// A stored string: u16 length, then the bytes.
std::string Str(const std::string& s) {
  return std::string{static_cast<char>(s.size() & 0xFF), static_cast<char>(s.size() >> 8)} + s;
}

// Puts the object through a memory stream and returns every byte written, so a test compares the
// full record.
std::string Stored(const TStreamableObject& obj) {
  auto s = TObjectStream::CreateMemory();
  s->Put(obj);
  return s->MemoryBytes();
}

TEST_F(GenRecTest, DefaultRowRecord) {
  const std::string expected = HexBytes(
      "EC 04  00 00 00 00  00"
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"  // eleven empty strings
      "00 00 00 00 00 00 F0 3F"                                             // step 1.0
      "00 00  01 00 00 00  00 00  00 00  01 00 44"                          // reference, copies, start, end, "D"
      "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00");
  EXPECT_EQ(ToHex(Stored(TGenRec())), ToHex(expected));
}

TEST_F(GenRecTest, FilledRowRecordLoadsAndStoresUnchanged) {
  const std::string bytes = HexBytes("EC 04  07 00 00 00  01") + Str("^^0001-1^|^") + Str("G") + Str("H1") +
                            Str("") + Str("X1-") + Str("1") + Str("24") + Str(" ") + Str(" ") + Str(" ") + Str(" ") +
                            HexBytes("00 00 00 00 00 00 F0 BF") + Str("R") + HexBytes("02 00 00 00") + Str("X1-1") +
                            Str("X1-24") + Str("D") +
                            HexBytes("05 00 00 00  06 00 00 00  03 00 00 00  04 00 00 00  18 00 00 00  01");
  auto in = TObjectStream::FromBytes(bytes);
  std::unique_ptr<TGenRec> row = in->GetAs<TGenRec>();
  EXPECT_EQ(in->Remaining(), 0);
  EXPECT_EQ(row->Reserved, 7);
  EXPECT_TRUE(row->Marked);
  EXPECT_TRUE(row->GetBoolOption(kGenOptionInvertLeftRight));
  EXPECT_EQ(row->Head1, "H1");
  EXPECT_EQ(row->Prefix, "X1-");
  EXPECT_EQ(row->Counter1To, "24");
  EXPECT_EQ(row->Suffix, " ");
  EXPECT_EQ(row->Step, -1.0);
  EXPECT_EQ(row->Reference, "R");
  EXPECT_EQ(row->Copies, 2);
  EXPECT_EQ(row->EndText, "X1-24");
  EXPECT_EQ(row->Spare1, 5);  // spare values other than 0 survive
  EXPECT_EQ(row->Spare2, 6);
  EXPECT_EQ(row->StripWidth, 3);
  EXPECT_EQ(row->FirstField, 4);
  EXPECT_EQ(row->FieldsWalked, 24);
  EXPECT_TRUE(row->ParseError);
  // Storing the loaded row reproduces the input bytes exactly.
  EXPECT_EQ(ToHex(Stored(*row)), ToHex(bytes));

  // Every cut of the record is a stream error, never a half-loaded row.
  for (size_t n = 0; n < bytes.size(); ++n) {
    auto cut = TObjectStream::FromBytes(bytes.substr(0, n));
    // Every prefix shorter than the whole record, the empty one included, must throw EStreamError.
    EXPECT_THROW(cut->Get(), EStreamError) << n;
  }
}

TEST_F(GenRecTest, OptionStrings) {
  TGenRec row;
  EXPECT_FALSE(row.GetBoolOption(kGenOptionInvertLeftRight));
  row.SetBoolOption(kGenOptionInvertLeftRight, true);
  // The entry is the option's key, its value and the terminator.
  EXPECT_EQ(row.Options, "^^0001-1^|^");
  EXPECT_TRUE(row.GetBoolOption(kGenOptionInvertLeftRight));
  row.SetBoolOption(kGenOptionInvertLeftRight, false);
  EXPECT_EQ(row.Options, "^^0001-0^|^");
  EXPECT_FALSE(row.GetBoolOption(kGenOptionInvertLeftRight));

  // A changed entry moves to the end.
  row.SetIntOption(kGenOptionBuiltInEngine, 1);
  row.SetBoolOption(kGenOptionSwap, true);
  row.SetBoolOption(kGenOptionInvertLeftRight, true);
  EXPECT_EQ(row.Options, "^^0000-1^|^^^0002-1^|^^^0001-1^|^");
  EXPECT_EQ(GetGeneratorOption(kGenOptionBuiltInEngine, row.Options, "x"), "1");
  // A key absent from the string gives the default.
  EXPECT_EQ(GetGeneratorOption("^^0009-", row.Options, "x"), "x");

  // An empty value only removes the entry.
  SetGeneratorOption(kGenOptionSwap, row.Options, "");
  EXPECT_EQ(row.Options, "^^0000-1^|^^^0001-1^|^");
  SetGeneratorOption(kGenOptionSwap, row.Options, "");
  EXPECT_EQ(row.Options, "^^0000-1^|^^^0001-1^|^");

  // An entry without its terminator reads as absent and cannot be changed.
  std::string broken = "^^0002-1";
  EXPECT_EQ(GetGeneratorOption(kGenOptionSwap, broken, "0"), "0");
  SetGeneratorOption(kGenOptionSwap, broken, "0");
  EXPECT_EQ(broken, "^^0002-1");
  // The terminator is looked for only in the 5000 characters after the key.
  std::string far = "^^0002-" + std::string(5000, 'v') + "^|^";
  EXPECT_EQ(GetGeneratorOption(kGenOptionSwap, far, "d"), "d");
  std::string near = "^^0002-" + std::string(4997, 'v') + "^|^";
  EXPECT_EQ(GetGeneratorOption(kGenOptionSwap, near, "d"), std::string(4997, 'v'));
}

}  // namespace
