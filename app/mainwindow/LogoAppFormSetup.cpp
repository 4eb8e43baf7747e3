// The main window's set-up tools: printer centring, plotter centring and
// the options dialog.
#include <QAction>

#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/settings/GlobalSettings.h"
#include "output/setup/FormCentraPlotter.h"
#include "output/setup/FormCentraStampante.h"
#include "output/setup/FormOptions.h"
#include "platform/print/PrinterObject.h"

// Each of the three named actions is enabled and wired to its member handler; the handler is
// copied into the init-capture h because a structured binding cannot itself be captured by a
// lambda before C++20.
void TLogoAppForm::BuildSetupCommands() {
  const std::pair<const char*, void (TLogoAppForm::*)()> commands[] = {
      {"MenuZeroPrinter", &TLogoAppForm::MenuZeroPrinterClick},
      {"MenuZeroPlotter", &TLogoAppForm::MenuZeroPlotterClick},
      {"MenuOptions", &TLogoAppForm::MenuOptionsClick}};
  for (const auto& [name, handler] : commands) {
    QAction* action = Action(name);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
  }
}

// Opens the printer centring dialog modally, for device number 0.
void TLogoAppForm::MenuZeroPrinterClick() {
  TFormCentraStampante form(this);
  form.DeviceNumber = 0;
  form.exec();
}

// Only a raw queue can take the plotter's own commands.
void TLogoAppForm::MenuZeroPlotterClick() {
  // Any technology other than a plotter gets the stop box and no centring dialog.
  if (PlotterPrinter().Technology() != kTechnologyPlotter) {
    AskUser(UiText(6390), UiText(1001), MB_OK | MB_ICONSTOP, this);
    return;
  }
  TFormCentraPlotter form(this);
  form.DeviceNumber = 0;
  form.exec();
}

void TLogoAppForm::MenuOptionsClick() {
  {
    TFormOptions form(this);
    form.exec();
  }
  ApplyDeviceMode();
  // The output devices are reloaded only when MultiDeviceMode is 0.
  if (MultiDeviceMode == 0) LoadOutputDevices();
}
