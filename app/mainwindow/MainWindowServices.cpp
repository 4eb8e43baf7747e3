// The main window's side of the services the other rooms' windows use.
#include "app/widgets/MainWindowServices.h"

#include <stdexcept>
#include <utility>

#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/JobViewControls.h"
#include "app/widgets/ProgramWindows.h"
#include "core/model/TrProjects.h"

namespace {

// The device-file services below have no fallback value, so they throw std::runtime_error when no
// main window exists. Every other service here quietly does nothing, or returns null or false.
TLogoAppForm& OpenMainWindow() {
  if (LogoAppForm == nullptr) throw std::runtime_error("The main window is not open.");
  return *LogoAppForm;
}

}  // namespace

namespace main_window {

QWidget* Widget() { return LogoAppForm; }

void UpdatePlateView() {
  // Both the window and its paint box may be absent, and each is checked. QWidget::update only
  // schedules a repaint; it does not paint now.
  if (LogoAppForm != nullptr && LogoAppForm->PaintBox() != nullptr) LogoAppForm->PaintBox()->update();
}

void RepaintPlateViews() {
  if (LogoAppForm != nullptr) LogoAppForm->RepaintPlateViews();
}

void RequestCommandState() {
  if (LogoAppForm != nullptr) LogoAppForm->RequestCommandState();
}

void ShowField(TBaseField* field) {
  if (LogoAppForm != nullptr) LogoAppForm->ShowField(field);
}

void SelectNextField() {
  if (LogoAppForm != nullptr) LogoAppForm->SelectNextField();
}

TArcMng* ArcMng() { return LogoAppForm != nullptr ? LogoAppForm->ArcMng() : nullptr; }

// A null job, a missing window or a missing job list all give false. Otherwise the job is open
// when IndexOf finds it at an index of 0 or more.
bool IsJobOpen(const TTrPrj* job) {
  if (job == nullptr || LogoAppForm == nullptr || LogoAppForm->Projects() == nullptr) return false;
  return LogoAppForm->Projects()->IndexOf(job) >= 0;
}

// The pointer is taken by reference. On success it is moved from and the caller's pointer is left
// empty. On failure the caller still owns the job.
bool AddNewJob(std::unique_ptr<TTrPrj>& job) {
  if (LogoAppForm == nullptr || !job) return false;
  LogoAppForm->AddNewJob(std::move(job));
  return true;
}

void RefreshGenerator() {
  if (LogoAppForm != nullptr) LogoAppForm->RefreshGenerator();
}

QDockWidget* PropDock() { return LogoAppForm != nullptr ? LogoAppForm->PropDock() : nullptr; }

void SetPropDockKnown() {
  if (LogoAppForm != nullptr) LogoAppForm->SetPropDockKnown();
}

void SetGenDockKnown() {
  if (LogoAppForm != nullptr) LogoAppForm->SetGenDockKnown();
}

void SetGenTopDocked(bool top) {
  if (LogoAppForm != nullptr) LogoAppForm->SetGenTopDocked(top);
}

void PrinterSetupExecute() {
  if (LogoAppForm != nullptr) LogoAppForm->PrinterSetupExecute();
}

void PlotterSetupExecute() {
  if (LogoAppForm != nullptr) LogoAppForm->PlotterSetupExecute();
}

// This one is static, so it works even before the main window exists.
bool RunPrintSetup(TPrinterObject& printer, QWidget* owner) { return TLogoAppForm::RunPrintSetup(printer, owner); }

void LoadDeviceFileN(int32_t number, TPrinterObject& printer) { OpenMainWindow().LoadDeviceFileN(number, printer); }

void SaveDeviceFileN(int32_t number, TPrinterObject& printer) { OpenMainWindow().SaveDeviceFileN(number, printer); }

// It passes through the main window's result, and throws like the other device-file services when
// no window is open.
bool ReadDeviceInfoN(int32_t number, std::string& device, std::string& driver, std::string& port,
                     int32_t& technology) {
  return OpenMainWindow().ReadDeviceInfoN(number, device, driver, port, technology);
}

void DeleteDeviceFileN(int32_t number) { OpenMainWindow().DeleteDeviceFileN(number); }

}  // namespace main_window
