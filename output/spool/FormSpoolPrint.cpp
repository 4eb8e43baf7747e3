// The spool window's output engine: the selection of the tree printed on
// the printer, plotted one pass per pen colour, or sent to a numbered
// output device, with offsets, correction files and calibration scale.
#include <QCheckBox>
#include <QLabel>
#include <QTreeWidget>
#include <algorithm>
#include <optional>
#include <stdexcept>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "core/settings/Units.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "output/print/FormPrintAbo.h"
#include "output/print/PrintLoopScope.h"
#include "output/spool/FormSpool.h"
#include "output/spool/SpoolOutputRules.h"
#include "output/spool/SpoolPictures.h"
#include "platform/canvas/Canvas.h"
#include "platform/paths/StoredPath.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrintPages.h"
#include "platform/print/PrintServer.h"

namespace {

constexpr char kPlateTitle[] = "Torlen2000 - Page:";
constexpr char kJobTitle[] = "Torlen2000 ";
constexpr int kThermalMarkY = 60;

// The four zero-point offsets as they were, and the calibration scale at
// 1.0, once the scope ends, also after an error.
class TOutputStateGuard {
 public:
  TOutputStateGuard()
      : printerX_(PrinterOffsetX), printerY_(PrinterOffsetY), plotterX_(PlotterOffsetX), plotterY_(PlotterOffsetY) {}
  ~TOutputStateGuard() {
    PrinterOffsetX = printerX_;
    PrinterOffsetY = printerY_;
    PlotterOffsetX = plotterX_;
    PlotterOffsetY = plotterY_;
    ScaleX = 1.0f;
    ScaleY = 1.0f;
  }
  TOutputStateGuard(const TOutputStateGuard&) = delete;
  TOutputStateGuard& operator=(const TOutputStateGuard&) = delete;

 private:
  int32_t printerX_, printerY_, plotterX_, plotterY_;
};

std::filesystem::path ProgramFile(const char* name) {
  return ConfinedStoredPath(ProgramFolder(), name).value_or(ProgramFolder() / name);
}

// A thermal strip printer's plate: while the scope lasts, each strip that
// prints after one that printed starts a new page of the document. The
// plate's first strip that prints goes on the page the print loop gave the
// plate, with its mark.
class TStripPagingScope {
 public:
  explicit TStripPagingScope(TPrintPages& pages) {
    StripDrawn = false;
    StripPagePending = false;
    StripNewPage = [&pages] { pages.NewPage(); };
  }
  ~TStripPagingScope() {
    StripNewPage = nullptr;
    StripDrawn = false;
    StripPagePending = false;
  }
  TStripPagingScope(const TStripPagingScope&) = delete;
  TStripPagingScope& operator=(const TStripPagingScope&) = delete;
};

// A fault of the print server in the user's language: what happened, the
// server, and that the plates wait in the queue.
std::string PrintServerMessage(const EPrintServerError& error) {
  const int32_t what = error.Kind() == EPrintServerError::TKind::Unreachable ? 6800 : 6801;
  const QString text = UiText(what) + " \"" + QString::fromStdString(error.Server()) + "\"\n" + UiText(6802);
  return text.toStdString();
}

TDrawFlags BaseFlags(const TFileSpool& spool) {
  TDrawFlags flags = dfOutput | dfNoPlateOutline | dfNoArticleOutline | dfPrinting;
  if (spool.SubfieldsOnlyText == "A") flags |= dfSelectedSubOnly;
  return flags;
}

}  // namespace

int32_t EntryNumber(const TFileSpool& spool, const TFilePiastraIdx& entry) {
  for (int32_t i = 0; i < spool.EntryCount(); ++i) {
    if (spool.Entry(i) == &entry) return i + 1;
  }
  return 0;
}

void TFormSpool::APrintExecute() {
  PlotMode = false;
  ::LoadDeviceFile(ProgramDeviceFilePath(kPrinterDeviceFile), Printer());
  CalMeasured = Calibration;
  CalNominal = CalibrationRef;
  ThermalMode = ThermalPrinter != 0;
  plotterModel_ = PlotterType;
  PrintSelected();
}

void TFormSpool::APlotExecute() {
  PlotMode = true;
  ThermalMode = false;
  TCurrentPrinterScope plotter(PlotterPrinter());
  ::LoadDeviceFile(ProgramDeviceFilePath(kPlotterDeviceFile), Printer());
  plotterModel_ = PlotterType;
  PrintSelected();
}

void TFormSpool::BtnPr1Click(int32_t number) {
  if (number < 1 || number > kSpoolDeviceCount) return;
  const int32_t n = number - 1;
  ::LoadDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(number)), Printer());
  PlotMode = Printer().Technology() == kTechnologyPlotter;
  TOutputStateGuard offsets;
  PrinterOffsetX = PlotterOffsetX = DeviceOffsets[n].X;
  PrinterOffsetY = PlotterOffsetY = DeviceOffsets[n].Y;
  ThermalMode = DeviceThermal[n] != 0;
  CalMeasured = DeviceCalibration[n];
  CalNominal = DeviceCalibrationRef[n];
  plotterModel_ = DevicePlotterType[n];
  PrintSelected();
}

