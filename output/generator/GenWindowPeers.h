// What the generator window's logic needs of the windows around it: the
// properties window's lock and default button, the plate view, the message
// box, the open jobs and the window's own editor panel. The generator window
// implements it; tests fake it.
#pragma once

#include <cstdint>

class TTrPrj;

class TGenWindowPeers {
 public:
  virtual ~TGenWindowPeers() = default;
  // Locks (true) or unlocks the properties window's text pages.
  virtual void SetPropertiesLocked(bool locked) = 0;
  // Makes the properties window's confirm button its default button or not.
  virtual void SetConfirmDefault(bool isDefault) = 0;
  virtual void RepaintPlateView() = 0;
  // The program's message box with language texts; answers the button.
  virtual int32_t Ask(int32_t text, int32_t caption, int32_t flags) = 0;
  // True while job is one of the open jobs (compared by address only).
  virtual bool IsJobOpen(const TTrPrj* job) const = 0;
  // Returns the window to browse mode (editor hidden).
  virtual void LeaveEditModes() = 0;
  // Empties the row editor's fields.
  virtual void ClearEditorFields() = 0;
};
