// Saving through a stream over the new file: the bytes are those the same
// writer puts in memory, also when it goes back to fill in an earlier value,
// and a writer that fails leaves the old file and nothing else behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

// Values, a block larger than any write buffer, then the end offset patched
// in at the start and a value read back from the middle.
void WriteWithPatch(TObjectStream& stream) {
  stream.WriteI32(0);
  stream.WriteStr("head");
  const std::string block(700000, 'b');
  stream.Write(block.data(), static_cast<int32_t>(block.size()));
  for (int32_t i = 0; i < 70000; ++i) stream.WriteI32(i);
  const int32_t end = stream.GetPos();
  EXPECT_EQ(stream.Size(), end);
  stream.SetPos(0);
  stream.WriteI32(end);
  stream.SetPos(4);
  EXPECT_EQ(stream.ReadStr(), "head");
  stream.SetPos(end);
  stream.WriteU8(7);
}

TEST(AtomicSave, FileHoldsWhatTheWriterPutsInMemory) {
  std::unique_ptr<TObjectStream> memory = TObjectStream::CreateMemory();
  WriteWithPatch(*memory);
  TempDir dir;
  const fs::path file = dir / "saved.bin";
  SaveStreamAtomically(file, WriteWithPatch);
  EXPECT_EQ(testing_support::ReadFileBytes(file), std::string(memory->MemoryView()));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(AtomicSave, FailingWriterKeepsTheOldFile) {
  TempDir dir;
  const fs::path file = dir / "saved.bin";
  testing_support::WriteFileBytes(file, "old");
  const std::function<void(TObjectStream&)> failing = [](TObjectStream& stream) {
    const std::string block(600000, 'x');
    stream.Write(block.data(), static_cast<int32_t>(block.size()));
    throw std::runtime_error("writer failed");
  };
  EXPECT_THROW(SaveStreamAtomically(file, failing), std::runtime_error);
  EXPECT_EQ(testing_support::ReadFileBytes(file), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_THROW(SaveStreamAtomically(dir / "missing" / "x", WriteWithPatch), std::runtime_error);
}

}  // namespace
