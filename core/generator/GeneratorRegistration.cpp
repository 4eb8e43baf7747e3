/*
 * Registers TGenRec, then TGenMng, with the stream class table.
 */
#include "core/generator/GeneratorRegistration.h"

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/stream/StreamClassTable.h"

void RegisterGeneratorClasses() {
  RegisterStreamClass<TGenRec>();
  RegisterStreamClass<TGenMng>();
}
