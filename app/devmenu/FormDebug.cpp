/*
 * Builds the tag test print window from three panels: device names with setup buttons, four number
 * boxes, and the print and OK buttons. A print reads the offset and zoom boxes, turns the offsets
 * into positions with TestTagPosition, and draws the first field selected in the article editor
 * onto a document on the current printer object. The plotter button makes the plotter object
 * current for that one print. Only the font precision box acts as soon as it changes, writing the
 * program-wide FontPrecision.
 */
#include "app/devmenu/FormDebug.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cfenv>
#include <cmath>
#include <optional>

#include "app/widgets/ErrorBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrState.h"
#include "core/attr/DrawFlags.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "platform/print/PrintDocument.h"
#include "platform/print/PrinterObject.h"

namespace {

constexpr char kCaption[] = "Test di stampa della tessera";
constexpr double kZoomMinimum = 0.01;
constexpr int kFontPrecisionMax = 100;

// Makes a number box with its decimals, range and fallback, and starts it showing the fallback, so
// an untouched box reads as that value.
TSpinEdit* NumberBox(QWidget* parent, const char* name, int decimals, double low, double high, double fallback) {
  auto* box = new TSpinEdit(parent);
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(decimals);
  box->setRange(low, high);
  box->SetFallback(fallback);
  box->SetValueQuietly(fallback);
  return box;
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption) {
  auto* button = new QPushButton(QString::fromLatin1(caption), parent);
  button->setObjectName(QString::fromLatin1(name));
  // Not auto-default, so a button that takes the focus does not become the one that Enter presses.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

// A tie rounds to even: 0.125 mm at zoom 1 gives 12.5 and so 12, while 0.375 mm gives 38; 10 mm at
// zoom 2 gives 500. The print passes Zoom(), never below 0.01, so the division is always by a
// positive number.
int32_t TestTagPosition(double offsetMm, double zoom) {
  // nearbyint rounds by the current floating-point mode, so the mode is set to nearest for this
  // one call and the previous mode is put back, leaving the rest of the program's rounding as it
  // was.
  const int previous = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double rounded = std::nearbyint(offsetMm * 100.0 / zoom);
  std::fesetround(previous);
  return static_cast<int32_t>(rounded);
}

TFormDebug::TFormDebug(QWidget* owner) : TProgramForm(owner, "FormDebug") {
  setWindowTitle(QString::fromLatin1(kCaption));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTopPanel());
  layout->addWidget(BuildValues());
  layout->addWidget(BuildButtons());
  FormCreate();
}

QWidget* TFormDebug::BuildTopPanel() {
  panelTop_ = new QWidget(this);
  panelTop_->setObjectName("PanelTop");
  auto* grid = new QGridLayout(panelTop_);
  lInfoPrinter_ = new QLabel(panelTop_);
  lInfoPrinter_->setObjectName("LInfoPrinter");
  lInfoPlotter_ = new QLabel(panelTop_);
  lInfoPlotter_->setObjectName("LInfoPlotter");
  btnSetupPrinter_ = Button(panelTop_, "BtnSetupPrinter", " Imposta stampante");
  btnSetupPlotter_ = Button(panelTop_, "BtnSetupPlotter", "Imposta plotter");
  grid->addWidget(btnSetupPrinter_, 0, 0);
  grid->addWidget(lInfoPrinter_, 0, 1);
  grid->addWidget(btnSetupPlotter_, 1, 0);
  grid->addWidget(lInfoPlotter_, 1, 1);
  grid->setColumnStretch(1, 1);
  connect(btnSetupPrinter_, &QPushButton::clicked, this, [this] { BtnSetupPrinterClick(); });
  connect(btnSetupPlotter_, &QPushButton::clicked, this, [this] { BtnSetupPlotterClick(); });
  return panelTop_;
}

QWidget* TFormDebug::BuildValues() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  eOfsX_ = NumberBox(panel, "EOfsX", 2, -1000.0, 1000.0, 0.0);
  eOfsY_ = NumberBox(panel, "EOfsY", 2, -1000.0, 1000.0, 0.0);
  eZoom_ = NumberBox(panel, "EZoom", 2, kZoomMinimum, 100.0, 1.0);
  // Font precision takes whole numbers from 1 to 100, the same bounds that EFontPrecChange clamps
  // to.
  eFontPrec_ = NumberBox(panel, "EFontPrec", 0, 1.0, kFontPrecisionMax, 1.0);
  const std::pair<const char*, TSpinEdit*> rows[] = {
      {"Offset X (mm):", eOfsX_}, {"Offset Y (mm):", eOfsY_}, {"Zoom:", eZoom_}, {"Precisione font:", eFontPrec_}};
  int row = 0;
  for (const auto& entry : rows) {
    grid->addWidget(new QLabel(QString::fromLatin1(entry.first), panel), row, 0);
    grid->addWidget(entry.second, row, 1);
    ++row;
  }
  // Only this box acts on change; the offset and zoom boxes are read when a print starts.
  eFontPrec_->OnChange = [this] { EFontPrecChange(); };
  return panel;
}

