/*
 * Gives the tests one loaded copy of the generator library and helpers that call it the way the
 * program does. Library loads the shared object on first use and resolves every export by name.
 * Split and Expand pass the shared Capture buffer and Capture::Callback, and the library calls
 * back once per text; the callback copies the buffer up to its first zero into Capture::results.
 * HookLog swaps in recording UI hooks. Call Capture::Reset before each library call, since results
 * otherwise pile up across calls.
 */
#include "VorivuvaLibrary.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <stdexcept>

namespace genlib_test {

std::array<char, VORIVUVA_BUFFER_SIZE> Capture::buffer;
std::vector<std::string> Capture::results;
std::vector<HookLog::ErrorBox> HookLog::errorBoxes;
std::vector<std::pair<int, int>> HookLog::beeps;

namespace {

// Throws instead of leaving a null pointer, so no test can call through an export that did not
// resolve.
template <typename Function>
void Resolve(void* handle, const char* name, Function& function) {
  function = reinterpret_cast<Function>(::dlsym(handle, name));
  if (function == nullptr) throw std::runtime_error(std::string("export missing: ") + name);
}

Exports Load() {
  void* handle = ::dlopen(VORIVUVA_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) throw std::runtime_error(std::string("dlopen failed: ") + ::dlerror());
  Exports e;
  Resolve(handle, "INP_ORE", e.inpOre);
  Resolve(handle, "ORE_ATO", e.oreAto);
  Resolve(handle, "GEN_TXT", e.genTxt);
  Resolve(handle, "INARRAI", e.inArrai);
  Resolve(handle, "OTT_ESA", e.ottEsa);
  Resolve(handle, "DEC_ESA", e.decEsa);
  Resolve(handle, "DEC_OTT", e.decOtt);
  Resolve(handle, "VorivuvaSetUiHooks", e.setUiHooks);
  return e;
}

}  // namespace

const Exports& Library() {
  // Function-local static, so Load runs on the first call only; if it throws, the next call tries
  // again.
  static const Exports exports = Load();
  return exports;
}

void Capture::Callback() { results.emplace_back(buffer.data()); }

void Capture::Reset() {
  // Filling with '#' lets a test see which bytes the library wrote, such as the terminating zero
  // checked at index 5000.
  buffer.fill('#');
  results.clear();
}

std::vector<std::string> Split(const char* start, const char* end) {
  Capture::Reset();
  EXPECT_EQ(Library().inpOre(start, end, Capture::buffer.data(), &Capture::Callback), 0);
  return Capture::results;
}

std::vector<std::string> Expand(const Parts& p, const char* step, const char* numbering, int copies) {
  Capture::Reset();
  EXPECT_EQ(Library().oreAto(p[0].c_str(), p[1].c_str(), p[2].c_str(), p[3].c_str(), p[4].c_str(), p[5].c_str(),
                             p[6].c_str(), step, numbering, copies, Capture::buffer.data(), &Capture::Callback),
            0);
  return Capture::results;
}

void HookLog::Install() {
  errorBoxes.clear();
  beeps.clear();
  Library().setUiHooks([](int32_t number, const char* text) { errorBoxes.push_back({number, text}); },
                       [](int32_t hz, int32_t ms) { beeps.emplace_back(hz, ms); });
}

void HookLog::Remove() { Library().setUiHooks(nullptr, nullptr); }

}  // namespace genlib_test
