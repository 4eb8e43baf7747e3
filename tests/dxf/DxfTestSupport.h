// A reader interface that records what the reader shows and answers its
// questions from a script.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/dxf/DxfReader.h"

class RecordingDxfUi : public TDxfReaderUi {
 public:
  std::vector<std::string> events;
  std::deque<bool> answers;  // OK (true) or Cancel (false); OK when empty
  int waits = 0;

  void ShowThinking(const std::string& m) override { events.push_back("think:" + m); }
  void ShowThinkingBar(const std::string& m) override { events.push_back("bar:" + m); }
  void HideThinking() override {}
  void SetProgressMax(int) override {}
  void SetProgressPosition(int) override {}
  void StepProgress() override {}
  void Wait(int ms) override { waits += ms; }
  void ReadErrorBox(const std::string& m) override { events.push_back("error:" + m); }
  bool AskContinue(const std::string& m) override {
    events.push_back("ask:" + m);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  void PlainMessage(const std::string& m) override { events.push_back("plain:" + m); }

  bool Saw(const std::string& prefix) const {
    for (const std::string& e : events) {
      if (e.rfind(prefix, 0) == 0) return true;
    }
    return false;
  }
};

// A DXF text from group pairs written one per line pair ("0", "SECTION", ...).
inline std::string Pairs(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\r\n";
  return out;
}
