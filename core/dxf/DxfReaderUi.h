// What the DXF reader needs of the windows: the progress box, its waits, and
// the message boxes. The program supplies a window-backed implementation;
// tests answer the questions themselves.
#pragma once

#include <string>

class TDxfReaderUi {
 public:
  virtual ~TDxfReaderUi() = default;
  // The progress box with a message only, or with its bar.
  virtual void ShowThinking(const std::string& message) = 0;
  virtual void ShowThinkingBar(const std::string& message) = 0;
  virtual void HideThinking() = 0;
  virtual void SetProgressMax(int max) = 0;
  virtual void SetProgressPosition(int position) = 0;
  virtual void StepProgress() = 0;
  // Blocks for the given time while a message stays on screen.
  virtual void Wait(int milliseconds) = 0;
  // Box "DXF Read Error" with OK and the warning icon.
  virtual void ReadErrorBox(const std::string& message) = 0;
  // Box "DXF read error warning" with OK and Cancel; true for OK.
  virtual bool AskContinue(const std::string& message) = 0;
  // The plain message dialog for other failures.
  virtual void PlainMessage(const std::string& message) = 0;
};

// Shows nothing, waits nothing, answers OK: for reading without windows.
class TDxfSilentUi : public TDxfReaderUi {
 public:
  void ShowThinking(const std::string&) override {}
  void ShowThinkingBar(const std::string&) override {}
  void HideThinking() override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void StepProgress() override {}
  void Wait(int) override {}
  void ReadErrorBox(const std::string&) override {}
  bool AskContinue(const std::string&) override { return true; }
  void PlainMessage(const std::string&) override {}
};
