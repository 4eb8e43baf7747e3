// Named clipboard formats: each name gets a number of its own for the run
// (the first call registers it, later calls give the same number), in the
// range Windows gives registered formats. On the system clipboard the data
// goes under a private MIME type made from the name (SystemClipboard.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

uint32_t RegisterClipboardFormat(std::string_view name);

// The name a number was registered under; empty for an unknown number.
std::string ClipboardFormatName(uint32_t format);
