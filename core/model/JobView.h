// What a job and the set of open jobs need of the main window's controls:
// the plate view (paint box in its scroll box), the plate tab bar and the
// job combo box. The main window implements them; tests fake them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/model/PlateView.h"

class TBaseField;
class TPiastra;
class TTrPrj;

// The plate view as a job uses it: besides what a plate needs, the job
// repaints the whole view and redraws single fields after a selection change.
class TJobPaintBox : public TPlateView {
 public:
  // Schedules a repaint of the whole paint box.
  virtual void Invalidate() = 0;
  // Draws field (on the current plate) on the paint box's canvas at zoom,
  // device and output mode 0, with its anchor slot, flags $0002, X = Y = 0.
  virtual void RedrawField(TBaseField& field, long double zoom) = 0;
};

// The main window's plate tab bar. Its tag names the job whose plates it
// shows; a job touches the tabs only while the tag names it.
class TJobTabControl {
 public:
  virtual ~TJobTabControl() = default;
  virtual TTrPrj* Tag() const = 0;
  virtual void SetTag(TTrPrj* job) = 0;
  virtual int32_t TabCount() const = 0;
  // The plate the tab at index carries.
  virtual TPiastra* TabPlate(int32_t index) const = 0;
  // Removes the tabs from index to the last.
  virtual void RemoveTabsFrom(int32_t index) = 0;
  // Appends a tab with caption that carries plate.
  virtual void AddTab(const std::string& caption, TPiastra* plate) = 0;
  // Bracket a change of many tabs, so that the bar lays its tabs out once
  // at the end rather than after each tab.
  virtual void BeginTabChange() {}
  virtual void EndTabChange() {}
  virtual void SetVisible(bool visible) = 0;
  virtual void SetTabIndex(int32_t index) = 0;
};

// The main window's job combo box: one item per open job, carrying the job.
class TJobComboBox {
 public:
  virtual ~TJobComboBox() = default;
  virtual void Clear() = 0;
  // Appends an item; returns its index.
  virtual int32_t AddItem(const std::string& text, TTrPrj* job) = 0;
  virtual int32_t ItemCount() const = 0;
  virtual TTrPrj* ItemJob(int32_t index) const = 0;
  virtual void SetItemText(int32_t index, const std::string& text) = 0;
  // The selected item's index, -1 for none.
  virtual int32_t ItemIndex() const = 0;
  virtual void SetItemIndex(int32_t index) = 0;
  // Installs the handler the box calls when the user picks an item (and,
  // like the platform's combo box, when its items are changed by code).
  virtual void SetOnChange(std::function<void()> handler) = 0;
};
