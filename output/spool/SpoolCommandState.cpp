/*
 * Derives the enabled state of the spool window's commands from a snapshot of the tree's
 * selection, the selected job's output type and the device rows. Update runs the print and plot
 * rule, then sets Delete, DeleteAll and Preview, then the device buttons, whose result decides
 * Invert. The states persist between calls, because an output type above 7 skips some assignments.
 */
#include "output/spool/SpoolCommandState.h"

namespace {

constexpr uint8_t kHighestOutputType = 7;

}  // namespace

const TSpoolCommandStates& TSpoolCommandState::Update(const TSpoolCommandInputs& in) {
  PrintAndPlot(in);
  states_.Delete = !in.TreeEmpty;
  states_.DeleteAll = in.SpoolCount > 0;
  states_.Preview = in.Selection != TSpoolSelection::None;
  UpdateDeviceButtons(in);
  return states_;
}

void TSpoolCommandState::PrintAndPlot(const TSpoolCommandInputs& in) {
  if (in.Selection == TSpoolSelection::None) {
    states_.Print = states_.Plot = false;
    return;
  }
  // Print and Plot keep their previous values for an unknown output type.
  if (in.OutputType > kHighestOutputType) return;
  const bool plate = in.Selection == TSpoolSelection::Plate;
  // For a plate, Print is on for every type except 1; for a job, only for types 2 and up. Plot is
  // on only for a plate of type 0 or 1.
  states_.Print = plate ? in.OutputType != 1 : in.OutputType >= 2;
  states_.Plot = plate && in.OutputType <= 1;
}

bool DeviceTakesOutputType(const TSpoolDeviceInput& d, uint8_t outputType, bool plateSelected) {
  const bool printer = !d.Plotter;
  switch (outputType) {
    case 0: return plateSelected;
    case 1: return d.Plotter && plateSelected;
    case 2: return printer && !d.Thermal;
    case 3: return printer && d.Thermal;
    case 4: return printer && !d.Thermal && !d.Landscape;
    case 5: return printer && !d.Thermal && d.Landscape;
    case 6: return printer && d.Thermal && !d.Landscape;
    case 7: return printer && d.Thermal && d.Landscape;
    default: return false;
  }
}

void TSpoolCommandState::UpdateDeviceButtons(const TSpoolCommandInputs& in) {
  const bool selected = in.Selection != TSpoolSelection::None;
  const bool plate = in.Selection == TSpoolSelection::Plate;
  bool thermalEnabled = false;
  for (int n = 0; n < kSpoolDeviceCount; ++n) {
    const TSpoolDeviceInput& device = in.Devices[n];
    bool& enabled = states_.Devices[n];
    if (!device.NamePresent || !selected) enabled = false;
    else if (in.OutputType <= kHighestOutputType) enabled = DeviceTakesOutputType(device, in.OutputType, plate);
    if (enabled && device.Thermal && !device.Plotter) thermalEnabled = true;
  }
  const uint8_t type = in.OutputType;
  // Invert needs a selected job, a thermal type (3, 6 or 7) and at least one enabled thermal
  // printer button.
  states_.Invert = in.Selection == TSpoolSelection::Job && (type == 3 || type == 6 || type == 7) && thermalEnabled;
}
