/*
 * Registers the spool classes with the stream class table so streams can read them.
 */
#include "core/spool/SpoolRegistration.h"

#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "core/stream/StreamClassTable.h"

void RegisterSpoolClasses() {
  RegisterStreamClass<TFileSpool>();
  RegisterStreamClass<TFilePiastraIdx>();
}
