/*
 * Picks the clipboard the core uses: the installed one when set, else one in-memory clipboard kept
 * for the whole run.
 */
#include "platform/clipboard/ClipboardAccess.h"

namespace {

TMemoryClipboard& DefaultClipboard() {
  static TMemoryClipboard clipboard;
  return clipboard;
}

TClipboard*& InstalledClipboard() {
  // Not owned here; nullptr falls back to the in-memory clipboard.
  static TClipboard* clipboard = nullptr;
  return clipboard;
}

}  // namespace

std::optional<std::string> TMemoryClipboard::GetData(uint32_t format) const {
  const auto it = data_.find(format);
  if (it == data_.end()) return std::nullopt;
  return it->second;
}

TClipboard& ProgramClipboard() {
  TClipboard* installed = InstalledClipboard();
  return installed != nullptr ? *installed : DefaultClipboard();
}

void SetProgramClipboard(TClipboard* clipboard) { InstalledClipboard() = clipboard; }
