// The calling protocol of the library as the program sees it: what it
// exports, what it needs, and how results travel through the buffer.
#include "VorivuvaLibrary.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

using genlib_test::Capture;
using genlib_test::Expand;
using genlib_test::HookLog;
using genlib_test::Library;
using testing_support::QuoteArg;
using testing_support::RunCommand;

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(LibraryProtocol, ExportsExactlyTheCInterface) {
  Library();  // every export resolves by name
  // --defined-only leaves out the symbols the library imports, so the set must equal the eight
  // exports exactly.
  const auto symbols = RunCommand("nm -D --defined-only --format=just-symbols " + QuoteArg(VORIVUVA_LIBRARY));
  ASSERT_EQ(symbols.exitCode, 0) << symbols.output;
  const auto lines = Lines(symbols.output);
  const std::set<std::string> exported(lines.begin(), lines.end());
  EXPECT_EQ(exported, (std::set<std::string>{"DEC_ESA", "DEC_OTT", "GEN_TXT", "INARRAI", "INP_ORE", "ORE_ATO",
                                             "OTT_ESA", "VorivuvaSetUiHooks"}));
}

TEST(LibraryProtocol, TheHeaderIsPlainC) {
  // Compiles the header alone as strict C99 with warnings as errors, so any C++ construct in it
  // fails the test.
  const auto compiled = RunCommand(QuoteArg(C_COMPILER) + " -std=c99 -Wall -Wextra -Werror -pedantic -fsyntax-only -x c " +
                                   QuoteArg(VORIVUVA_HEADER));
  EXPECT_EQ(compiled.exitCode, 0) << compiled.output;
}

TEST(LibraryProtocol, NeedsNeitherQtNorTheProgram) {
  // The NEEDED entries list the libraries loaded along with it: libshp must be one of them, and no
  // name may contain Qt or trl.
  const auto needed = RunCommand("readelf -d " + QuoteArg(VORIVUVA_LIBRARY) + " | grep NEEDED");
  ASSERT_EQ(needed.exitCode, 0) << needed.output;
  EXPECT_NE(needed.output.find("libshp"), std::string::npos);
  EXPECT_EQ(needed.output.find("Qt"), std::string::npos) << needed.output;
  EXPECT_EQ(needed.output.find("trl"), std::string::npos) << needed.output;
}

TEST(LibraryProtocol, ResultsAreCutAt5000CharactersWithTheZeroInTheLastByte) {
  const std::string exact(4999, 'P');
  // 4999 prefix characters plus one counter digit make exactly 5000 characters, so the second text
  // fits whole and its zero lands at index 5000.
  auto results = Expand({exact, "1", "2", "", "", "", ""}, "1");
  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[1], exact + "2");
  EXPECT_EQ(Capture::buffer[5000], '\0');

  const std::string longer(6000, 'Q');
  // A longer text is cut to 5000 characters, not refused.
  results = Expand({longer, "", "", "", "", "", ""}, "1");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0], std::string(5000, 'Q'));
  EXPECT_EQ(Capture::buffer[5000], '\0');
}

TEST(LibraryProtocol, NullTextsAreEmptyTexts) {
  Capture::Reset();
  Library().inpOre(nullptr, nullptr, Capture::buffer.data(), &Capture::Callback);
  // Two null texts still split into eight results: seven blank parts and a final "0".
  EXPECT_EQ(Capture::results, (std::vector<std::string>{" ", " ", " ", " ", " ", " ", " ", "0"}));

  Capture::Reset();
  Library().inpOre("X1", nullptr, Capture::buffer.data(), &Capture::Callback);
  // A null end with a non-empty start gives no callback at all.
  EXPECT_TRUE(Capture::results.empty());

  Capture::Reset();
  Library().oreAto(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2,
                   Capture::buffer.data(), &Capture::Callback);
  // With every text null, copies 2 delivers the blank constant text twice.
  EXPECT_EQ(Capture::results, (std::vector<std::string>{" ", " "}));
}

TEST(LibraryProtocol, WithoutHooksTheBeepGoesToStandardError) {
  HookLog::Remove();
  testing::internal::CaptureStderr();
  Capture::Reset();
  Library().inpOre("AB", "CD", Capture::buffer.data(), &Capture::Callback);
  // Without hooks the beep is one BEL character on standard error, and this call delivers no
  // result.
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\a");
  EXPECT_TRUE(Capture::results.empty());
}

}  // namespace
