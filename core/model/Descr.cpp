/*
 * Streams a description as its single text string.
 */
#include "core/model/Descr.h"

#include "core/stream/ObjectStream.h"

void TDescr::Load(TObjectStream& stream) { Text = stream.ReadStr(); }

void TDescr::Store(TObjectStream& stream) const { stream.WriteStr(Text); }
