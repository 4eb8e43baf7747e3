// The printer correction files "PRNCTR.CFG" and "PRNCTRTE.CFG", read from
// the program folder as spool output reads them before a plate is printed
// (the input holds both files, cut at the separator). The program never
// writes them.
#include "fuzz/support/FuzzSupport.h"
#include "output/setup/SetupWindowParts.h"
#include "output/spool/SpoolOutputRules.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::vector<std::string_view> files = fuzz::Split(fuzz::Bytes(data, size), 2);
  fuzz::WriteInput(kPrinterCorrectionFile, files[0]);
  fuzz::WriteInput(kThermalCorrectionFile, files[1]);
  for (const char* name : {kPrinterCorrectionFile, kThermalCorrectionFile}) {
    fuzz::Reads([&] { ReadCorrectionFile(ProgramFile(name)); });
  }
  return 0;
}
