// The main window's plate view, plate tab bar and job combo box as the open
// jobs and their plates use them (the core's view interfaces over the Qt
// widgets).
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "core/model/JobView.h"
#include "core/settings/DeviceCapsMetrics.h"

class Canvas;
class QComboBox;
class QScrollArea;
class TTabStrip;

// The paint box inside its scroll box. It is at least as large as the
// plate at the current zoom; the scroll box scrolls it. Plates are drawn only from the
// paint event, where the installed paint handler runs (the main window's
// paint of the current plate); a request to draw outside it schedules a
// repaint.
class TPlatePaintBox : public QWidget, public TJobPaintBox {
 public:
  explicit TPlatePaintBox(QScrollArea* scrollBox);

  void SetOnPaint(std::function<void()> handler) { onPaint_ = std::move(handler); }

  const TDeviceMetrics& Device() const override { return device_; }
  void SetPaintBoxSize(int32_t width, int32_t height) override;
  TPoint ScrollPosition() const override;
  void SetScrollPosition(const TPoint& position) override;
  TRect ClientRect() const override;
  void DrawPlate(TPiastra& plate, long double zoom) override;
  void Invalidate() override;
  void RedrawField(TBaseField& field, long double zoom) override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QScrollArea* scrollBox_;
  TDeviceCapsMetrics device_;
  std::function<void()> onPaint_;
  // Set while the paint event runs.
  Canvas* paintCanvas_ = nullptr;
  TPoint paintScroll_;
};

// The plate tab bar: one tab per plate of the job named by the tag. Only a
// tab the user chooses is reported; tabs changed by the program are not.
class TPlateTabBar : public TJobTabControl {
 public:
  explicit TPlateTabBar(TTabStrip* tabBar);
  ~TPlateTabBar() override;
  TPlateTabBar(const TPlateTabBar&) = delete;
  TPlateTabBar& operator=(const TPlateTabBar&) = delete;

  // Called with the plate of the tab the user chose.
  void SetOnChange(std::function<void(TPiastra*)> handler) { onChange_ = std::move(handler); }
  TPiastra* PlateAt(int32_t index) const;

  TTrPrj* Tag() const override { return tag_; }
  void SetTag(TTrPrj* job) override { tag_ = job; }
  int32_t TabCount() const override;
  TPiastra* TabPlate(int32_t index) const override { return PlateAt(index); }
  void RemoveTabsFrom(int32_t index) override;
  void AddTab(const std::string& caption, TPiastra* plate) override;
  void SetVisible(bool visible) override;
  void SetTabIndex(int32_t index) override;

 private:
  QPointer<TTabStrip> tabBar_;
  TTrPrj* tag_ = nullptr;
  std::function<void(TPiastra*)> onChange_;
};

// The job combo box: one item per open job, the item carrying its job.
// Every change of the selected item is reported, also one made by code.
class TJobComboBoxControl : public TJobComboBox {
 public:
  explicit TJobComboBoxControl(QComboBox* comboBox);
  ~TJobComboBoxControl() override;
  TJobComboBoxControl(const TJobComboBoxControl&) = delete;
  TJobComboBoxControl& operator=(const TJobComboBoxControl&) = delete;

  void Clear() override;
  int32_t AddItem(const std::string& text, TTrPrj* job) override;
  int32_t ItemCount() const override;
  TTrPrj* ItemJob(int32_t index) const override;
  void SetItemText(int32_t index, const std::string& text) override;
  int32_t ItemIndex() const override;
  void SetItemIndex(int32_t index) override;
  void SetOnChange(std::function<void()> handler) override { onChange_ = std::move(handler); }

 private:
  QComboBox* comboBox_;
  std::function<void()> onChange_;
  QMetaObject::Connection connection_;
};
