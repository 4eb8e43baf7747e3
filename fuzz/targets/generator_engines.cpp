// Both generator engines on arbitrary parts: prefix, counter 1 from and to,
// middle, counter 2 from and to, suffix and step, cut at the separator. The
// first byte picks the engine, the numbering, the options and the copies.
// A run must end within the library's limit on results; the built-in engine
// writes into a job whose room ends after kRoom texts, as a run into a job
// stops when the job can take no more.
#include <cstring>

#include "core/generator/CharTable.h"
#include "core/generator/GenBridge.h"
#include "core/generator/SequenceEngine.h"
#include "fuzz/support/FuzzSupport.h"
#include "genlib/vorivuva.h"

namespace {

constexpr size_t kRoom = 200000;
constexpr size_t kLibraryLimit = 1000000;

class TBoundedSink : public TGenTextSink {
 public:
  TBoundedSink() { GenActiveGenerator = this; }
  ~TBoundedSink() override { GenActiveGenerator = nullptr; }
  TBoundedSink(const TBoundedSink&) = delete;
  TBoundedSink& operator=(const TBoundedSink&) = delete;
  void FeedText(std::string_view) override {
    if (++count_ > kRoom) throw std::runtime_error("the job has no more room");
  }

 private:
  size_t count_ = 0;
};

size_t libraryResults = 0;
char buffer[VORIVUVA_BUFFER_SIZE];

void CountResult() {
  if (std::memchr(buffer, 0, sizeof buffer) == nullptr) fuzz::Finding("result without its terminating zero");
  if (++libraryResults > kLibraryLimit) fuzz::Finding("the library delivered more results than its limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  if (size == 0) return 0;
  const auto p = fuzz::Split(fuzz::Bytes(data + 1, size - 1), 8);
  const std::string s[8] = {std::string(p[0]), std::string(p[1]), std::string(p[2]), std::string(p[3]),
                            std::string(p[4]), std::string(p[5]), std::string(p[6]), std::string(p[7])};
  static const char* const kNumbering[] = {"D", "O", "H", ""};
  const char* numbering = kNumbering[(data[0] >> 1) & 3];
  const int32_t copies = data[0] >> 5;  // 0 .. 7
  if ((data[0] & 1) == 0) {
    TBoundedSink sink;
    fuzz::Reads([&] {
      GenerateSequence(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], numbering, copies, (data[0] & 8) != 0,
                       (data[0] & 16) != 0, CharTable);
    });
  } else {
    libraryResults = 0;
    ORE_ATO(s[0].c_str(), s[1].c_str(), s[2].c_str(), s[3].c_str(), s[4].c_str(), s[5].c_str(), s[6].c_str(),
            s[7].c_str(), numbering, copies, buffer, &CountResult);
  }
  return 0;
}
