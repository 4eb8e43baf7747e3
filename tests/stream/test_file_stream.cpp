// The file stream's own read buffer: reads, writes, seeks and sizes in any
// mix give what the same steps give on a memory stream, directly and through
// the object stream's typed values. And the memory streams that deep copies
// reuse.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/stream/ByteStream.h"
#include "core/stream/ObjectStream.h"
#include "stream/StreamTestClasses.h"
#include "support/TestSupport.h"

namespace {

// Reads of every size around the buffer's, writes, seeks from each origin
// (never before the start or past the end) and size queries, chosen by a
// seeded generator; each answer of the file stream must equal the memory
// stream's.
TEST(FileStream, AnyMixOfStepsMatchesAMemoryStream) {
  testing_support::TempDir dir;
  const std::vector<int32_t> sizes{1, 2, 4, 8, 300, 65535, 65536, 65537, 140000};
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string start(200000, '\0');
    for (char& c : start) c = static_cast<char>(random());
    testing_support::WriteFileBytes(dir / "f.bin", start);
    TFileStream file(dir / "f.bin", fmOpenReadWrite);
    TMemoryStream memory;
    memory.Write(start.data(), static_cast<int32_t>(start.size()));
    memory.Seek(0, 0);
    for (int step = 0; step < 3000; ++step) {
      SCOPED_TRACE(step);
      const int32_t n = sizes[random() % sizes.size()];
      const int32_t position = memory.Position();
      switch (random() % 6) {
        case 0:
        case 1: {
          std::string a(static_cast<size_t>(n), 'x');
          std::string b(static_cast<size_t>(n), 'y');
          const int32_t readA = file.Read(a.data(), n);
          ASSERT_EQ(readA, memory.Read(b.data(), n));
          ASSERT_EQ(a.substr(0, static_cast<size_t>(readA)), b.substr(0, static_cast<size_t>(readA)));
          break;
        }
        case 2: {
          std::string bytes(static_cast<size_t>(n % 5000 + 1), static_cast<char>(step));
          ASSERT_EQ(file.Write(bytes.data(), static_cast<int32_t>(bytes.size())),
                    memory.Write(bytes.data(), static_cast<int32_t>(bytes.size())));
          break;
        }
        case 3: {
          const int32_t target = static_cast<int32_t>(random() % static_cast<uint32_t>(memory.Size() + 1));
          ASSERT_EQ(file.Seek(target, 0), memory.Seek(target, 0));
          break;
        }
        case 4: {
          const int32_t back = -static_cast<int32_t>(random() % static_cast<uint32_t>(position + 1));
          const uint16_t origin = random() % 2 == 0 ? 1 : 2;
          const int32_t offset = origin == 1 ? back : -static_cast<int32_t>(random() % 100);
          ASSERT_EQ(file.Seek(offset, origin), memory.Seek(offset, origin));
          break;
        }
        default:
          ASSERT_EQ(file.Size(), memory.Size());
          ASSERT_EQ(file.Position(), memory.Position());
          break;
      }
    }
    file.Seek(0, 0);
    std::string all(static_cast<size_t>(memory.Size()), '\0');
    ASSERT_EQ(file.Read(all.data(), memory.Size()), memory.Size());
    EXPECT_TRUE(std::string_view(all) == std::string_view(reinterpret_cast<const char*>(memory.Memory()), all.size()));
  }
}

// The typed values of an object stream over a file and over memory, in any
// mix with seeks and with blocks around the file's buffer and the memory's
// capacity step: the same values, the same positions, the same read errors
// past the end, and the same bytes at the end.
TEST(ObjectStreamOverFileAndMemory, AnyMixOfValuesAgrees) {
  testing_support::TempDir dir;
  const std::vector<int32_t> blocks{1, 3, 65535, 65536, 65537, 262143, 262145};
  for (uint32_t seed : {4u, 5u}) {
    SCOPED_TRACE(seed);
    std::mt19937 random(seed);
    std::string start(100000, '\0');
    for (char& c : start) c = static_cast<char>(random());
    testing_support::WriteFileBytes(dir / "o.bin", start);
    TObjectStream file(dir / "o.bin", fmOpenReadWrite);
    auto memory = TObjectStream::FromBytes(start);
    auto both = [&](auto step) {
      std::string a, b;
      try { a = step(file); } catch (const EReadError&) { a = "read error"; }
      try { b = step(*memory); } catch (const EReadError&) { b = "read error"; }
      ASSERT_EQ(a, b);
      ASSERT_EQ(file.GetPos(), memory->GetPos());
    };
    for (int step = 0; step < 4000; ++step) {
      SCOPED_TRACE(step);
      const int32_t block = blocks[random() % blocks.size()];
      const uint32_t value = static_cast<uint32_t>(random());
      const int32_t target = static_cast<int32_t>(random() % static_cast<uint32_t>(memory->Size() + 1));
      switch (random() % 8) {
        case 0: both([](TObjectStream& s) { return std::to_string(s.ReadI32()); }); break;
        case 1:
          both([](TObjectStream& s) {
            const std::string first = std::to_string(s.ReadU8());
            return first + "/" + std::to_string(s.ReadU16());
          });
          break;
        case 2:
          both([](TObjectStream& s) {
            const std::string first = std::to_string(s.ReadDouble());
            return first + "/" + s.ReadStr();
          });
          break;
        case 3:
          both([block](TObjectStream& s) {
            std::string bytes(static_cast<size_t>(block), '\0');
            s.Read(bytes.data(), block);
            return bytes;
          });
          break;
        case 4:
          both([value](TObjectStream& s) {
            s.WriteI32(static_cast<int32_t>(value));
            s.WriteU8(static_cast<uint8_t>(value));
            s.WriteStr(std::to_string(value));
            return std::string();
          });
          break;
        case 5:
          both([block, value](TObjectStream& s) {
            const std::string bytes(static_cast<size_t>(block), static_cast<char>(value));
            s.Write(bytes.data(), block);
            return std::string();
          });
          break;
        default: both([target](TObjectStream& s) { s.SetPos(target); return std::string(); }); break;
      }
    }
    ASSERT_EQ(file.Size(), memory->Size());
    file.SetPos(0);
    std::string all(static_cast<size_t>(file.Size()), '\0');
    file.Read(all.data(), file.Size());
    EXPECT_TRUE(all == memory->MemoryView());
  }
}

// A copy that fails half way leaves nothing behind for the next one.
TEST(DeepCopy, ACopyAfterAFailedOneIsWhole) {
  RegisterTestClasses();
  TNode bad;
  bad.children.Insert(new TSample(1, "kept"));
  bad.children.Insert(new TSampleChild());
  EXPECT_THROW(DeepCopy(bad), EObjectStream);
  const TSample good(7, "seven");
  const auto copy = DeepCopy(good);
  EXPECT_EQ(copy->value, 7);
  EXPECT_EQ(copy->text, "seven");
}

}  // namespace
