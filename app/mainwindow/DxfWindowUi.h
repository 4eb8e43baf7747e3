// What the program gives the DXF reader and the template conversions: the
// program-wide progress box, the reader's fixed English message boxes, the
// conversions' warnings and the clipboard.
#pragma once

#include "core/dxf/DxfReaderUi.h"
#include "core/dxf/DxfTemplates.h"

class TWindowDxfReaderUi : public TDxfReaderUi {
 public:
  void ShowThinking(const std::string& message) override;
  void ShowThinkingBar(const std::string& message) override;
  void HideThinking() override;
  void SetProgressMax(int max) override;
  void SetProgressPosition(int position) override;
  void StepProgress() override;
  void Wait(int milliseconds) override;
  void ReadErrorBox(const std::string& message) override;
  bool AskContinue(const std::string& message) override;
  void PlainMessage(const std::string& message) override;
};

// The reader's interface over Thinking_box (which may be missing: the box
// then shows nothing and waits nothing).
TDxfReaderUi& ProgramDxfReaderUi();
// Warnings in the plain system box, the outline picture on the clipboard.
TDxfTemplateUi ProgramDxfTemplateUi();
