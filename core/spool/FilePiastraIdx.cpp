#include "core/spool/FilePiastraIdx.h"

#include "core/stream/ObjectStream.h"

void TFilePiastraIdx::Load(TObjectStream& stream) {
  Printed = stream.ReadU8();
  Offset = stream.ReadI32();
  PlateName = stream.ReadStr();
  RangeText = stream.ReadStr();
  Node = nullptr;
}

void TFilePiastraIdx::Store(TObjectStream& stream) const {
  stream.WriteU8(Printed);
  stream.WriteI32(Offset);
  stream.WriteStr(PlateName);
  stream.WriteStr(RangeText);
}
