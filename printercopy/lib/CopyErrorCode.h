// Result codes of the copy utility's operations; 0 is success.
#pragma once

namespace CopyErrorCode {
constexpr int kSuccess = 0;
constexpr int kNoIniFile = 1;
constexpr int kNotAdmin = 3;
constexpr int kNoPrinter = 4;
constexpr int kPrinterExists = 5;
constexpr int kBadIniForm = 6;
constexpr int kOutOfMemory = 7;
constexpr int kCopyFailed = 9;
constexpr int kInvalidName = 10;
constexpr int kKeyNotLoaded = 11;
constexpr int kTooManyQueues = 13;
constexpr int kInvalidShareName = 14;
constexpr int kAlreadyShown = 16;
constexpr int kNoUsbPort = 17;
}  // namespace CopyErrorCode
