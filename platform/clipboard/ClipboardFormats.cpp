/*
 * Hands out clipboard format numbers by position in one shared list of names, under a mutex so
 * threads can register and look up at the same time.
 */
#include "platform/clipboard/ClipboardFormats.h"

#include <mutex>
#include <vector>

#include "platform/text/AsciiCase.h"

namespace {

constexpr uint32_t kFirstRegisteredFormat = 0xC000;

std::mutex& FormatsMutex() {
  static std::mutex mutex;
  return mutex;
}

std::vector<std::string>& Formats() {
  static std::vector<std::string> formats;
  return formats;
}

}  // namespace

// Names are compared ignoring ASCII case, as the system does.
uint32_t RegisterClipboardFormat(std::string_view name) {
  std::lock_guard<std::mutex> lock(FormatsMutex());
  std::vector<std::string>& formats = Formats();
  for (size_t i = 0; i < formats.size(); ++i) {
    if (EqualsIgnoringAsciiCase(formats[i], name)) return kFirstRegisteredFormat + static_cast<uint32_t>(i);
  }
  // A new name goes at the end: the first name gets 0xC000, the second 0xC001, and since the list
  // only grows, a number keeps its name for the run.
  formats.emplace_back(name);
  return kFirstRegisteredFormat + static_cast<uint32_t>(formats.size() - 1);
}

std::string ClipboardFormatName(uint32_t format) {
  std::lock_guard<std::mutex> lock(FormatsMutex());
  const std::vector<std::string>& formats = Formats();
  // Numbers below 0xC000 or past the last name give an empty name.
  if (format < kFirstRegisteredFormat || format - kFirstRegisteredFormat >= formats.size()) return {};
  return formats[format - kFirstRegisteredFormat];
}
