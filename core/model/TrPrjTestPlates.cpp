// The developer command that fills a job with plates made from a drawing.
#include "core/dxf/DxfTemplates.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "platform/paths/StoredPath.h"

namespace {
const char kTestPlateDrawing[] = "DXFTest\\TestPlate.dxf";
}

int32_t TTrPrj::AddTestPlates(int32_t count, const DeviceCaps& printer, TDxfReaderUi& readerUi) {
  const auto drawing = ConfinedStoredPath(ProgramFolder(), kTestPlateDrawing);
  int32_t appended = 0;
  // The loop runs only while the drawing path resolved, so an unresolved path appends nothing and
  // returns 0; the first plate that fails to load ends the loop, keeping those already appended.
  for (int32_t i = 0; i < count && drawing; ++i) {
    std::unique_ptr<TPiastra> plate = PlateFromDxf(*drawing, printer, readerUi);
    if (!plate) break;
    plate->View = PaintBox;
    plate->Job = this;
    Plates->Insert(plate.release());
    ++appended;
  }
  // Tabs are refreshed and the last plate is made current only when something was added.
  if (appended > 0) {
    RefreshTabs();
    SetCurrentPlate(PlateCount() - 1);
  }
  return appended;
}
