/*
 * Runs the plotter centring window, where the pen position lives only in the two edits. Every
 * change (arrow, typed value, Default, a new plotter type) goes through SetPen and then
 * PenChanged, which sends a raw move job at once and restarts the timer that resends the same move
 * every kTimerInterval milliseconds. FormShow turns the stored offsets of the single plotter, or
 * of device DeviceNumber, into pen coordinates with TPlotterCentring, and OK turns the pen back
 * into offsets and saves them. In single mode the current printer object is switched for the
 * window's lifetime and RestorePrinter puts back the one SetPrinter returned.
 */
#include "output/setup/FormCentraPlotter.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "output/print/PrintWindowLook.h"
#include "output/setup/PlotterCommands.h"
#include "output/setup/SetupWindowParts.h"
#include "platform/print/PlotterModels.h"
#include "platform/print/PrinterObject.h"
#include "platform/print/RawPrinterJob.h"

namespace {

constexpr char kJobTitle[] = "Test";
// A list position is the value stored in WindowsVersion and passed to the TPlotterCentring
// conversions, so the order of these entries matters.
constexpr const char* kWindowsVersions[kWindowsVersionCount] = {"Win  95", "Win  98", "Win  NT", "Win  2000"};
// Radio button i gets id i, and TPlotterCentring::StepUnits turns that id into the step in plotter
// units.
constexpr const char* kSteps[3] = {"0,025 mm", "0,25   mm", "2,5     mm"};

}  // namespace

