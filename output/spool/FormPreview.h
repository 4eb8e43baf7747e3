// The print preview: the plates of a spool file on screen as they come
// out, one tab per plate, with zoom, zoom to a dragged rectangle, whole
// plate and zoom back, and printing scaled to any printer's page. It owns
// the plates it loads and deletes itself when closed.
#pragma once

#include <QDialog>
#include <QPoint>
#include <memory>
#include <vector>

#include "app/widgets/WindowPlacement.h"

class QRubberBand;
class QScrollArea;
class QTabBar;
class QTimer;
class QToolButton;
class TFilePiastraIdx;
class TFileSpool;
class TPiastra;
class TPlatePaintBox;

class TFormPreview : public QDialog {
 public:
  explicit TFormPreview(QWidget* owner);
  ~TFormPreview() override;

  // The plates of spool (not owned): entry's plate alone, or every plate of
  // the job in tabs. A plate that cannot be read raises the stream error.
  void SetSpool(TFileSpool* spool, TFilePiastraIdx* entry);

  // Commands.
  void ZoomIn();
  void ZoomOut();
  void ZoomWhole();
  void ZoomBackExecute();
  void EnterZoomRect();
  void PrintCurrent();
  void PrintAll();

  int32_t PlateCount() const { return static_cast<int32_t>(plates_.size()); }
  TPiastra* Plate(int32_t index) const { return plates_.at(static_cast<size_t>(index)).get(); }
  TPiastra* CurrentPlate() const { return current_; }
  bool ZoomRectMode() const { return rectMode_; }
  QTabBar* Tabs() const { return tabs_; }
  QScrollArea* ScrollBox() const { return scrollBox_; }
  TPlatePaintBox* PaintBox() const { return paintBox_; }
  QToolButton* Button(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QToolButton* AddButton(const char* name, void (TFormPreview::*handler)());
  void ApplyTexts();
  void ForgetPlates();
  TPiastra* LoadAndBind(TFilePiastraIdx& entry);
  void ShowPlate(TPiastra* plate);
  void PaintCurrent();
  void LeaveZoomRect();
  void AfterZoom();
  void MousePress(const QPoint& position);
  void MouseMove(const QPoint& position);
  void MouseRelease();
  QPoint ContentPosition(const QPoint& viewportPosition) const;
  QPoint ClampToContent(const QPoint& position) const;
  void DragTo(const QPoint& viewportPosition);

  TFileSpool* spool_ = nullptr;
  std::vector<std::unique_ptr<TPiastra>> plates_;
  TPiastra* current_ = nullptr;
  bool rectMode_ = false;
  bool held_ = false;
  QPoint fixedCorner_;
  QPoint freeCorner_;
  TStoredPlacement placement_;

  std::vector<QToolButton*> buttons_;
  QTabBar* tabs_ = nullptr;
  QScrollArea* scrollBox_ = nullptr;
  TPlatePaintBox* paintBox_ = nullptr;
  QRubberBand* band_ = nullptr;
  QTimer* autoScroll_ = nullptr;
};