QWidget* TFormDebug::BuildButtons() {
  auto* panel = new QWidget(this);
  auto* row = new QHBoxLayout(panel);
  btnPrintOnPrinter_ = Button(panel, "BtnPrintOnPrinter", "Stampa su stampante");
  btnPrintOnPlotter_ = Button(panel, "BtnPrintOnPlotter", "Stampa su plotter");
  btnOk_ = Button(panel, "BtnOk", "Ok");
  row->addWidget(btnPrintOnPrinter_);
  row->addWidget(btnPrintOnPlotter_);
  row->addStretch(1);
  row->addWidget(btnOk_);
  connect(btnPrintOnPrinter_, &QPushButton::clicked, this, [this] { BtnPrintOnPrinterClick(); });
  connect(btnPrintOnPlotter_, &QPushButton::clicked, this, [this] { BtnPrintOnPlotterClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });
  return panel;
}

void TFormDebug::FormCreate() { eFontPrec_->SetValueQuietly(FontPrecision); }

void TFormDebug::showEvent(QShowEvent* event) {
  // Device names are read again at each showing, before the base class shows the window.
  FormShow();
  TProgramForm::showEvent(event);
}

void TFormDebug::FormShow() {
  RefreshDeviceNames();
  SetBackground(this, kWindowColour);
  SetBackground(panelTop_, kWindowColour);
  setWindowTitle(TitleBarsEmpty(CurrentLanguage) ? QString() : QString::fromLatin1(kCaption));
}

void TFormDebug::RefreshDeviceNames() {
  lInfoPrinter_->setText(QString::fromStdString(Printer().Device()));
  lInfoPlotter_->setText(QString::fromStdString(PlotterPrinter().Device()));
}

void TFormDebug::BtnSetupPrinterClick() {
  // The setup may pick another queue, so the labels are read again after it; the plotter button
  // does the same.
  main_window::PrinterSetupExecute();
  RefreshDeviceNames();
}

void TFormDebug::BtnSetupPlotterClick() {
  main_window::PlotterSetupExecute();
  RefreshDeviceNames();
}

void TFormDebug::EFontPrecChange() {
  // An empty box counts as 1; the value is rounded and kept within 1 to 100, so 2.6 becomes 3.
  const double value = eFontPrec_->IsEmpty() ? 1.0 : eFontPrec_->Value();
  FontPrecision = std::clamp(static_cast<int32_t>(std::lround(value)), 1, kFontPrecisionMax);
}

double TFormDebug::Zoom() const { return eZoom_->IsEmpty() ? 1.0 : std::max(kZoomMinimum, eZoom_->Value()); }

void TFormDebug::BtnPrintOnPrinterClick() { PrintReporting(); }

// The plotter object is current for the print only, whatever happens.
void TFormDebug::BtnPrintOnPlotterClick() {
  const TCurrentPrinterScope plotter(PlotterPrinter());
  PrintReporting();
}

void TFormDebug::PrintReporting() {
  // Only std::exception is caught and shown; the false result for no editor or no selection is
  // dropped, so those cases show nothing.
  try {
    PrintTestTag();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

bool TFormDebug::PrintTestTag() {
  if (FormEditField == nullptr) return false;
  const std::vector<TBaseField*> selected = FormEditField->SelectedFields();
  // Only the first selected field, in grip order, is printed; a null first entry counts as no
  // selection.
  if (selected.empty() || selected.front() == nullptr) return false;
  const double zoom = Zoom();
  const int32_t x = TestTagPosition(eOfsX_->IsEmpty() ? 0.0 : eOfsX_->Value(), zoom);
  const int32_t y = TestTagPosition(eOfsY_->IsEmpty() ? 0.0 : eOfsY_->Value(), zoom);
  // The document goes to Printer(), the current printer object, which the plotter button's scope
  // replaces for that print.
  TPrintDocument document(Printer(), PlotterType, WindowsVersion);
  document.BeginDoc(kCaption);
  DrawField(*selected.front(), document.Canvas(), std::nullopt, zoom, dmPlotter, dmPlotter, false, dfOutput, x, y);
  document.EndDoc();
  return true;
}
