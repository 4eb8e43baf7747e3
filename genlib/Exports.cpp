// The C interface of the library. No exception leaves it: a call that fails
// inside delivers what a refused or empty result delivers.
#include "genlib/vorivuva.h"

#include "genlib/BaseConversion.h"
#include "genlib/CharClass.h"
#include "genlib/Delivery.h"
#include "genlib/GenTableConverter.h"
#include "genlib/RangeExpander.h"
#include "genlib/RangeSplitter.h"
#include "genlib/ResultList.h"
#include "genlib/UiHooks.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>

namespace {

const char* const kConversionFailed = "Conversion not Possible !";

std::string Text(const char* text) { return text == nullptr ? std::string() : std::string(text); }

// Copies at most outSize - 1 characters and a zero byte, but returns the full length of the result
// (capped at INT32_MAX), so a return of outSize or more shows the text was cut.
int32_t WriteOut(const std::string& result, char* out, int32_t outSize) {
  if (out != nullptr && outSize > 0) {
    const std::size_t length = std::min<std::size_t>(result.size(), static_cast<std::size_t>(outSize) - 1);
    std::memcpy(out, result.data(), length);
    out[length] = '\0';
  }
  return static_cast<int32_t>(std::min<std::size_t>(result.size(), INT32_MAX));
}

// A conversion that throws writes an empty text and returns 0.
int32_t ConvertNumber(const char* numberText, int base, char* out, int32_t outSize) {
  try {
    return WriteOut(vorivuva::DecimalToBase(Text(numberText), base), out, outSize);
  } catch (...) {
    return WriteOut(std::string(), out, outSize);
  }
}

}  // namespace

extern "C" {

// A refused or throwing split beeps and sends nothing; otherwise the parts go out in order, then
// the direction as its decimal text as the last result.
int32_t INP_ORE(const char* startText, const char* endText, char* buffer, TGenCallbackProc callback) {
  std::optional<vorivuva::SplitRange> range;
  try {
    range = vorivuva::SplitStartEnd(Text(startText), Text(endText));
  } catch (...) {
    range.reset();
  }
  if (!range) {
    vorivuva::RefusalBeep();
    return 0;
  }
  std::vector<std::string> results(range->parts.begin(), range->parts.end());
  results.push_back(std::to_string(range->direction));
  vorivuva::DeliverResults(results, buffer, callback);
  return 0;
}

int32_t ORE_ATO(const char* prefix, const char* counter1From, const char* counter1To, const char* middle,
                const char* counter2From, const char* counter2To, const char* suffix, const char* stepText,
                const char* numbering, int32_t copies, char* buffer, TGenCallbackProc callback) {
  // The whole expansion is set up before anything reaches the callback, so a range over the limit
  // is reported and sends no result at all.
  std::optional<vorivuva::RangeExpansion> expansion;
  try {
    const std::array<std::string, 7> parts{Text(prefix),       Text(counter1From), Text(counter1To), Text(middle),
                                           Text(counter2From), Text(counter2To),   Text(suffix)};
    expansion.emplace(parts, Text(stepText), copies);
  } catch (const vorivuva::ResultLimitExceeded&) {
    vorivuva::ReportTooManyTexts();
    return 0;
  } catch (...) {
    return 0;
  }
  if (buffer == nullptr || callback == nullptr) return 0;
  // Each text is made, trimmed and rewritten once and handed over as many
  // times as it stands in the range.
  const int base = vorivuva::BaseOfNumbering(Text(numbering));
  // Kept outside the visitor so its storage is reused from one text to the next.
  std::string result;
  expansion->ForEach([&](std::string_view text, std::int64_t count) {
    const std::string_view trimmed = vorivuva::TrimmedBlanks(text);
    // Base 10 only trims; other bases also rewrite each digit run.
    if (base == 10) {
      result.assign(trimmed);
    } else {
      result = vorivuva::RewriteDigitRuns(trimmed, base);
    }
    for (std::int64_t k = 0; k < count; ++k) vorivuva::DeliverResult(result, buffer, callback);
  });
  return 0;
}

// The folder argument is ignored; a failed or throwing conversion shows the error box and sends
// one empty result.
int32_t GEN_TXT(const char* tableFile, const char* /*folder*/, char* buffer, TGenCallbackProc callback) {
  std::optional<std::vector<std::string>> lines;
  try {
    lines = vorivuva::ConvertGenTable(Text(tableFile));
  } catch (...) {
    lines.reset();
  }
  if (!lines) {
    vorivuva::ShowErrorBox(kConversionFailed);
    vorivuva::DeliverEmptyResult(buffer, callback);
    return 0;
  }
  vorivuva::DeliverResults(*lines, buffer, callback);
  return 0;
}

// Results go to append with the list pointer rather than to a buffer, and numbering is ignored; a
// missing append or copies of 0 or less sends nothing.
int32_t INARRAI(const char* text, const char* /*numbering*/, int32_t copies, void* list, VorivuvaAppendProc append) {
  if (append == nullptr || copies <= 0) return 0;
  try {
    vorivuva::ResultList texts;
    texts.Append(Text(text), copies);
    // append is called only once the whole list is built, so a throw while building leaves the
    // list untouched.
    for (const std::string& t : texts.Take()) append(list, t.c_str());
  } catch (const vorivuva::ResultLimitExceeded&) {
    vorivuva::ReportTooManyTexts();
  } catch (...) {
  }
  return 0;
}

int32_t OTT_ESA(const char* text, const char* numbering, char* out, int32_t outSize) {
  try {
    return WriteOut(vorivuva::RewriteDigitRuns(Text(text), vorivuva::BaseOfNumbering(Text(numbering))), out, outSize);
  } catch (...) {
    return WriteOut(std::string(), out, outSize);
  }
}

// Base 16; DEC_OTT below differs only in base 8.
int32_t DEC_ESA(const char* numberText, char* out, int32_t outSize) { return ConvertNumber(numberText, 16, out, outSize); }

int32_t DEC_OTT(const char* numberText, char* out, int32_t outSize) { return ConvertNumber(numberText, 8, out, outSize); }

void VorivuvaSetUiHooks(VorivuvaErrorBoxProc errorBox, VorivuvaBeepProc beep) { vorivuva::SetUiHooks(errorBox, beep); }

}  // extern "C"
