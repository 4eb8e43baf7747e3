/*
 * Reads and writes one spool index entry in the fixed order Printed, Offset, PlateName, RangeText.
 */
#include "core/spool/FilePiastraIdx.h"

#include "core/stream/ObjectStream.h"

void TFilePiastraIdx::Load(TObjectStream& stream) {
  Printed = stream.ReadBool();
  Offset = stream.ReadI32();
  PlateName = stream.ReadStr();
  RangeText = stream.ReadStr();
  // Node is run-time state and is never stored, so each load clears it.
  Node = nullptr;
}

void TFilePiastraIdx::Store(TObjectStream& stream) const {
  stream.WriteBool(Printed != 0);
  stream.WriteI32(Offset);
  stream.WriteStr(PlateName);
  stream.WriteStr(RangeText);
}
