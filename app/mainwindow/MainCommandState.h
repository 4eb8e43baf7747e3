// Which of the main window's commands are enabled, checked or shown pressed,
// worked out from the state of the program without a screen. The main
// window fills the inputs and applies the outputs whenever the program goes
// idle after input, a command, a change of job or a change of the
// clipboard. Each part of the main window adds its own rules here.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct TCommandInputs {
  bool JobCurrent = false;
  bool MultiArticleMode = false;
  bool SelectionEmpty = true;
  bool ClipboardHasJob = false;        // the clipboard holds fields of a job
  bool ClipboardHasGenerator = false;  // the clipboard holds generator rows
  bool GeneratorPending = false;       // the generator must run before editing
  bool HasGenerator = false;           // the current job has a generator
  uint8_t SelectionMode = 0;           // of the current job
  bool UseNewGen = false;
  bool GeneratorVisible = false;
  bool PropertiesVisible = false;
  // Exactly one field is selected and its strip (its parent, or itself) is
  // an input field.
  bool StripFieldSelected = false;
};

// The state of one action (or tool button); an unset value leaves that
// property as it is.
struct TCommandFlags {
  std::optional<bool> Enabled;
  std::optional<bool> Checked;
};

class TMainCommandState {
 public:
  // By action or button name.
  using TFlags = std::map<std::string, TCommandFlags>;

  static TFlags Compute(const TCommandInputs& in);

 private:
  static void JobRules(const TCommandInputs& in, TFlags& out);
  static void MultiArticleRules(const TCommandInputs& in, TFlags& out);
  // Plate view, selection and editing commands.
  static void ZoomRules(const TCommandInputs& in, TFlags& out);
  static void SelectionRules(const TCommandInputs& in, TFlags& out);
  static void EditRules(const TCommandInputs& in, TFlags& out);
  static void StripRules(const TCommandInputs& in, TFlags& out);
};
