// Which commands of the spool window are enabled, from what the tree shows
// and selects and what the output devices are. A job's output type above 7
// leaves the commands that depend on it as they were, so the previous
// states are an input too.
#pragma once

#include <array>
#include <cstdint>

constexpr int kSpoolDeviceCount = 18;

enum class TSpoolSelection { None, Job, Plate };

// An output device row of the multi-device mode.
struct TSpoolDeviceInput {
  bool NamePresent = false;
  bool Plotter = false;
  bool Thermal = false;
  bool Landscape = false;
};

struct TSpoolCommandInputs {
  TSpoolSelection Selection = TSpoolSelection::None;
  uint8_t OutputType = 0;  // of the selected job
  bool TreeEmpty = true;
  int32_t SpoolCount = 0;
  std::array<TSpoolDeviceInput, kSpoolDeviceCount> Devices{};
};

struct TSpoolCommandStates {
  bool Print = false;
  bool Plot = false;
  bool Delete = false;
  bool DeleteAll = false;
  bool Preview = false;
  bool Invert = false;
  std::array<bool, kSpoolDeviceCount> Devices{};
};

class TSpoolCommandState {
 public:
  // Evaluates every rule against the inputs, starting from the last states.
  const TSpoolCommandStates& Update(const TSpoolCommandInputs& in);
  const TSpoolCommandStates& States() const { return states_; }

 private:
  void PrintAndPlot(const TSpoolCommandInputs& in);
  void UpdateDeviceButtons(const TSpoolCommandInputs& in);

  TSpoolCommandStates states_;
};

// Whether a device may take the selected job by its output type; false for
// types above 7, which the caller leaves unchanged.
bool DeviceTakesOutputType(const TSpoolDeviceInput& device, uint8_t outputType, bool plateSelected);
