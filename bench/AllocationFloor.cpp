// Floors for the generator run and the open: what their allocations alone
// cost, and what a compact store of the markers would cost.
//
//   record <log> genrun builtin|library <markers>
//   record <log> open <file>
//                        does the work with the program's own functions and
//                        writes every allocation and release it made, in
//                        order, into log
//   replay <log> [<file>...]
//                        after the start the work's program makes, reads the
//                        files' bytes (the open's), then makes the
//                        same allocations of the same sizes and releases them
//                        in the same order, writing every allocated byte once,
//                        with nothing else of the work: the floor of a layout
//                        that keeps the same objects
//   compact <markers>    the markers' texts written into one array of fixed
//                        records and one buffer of their characters (texts,
//                        row and group of each marker), as a compact marker
//                        store with field objects made on demand would hold
//                        them; prints the bytes a marker takes
//
// A recorded log counts the allocations made through operator new from the
// start of the work to its end; the work's own allocator and heap apply to
// the replay as to the program.
#include <QGuiApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"

namespace {

constexpr const char* kUsage =
    "record <log> genrun builtin|library <markers> | record <log> open <file> | replay <log> [<file>...] | "
    "compact <markers>";

// Every block handed out by operator new carries its allocation number in
// a header in front of it, so that its release can be logged by number.
constexpr size_t kHeader = 16;

bool recording = false;
int64_t allocations = 0;
// The log: a size (>= 0) for an allocation, numbered in order from 0;
// -(number + 1) for the release of that allocation. Its storage comes from
// malloc, outside operator new.
int64_t* events = nullptr;
size_t eventCount = 0;
size_t eventRoom = 0;

void Log(int64_t event) {
  if (eventCount == eventRoom) {
    eventRoom = eventRoom == 0 ? (size_t{1} << 20) : eventRoom * 2;
    events = static_cast<int64_t*>(std::realloc(events, eventRoom * sizeof(int64_t)));
    if (events == nullptr) std::abort();
  }
  events[eventCount++] = event;
}

void* Allocate(size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  int64_t number = -1;
  if (recording) {
    number = allocations++;
    Log(static_cast<int64_t>(size));
  }
  std::memcpy(block, &number, sizeof number);
  return block + kHeader;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  int64_t number = -1;
  std::memcpy(&number, block, sizeof number);
  if (recording && number >= 0) Log(-(number + 1));
  std::free(block);
}

void WriteLog(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr || std::fwrite(events, sizeof(int64_t), eventCount, file) != eventCount ||
      std::fclose(file) != 0) {
    bench::Fail("cannot write " + path);
  }
  std::fprintf(stderr, "record: %lld allocations, %zu events\n", static_cast<long long>(allocations), eventCount);
}

// Jobs stay to the end of the program, as in bench_job.
void Keep(std::unique_ptr<TTrPrj> job) {
  static std::vector<std::unique_ptr<TTrPrj>> kept;
  kept.push_back(std::move(job));
}

void Record(int argc, char** argv) {
  const std::string log = bench::TextArgument(argc, argv, 2, kUsage);
  const std::string work = bench::TextArgument(argc, argv, 3, kUsage);
  if (work == "genrun") {
    const std::string engine = bench::TextArgument(argc, argv, 4, kUsage);
    const int64_t markers = bench::SizeArgument(argc, argv, 5, kUsage);
    std::unique_ptr<TTrPrj> job = bench::CatalogueJob();
    recording = true;
    bench::FillJob(*job, markers, engine == "builtin");
    recording = false;
    Keep(std::move(job));
  } else if (work == "open") {
    const std::string file = bench::TextArgument(argc, argv, 4, kUsage);
    recording = true;
    std::unique_ptr<TTrPrj> job = OpenJobFile(file);
    recording = false;
    Keep(std::move(job));
  } else {
    bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
  }
  WriteLog(log);
}

std::vector<int64_t> ReadLog(const std::string& path) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) bench::Fail("cannot read " + path);
  std::vector<int64_t> log(static_cast<size_t>(in.tellg()) / sizeof(int64_t));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(log.data()), static_cast<std::streamsize>(log.size() * sizeof(int64_t)));
  return log;
}

void Replay(int argc, char** argv) {
  const std::vector<int64_t> log = ReadLog(bench::TextArgument(argc, argv, 2, kUsage));
  // The files' bytes, read as the open reads them.
  size_t read = 0;
  for (int i = 3; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary | std::ios::ate);
    if (!in) bench::Fail(std::string("cannot read ") + argv[i]);
    std::vector<char> bytes(static_cast<size_t>(in.tellg()));
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    read += static_cast<size_t>(in.gcount());
  }
  std::vector<void*> blocks;
  blocks.reserve(log.size());
  unsigned sum = 0;
  for (const int64_t event : log) {
    if (event >= 0) {
      const auto size = static_cast<size_t>(event);
      void* block = std::malloc(size == 0 ? 1 : size);
      if (block == nullptr) bench::Fail("out of memory");
      std::memset(block, 0x5A, size);
      sum += static_cast<unsigned char*>(block)[0];
      blocks.push_back(block);
    } else {
      std::free(blocks[static_cast<size_t>(-event - 1)]);
    }
  }
  std::printf("%zu blocks %zu bytes read %u\n", blocks.size(), read, sum);
}

// One marker of the compact store: where its text starts in the characters,
// its length, and the row and group numbers the run records.
struct TCompactMarker {
  uint32_t textStart;
  uint16_t textLength;
  uint16_t group;
  int32_t row;
};

void Compact(int64_t markers) {
  std::vector<TCompactMarker> store;
  std::string characters;
  store.reserve(static_cast<size_t>(markers));
  characters.reserve(static_cast<size_t>(markers) * 8);
  char text[32];
  for (int64_t i = 1; i <= markers; ++i) {
    const int length = std::snprintf(text, sizeof text, "X1-%lld", static_cast<long long>(i));
    store.push_back({static_cast<uint32_t>(characters.size()), static_cast<uint16_t>(length), 0, 0});
    characters.append(text, static_cast<size_t>(length));
  }
  const double bytes = static_cast<double>(store.capacity() * sizeof(TCompactMarker) + characters.capacity());
  std::printf("compact: %lld markers, %.1f bytes a marker\n", static_cast<long long>(markers),
              bytes / static_cast<double>(markers));
}

}  // namespace

void* operator new(size_t size) { return Allocate(size); }
void* operator new[](size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, size_t) noexcept { Release(pointer); }

int main(int argc, char** argv) {
  const std::string mode = bench::TextArgument(argc, argv, 1, kUsage);
  QGuiApplication application(argc, argv);
  bench::PrepareCore();
  if (mode == "replay") {
    // The start the work's program makes (the catalogue job of the run
    // included), so that the heap the replay finds is the one the work finds.
    Keep(bench::CatalogueJob());
    Replay(argc, argv);
  } else if (mode == "compact") {
    Keep(bench::CatalogueJob());
    Compact(bench::SizeArgument(argc, argv, 2, kUsage));
  } else if (mode == "record") {
    Record(argc, argv);
  } else {
    bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
  }
  std::fflush(nullptr);
  std::_Exit(0);
}
