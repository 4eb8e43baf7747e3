// Hands result texts to the caller through its buffer and callback.
#pragma once

#include "genlib/vorivuva.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorivuva {

// For every text in order: blanks removed from both ends, then rewritten
// (when a rewrite is given), an empty text sent as " ", at most 5000
// characters and a zero byte copied into the buffer, then the callback.
void DeliverResults(const std::vector<std::string>& texts, char* buffer, TGenCallbackProc callback,
                    const std::function<std::string(const std::string&)>& rewrite = {});

// One empty result: a zero byte at the start of the buffer, then the callback.
void DeliverEmptyResult(char* buffer, TGenCallbackProc callback);

// One finished result: sent as " " when empty, at most 5000 characters and
// a zero byte copied into the buffer, then the callback.
void DeliverResult(std::string_view result, char* buffer, TGenCallbackProc callback);

}  // namespace vorivuva
