/*
 * A test-print dialog that shows the chosen device, edits that device's X/Y offset and the font
 * precision, and prints the job's current plate under a fixed document title. The edits write
 * straight into the global settings as they change, converting millimetres to stored hundredths.
 * RefreshDevice copies the settings back into the edits with updating_ set, so loading does not
 * echo a write. Call SetJob and SetPlotter before Print, because without a job or a current plate
 * printing does nothing.
 */
#include "output/print/FormPrint.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <cmath>

#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "app/widgets/MainWindowServices.h"
#include "core/settings/DesignCaptions.h"
#include "core/attr/AttrState.h"
#include "core/model/Piastra.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/PrintLoopScope.h"
#include "output/print/PrintWindowLook.h"
#include "platform/print/PrintDocument.h"
#include "core/model/JobName.h"

namespace {

constexpr char kTestPrintTitle[] = "Stampa di prova Torlen2000";

int32_t RoundHalfEven(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

TSpinEdit* MakeEdit(QWidget* parent, const char* name, double low, double high, int decimals) {
  auto* edit = new TSpinEdit(parent);
  edit->setObjectName(name);
  edit->setRange(low, high);
  edit->setDecimals(decimals);
  return edit;
}

}  // namespace

TFormPrint::TFormPrint(QWidget* owner) : TProgramForm(owner, "FormPrint") {
  setWindowTitle("Finestra provvisoria di stampa");
  auto* grid = new QGridLayout(this);
  lDevice_ = new QLabel(this);
  lDevice_->setObjectName("LDevice");
  // Offsets in millimetres, three decimals typed so that 0.125 reaches the
  // handler as it is; the settings keep hundredths.
  editX_ = MakeEdit(this, "EditX", -1000.0, 1000.0, 3);
  editY_ = MakeEdit(this, "EditY", -1000.0, 1000.0, 3);
  editPrecision_ = MakeEdit(this, "EditPrecision", 1.0, 100.0, 0);
  // This matches PrecisionChanged, which stores 1 when the field is empty.
  editPrecision_->SetFallback(1.0);
  ckPlate_ = new QCheckBox("Stampa il disegno della piastra", this);
  ckPlate_->setObjectName("CKPlate");
  ckArticles_ = new QCheckBox("Stampa il disegno degli articoli", this);
  ckArticles_->setObjectName("CKArticles");
  ckCross_ = new QCheckBox("Croce sul campo per verificare la centratura", this);
  ckCross_->setObjectName("CKCross");
  btnSetup_ = new QPushButton("Imposta", this);
  btnSetup_->setObjectName("BtnSetup");
  btnPrint_ = new QPushButton("Stampa", this);
  btnPrint_->setObjectName("BtnPrint");
  btnExit_ = new QPushButton("Esci", this);
  btnExit_->setObjectName("BtnExit");

  grid->addWidget(lDevice_, 0, 0, 1, 4);
  grid->addWidget(new QLabel("Offset X (mm):", this), 1, 0);
  grid->addWidget(editX_, 1, 1);
  grid->addWidget(new QLabel("Offset Y (mm):", this), 1, 2);
  grid->addWidget(editY_, 1, 3);
  grid->addWidget(new QLabel("Precisione:", this), 2, 0);
  grid->addWidget(editPrecision_, 2, 1);
  grid->addWidget(ckPlate_, 3, 0, 1, 4);
  grid->addWidget(ckArticles_, 4, 0, 1, 4);
  grid->addWidget(ckCross_, 5, 0, 1, 4);
  grid->addWidget(btnSetup_, 6, 0);
  grid->addWidget(btnPrint_, 6, 2);
  grid->addWidget(btnExit_, 6, 3);

  // X and Y share one handler, and the flag picks which offset setting is written.
  editX_->OnChange = [this] { OffsetChanged(true); };
  editY_->OnChange = [this] { OffsetChanged(false); };
  editPrecision_->OnChange = [this] { PrecisionChanged(); };
  connect(btnSetup_, &QPushButton::clicked, this, [this] { Setup(); });
  connect(btnPrint_, &QPushButton::clicked, this, [this] { Print(); });
  connect(btnExit_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
}

void TFormPrint::showEvent(QShowEvent* event) {
  ApplyPrintWindowLook(this, "Finestra provvisoria di stampa", {}, {editX_, editY_, editPrecision_}, false);
  TProgramForm::showEvent(event);
}

void TFormPrint::SetPlotter(bool plotter) {
  plotter_ = plotter;
  RefreshDevice();
}

void TFormPrint::RefreshDevice() {
  // While this is set, OffsetChanged and PrecisionChanged return at once instead of writing the
  // loaded values back.
  updating_ = true;
  if (plotter_) {
    lDevice_->setText("Stampo su plotter: " + QString::fromStdString(PlotterPrinter().Device()));
    // Settings hold hundredths, so a stored 125 shows as 1.25 mm.
    editX_->SetValueQuietly(PlotterOffsetX / 100.0);
    editY_->SetValueQuietly(PlotterOffsetY / 100.0);
  } else {
    lDevice_->setText("Stampo su stampante: " + QString::fromStdString(Printer().Device()));
    editX_->SetValueQuietly(PrinterOffsetX / 100.0);
    editY_->SetValueQuietly(PrinterOffsetY / 100.0);
  }
  editPrecision_->SetValueQuietly(FontPrecision);
  updating_ = false;
}

// The value as typed (0 when empty) in hundredths of a millimetre, with the
// stored sign.
void TFormPrint::OffsetChanged(bool xAxis) {
  if (updating_) return;
  TSpinEdit* edit = xAxis ? editX_ : editY_;
  // Typing 0.125 mm gives 12.5 hundredths, which is stored as 12. An empty field stores 0.
  const int32_t value = edit->IsEmpty() ? 0 : RoundHalfEven(edit->Value() * 100.0);
  // Only the chosen device's offset changes; the other device keeps its value.
  if (plotter_) (xAxis ? PlotterOffsetX : PlotterOffsetY) = value;
  else (xAxis ? PrinterOffsetX : PrinterOffsetY) = value;
}

void TFormPrint::PrecisionChanged() {
  if (updating_) return;
  // An empty field stores 1. Otherwise the typed value is stored rounded half to even, so 2.5
  // becomes 2.
  FontPrecision = editPrecision_->IsEmpty() ? 1 : RoundHalfEven(editPrecision_->Value());
}

void TFormPrint::Setup() {
  // Without a main window no setup runs, but the fields are still reloaded below.
  if (main_window::Widget() != nullptr) {
    if (plotter_) main_window::PlotterSetupExecute();
    else main_window::PrinterSetupExecute();
  }
  // This reloads the label and edits so they show the stored device and values after the setup
  // call.
  RefreshDevice();
}

uint16_t TFormPrint::DrawFlags() const {
  uint16_t flags = dfOutput | dfPrinting;
  if (!ckPlate_->isChecked()) flags |= dfNoPlateOutline;
  if (!ckArticles_->isChecked()) flags |= dfNoArticleOutline;
  if (ckCross_->isChecked()) flags |= dfCrossOut;
  // Exactly one of the two offset flags is set, chosen by the device.
  flags |= plotter_ ? dfPlotterOffset : dfPrinterOffset;
  return flags;
}

void TFormPrint::Print() {
  if (plotter_) {
    // The scope lasts only for this call. PrintCurrentPlate itself always opens its document on
    // Printer().
    TCurrentPrinterScope scope(PlotterPrinter());
    PrintCurrentPlate();
  } else {
    PrintCurrentPlate();
  }
}

// A failed drawing leaves the document open; it is aborted as the document
// goes, so nothing half-printed reaches the queue.
void TFormPrint::PrintCurrentPlate() {
  if (job_ == nullptr || job_->CurrentPlate() == nullptr) return;
  TPiastra& plate = *job_->CurrentPlate();
  // Plate numbers are shown 1-based, so CurrentPlateIndex 0 reads as plate 1.
  TPrintLoopScope loop(this, design_caption::kPrintingJob + JobNameText(*job_),
                       design_caption::kPrintingPlate + QString::number(job_->CurrentPlateIndex + 1));
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc(kTestPrintTitle);
  const uint8_t mode = plotter_ ? dmPlotter : dmPrinter;
  // The same mode is passed to both mode parameters. DrawFlags reads the check boxes as they are
  // at this moment.
  DrawPlate(plate, document.Canvas(), std::nullopt, 1.0L, mode, mode, DrawFlags());
  if (PrintAborted != 0) document.Abort();
  else document.EndDoc();
}
