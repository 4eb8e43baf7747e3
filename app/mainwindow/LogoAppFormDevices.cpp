// The main window's output devices: the device files of the printer, the
// plotter and the numbered devices, and the two set-up commands.
#include <QAction>
#include <QPrintDialog>
#include <QPrinter>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/ErrorBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/UiText.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/GlobalSettings.h"
#include "output/setup/FormSetupMultiPlotter.h"
#include "platform/print/PrinterObject.h"

namespace {

constexpr int32_t kTextDefaultPrinterInstead = 6856;

std::filesystem::path DeviceFilePath(const std::string& name) { return ProgramDeviceFilePath(name); }

}  // namespace

// Starts the dialog from the stored settings only when the printer's queue exists, otherwise from
// Qt's defaults; a cancelled dialog returns false and leaves the printer object untouched, an
// accepted one copies the dialog's choice back with TakeFrom.
bool TLogoAppForm::RunPrintSetup(TPrinterObject& printer, QWidget* owner) {
  QPrinter qprinter(QPrinter::HighResolution);
  if (printer.QueueExists()) printer.ConfigurePrinter(qprinter);
  QPrintDialog dialog(&qprinter, owner);
  if (dialog.exec() != QDialog::Accepted) return false;
  printer.TakeFrom(qprinter);
  return true;
}

// A damaged device file at the start selects the system's default printer,
// as a missing one does, and is named in one message.
void TLogoAppForm::LoadOutputDevices() {
  // Only EDamagedFile is caught here, so any other failure while reading a device file leaves this
  // method; a damaged file falls back to the default printer and its message is followed by the
  // UiText entry.
  const auto load = [this](TPrinterObject& printer, bool plotter) {
    try {
      LoadDeviceFile(printer, plotter);
    } catch (const EDamagedFile& damaged) {
      printer.SetDefault();
      ShowErrorBox(QString::fromUtf8(damaged.what()) + "\n" + UiText(kTextDefaultPrinterInstead));
    }
  };
  load(Printer(), false);
  // The plotter is loaded through the same Printer() call, within the scope of PlotterPrinter(),
  // and with the plotter file chosen by the flag; the plain printer is loaded first, before the
  // scope begins.
  TCurrentPrinterScope plotterScope(PlotterPrinter());
  load(Printer(), true);
}

// Single-device mode is MultiDeviceMode equal to 0; any other value hides the printer set-up and
// both zero commands.
void TLogoAppForm::ApplyDeviceMode() {
  const bool single = MultiDeviceMode == 0;
  Action("PrinterSetup")->setVisible(single);
  Action("MenuZeroPrinter")->setVisible(single);
  Action("MenuZeroPlotter")->setVisible(single);
  // In multi-device mode the plotter set-up opens the multi-device window.
  Action("PlotterSetup")->setEnabled(true);
}

void TLogoAppForm::SaveDeviceFile(TPrinterObject& printer, bool plotter) {
  ::SaveDeviceFile(DeviceFilePath(plotter ? kPlotterDeviceFile : kPrinterDeviceFile), printer);
}

void TLogoAppForm::LoadDeviceFile(TPrinterObject& printer, bool plotter) {
  ::LoadDeviceFile(DeviceFilePath(plotter ? kPlotterDeviceFile : kPrinterDeviceFile), printer);
}

// Numbered devices each have their own file, named from the number by DeviceFileNName.
void TLogoAppForm::SaveDeviceFileN(int32_t number, TPrinterObject& printer) {
  ::SaveDeviceFileN(DeviceFilePath(DeviceFileNName(number)), printer);
}

void TLogoAppForm::LoadDeviceFileN(int32_t number, TPrinterObject& printer) {
  ::LoadDeviceFileN(DeviceFilePath(DeviceFileNName(number)), printer);
}

bool TLogoAppForm::ReadDeviceInfoN(int32_t number, std::string& device, std::string& driver, std::string& port,
                                   int32_t& technology) {
  return ::ReadDeviceInfoN(DeviceFilePath(DeviceFileNName(number)), device, driver, port, technology);
}

void TLogoAppForm::DeleteDeviceFileN(int32_t number) { ::DeleteDeviceFileN(DeviceFilePath(DeviceFileNName(number))); }

void TLogoAppForm::PrinterSetupExecute() {
  if (RunPrintSetup(Printer(), this)) SaveDeviceFile(Printer(), false);
}

void TLogoAppForm::PlotterSetupExecute() {
  // Any nonzero mode opens only the multi-device window and returns, so no device file is saved
  // here.
  if (MultiDeviceMode != 0) {
    TFormSetupMultiPlotter form(this);
    form.exec();
    return;
  }
  // The same scope as at start-up, so the chosen settings are written to the plotter file.
  TCurrentPrinterScope plotterScope(PlotterPrinter());
  if (RunPrintSetup(Printer(), this)) SaveDeviceFile(Printer(), true);
}
