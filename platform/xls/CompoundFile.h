// A compound document file (OLE2 structured storage, version 3, 512-byte
// sectors) that holds one stream under the root storage.
#pragma once

#include <string>
#include <string_view>

// The file bytes holding stream under name (at most 31 characters, ASCII).
// The stream is padded with zeros to at least 4096 bytes, so that it lives
// in ordinary sectors and no mini stream is needed.
std::string BuildCompoundFile(std::u16string_view name, std::string_view stream);
