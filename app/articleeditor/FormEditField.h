// The article customisation editor: the current element of an article at a
// zoom between two rulers, with its child fields to select, move, resize,
// type, create and delete, and the attribute pages of the selection.
//
// FormEditFieldLayout.cpp builds the window, FormEditFieldCanvas.cpp holds
// the canvas: selection, bands, grips, typed positions and sizes, field
// generation, zoom and the two modes. FormEditFieldArticle.cpp holds the
// data flow from Open to close, the element and sub-article switching and
// the tool bar; FormEditFieldPages*.cpp the attribute pages.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/properties/FieldsOrderHost.h"
#include "core/attr/AttrField.h"
#include "core/model/Geometry.h"
#include "platform/ini/IniChanges.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QMouseEvent;
class QStackedWidget;
class QTimer;
class QToolButton;
class QWidget;
class TArticolo;
class TAttrField;
class TBaseField;
struct TMarkerTextPlan;
class TColorComboBox;
class TLuFontComboBox;
class TLuOwnerDrawComboBox;
class TPropTextBox;
class TEditPaintBox;
class TRighello;
class TScrollBox;
class TSpinEdit;
class TStretchHandle;

class TFormEditField : public QDialog, public TFieldsOrderHost {
 public:
  static constexpr int32_t kPlaceHandlesMessage = 1625;
  static constexpr const char* kPlacementSection = "WinEditArt";
  static constexpr int32_t kLoadPictureMessage = 1425;

  explicit TFormEditField(QWidget* owner = nullptr);
  ~TFormEditField() override;

  // The only entry: the article to customise (the root).
  void Open(TArticolo* article);
  // The article being edited (the root or a sub-article) and its current
  // element.
  TArticolo* RootArticle() const { return rootArticle_; }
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

  // The data flow of an article.
  void SetArticle(TArticolo* article);
  void PropagateLayout();
  void CloseArticle();
  void SelectTypedElement();
  void SelectTypedArticle();
  // A changed element or article number selects once control is back in
  // the event loop: the box may be losing the focus to a click on a child
  // field's box, which the selection is about to free.
  void EElementChange();
  void ENumArtChange();
  void BtnUnLockAllClick();
  void BtnDelAllFieldsClick();
  void BtnFieldsOrderClick();
  void BtnTogglePlotterFontClick();
  void BtnCompactClick();

  // The attribute pages.
  void ShowKindPage();
  void FitPictureToField();
  void FillBarcodeList();
  int FindBarcodeItem(const std::string& path) const;
  void SetTextBoxFont();
  void SetTextBoxCharset();
  void SelectCharsetItem(int charset);
  bool IsMakerFont() const;
  void ApplyKeyboardLayout();
  void SaveKeyboardLayout();
  void UpdateSizeHint();
  void ShowMinSize(bool visible);
  void ETextChange(TPropTextBox* box);
  void CBSymbolsChange(int entry);
  void KindClick(uint8_t kind);
  void BtnLoadPictClick();
  void CKLockClick(QCheckBox* box);
  void CKEditableClick(QCheckBox* box);
  void CKCodColClick();
  void ECodColCharsChange();
  void BRCListChange();
  void BRCRotListChange();
  void BtnNewBarCodeClick();
  void BtnModBarCodeClick();
  void BtnBordersClick();
  void BtnLocKbdClick();
  // The edit written into every field in edit, the canvas repainted at
  // once and the grips refreshed.
  void ApplyAndRepaint();
  // The character set of the text boxes (1: the default character set).
  int TextCharset() const { return textCharset_; }
  bool KeyboardLock() const { return keyboardLock_; }
  const std::string& SavedKeyboardLayout() const { return savedKeyboardLayout_; }
  TAttrField* ScratchSet() const { return scratch_; }
  // The barcode format files of the last search, in the order found.
  const std::vector<std::string>& BarcodeFiles() const { return barcodeFiles_; }

