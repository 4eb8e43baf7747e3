/*
 * Copies result texts into the caller's buffer one at a time, each followed by a call to the
 * callback, so every text overwrites the one before it.
 */
#include "genlib/Delivery.h"

#include "genlib/CharClass.h"

#include <algorithm>
#include <cstring>

namespace vorivuva {

void DeliverResults(const std::vector<std::string>& texts, char* buffer, TGenCallbackProc callback,
                    const std::function<std::string(const std::string&)>& rewrite) {
  if (buffer == nullptr || callback == nullptr) return;
  for (const std::string& text : texts) {
    std::string result = TrimBlanks(text);
    if (rewrite) result = rewrite(result);
    DeliverResult(result, buffer, callback);
  }
}

void DeliverResult(std::string_view result, char* buffer, TGenCallbackProc callback) {
  // An empty result goes out as " ", so only DeliverEmptyResult leaves an empty buffer.
  if (result.empty()) result = " ";
  // The buffer needs room for VORIVUVA_MAX_RESULT_LENGTH characters plus the zero byte.
  const std::size_t length = std::min<std::size_t>(result.size(), VORIVUVA_MAX_RESULT_LENGTH);
  std::memcpy(buffer, result.data(), length);
  buffer[length] = '\0';
  callback();
}

void DeliverEmptyResult(char* buffer, TGenCallbackProc callback) {
  if (buffer == nullptr || callback == nullptr) return;
  buffer[0] = '\0';
  callback();
}

}  // namespace vorivuva
