// Program-wide state shared by the generator's parsers and engines, and the
// dot escaping of generator texts.
//
// Parts hold every "." of the user's texts as six backslashes when the row's
// step is a whole number, so that a decimal point there is constant text and
// never part of a counter; the texts written into fields turn them back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "genlib/vorivuva.h"

class TGenRec;

// Receiver of every generated text: the generator being run. The text is
// valid for the call only (it may lie in the library's buffer).
class TGenTextSink {
 public:
  virtual ~TGenTextSink() = default;
  virtual void FeedText(std::string_view text) = 0;
};

// Direction of counter 1 found by the last parse: 1 ascending, -1
// descending. Callers set it to 1 before each parse.
extern int32_t GenDirection;
// The generator that receives the texts of the engine, or none. It keeps
// pointing to the last generator run.
extern TGenTextSink* GenActiveGenerator;

// The one buffer handed to every library call; the library writes each
// result into it before it calls the callback passed with the call.
extern char GenTextBuffer[VORIVUVA_BUFFER_SIZE];
// The row whose parts GenParseCallback fills, or none.
extern TGenRec* GenParseRow;
// Results GenParseCallback has received in the current parse.
extern int32_t GenParseIndex;

// Callback of INP_ORE: the results in order are prefix, counter 1 from and
// to, middle, counter 2 from and to, suffix (stored as received) and the
// direction of counter 1; later results are ignored.
void GenParseCallback();
// Callback of ORE_ATO: hands the trimmed text to GenActiveGenerator.
void GenOutputCallback();
// The text in GenTextBuffer up to its first zero byte.
std::string GenBufferText();

inline constexpr const char* kGenEscapedDot = "\\\\\\\\\\\\";

// Every "." replaced by six backslashes.
std::string EscapeGeneratorDots(const std::string& text);
// Every run of six backslashes, left to right and not overlapping, replaced by ".".
std::string UnescapeGeneratorDots(std::string_view text);
// Escapes the dots of both texts when the fractional part of |step| is at
// most 0.000001.
void EscapeDotsForStep(std::string& startText, std::string& endText, double step);
