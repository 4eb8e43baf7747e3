// What the windows of the other rooms ask of the main window, without
// seeing its class: repaint the plate views, the open jobs and the article
// archive, the docks of the properties and generator windows, the printer
// and plotter set-up. The main window's room implements every call; each
// does nothing (or answers nothing) while no main window exists, so that a
// window driven on its own by a test still works.
#pragma once

#include <QDockWidget>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

class TArcMng;
class TBaseField;
class TPrinterObject;
class TTrPrj;

namespace main_window {

// The main window as a widget (an owner, a window to minimise or enable),
// or null.
QWidget* Widget();

// The plate views: the current one now, every one once the print loops end.
void UpdatePlateView();
void RepaintPlateViews();
// Works out again which commands are enabled.
void RequestCommandState();
// Brings a field of the current plate into sight and selects it; selects the
// next field of the plate.
void ShowField(TBaseField* field);
void SelectNextField();

// The article archive of the catalogue, or null.
TArcMng* ArcMng();
// Whether the job is one of the open jobs; adds a new job to them and shows
// it (false when there is no main window to take it).
bool IsJobOpen(const TTrPrj* job);
bool AddNewJob(std::unique_ptr<TTrPrj>& job);
// Shows the range generator again after the grid generator closed.
void RefreshGenerator();

// The docks: the properties window's dock (or null) and what the main window
// notes of the two docks for the next start.
QDockWidget* PropDock();
void SetPropDockKnown();
void SetGenDockKnown();
void SetGenTopDocked(bool top);

// The set-up of the printer and of the plotter, as their menu commands run
// it; the set-up dialog of any printer object, over owner (true when the
// user confirmed it).
void PrinterSetupExecute();
void PlotterSetupExecute();
bool RunPrintSetup(TPrinterObject& printer, QWidget* owner);
// The device file of output device n of the multi-device mode; these raise
// an error while no main window exists.
void LoadDeviceFileN(int32_t number, TPrinterObject& printer);
void SaveDeviceFileN(int32_t number, TPrinterObject& printer);
bool ReadDeviceInfoN(int32_t number, std::string& device, std::string& driver, std::string& port,
                     int32_t& technology);
void DeleteDeviceFileN(int32_t number);

}  // namespace main_window
