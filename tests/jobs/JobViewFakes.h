// Fakes of the main window's plate view, tab bar and job combo box.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/model/JobView.h"

namespace job_fakes {

// A screen of one pixel per model unit at zoom 1.
struct FakeDevice : TDeviceMetrics {
  int LogPixelsX() const override { return 2540; }
  int LogPixelsY() const override { return 2540; }
  int HorzSizeMm() const override { return 320; }
  int VertSizeMm() const override { return 240; }
  int HorzRes() const override { return 1280; }
  int VertRes() const override { return 960; }
  TDeviceTechnology DeviceTechnology() const override { return TDeviceTechnology::RasterDisplay; }
};

struct FakePaintBox : TJobPaintBox {
  FakeDevice device;
  TPoint scroll;
  int invalidates = 0;
  std::vector<TBaseField*> redrawn;

  const TDeviceMetrics& Device() const override { return device; }
  void SetPaintBoxSize(int32_t, int32_t) override {}
  TPoint ScrollPosition() const override { return scroll; }
  void SetScrollPosition(const TPoint& p) override { scroll = p; }
  TRect ClientRect() const override { return TRect{0, 0, 1000, 800}; }
  void DrawPlate(TPiastra&, long double) override {}
  void Invalidate() override { ++invalidates; }
  void RedrawField(TBaseField& field, long double) override { redrawn.push_back(&field); }
};

// Counts the tabs it adds and removes (`changes`), as the cost of a tab bar
// grows with them.
struct FakeTabs : TJobTabControl {
  TTrPrj* tag = nullptr;
  std::vector<std::string> tabs;
  std::vector<TPiastra*> plates;
  bool visible = true;
  int32_t index = -1;
  int64_t changes = 0;

  TTrPrj* Tag() const override { return tag; }
  void SetTag(TTrPrj* job) override { tag = job; }
  int32_t TabCount() const override { return static_cast<int32_t>(tabs.size()); }
  TPiastra* TabPlate(int32_t i) const override { return plates.at(static_cast<size_t>(i)); }
  void RemoveTabsFrom(int32_t i) override {
    changes += TabCount() - i;
    tabs.resize(static_cast<size_t>(i));
    plates.resize(static_cast<size_t>(i));
  }
  void AddTab(const std::string& caption, TPiastra* plate) override {
    ++changes;
    tabs.push_back(caption);
    plates.push_back(plate);
  }
  void SetVisible(bool value) override { visible = value; }
  void SetTabIndex(int32_t value) override { index = value; }
};

// Like the platform's combo box, it reports every change of its selected
// item, also one made by code.
struct FakeCombo : TJobComboBox {
  struct Item {
    std::string text;
    TTrPrj* job;
  };
  std::vector<Item> items;
  int32_t selected = -1;
  std::function<void()> onChange;

  void Clear() override {
    items.clear();
    Select(-1);
  }
  int32_t AddItem(const std::string& text, TTrPrj* job) override {
    items.push_back({text, job});
    return static_cast<int32_t>(items.size()) - 1;
  }
  int32_t ItemCount() const override { return static_cast<int32_t>(items.size()); }
  TTrPrj* ItemJob(int32_t i) const override { return items[static_cast<size_t>(i)].job; }
  void SetItemText(int32_t i, const std::string& text) override {
    items[static_cast<size_t>(i)].text = text;
    if (i == selected) Select(-1);  // replacing the text loses the selection
  }
  int32_t ItemIndex() const override { return selected; }
  void SetItemIndex(int32_t i) override { Select(i); }
  void SetOnChange(std::function<void()> handler) override { onChange = std::move(handler); }

  void Select(int32_t i) {
    selected = i;
    if (onChange) onChange();
  }
  // The user picks an item.
  void Pick(int32_t i) { Select(i); }
};

}  // namespace job_fakes
