// One entry of a spool file's page index: where the page's plate lies in the
// file, whether it has been output, and what the page shows.
#pragma once

#include <cstdint>
#include <string>

#include "core/stream/StreamableObject.h"

class TFileSpool;

class TFilePiastraIdx : public TStreamableObject {
 public:
  uint8_t Printed = 0;
  // Absolute file position of the page's plate object (its registration code).
  int32_t Offset = 0;
  std::string PlateName;
  std::string RangeText;

  // Run time: the spool file the entry was read with (none for an entry made
  // by BuildIndex), and what the user interface keeps with it.
  TFileSpool* Owner = nullptr;
  void* Node = nullptr;

  uint16_t StreamCode() const override { return 1290; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
};
