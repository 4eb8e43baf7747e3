/*
 * Feeds the loader damaged byte streams and checks each is refused with a stream error, not a
 * crash or a large allocation: every prefix of a valid nested record, counts near two billion or
 * negative, a string longer than its bytes, collections nested a hundred thousand deep, Boolean
 * bytes other than 0 and 1, and bytes left after the last value.
 */
#include <gtest/gtest.h>

#include "core/stream/Collection.h"
#include "stream/StreamTestClasses.h"
#include "support/TestSupport.h"

using testing_support::HexBytes;

namespace {

class HostileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterTestClasses(); }
};

// Root holds an inner node with one sample, then a second sample, so the record nests a collection
// inside a collection.
std::string ValidNestedStream() {
  TNode root;
  root.name = "root";
  auto* inner = new TNode;
  inner->name = "inner";
  inner->children.Insert(new TSample(1, "one"));
  root.children.Insert(inner);
  root.children.Insert(new TSample(2, "two"));
  auto s = TObjectStream::CreateMemory();
  s->Put(root);
  return s->MemoryBytes();
}

TEST_F(HostileStreamTest, EveryTruncationRaisesTheStreamError) {
  const std::string valid = ValidNestedStream();
  ASSERT_NO_THROW(TObjectStream::FromBytes(valid)->Get());
  // Every cut shorter than the whole record, the empty stream included, must fail, so no prefix
  // loads as a smaller valid object.
  for (size_t cut = 0; cut < valid.size(); ++cut) {
    auto in = TObjectStream::FromBytes(valid.substr(0, cut));
    EXPECT_THROW(in->Get(), EStreamError) << "cut at " << cut;
  }
}

TEST_F(HostileStreamTest, HugeCountsAllocateNothing) {
  // A collection claiming two billion items (and capacity) in a 12-byte stream.
  auto in = TObjectStream::FromBytes(HexBytes("96 00 FF FF FF 7F 00 00 00 07 10 00"));
  EXPECT_THROW(in->Get(), EReadError);
  // Count FF FF FF FF reads as -1 and fails the same way.
  auto negative = TObjectStream::FromBytes(HexBytes("96 00 FF FF FF FF 00 00 00 00 10 00"));
  EXPECT_THROW(negative->Get(), EReadError);
  // Length FFFF with only two bytes after it.
  auto string = TObjectStream::FromBytes(HexBytes("FF FF 41 42"));
  EXPECT_THROW(string->ReadStr(), EReadError);
}

TEST_F(HostileStreamTest, NestingDepthIsBounded) {
  // Collections each holding one collection, deeper than any real file.
  std::string bytes;
  // Each 12-byte record is code 150 with count 1 and capacity 1, whose one item is the next
  // record.
  for (int i = 0; i < 100000; ++i) bytes += HexBytes("96 00 01 00 00 00 01 00 00 00 10 00");
  auto in = TObjectStream::FromBytes(bytes);
  EXPECT_THROW(in->Get(), EReadError);

  std::string fine;
  for (int i = 0; i < 10; ++i) fine += HexBytes("96 00 01 00 00 00 01 00 00 00 10 00");
  // The innermost collection has count 0, ending a nesting eleven deep that must load.
  fine += HexBytes("96 00 00 00 00 00 00 00 00 00 10 00");
  EXPECT_NO_THROW(TObjectStream::FromBytes(fine)->Get());
}

// A stored Boolean is the byte 0 or 1 (a hostile file may hold any byte);
// the bytes after a file's last object are counted, not skipped.
TEST_F(HostileStreamTest, BooleansAreZeroOrOneAndTheEndIsChecked) {
  auto in = TObjectStream::FromBytes(HexBytes("00 01 02 FF"));
  EXPECT_FALSE(in->ReadBool());
  EXPECT_TRUE(in->ReadBool());
  EXPECT_THROW(in->ReadBool(), EReadError);
  EXPECT_THROW(in->ReadBool(), EReadError);

  auto out = TObjectStream::CreateMemory();
  out->WriteBool(true);
  out->WriteBool(false);
  EXPECT_EQ(out->MemoryBytes(), HexBytes("01 00"));

  auto tail = TObjectStream::FromBytes(HexBytes("07 00"));
  // One of two bytes read leaves one unread, which CheckAtEnd refuses; after the second it passes.
  tail->ReadU8();
  EXPECT_THROW(tail->CheckAtEnd(), EReadError);
  tail->ReadU8();
  EXPECT_NO_THROW(tail->CheckAtEnd());
}

}  // namespace
