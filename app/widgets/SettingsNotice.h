// A refused write of the program's settings (the INI file and the settings
// file beside the program) told once a run: in a program folder its user
// cannot write, every window that stores its placement and every quit would
// otherwise tell the same refusal again.
#pragma once

#include <exception>
#include <set>
#include <string>

// The refusals already told. A refusal's message names the file and the
// reason, so one message text stands for one file refused for one reason;
// the same file refused for another reason is told again.
class TSettingsWriteNotices {
 public:
  // True the first time message is given, false when it was given before.
  bool FirstTime(const std::string& message);

 private:
  std::set<std::string> told_;
};

// Tells a refused write of the INI file or the settings file in the error
// box, the refusal followed by the line that the settings will not be kept,
// unless the same refusal was told before in this run.
void TellSettingsWriteFailure(const std::exception& error);
