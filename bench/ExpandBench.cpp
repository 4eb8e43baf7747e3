// Expands the range X1-1..X1-<size> and writes every text, one a line, to
// standard output: through the range generator library alone ("library"),
// through the built-in engine ("builtin"), or through the program's bridge
// to the library ("bridge": the library's callback hands each text to the
// generator being run, as a generator run does). With <times>, the same
// expansion is made that many times, one after the other.
#include <cstdio>
#include <cstring>
#include <string>

#include "bench/BenchSupport.h"
#include "bench/CountedWork.h"
#include "core/generator/GenBridge.h"
#include "core/generator/SequenceEngine.h"
#include "genlib/vorivuva.h"

namespace {

constexpr const char* kUsage = "library|builtin|bridge <size> [<times>]";

char libraryBuffer[VORIVUVA_BUFFER_SIZE];

void WriteLibraryText() {
  const size_t length = std::strlen(libraryBuffer);
  libraryBuffer[length] = '\n';
  std::fwrite(libraryBuffer, 1, length + 1, stdout);
}

// Receives the texts of a run and writes them out, a line each, with one
// write call a text as the library's writer above makes (the program is
// single-threaded: the line end needs no lock of its own).
class TWritingSink : public TGenTextSink {
 public:
  void FeedText(std::string_view text) override {
    std::fwrite(text.data(), 1, text.size(), stdout);
    putc_unlocked('\n', stdout);
  }
};

void ExpandWithLibrary(const std::string& to) {
  ORE_ATO("X1-", "1", to.c_str(), nullptr, nullptr, nullptr, nullptr, "1", "D", 1, libraryBuffer,
          &WriteLibraryText);
}

void ExpandThroughBridge(const std::string& to) {
  TWritingSink sink;
  GenActiveGenerator = &sink;
  ORE_ATO("X1-", "1", to.c_str(), nullptr, nullptr, nullptr, nullptr, "1", "D", 1, GenTextBuffer,
          &GenOutputCallback);
  GenActiveGenerator = nullptr;
}

void ExpandWithEngine(const std::string& to) {
  TWritingSink sink;
  GenActiveGenerator = &sink;
  GenerateSequence("X1-", "1", to, "", "", "", "", "1", "D", 1, false, false, CharTable);
  GenActiveGenerator = nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = bench::TextArgument(argc, argv, 1, kUsage);
  const std::string to = std::to_string(bench::SizeArgument(argc, argv, 2, kUsage));
  const int64_t times = argc > 3 ? bench::SizeArgument(argc, argv, 3, kUsage) : 1;
  static char output[1 << 16];
  std::setvbuf(stdout, output, _IOFBF, sizeof(output));
  void (*expand)(const std::string&) = nullptr;
  if (mode == "library") expand = &ExpandWithLibrary;
  else if (mode == "builtin") expand = &ExpandWithEngine;
  else if (mode == "bridge") expand = &ExpandThroughBridge;
  else bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
  bench::CountedWork([&] {
    for (int64_t i = 0; i < times; ++i) expand(to);
  });
  return std::fflush(stdout) == 0 ? 0 : 1;
}
