// The article customisation editor: the current element of an article at a
// zoom between two rulers, with its child fields to select, move, resize,
// type, create and delete, and the attribute pages of the selection.
//
// FormEditFieldLayout.cpp builds the window, FormEditFieldCanvas.cpp holds
// the canvas: selection, bands, grips, typed positions and sizes, field
// generation, zoom and the two modes.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <string>
#include <vector>

#include "app/lib/FieldsOrderHost.h"
#include "core/model/Geometry.h"

class QButtonGroup;
class QGroupBox;
class QMouseEvent;
class QStackedWidget;
class QTimer;
class QToolButton;
class QWidget;
class TArticolo;
class TAttrField;
class TBaseField;
class TEditPaintBox;
class TRighello;
class TScrollBox;
class TSpinEdit;
class TStretchHandle;

class TFormEditField : public QDialog, public TFieldsOrderHost {
 public:
  static constexpr int32_t kPlaceHandlesMessage = 1625;
  static constexpr const char* kPlacementSection = "WinEditArt";

  explicit TFormEditField(QWidget* owner = nullptr);
  ~TFormEditField() override;

  // The article being edited (the root or a sub-article) and its current
  // element.
  TArticolo* EditedArticle() const { return editedArticle_; }
  void SetEditedArticle(TArticolo* article) { editedArticle_ = article; }
  TBaseField* CurrentElement() const { return element_; }
  long double ZoomFactor() const { return zoom_; }
  bool Touched() const { return touched_; }
  bool NewFieldMode() const { return newFieldMode_; }
  bool BandDragging() const { return bandDragging_; }
  const std::vector<TEditPaintBox*>& PaintBoxes() const { return boxes_; }
  TEditPaintBox* BoxOf(const TBaseField* field) const;
  // The selected child fields, in the order of the grips.
  std::vector<TBaseField*> SelectedFields() const;

  // Canvas operations.
  void SelectElement(TBaseField* field);
  void FitZoom();
  void ReleaseSelection() override;
  void SelectControl(TEditPaintBox* box, Qt::KeyboardModifiers shift);
  void ShowSelectionBounds();
  void UpdateEnabledState();
  void UpdatePositionLimits();
  void DeleteSelected();
  void UpdateRulerOrigins();
  void PlaceHandles();
  void CreateGeneratedField();
  void SetGenerationLimits();
  void SetTouchingBorders(TBaseField* field);
  // Select mode and new-field mode.
  void SelectMode();
  void NewFieldModeOn();
  // The controls that need child fields (lock and editable boxes, delete
  // all) enabled by the element's children.
  void EnableChildControls();
  // The multi-field edit of the selection (or of the element).
  void RefreshPages();
  // A child field's size changed through its box.
  void FieldResized(TBaseField& field);

  void AttachToHandle(TBaseField* child) override;
  void RestackPaintBoxes() override;

  // Event handlers.
  void BtnZoomInClick();
  void BtnZoomOutClick();
  void PaintBoxPaint();
  void PaintBoxMouseDown(QMouseEvent* event, const QPoint& client);
  void PaintBoxMouseMove(QMouseEvent* event, const QPoint& client);
  void PaintBoxMouseUp(QMouseEvent* event, const QPoint& client);
  void ChildMouseDown(TEditPaintBox* box, QMouseEvent* event, const QPoint& client);
  void TimerScrollTimer();
  void StretchHandle1DragRect(const TRect& screenRect);
  void StretchHandle1KeyDown(int key);
  void StretchHandle1MouseDownAction(Qt::KeyboardModifiers shift, int32_t x, int32_t y, bool& okToProc);
  void EditXChange();
  void EditYChange();
  void EWidthChange();
  void EHeightChange();
  void BtnCreaClick() { CreateGeneratedField(); }
  void EGenXChange() {
    if (!updating_) SetGenerationLimits();
  }
  void EGenYChange() {
    if (!updating_) SetGenerationLimits();
  }

