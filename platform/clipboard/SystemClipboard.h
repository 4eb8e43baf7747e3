// The system clipboard behind the core's clipboard interface. A registered
// format travels under a private MIME type of its own, made from its name
// ("TRL_2000_LAV" -> "application/x-trl_2000_lav"), so that another running
// copy of the program finds the data under the same type.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/clipboard/ClipboardAccess.h"

// The MIME type of a registered format; empty for an unknown number.
QString ClipboardMimeType(uint32_t format);

// Needs the application object; without one the clipboard holds nothing and
// takes nothing.
class TSystemClipboard : public TClipboard {
 public:
  void Clear() override;
  bool HasFormat(uint32_t format) const override;
  void SetData(uint32_t format, const std::string& data) override;
  std::optional<std::string> GetData(uint32_t format) const override;
};
