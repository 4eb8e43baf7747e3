/*
 * Builds a grid of numbered device rows, each with a set button, the device label, a centring
 * button and a delete button, and stores every change as soon as it is made. Each row click runs
 * through RunShowingErrors, so an exception becomes an error box and the window stays open. exec
 * runs FormShow through PreparedForShowing; if FormShow throws, the window is never opened and
 * exec returns Rejected. SetClick, CentClick and DelClick work on the shared Printer() object and
 * on the settings arrays DeviceLandscape, DeviceThermal and DeviceOffsets, all indexed by n - 1.
 */
#include "output/setup/FormSetupMultiPlotter.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <stdexcept>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SettingsFile.h"
#include "app/widgets/UiText.h"
#include "core/settings/GlobalSettings.h"
#include "output/print/PrintWindowLook.h"
#include "output/setup/FormCentraPlotter.h"
#include "output/setup/FormCentraStampante.h"
#include "output/setup/PlotterCentring.h"
#include "output/setup/SetupWindowParts.h"
#include "platform/print/PrinterObject.h"
#include "core/settings/DesignCaptions.h"

namespace {

constexpr char kGearPicture[] = "imgs\\sys\\gear.bmp";
constexpr char kAddPicture[] = "imgs\\sys\\add2.bmp";
// A label shows at most this many bytes of a device name; substr cuts longer names and passes
// shorter ones whole.
constexpr int kMaxDeviceName = 256;

}  // namespace

// The picture is loaded afresh on every ShowRow call, so a picture removed while the window is
// open raises the error at the next refresh.
QIcon LoadRowPicture(const char* storedName) {
  const std::filesystem::path file = ProgramFile(storedName);
  QPixmap picture;
  if (!picture.load(QString::fromStdString(file.string()))) {
    throw std::runtime_error("Cannot open file \"" + file.string() + "\".");
  }
  return QIcon(picture);
}

TFormSetupMultiPlotter::TFormSetupMultiPlotter(QWidget* owner) : TProgramForm(owner, "FormSetupMultiPlotter") {
  setWindowTitle("Setup plotters/printers");
  BuildControls();
}