// Only the widgets and signal links are made here; values are loaded later by FormShow, which exec
// runs.
TFormCentraPlotter::TFormCentraPlotter(QWidget* owner) : TProgramForm(owner, "FormCentraPlotter") {
  setWindowTitle("Correzione_Punto_Zero_Plotter");
  BuildControls();
  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(kTimerInterval);
  // Each tick resends the current edit values, so the repeated move follows whatever the edits
  // hold at that moment.
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // OnChange is the operator's path; SetPen writes quietly and also raises updating_, so a value
  // set by code does not send a second move.
  editX_->OnChange = [this] { PenChanged(); };
  editY_->OnChange = [this] { PenChanged(); };
  using TArrow = TPlotterCentring::TArrow;
  connect(btnUp_, &QPushButton::clicked, this, [this] { ArrowClick(TArrow::Up); });
  connect(btnDown_, &QPushButton::clicked, this, [this] { ArrowClick(TArrow::Down); });
  connect(btnLeft_, &QPushButton::clicked, this, [this] { ArrowClick(TArrow::Left); });
  connect(btnRight_, &QPushButton::clicked, this, [this] { ArrowClick(TArrow::Right); });
  connect(btnTest1_, &QPushButton::clicked, this, [this] { BtnTestClick(1); });
  connect(btnTest2_, &QPushButton::clicked, this, [this] { BtnTestClick(2); });
  connect(btnDefault_, &QPushButton::clicked, this, [this] { BtnDefaultClick(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
  // This also fires while FormShow sets the stored index, where updating_ makes CBTypeChange
  // return without touching the pen.
  connect(cbType_, &QComboBox::currentIndexChanged, this, [this] { CBTypeChange(); });
}

// Covers a window destroyed without done; RestorePrinter clears the saved pointer, so calling it
// again does nothing.
TFormCentraPlotter::~TFormCentraPlotter() { RestorePrinter(); }

void TFormCentraPlotter::BuildControls() {
  auto* grid = new QGridLayout(this);
  // Whole plotter units only (0 decimals), and Pen rounds the value again when it reads it.
  editX_ = MakeSetupEdit(this, "EditX", -1000000.0, 1000000.0, 0, 1.0);
  editY_ = MakeSetupEdit(this, "EditY", -1000000.0, 1000000.0, 0, 1.0);
  grid->addWidget(new QLabel("X:", this), 0, 0);
  grid->addWidget(editX_, 0, 1);
  grid->addWidget(new QLabel("Y:", this), 1, 0);
  grid->addWidget(editY_, 1, 1);

  panelArrows_ = new QWidget(this);
  panelArrows_->setObjectName("PanelArrows");
  panelArrows_->setAutoFillBackground(true);
  auto* arrows = new QGridLayout(panelArrows_);
  btnUp_ = MakeSetupButton(panelArrows_, "BtnUp", QString::fromUtf8("\u25B2"));
  btnDown_ = MakeSetupButton(panelArrows_, "BtnDown", QString::fromUtf8("\u25BC"));
  btnLeft_ = MakeSetupButton(panelArrows_, "BtnLeft", QString::fromUtf8("\u25C0"));
  btnRight_ = MakeSetupButton(panelArrows_, "BtnRight", QString::fromUtf8("\u25B6"));
  arrows->addWidget(btnUp_, 0, 1);
  arrows->addWidget(btnLeft_, 1, 0);
  arrows->addWidget(btnRight_, 1, 2);
  arrows->addWidget(btnDown_, 2, 1);
  grid->addWidget(panelArrows_, 0, 2, 3, 1);

  rgStep_ = new QGroupBox("Spostamento", this);
  rgStep_->setObjectName("RGStep");
  rgStep_->setAutoFillBackground(true);
  stepButtons_ = new QButtonGroup(rgStep_);
  auto* steps = new QVBoxLayout(rgStep_);
  for (int i = 0; i < 3; ++i) {
    auto* item = new QRadioButton(kSteps[i], rgStep_);
    stepButtons_->addButton(item, i);
    steps->addWidget(item);
  }
  // With the first step checked, checkedId() in the exclusive group is always 0, 1 or 2 when
  // ArrowClick reads it.
  stepButtons_->button(0)->setChecked(true);
  grid->addWidget(rgStep_, 0, 3, 3, 1);

  cbType_ = new QComboBox(this);
  cbType_->setObjectName("CBType");
  // Combo index i stands for entry i of kPlotterModels; ChosenType and PlotterCommands rely on
  // that order.
  for (const TPlotterModel& model : kPlotterModels) cbType_->addItem(model.Name);
  cbSys_ = new QComboBox(this);
  cbSys_->setObjectName("CBSys");
  for (const char* version : kWindowsVersions) cbSys_->addItem(version);
  grid->addWidget(cbType_, 3, 0, 1, 2);
  grid->addWidget(cbSys_, 3, 2, 1, 2);

  btnTest1_ = MakeSetupButton(this, "BtnTest1", "Test 1");
  btnTest2_ = MakeSetupButton(this, "BtnTest2", "Test 2");
  btnDefault_ = MakeSetupButton(this, "BtnDefault", "Default");
  btnOk_ = MakeSetupButton(this, "BtnOk", "&Ok");
  btnOk_->setDefault(true);
  btnCancel_ = MakeSetupButton(this, "BtnCancel", "&Annulla");
  auto* buttons = new QHBoxLayout();
  for (QPushButton* button : {btnTest1_, btnTest2_, btnDefault_}) buttons->addWidget(button);
  buttons->addStretch();
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  grid->addLayout(buttons, 4, 0, 1, 4);
}

void TFormCentraPlotter::ApplyTexts() {
  ApplyPrintWindowLook(this, UiText(6386), {rgStep_, panelArrows_}, {editX_, editY_}, true);
  rgStep_->setTitle(UiText(6409));
  btnTest1_->setText(UiText(6387));
  btnTest2_->setText(UiText(6388));
  btnDefault_->setText(UiText(6389));
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
}

void TFormCentraPlotter::FormShow() {
  ApplyTexts();
  // Multi mode needs DeviceNumber from 1; for 0, n wraps around and at() throws std::out_of_range.
  if (MultiDeviceMode != 0) {
    const size_t n = static_cast<size_t>(DeviceNumber - 1);
    loaded_ = DeviceOffsets.at(n);
    PlotterType = DevicePlotterType.at(n);
  } else {
    // The printer is switched and the previous one kept only once, so a second FormShow keeps the
    // first saved printer to restore.
    if (previousPrinter_ == nullptr) previousPrinter_ = &SetPrinter(PlotterPrinter());
    LoadDeviceFile(ProgramFile(kPlotterDeviceFile), Printer());
    loaded_ = TOffsetPair{PlotterOffsetX, PlotterOffsetY};
  }
  // updating_ is raised around both setCurrentIndex calls, so CBTypeChange does not replace the
  // loaded offsets with recomputed ones.
  updating_ = true;
  // A stored index outside its list shows the start value.
  cbType_->setCurrentIndex(ValidPlotterType(PlotterType));
  cbSys_->setCurrentIndex(ValidWindowsVersion(WindowsVersion));
  updating_ = false;
  // The conversion uses PlotterType and WindowsVersion as stored, not the validated list indexes;
  // MovePen then sends the first move at once, and StartTimer begins the repeats.
  SetPen(TPlotterCentring::ToCoordinates(loaded_, PlotterType, WindowsVersion));
  MovePen();
  StartTimer();
}

int TFormCentraPlotter::exec() {
  // When preparation fails, done never runs, so the printer switched in FormShow has to be put
  // back here.
  if (!PreparedForShowing([this] { FormShow(); })) {
    RestorePrinter();
    return Rejected;
  }
  return TProgramForm::exec();
}

void TFormCentraPlotter::done(int result) {
  // closed_ makes the cleanup run only once, even if done is reached again, for example through a
  // posted close after OK.
  if (!closed_) {
    closed_ = true;
    timer1_->stop();
    // The pen is parked on both OK and Cancel.
    ParkPen();
    RestorePrinter();
    // The list choices go into the settings on Cancel too. After OK they are set after BtnOkClick
    // has already saved the file, so they reach the file only at a later save.
    PlotterType = cbType_->currentIndex();
    WindowsVersion = cbSys_->currentIndex();
  }
  TProgramForm::done(result);
}

void TFormCentraPlotter::HandlePrivateMessage(int32_t number) {
  if (number == UM_CLOSE_PLOTTER_CENTRING) reject();
}

void TFormCentraPlotter::RestorePrinter() {
  if (previousPrinter_ == nullptr) return;
  SetPrinter(*previousPrinter_);
  previousPrinter_ = nullptr;
}

// ValidPlotterType keeps an empty selection (-1) from reaching PlotterCommands or the conversions
// as it is.
int32_t TFormCentraPlotter::ChosenType() const { return ValidPlotterType(cbType_->currentIndex()); }

QPoint TFormCentraPlotter::Pen() const { return {RoundedEdit(editX_), RoundedEdit(editY_)}; }

void TFormCentraPlotter::SetPen(QPoint pen) {
  updating_ = true;
  editX_->SetValueQuietly(pen.x());
  editY_->SetValueQuietly(pen.y());
  updating_ = false;
}

void TFormCentraPlotter::PenChanged() {
  // Stopping and then starting the timer pushes the next repeat to a full interval after this
  // move.
  if (updating_) return;
  timer1_->stop();
  MovePen();
  StartTimer();
}

void TFormCentraPlotter::StartTimer() {
  // After a failed job the window is closing: no further moves.
  if (!jobFailed_) timer1_->start();
}

void TFormCentraPlotter::Timer1Timer() { MovePen(); }

void TFormCentraPlotter::MovePen() {
  const QPoint pen = Pen();
  SendRawJob(PlotterCommands(ChosenType()).Move(pen.x(), pen.y(), firstMoveSent_));
}

void TFormCentraPlotter::ParkPen() { SendRawJob(PlotterCommands(ChosenType()).Park()); }

// Each call opens a new raw job on the device of the current printer object, so in single mode
// this is the plotter chosen in FormShow.
void TFormCentraPlotter::SendRawJob(const std::string& bytes) {
  const std::string queue = Printer().Device();
  TRawPrinterJob job;
  if (!job.Open(queue, kJobTitle)) {
    jobFailed_ = true;
    timer1_->stop();
    AskUser(UiText(6391) + QString::fromLocal8Bit(queue.c_str()), UiText(1001), MB_OK | MB_ICONINFORMATION, this);
    // The window closes through the posted message, handled in HandlePrivateMessage, after the
    // message box has been answered.
    PostPrivateMessage(this, UM_CLOSE_PLOTTER_CENTRING);
    return;
  }
  job.Write(bytes);
  job.Close();
}

void TFormCentraPlotter::ArrowClick(TPlotterCentring::TArrow arrow) {
  // The arrow moves the pen by one step of the checked size, and PenChanged sends the move right
  // away.
  const int32_t step = TPlotterCentring::StepUnits(stepButtons_->checkedId());
  SetPen(TPlotterCentring::Move(Pen(), arrow, step));
  PenChanged();
}

void TFormCentraPlotter::BtnDefaultClick() {
  SetPen({TPlotterCentring::kDefaultX, TPlotterCentring::kDefaultY});
  PenChanged();
}

void TFormCentraPlotter::CBTypeChange() {
  if (updating_) return;
  // The pen is recomputed from the offsets loaded in FormShow, not from the current pen, so arrow
  // or typed moves made before the type change are dropped.
  SetPen(TPlotterCentring::ForTypeChange(loaded_, ChosenType()));
  PenChanged();
}

void TFormCentraPlotter::BtnTestClick(int test) {
  // The timer stays stopped after a test pattern; only a later PenChanged starts it again.
  timer1_->stop();
  firstMoveSent_ = false;
  const QPoint pen = Pen();
  SendRawJob(PlotterCommands(ChosenType()).TestPattern(test, pen.x(), pen.y()));
}

void TFormCentraPlotter::BtnOkClick() {
  // The pen is converted with the current list choices. In multi mode it is stored at index
  // DeviceNumber - 1; otherwise it goes into PlotterOffsetX and PlotterOffsetY. The file is then
  // saved and accept leads to done.
  const TOffsetPair offsets = TPlotterCentring::ToOffsets(Pen(), ChosenType(), cbSys_->currentIndex());
  if (MultiDeviceMode != 0) {
    const size_t n = static_cast<size_t>(DeviceNumber - 1);
    DeviceOffsets.at(n) = offsets;
    DevicePlotterType.at(n) = ChosenType();
  } else {
    PlotterOffsetX = offsets.X;
    PlotterOffsetY = offsets.Y;
  }
  SaveSettingsFile();
  accept();
}