  // Asks for a picture file; empty on Cancel. Replaced by tests.
  std::function<QString()> AskPictureFile;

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
  QToolButton* BtnClose;
  QToolButton* BtnUnLockAll;
  QToolButton* BtnFieldsOrder;
  QToolButton* BtnDelAllFields;
  QToolButton* BtnTogglePlotterFont;
  QToolButton* BtnCompact;
  TSpinEdit* EElement;
  QLabel* LElement;
  QLabel* LNumElementi;
  TSpinEdit* ENumArt;
  QLabel* LArt;
  QLabel* LNumArt;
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
  // Text page.
  QWidget* SheetText;
  QLabel* LText;
  TPropTextBox* EText;
  TLuFontComboBox* EFont;
  TLuOwnerDrawComboBox* CBCharSet;
  TSpinEdit* EFSize;
  TSpinEdit* EFMinSize;
  QLabel* ImMinSize;
  QToolButton* BtnAutoFont;
  TColorComboBox* EFontCol;
  QComboBox* CBStyle;
  TSpinEdit* EFontWidth;
  TSpinEdit* EAngle;
  TSpinEdit* ESpHorz;
  TSpinEdit* ESpVert;
  QToolButton* BtnTxVert;
  QToolButton* BtnHLeft;
  QToolButton* BtnHCent;
  QToolButton* BtnHRight;
  QToolButton* BtnVTop;
  QToolButton* BtnVCent;
  QToolButton* BtnVBottom;
  QComboBox* CBSymbols;
  QToolButton* BtnLocKbd;
  QCheckBox* CKLock1;
  QCheckBox* CKEditable;
  TSpinEdit* ECodColChars;
  QLabel* LNCar;
  QCheckBox* CKCodCol;
  QPushButton* BtnBorders;
  // Picture page.
  QWidget* SheetPicture;
  QLabel* LFile;
  QPushButton* BtnLoadPict;
  QLabel* LPictFile;
  TSpinEdit* EPictLeft;
  TSpinEdit* EPictTop;
  TSpinEdit* EPictWidth;
  TSpinEdit* EPictHeight;
  QCheckBox* CKFlipHorz;
  QCheckBox* CKFlipVert;
  QCheckBox* CKDimField;
  QCheckBox* CKLock2;
  QCheckBox* CKEditable2;
  // Barcode page.
  QWidget* SheetBarCode;
  QLabel* LText1;
  TPropTextBox* EText1;
  QComboBox* BRCList;
  QLabel* LRotation;
  QComboBox* BRCRotList;
  QPushButton* BtnNewBarCode;
  QPushButton* BtnModBarCode;
  QCheckBox* CKEditable3;
  // Kind buttons under the pages.
  QWidget* PanelKind;
  QToolButton* BtnText;
  QToolButton* BtnPicture;
  QToolButton* BtnBarCode;
  QTimer* TimerScroll;
  // The window's panels (the article editor's controls join them).
  QWidget* PanelTop;
  QWidget* PanelRight;
  // The controls that only make sense while the element has child fields;
  // the attribute pages add theirs.
  std::vector<QWidget*> ChildControls;

 protected:
  bool event(QEvent* event) override;
  // Closing the window, by any way, stores its placement and closes the
  // article (once).
  void done(int result) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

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

  // A tool button of the window (checkable: a toggle).
  static QToolButton* NewToolButton(QWidget* parent, const char* name, const QString& glyph, bool checkable = false);
  void BuildWindow();
  void BuildToolBar();
  void BuildCanvas(QWidget* parent);
  void BuildGeneration(QWidget* parent);
  void BuildArticleControls();
  void ConnectHandlers();
  void ConnectArticleHandlers();
  // The attribute pages (FormEditFieldPagesBuild.cpp).
  void BuildPages();
  QWidget* BuildTextPage();
  QWidget* BuildPicturePage();
  QWidget* BuildBarCodePage();
  QWidget* BuildKindPanel();
  void ConnectPageHandlers();
  void FitRightPanel();
  // Showing: fonts, texts, colours.
  void ApplyLanguage();
  void ApplyColours();
  // The pages' part of RefreshPages: every control from the scratch set
  // and the field flags.
  void ShowPageValues(const std::vector<TBaseField*>& flagFields);
  void ShowPictureRect();
  void ShowFieldFlags(const std::vector<TBaseField*>& fields);
  // One attribute change: nothing while updating or without a scratch set;
  // write, changed flag, touched (unless told otherwise), apply, repaint.
  bool EditAttribute(TAttrProp prop, const std::function<void(TAttrField&)>& write, bool touch = true);
  void EditFace();
  void EditCharset();
  void SetTextBoxes(const std::string& text);
  // The text change: the selected fields' texts (or the element's), then
  // both boxes; typedIn already shows it.
  void ApplyText(const std::string& text, TPropTextBox* typedIn);
  void SetSelectionTexts(const std::string& text);
  // The fields the text boxes write: the selected child fields, or the
  // element when it has none.
  std::vector<TBaseField*> TextFields() const;
  int TextCodePage() const;
  QString ModelToBox(const std::string& bytes) const;
  // The scripts a text entry's fields take (see ETextChange).
  void TakeScripts(const TMarkerTextPlan& plan);
  void LoadPictureFile(const QString& file);
  // Runs the barcode format editor (on file, or a new format) and selects
  // the file it hands back.
  void RunBarcodeEditor(const std::string& file);
  void SelectHandedBackBarcode(const std::string& file);
  bool HasChildFields() const;
  void RepaintCanvas();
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
  // An element or article number waits to be selected.
  bool elementPending_ = false;
  bool articlePending_ = false;
  bool updating_ = false;
  bool newFieldMode_ = false;
  bool bandDragging_ = false;
  QPoint bandStart_;
  QPoint bandEnd_;
  TPoint bandStartModel_;
  QRect savedGripRect_;
  TAttrField* scratch_ = nullptr;
  int textCharset_ = 1;
  bool closed_ = false;
  std::vector<std::string> barcodeFiles_;
  bool keyboardLock_ = false;
  std::string savedKeyboardLayout_;
  bool passToHandle_ = false;
  // The zoom fits the element's width to the canvas as the window lays it
  // out (the window manager may size it after it is shown), until the user
  // zooms or selects a field.
  bool fitPending_ = false;
  QButtonGroup* modeGroup_ = nullptr;
  class TFocusOverlay* bandOverlay_ = nullptr;
  // The placement keys as read or last written: a close writes only those
  // this window changed.
  TIniChanges placementKeys_;
};

// The open editor; set by RunArticleEditor while it runs.
extern TFormEditField* FormEditField;

// Customises article in the editor: the main window is minimised for the
// run and gets its window state back afterwards, also when the editor
// fails. The caller saves or drops the article.
void RunArticleEditor(TArticolo* article);
