#include "core/Registration.h"

#include "core/archive/ArchiveRegistration.h"
#include "core/attr/AttrRegistration.h"
#include "core/barcode/BarcodeFile.h"
#include "core/convert/ConvPresets.h"
#include "core/generator/GeneratorRegistration.h"
#include "core/model/ModelRegistration.h"
#include "core/settings/LangTable.h"
#include "core/spool/SpoolRegistration.h"
#include "core/stream/StreamRegistration.h"

void RegisterAllStreamClasses() {
  // Order matters only for writing, where a class's first entry gives its code.
  RegisterStreamingClasses();
  RegisterLanguageClasses();
  RegisterModelClasses();
  RegisterGeneratorClasses();  // follows the model's classes, as TGenRec follows TDescr
  RegisterSpoolClasses();      // after the generator's classes
  RegisterAttrClasses();
  RegisterArchiveClasses();
  RegisterBarcodeClasses();  // after the attribute and model classes
  RegisterConvClasses();
}
