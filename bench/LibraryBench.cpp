// The range generator library alone, as another program would use it:
// expands X1-1..X1-<size> through ORE_ATO and writes every text, one a
// line, to standard output. Links nothing but the library.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/CountedWork.h"
#include "genlib/vorivuva.h"

namespace {

char buffer[VORIVUVA_BUFFER_SIZE];

void WriteText() {
  const size_t length = std::strlen(buffer);
  buffer[length] = '\n';
  std::fwrite(buffer, 1, length + 1, stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const long long size = argc > 1 ? std::atoll(argv[1]) : 0;
  if (size <= 0) {
    std::fprintf(stderr, "usage: %s <size>\n", argv[0]);
    return 1;
  }
  static char output[1 << 16];
  std::setvbuf(stdout, output, _IOFBF, sizeof(output));
  const std::string to = std::to_string(size);
  bench::CountedWork(
      [&] { ORE_ATO("X1-", "1", to.c_str(), nullptr, nullptr, nullptr, nullptr, "1", "D", 1, buffer, &WriteText); });
  return std::fflush(stdout) == 0 ? 0 : 1;
}
