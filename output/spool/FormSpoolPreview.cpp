// The spool window's preview: opening it for the selection, and printing
// plates from it scaled to the page of the printer chosen in the print
// dialog, which is then kept in the preview's device file.
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/attr/FitScale.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/Units.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "output/print/FormPrintAbo.h"
#include "output/print/PrintLoopScope.h"
#include "output/spool/FormPreview.h"
#include "output/spool/FormSpool.h"
#include "platform/canvas/Canvas.h"
#include "platform/print/PrintDocument.h"

namespace {

// Prefix of the print document title; PrintPreviewPages appends the job name to it.
constexpr char kPreviewTitle[] = "Preview ";

// The printer offsets at zero while a preview page is drawn.
class TZeroPrinterOffsets {
 public:
  // Captures both current offsets before zeroing them; the destructor puts them back even when
  // drawing throws, and copying is deleted so the restore happens exactly once.
  TZeroPrinterOffsets() : x_(PrinterOffsetX), y_(PrinterOffsetY) { PrinterOffsetX = PrinterOffsetY = 0; }
  ~TZeroPrinterOffsets() {
    PrinterOffsetX = x_;
    PrinterOffsetY = y_;
  }
  TZeroPrinterOffsets(const TZeroPrinterOffsets&) = delete;
  TZeroPrinterOffsets& operator=(const TZeroPrinterOffsets&) = delete;

 private:
  int32_t x_, y_;
};

}  // namespace

// The preview dialog is created as a child of this window and deleted here only when SetSpool
// throws, so a failed setup leaves no dialog behind; after exec returns it stays a child of this
// window.
void TFormSpool::APreviewExecute() {
  TFileSpool* spool = SelectedSpool();
  if (spool == nullptr) return;
  auto* preview = new TFormPreview(this);
  try {
    preview->SetSpool(spool, SelectedEntry());
  } catch (...) {
    delete preview;
    throw;
  }
  preview->exec();
}

void TFormSpool::APreviewPrintExecute() {
  TFileSpool* spool = SelectedSpool();
  if (spool == nullptr) return;
  // Loads the preview device file into Printer() first, so the dialog opens on the printer last
  // used for a preview.
  LoadPreviewPrinter();
  PrintFromPreview(this, spool, SelectedEntry());
}

void TFormSpool::LoadPreviewPrinter() { ::LoadDeviceFile(ProgramDeviceFilePath(kPreviewDeviceFile), Printer()); }

void TFormSpool::SavePreviewPrinter() { ::SaveDeviceFile(ProgramDeviceFilePath(kPreviewDeviceFile), Printer()); }

void TFormSpool::PrintFromPreview(QWidget* form, TFileSpool* spool, TFilePiastraIdx* entry) {
  if (spool == nullptr) return;
  QPrinter printer(QPrinter::HighResolution);
  // The stored setup is copied into the QPrinter only while its queue still exists; otherwise the
  // dialog starts from Qt's default printer.
  if (Printer().QueueExists()) Printer().ConfigurePrinter(printer);
  // One selected plate allows only page 1; a whole job allows 1 to EntryCount, at least 1, so an
  // empty job still gives the dialog a valid range of 1 to 1.
  const int32_t count = entry != nullptr ? 1 : std::max(1, spool->EntryCount());
  QPrintDialog dialog(&printer, form);
  dialog.setMinMax(1, count);
  printer.setFromTo(1, count);
  printer.setPrintRange(QPrinter::AllPages);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, entry == nullptr);
  if (dialog.exec() != QDialog::Accepted) return;
  // The dialog's choice becomes Printer() before printing, but the device file is written only
  // after PrintPreviewPages returns, so a throw while printing leaves the file unchanged.
  Printer().TakeFrom(printer);
  TPreviewRange range;
  // Anything other than an explicit page range prints all plates; From and To are 1-based plate
  // numbers.
  range.All = printer.printRange() != QPrinter::PageRange;
  range.From = printer.fromPage();
  range.To = printer.toPage();
  PrintPreviewPages(form, *spool, entry, range);
  SavePreviewPrinter();
}

void TFormSpool::PrintPreviewPages(QWidget* form, TFileSpool& spool, TFilePiastraIdx* entry,
                                   const TPreviewRange& range) {
  // Cleared so an abort from an earlier run cannot stop this one; the job loop checks it before
  // each plate.
  PrintAborted = 0;
  const std::string title = kPreviewTitle + spool.JobName;
  // A single plate is printed without a print loop scope and without checking for an abort.
  if (entry != nullptr) {
    TPrintDocument document(Printer(), PlotterType, WindowsVersion);
    document.BeginDoc(title);
    PrintPreviewPage(spool, *entry, document);
    document.EndDoc();
    return;
  }
  // From 0 and To 9 on a job of 5 plates prints plates 1 to 5; a To below From prints nothing but
  // still begins and ends the document.
  const int32_t from = range.All ? 1 : std::max(1, range.From);
  const int32_t to = range.All ? spool.EntryCount() : std::min(range.To, spool.EntryCount());
  TPrintLoopScope loop(form, UiText(6364) + UiString(spool.JobName), QString());
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc(title);
  for (int32_t n = from; n <= to && PrintAborted == 0; ++n) {
    // A new page before every plate but the first, so N plates give N pages.
    if (n > from) document.NewPage();
    // n is 1-based while Entry takes a 0-based index.
    PrintPreviewPage(spool, *spool.Entry(n - 1), document);
  }
  if (PrintAborted != 0) document.Abort();
  else document.EndDoc();
}

// The plate as large as the page allows, keeping its proportions, without
// zero-point offset, correction, calibration or pen passes.
void TFormSpool::PrintPreviewPage(TFileSpool& spool, TFilePiastraIdx& entry, TPrintDocument& document) {
  // A plate that cannot be loaded throws, ending the whole preview print rather than skipping the
  // plate.
  std::unique_ptr<TPiastra> plate = spool.LoadPlate(entry);
  if (!plate) throw std::runtime_error("The spool file of this print job is no longer listed.");
  if (FormPrintAbo != nullptr) {
    // EntryNumber gives 0 when the entry is not in the spool.
    FormPrintAbo->LInfo2()->setText(UiText(6365) + QString::number(EntryNumber(spool, entry)));
  }
  TZeroPrinterOffsets offsets;
  TRect page{0, 0, document.PageWidth(), document.PageHeight()};
  // The page is converted from device units to model units at scale 1, so FitScale compares the
  // page and the plate in the same units.
  DeviceToModelRect(document.Canvas(), page, 1.0L);
  const float zoom = FitScale(page, TRect{0, 0, plate->Width(), plate->Height()});
  TDrawFlags flags = dfOutput | dfNoPlateOutline | dfPrinterOffset | dfPrinting;
  if (spool.SubfieldsOnlyText == "A") flags |= dfSelectedSubOnly;
  // Output type 1 is drawn as plotter output, every other type as printer output.
  const uint8_t mode = spool.OutputType == 1 ? dmPlotter : dmPrinter;
  DrawPlate(*plate, document.Canvas(), std::nullopt, zoom, mode, mode, flags);
}