void TFormSetupMultiPlotter::BuildControls() {
  auto* grid = new QGridLayout(this);
  grid->setVerticalSpacing(2);
  // Devices run from 1 to kDevices; grid line n - 1 holds device n, and line kDevices holds the
  // OK/Cancel bar.
  for (int32_t n = 1; n <= kDevices; ++n) {
    TRow& row = rows_.at(Index(n));
    const int line = n - 1;
    grid->addWidget(new QLabel(QString::number(n), this), line, 0);
    row.Set = MakeSetupButton(this, QString("BtnSet%1").arg(n).toLatin1().constData(), QString());
    row.Set->setIconSize(QSize(20, 20));
    row.Cent = MakeSetupButton(this, QString("BtnCent%1").arg(n).toLatin1().constData(), design_caption::kCentring);
    row.Del = MakeSetupButton(this, QString("BtnDel%1").arg(n).toLatin1().constData(), design_caption::kDelete);
    row.Label = MakeSetupLabel(this, QString("LPrn%1").arg(n).toLatin1().constData(), QString());
    row.Label->setMinimumWidth(260);
    grid->addWidget(row.Set, line, 1);
    grid->addWidget(row.Label, line, 2);
    grid->addWidget(row.Cent, line, 3);
    grid->addWidget(row.Del, line, 4);
    // n is captured by value, so each row's buttons act only on their own device.
    connect(row.Set, &QPushButton::clicked, this, [this, n] { RunShowingErrors([this, n] { SetClick(n); }); });
    connect(row.Cent, &QPushButton::clicked, this, [this, n] { RunShowingErrors([this, n] { CentClick(n); }); });
    connect(row.Del, &QPushButton::clicked, this, [this, n] { RunShowingErrors([this, n] { DelClick(n); }); });
  }
  btnOK_ = MakeSetupButton(this, "BtnOK", "OK");
  btnOK_->setDefault(true);
  btnCancel_ = MakeSetupButton(this, "BtnCancel", "Annulla");
  auto* buttons = new QHBoxLayout();
  buttons->addStretch();
  buttons->addWidget(btnOK_);
  buttons->addWidget(btnCancel_);
  grid->addLayout(buttons, kDevices, 0, 1, 5);
  connect(btnOK_, &QPushButton::clicked, this, [this] { accept(); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void TFormSetupMultiPlotter::FormShow() {
  RefreshRows();
  // The rows are filled before the texts, so a missing picture throws first and PreparedForShowing
  // keeps the window hidden.
  ApplyPrintWindowLook(this, UiText(6411), {}, {}, true);
  btnOK_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
}

int TFormSetupMultiPlotter::exec() {
  // When FormShow throws, the error has already been shown and the caller gets Rejected without
  // the dialog ever running.
  return PreparedForShowing([this] { FormShow(); }) ? TProgramForm::exec() : Rejected;
}

void TFormSetupMultiPlotter::ShowRow(int32_t n, bool configured, const std::string& device) {
  TRow& row = rows_.at(Index(n));
  row.Set->setIcon(LoadRowPicture(configured ? kGearPicture : kAddPicture));
  row.Cent->setEnabled(configured);
  row.Del->setEnabled(configured);
  // Device names are decoded from the local 8-bit encoding.
  row.Label->setText(configured ? QString::fromLocal8Bit(device.substr(0, kMaxDeviceName).c_str()) : UiText(6412));
}

void TFormSetupMultiPlotter::RefreshRows() {
  for (int32_t n = 1; n <= kDevices; ++n) {
    std::string device, driver, port;
    int32_t technology = 0;
    // ReadDeviceInfoN answers whether device n is set; only the device name is used here, and the
    // driver, port and technology are read and then dropped.
    const bool configured = main_window::ReadDeviceInfoN(n, device, driver, port, technology);
    ShowRow(n, configured, device);
  }
}

void TFormSetupMultiPlotter::SetClick(int32_t n) {
  TPrinterObject& printer = Printer();
  main_window::LoadDeviceFileN(n, printer);
  // The name before the dialog shows later whether the queue changed; a cancelled dialog returns
  // before anything is saved.
  const std::string previousName = printer.Device();
  if (!main_window::RunPrintSetup(printer, this)) return;
  main_window::SaveDeviceFileN(n, printer);
  const std::string name = printer.Device();
  const size_t i = Index(n);
  // A printer stores its orientation (2 gives landscape 1, any other value gives 0) and thermal
  // flag 1, and its offsets go to 0,0 only when the name changed. A plotter keeps its offsets
  // unless the name changed, in which case it gets kNewDeviceOffsets. For example, re-selecting
  // the same plotter keeps its centring.
  if (printer.Technology() != kTechnologyPlotter) {
    DeviceLandscape.at(i) = printer.DeviceMode().Settings().Orientation == 2 ? 1 : 0;
    DeviceThermal.at(i) = 1;
    if (name != previousName) DeviceOffsets.at(i) = TOffsetPair{0, 0};
  } else if (name != previousName) {
    DeviceOffsets.at(i) = TPlotterCentring::kNewDeviceOffsets;
  }
  ShowRow(n, true, name);
  SaveSettingsFile();
}

void TFormSetupMultiPlotter::CentClick(int32_t n) {
  // The device file fills the shared Printer() first, so the choice of centring window follows the
  // technology stored for device n.
  main_window::LoadDeviceFileN(n, Printer());
  if (Printer().Technology() != kTechnologyPlotter) {
    TFormCentraStampante form(this);
    form.DeviceNumber = n;
    form.exec();
  } else {
    TFormCentraPlotter form(this);
    form.DeviceNumber = n;
    form.exec();
  }
  // The settings file is written after either centring window closes, whatever its result.
  SaveSettingsFile();
}

void TFormSetupMultiPlotter::DelClick(int32_t n) {
  const QString question = UiText(6413) + "\n" + rows_.at(Index(n)).Label->text();
  // Any answer but Yes leaves the device untouched.
  if (AskUser(question, UiText(1000), MB_YESNO | MB_ICONQUESTION, this) != static_cast<int32_t>(BoxResult::Yes)) {
    return;
  }
  main_window::DeleteDeviceFileN(n);
  ShowRow(n, false, std::string());
  // The offsets are reset so that a device set up later at this number starts from 0,0.
  DeviceOffsets.at(Index(n)) = TOffsetPair{0, 0};
}