void TFormSpool::PrintSelected() {
  TFileSpool* spool = SelectedSpool();
  if (spool == nullptr) return;
  std::vector<TFilePiastraIdx*> entries;
  std::string title;
  if (TFilePiastraIdx* entry = SelectedEntry()) {
    entries.push_back(entry);
    title = kPlateTitle + std::to_string(EntryNumber(*spool, *entry));
  } else {
    for (int32_t i = 0; i < spool->EntryCount(); ++i) entries.push_back(spool->Entry(i));
    if (ThermalMode && ckInvert_->isChecked()) std::reverse(entries.begin(), entries.end());
    title = kJobTitle + spool->JobName;
  }
  PrintEntries(*spool, entries, title);
}

// The plates are marked printed only once the document reached the queue:
// an aborted or failed document sends nothing.
void TFormSpool::PrintEntries(TFileSpool& spool, const std::vector<TFilePiastraIdx*>& entries,
                              const std::string& title) {
  std::vector<TFilePiastraIdx*> drawn;
  bool sent = false;
  try {
    TPrintLoopScope loop(this, QString(), QString());
    TPrintDocument document(Printer(), plotterModel_, WindowsVersion);
    document.BeginDoc(title);
    for (size_t i = 0; i < entries.size(); ++i) {
      if (i > 0) document.NewPage();
      if (PrintSpoolPlate(spool, *entries[i], document)) drawn.push_back(entries[i]);
      if (PrintAborted != 0) break;
    }
    if (PrintAborted != 0) {
      document.Abort();
    } else {
      document.EndDoc();
      sent = true;
    }
  } catch (const EPrintServerError& error) {
    treeJob_->viewport()->update();
    throw std::runtime_error(PrintServerMessage(error));
  } catch (...) {
    treeJob_->viewport()->update();
    throw;
  }
  if (sent) MarkPrinted(spool, drawn);
  treeJob_->viewport()->update();
}

void TFormSpool::MarkPrinted(TFileSpool& spool, const std::vector<TFilePiastraIdx*>& entries) {
  if (entries.empty()) return;
  for (TFilePiastraIdx* entry : entries) {
    entry->Printed = 1;
    if (entry->Node != nullptr) static_cast<QTreeWidgetItem*>(entry->Node)->setIcon(0, PlateNodeIcon(true));
  }
  spool.RewriteIndex();
  if (spool.AllPrinted()) {
    if (QTreeWidgetItem* node = JobNode(&spool)) SetJobIcon(node, spool);
  }
}

bool TFormSpool::PrintSpoolPlate(TFileSpool& spool, TFilePiastraIdx& entry, TPrintPages& document) {
  std::unique_ptr<TPiastra> plate = spool.LoadPlate(entry);
  if (!plate) return false;
  if (FormPrintAbo != nullptr) {
    FormPrintAbo->LInfo1()->setText(UiText(6364) + UiString(spool.JobName));
    FormPrintAbo->LInfo2()->setText(UiText(6365) + QString::number(EntryNumber(spool, entry)));
  }
  TOutputStateGuard state;
  if (PlotMode) DrawPenPasses(*plate, spool, document, BaseFlags(spool));
  else DrawPrinterPass(*plate, document, BaseFlags(spool));
  return true;
}

// One pass per pen colour on the same page; the plotter sees the elements
// of one colour after the other. Pictures are drawn by the first pass only.
void TFormSpool::DrawPenPasses(TPiastra& plate, TFileSpool& spool, TPrintPages& document, TDrawFlags flags) {
  flags |= dfPenPass | dfPlotterOffset;
  const std::vector<ColorRef> colours = CollectPenColours(*spool.Pool);
  for (size_t i = 0; i < colours.size(); ++i) {
    CurrentPenColor = colours[i];
    const TDrawFlags pass = i == 0 ? flags : static_cast<TDrawFlags>(flags | dfNoPictures);
    DrawPlate(plate, document.Canvas(), std::nullopt, 1.0L, dmPlotter, dmPlotter, pass);
  }
}

// A thermal strip printer prints one strip per page. Each strip keeps its
// place on the plate (model position plus the offsets), as on every other
// printer: the device offsets, the printer centring and the correction file
// are measured against the plate's positions, and the length factor scales
// the position along the strip from the plate's edge. The mark at the top
// of the plate's first page is set once per plate.
void TFormSpool::DrawPrinterPass(TPiastra& plate, TPrintPages& document, TDrawFlags flags) {
  flags |= dfPrinterOffset;
  TCorrection correction;
  std::optional<TStripPagingScope> paging;
  if (ThermalMode) {
    correction = ReadCorrectionFile(ProgramFile(kThermalCorrectionFile));
    paging.emplace(document);
    document.Canvas().SetPixel(document.PageWidth() / 2, kThermalMarkY, 0x000000);
    flags |= dfStripsOnly | dfStripLength;
  } else {
    correction = ReadCorrectionFile(ProgramFile(kPrinterCorrectionFile));
  }
  PrinterOffsetX += correction.X;
  PrinterOffsetY += correction.Y;
  ScaleX = CalibrationScale(CalMeasured.X, CalNominal.X);
  ScaleY = CalibrationScale(CalMeasured.Y, CalNominal.Y);
  DrawPlate(plate, document.Canvas(), std::nullopt, 1.0L, dmPrinter, dmPrinter, flags);
}
