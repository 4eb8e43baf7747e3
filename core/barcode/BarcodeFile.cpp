/*
 * Reads a barcode format file through the checked-file reader, which opens an object stream, takes
 * one barcode object and requires the stream to end there. Objects of the older classes, codes
 * 5011 to 5016, are replaced by new objects of the matching current class, which receive the
 * stored block. RegisterBarcodeClasses pairs each stream code with its class, both the older codes
 * and the current ones from 5021 on.
 */
#include "core/barcode/BarcodeFile.h"

#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/barcode/EanCodes.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamClassTable.h"

uint8_t BarcodeEditorMillimetres = 1;

namespace {

// A new object of the current class for an older class's code, or nullptr.
std::unique_ptr<TBaseCodBar> CurrentClassFor(uint16_t kind) {
  // Each older code maps to the class registered ten codes higher: 5011 gives TCode39, registered
  // as 5021.
  switch (kind) {
    case 5011:
      return std::make_unique<TCode39>();
    case 5012:
      return std::make_unique<TEan8>();
    case 5013:
      return std::make_unique<TEan13>();
    case 5014:
      return std::make_unique<TCode32>();
    case 5015:
      return std::make_unique<TInt25>();
    case 5016:
      return std::make_unique<TCodaBar>();
    default:
      return nullptr;
  }
}

}  // namespace

std::unique_ptr<TBaseCodBar> LoadBarcodeFile(const std::filesystem::path& fileName) {
  std::unique_ptr<TBaseCodBar> loaded = ReadCheckedFile(fileName, TFileKind::BarcodeFormat, [&] {
    TObjectStream stream(fileName, fmOpenRead);
    std::unique_ptr<TBaseCodBar> read = stream.GetAs<TBaseCodBar>();
    stream.CheckAtEnd();
    return read;
  });
  const uint16_t kind = loaded->BarcodeKind();
  std::unique_ptr<TBaseCodBar> current = CurrentClassFor(kind);
  // An object that is already of a current class comes back just as it was read.
  if (!current) return loaded;
  current->Block = loaded->Block;
  // Replacing an older EAN-8 or EAN-13 object always switches the check digit on, whatever flag
  // was stored.
  if (kind == 5012 || kind == 5013) current->Block.AddCheck = 1;
  return current;
}

void RegisterBarcodeClasses() {
  RegisterStreamClassCode<TBaseCodBar>(5010);
  RegisterStreamClassCode<TCode39_o>(5011);
  RegisterStreamClassCode<TEan8_o>(5012);
  RegisterStreamClassCode<TEan13_o>(5013);
  RegisterStreamClassCode<TCode32_o>(5014);
  RegisterStreamClassCode<TInt25_o>(5015);
  RegisterStreamClassCode<TCodaBar_o>(5016);
  RegisterStreamClassCode<TCode39>(5021);
  RegisterStreamClassCode<TEan8>(5022);
  RegisterStreamClassCode<TEan13>(5023);
  RegisterStreamClassCode<TCode32>(5024);
  RegisterStreamClassCode<TInt25>(5025);
  RegisterStreamClassCode<TCodaBar>(5026);
  RegisterStreamClassCode<TUPCA>(5027);
  RegisterStreamClassCode<TUPCE>(5028);
  RegisterStreamClassCode<TCode39Ascii>(5029);
  RegisterStreamClassCode<TCode93>(5030);
  RegisterStreamClassCode<TCode128>(5031);
  RegisterStreamClassCode<TCodeEANUCC>(5032);
  RegisterStreamClassCode<TCodePDF417>(5033);
}