  // Controls, by their object names.
  QToolButton* BtnZoomIn;
  QToolButton* BtnZoomOut;
  QToolButton* BtnDefault;
  QToolButton* BtnNewField;
  TSpinEdit* EditX;
  TSpinEdit* EditY;
  TSpinEdit* EWidth;
  TSpinEdit* EHeight;
  QGroupBox* GroupGen;
  TSpinEdit* EGenX;
  TSpinEdit* EGenY;
  TSpinEdit* EGenWidth;
  TSpinEdit* EGenHeight;
  TSpinEdit* EGenRep;
  QToolButton* BtnCrea;
  TRighello* RigHorz;
  TRighello* RigVert;
  QWidget* PanelCorner;
  TScrollBox* ScrollBox1;
  TEditPaintBox* PaintBox;
  QPointer<TStretchHandle> StretchHandle1;
  QStackedWidget* PageControl1;
  QTimer* TimerScroll;
  // The window's panels (the article editor's controls join them).
  QWidget* PanelTop;
  QWidget* PanelRight;
  // The controls that only make sense while the element has child fields;
  // the attribute pages add theirs.
  std::vector<QWidget*> ChildControls;

 protected:
  bool event(QEvent* event) override;
  // Closing the window, by any way, stores its placement.
  void done(int result) override;

 private:
  // On while the editor fills its own controls; every change handler
  // returns at once while it is on.
  class TUpdatingGuard {
   public:
    explicit TUpdatingGuard(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~TUpdatingGuard() { flag_ = old_; }
    TUpdatingGuard(const TUpdatingGuard&) = delete;
    TUpdatingGuard& operator=(const TUpdatingGuard&) = delete;

   private:
    bool& flag_;
    bool old_;
  };

  void BuildWindow();
  void BuildToolBar();
  void BuildCanvas(QWidget* parent);
  void BuildGeneration(QWidget* parent);
  void ConnectHandlers();
  void ApplyPlacement();
  void SavePlacement();

  void FreePaintBoxes();
  TEditPaintBox* MakeChildBox(TBaseField* child);
  TBaseField* NewChildField(const TRect& rect);
  void ApplyZoom(long double zoom);
  QPoint ScrollPos() const;
  TPoint ClientToModel(const QPoint& client) const;
  void TrackBand(const QPoint& client);
  void ShowBandSize(const QPoint& client);
  void BandSelect(Qt::KeyboardModifiers shift);
  void CreateFieldFromBand();
  TRect SelectionRect() const;
  void ShowMillimetres(TSpinEdit* box, double value);
  // Both rulers' markers on a model rectangle.
  void MarkRulers(const TRect& r);
  // The position and size boxes with their limits; the caller guards.
  void ShowPositionAndSize(const TRect& r);
  void TypedPosition(TSpinEdit* box, bool horizontal);
  void TypedSize(TSpinEdit* box, bool horizontal);
  void RefreshCanvas();
  // A press that selected a field hands the rest of that click to the
  // grips, so that one press can select and drag.
  bool PassToHandle(QMouseEvent* event);

  // Editor state.
  TArticolo* rootArticle_ = nullptr;
  TArticolo* editedArticle_ = nullptr;
  TBaseField* element_ = nullptr;
  long double zoom_ = 1.0L;
  std::vector<TEditPaintBox*> boxes_;
  bool touched_ = false;
  bool updating_ = false;
  bool newFieldMode_ = false;
  bool bandDragging_ = false;
  QPoint bandStart_;
  QPoint bandEnd_;
  TPoint bandStartModel_;
  QRect savedGripRect_;
  TAttrField* scratch_ = nullptr;
  bool keyboardLock_ = false;
  std::string savedKeyboardLayout_;
  bool passToHandle_ = false;
  QButtonGroup* modeGroup_ = nullptr;
  class TFocusOverlay* bandOverlay_ = nullptr;
};
