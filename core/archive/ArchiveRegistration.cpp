/*
 * Registers the four catalogue classes so the stream can create them from their codes.
 */
#include "core/archive/ArchiveRegistration.h"

#include "core/archive/ArcInfo.h"
#include "core/stream/StreamClassTable.h"

void RegisterArchiveClasses() {
  RegisterStreamClass<TSiglaDescr>();
  RegisterStreamClass<TInfoFamiglia>();
  RegisterStreamClass<TInfoPiastra>();
  RegisterStreamClass<TInfoArticolo>();
}
