// Loads the built range generator library by file, resolves its exports by
// name and collects the results it hands to the callback, as the program
// does: one shared buffer, a parameterless callback that reads it.
#pragma once

#include "genlib/vorivuva.h"

#include <array>
#include <string>
#include <vector>

namespace genlib_test {

struct Exports {
  decltype(&INP_ORE) inpOre = nullptr;
  decltype(&ORE_ATO) oreAto = nullptr;
  decltype(&GEN_TXT) genTxt = nullptr;
  decltype(&INARRAI) inArrai = nullptr;
  decltype(&OTT_ESA) ottEsa = nullptr;
  decltype(&DEC_ESA) decEsa = nullptr;
  decltype(&DEC_OTT) decOtt = nullptr;
  decltype(&VorivuvaSetUiHooks) setUiHooks = nullptr;
};

// The library, loaded once per test program; fails the test when it cannot
// be loaded or an export is missing.
const Exports& Library();

// What the callback saw: the buffer read up to its first zero, once per call.
struct Capture {
  static std::array<char, VORIVUVA_BUFFER_SIZE> buffer;
  static std::vector<std::string> results;
  static void Callback();
  static void Reset();
};

// The seven parts of a range, as the program stores them.
using Parts = std::array<std::string, 7>;

std::vector<std::string> Split(const char* start, const char* end);
std::vector<std::string> Expand(const Parts& parts, const char* step, const char* numbering = "D",
                                int copies = 1);

// UI hooks that record instead of showing anything.
struct HookLog {
  struct ErrorBox {
    int32_t textNumber;
    std::string text;
    bool operator==(const ErrorBox&) const = default;
  };
  static std::vector<ErrorBox> errorBoxes;
  static std::vector<std::pair<int, int>> beeps;
  static void Install();
  static void Remove();
};

}  // namespace genlib_test
