// The driver of a fuzz target in the ordinary build: feeds every file of the
// folders (or files) named on the command line to the target once, so the
// kept inputs replay as a normal test under the ordinary sanitizers. An
// input kept because it ran too long ("timeout-..." as the fuzzer names it)
// must also finish within a budget of processor time, which a loaded
// machine inflates far less than the time on the clock.
#include <algorithm>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

// Ten seconds is the fuzzer's limit on its own faster build; the sanitizer
// build of the tests gets a little more.
constexpr double kTimeoutBudgetSeconds = 12.0;

// False when a kept "timeout-" input took longer than its budget.
bool Replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::printf("replaying %s\n", file.string().c_str());
  std::fflush(stdout);
  const std::clock_t start = std::clock();
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
  if (file.filename().string().rfind("timeout-", 0) != 0 || seconds <= kTimeoutBudgetSeconds) return true;
  std::printf("%s took %.1f s of processor time, more than its budget of %.0f s\n", file.string().c_str(), seconds,
              kTimeoutBudgetSeconds);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  bool withinBudget = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path path(argv[i]);
    if (std::filesystem::is_directory(path)) {
      std::vector<std::filesystem::path> files;
      for (const auto& entry : std::filesystem::recursive_directory_iterator(path)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
      for (const auto& file : files) {
        withinBudget = Replay(file) && withinBudget;
        ++count;
      }
    } else if (std::filesystem::is_regular_file(path)) {
      withinBudget = Replay(path) && withinBudget;
      ++count;
    }
  }
  std::printf("%d inputs replayed\n", count);
  return withinBudget ? 0 : 1;
}
