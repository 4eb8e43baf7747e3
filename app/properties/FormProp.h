// The properties window: the docked tool window in which the operator types
// the texts of the selected markers and sets their attributes (font,
// script, size, colour, style, angle, spacing, alignment, picture). It is
// bound to the current job and reloads on every selection change; every
// change goes at once to all selected fields. Its logic is TPropEditor.
#pragma once

#include <QPlainTextEdit>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/widgets/ProgramForm.h"
#include "app/properties/PropEditor.h"
#include "core/archive/FindFile.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class TBaseField;
class TColorComboBox;
class TLuFontComboBox;
class TLuOwnerDrawComboBox;
class TSpinEdit;
class TTrPrj;

// Private messages of the properties window.
enum : int32_t {
  UM_PROPS_LOAD_PICTURE = 1425,
};

// A marker text box: a few lines high, shows the text's line breaks, but
// takes no Enter (it reaches the window's default button) and Tab moves
// the focus.
class TPropTextBox : public QPlainTextEdit {
 public:
  explicit TPropTextBox(QWidget* parent);
  // The text with line breaks as CR LF, as the model keeps them.
  QString ModelText() const;
  void SetModelText(const QString& text);
  std::function<void()> OnEnter;
  std::function<void()> OnExit;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

class TFormProp : public TProgramForm {
 public:
  explicit TFormProp(QWidget* owner);
  ~TFormProp() override;

  // Binding to the current job (also to none); the window shows the job's
  // selection at once, or nothing without a job.
  void SetJob(TTrPrj* job);
  TTrPrj* Job() const { return editor_.Job(); }
  // The job's selection-change event.
  void SelectionChanged(TTrPrj* job, bool found, TBaseField* field);
  void SetLocked(bool value);
  bool Locked() const { return locked_; }
  void SetModified(bool value) { editor_.SetModified(value); }
  bool Modified() const { return editor_.Modified(); }
  void EnableEditControls(bool value);
  void RedrawSelection() { editor_.RedrawSelection(); }
  void FocusText();
  void UpdateInfo();
  void LoadFromSelection();
  void ApplyLanguage();
  // The default property of Conferma (the main window switches it off while
  // its zoom box has the focus).
  void SetConfirmDefault(bool value);
  bool ConfirmDefault() const;
  // Clicks Conferma when it is the default button and enabled (Return in
  // the main window's plate view).
  void ClickConfirm();
  // Defaults actions' state (run when the application goes idle).
  void ASetAsDefUpdate();

  // The Barcode page: the format files of "BarCodes", sorted by name
  // ignoring letter case; each item's data is its index in the finder's
  // list.
  void ListBarCodeFiles();
  int IndexOfBarCodeFile(const std::string& path) const;
  std::string SelectedBarCodeFile() const;
  void BRCListChange();
  void BRCRotListChange();
  void BtnNewBarCodeClick();
  void BtnModBarCodeClick();
  // The borders dialog on the scratch set; each change is applied at once.
  void BtnBordersClick();
  void ApplyAndRedraw();
  TFindFile FindBRC;

  TPropEditor& Editor() { return editor_; }
  TAttrField* EditSet() const { return editor_.EditSet(); }
  bool Updating() const { return editor_.Updating(); }

  bool FocusArmed = false;
  std::string LastBarCodeFile;
  std::string KeyboardLayoutName;
  bool KeyboardFree = true;
  int SavedWidth = 0;
  int SavedHeight = 0;
  int PendingLeft = 0;
  int PendingTop = 0;

  // The charset of the Text page box's font (1: the default charset).
  int TextCharset() const { return textCharset_; }
  // Asks for a picture file; empty on Cancel. Replaced by tests.
  std::function<QString()> AskPictureFile;

 protected:
  void HandlePrivateMessage(int32_t number) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Building.
  void FormCreate();
  QWidget* BuildInfoPanel();
  QWidget* BuildTextPage();
  QWidget* BuildPicturePage();
  QWidget* BuildBarCodePage();
  QWidget* BuildButtonPanel();
  QWidget* BuildPreviewPanel();
  TSpinEdit* AddSpin(const char* name, double min, double max, double step, int decimals, double fallback,
                     void (TFormProp::*handler)());
  QToolButton* AddToolButton(const char* name, const QString& text, bool checkable);
  void WireHandlers();
  void ApplyColours();
  void ApplyPictureTexts();

  // Loading.
  void Refill();
  void ShowNoJob();
  void LoadControls(const TPropValues& values);
  void LoadPictureBoxes(const TPropValues& values);
  void ShowPageOfKind(int kind);
  void SetTextBoxes(const QString& text);

  // Text entry and the text boxes' font and keyboard.
  void ETextChange(TPropTextBox* box);
  void ETextEnter();
  void ETextExit();
  void UpdateTextFont();
  void ApplyScriptToText();
  void SelectCharset(int charset);
  bool IsMakerFont() const;
  void BtnLocKbdClick();
  void SaveKeyboardLayout();
  void ActivateKeyboard();
  QString ModelToBox(const std::string& bytes) const;

  // Attribute edits.
  void EFontChange();
  void CBCharSetChange();
  void EFSizeChange();
  void EFontWidthChange();
  void EFontColChange();
  void CBStyleChange();
  void EAngleChange();
  void ESpHorzChange();
  void ESpVertChange();
  void EFMinSizeChange();
  void BtnAutoFontClick();
  void BtnTxVertClick();
  void AlignClick(bool horizontal, uint8_t value);
  void KindClick(uint8_t kind);
  void ShowKindPage();
  void BtnLoadPictClick();
  void EPictChange(TAttrProp prop, TSpinEdit* box);
  void CKDimFieldClick();
  void UpdateSizeHint();
  void ShowMinSize(bool visible);
  void ShowPictureRect();
  void BtnConfermaClick();
  void LoadBarCodePage();
  void ApplyBarCodeTexts();
  std::string FormatToModify() const;
  void RunBarCodeEditor(const std::string& format);
  bool ShowBarCodeEditor(const std::string& format);

  // Preview.
  void PaintBoxPaint();

  TPropEditor editor_;
  // Expires when the bound job is freed (see SetJob).
  std::weak_ptr<bool> jobAlive_;
  bool locked_ = false;
  // The language whose texts the window shows (0: none yet).
  int32_t textsLanguage_ = 0;
  int textCharset_ = 1;
  // What the text boxes show: the text a refused entry puts back.
  QString boxText_;

  QLabel* lInfoLisca_ = nullptr;
  QLabel* lInfoTessera_ = nullptr;
  QStackedWidget* pageControl_ = nullptr;
  QWidget* sheetText_ = nullptr;
  QWidget* sheetPicture_ = nullptr;
  QWidget* sheetBarCode_ = nullptr;
  QLabel* lText_ = nullptr;
  QLabel* lText1_ = nullptr;
  TPropTextBox* eText_ = nullptr;
  TPropTextBox* eText1_ = nullptr;
  TLuFontComboBox* eFont_ = nullptr;
  TLuOwnerDrawComboBox* cbCharSet_ = nullptr;
  TSpinEdit* eFSize_ = nullptr;
  TSpinEdit* eFontWidth_ = nullptr;
  TColorComboBox* eFontCol_ = nullptr;
  QComboBox* cbStyle_ = nullptr;
  TSpinEdit* eAngle_ = nullptr;
  TSpinEdit* eSpHorz_ = nullptr;
  TSpinEdit* eSpVert_ = nullptr;
  QToolButton* btnAutoFont_ = nullptr;
  TSpinEdit* eFMinSize_ = nullptr;
  QLabel* imMinSize_ = nullptr;
  QToolButton* btnTxVert_ = nullptr;
  QToolButton* alignButtons_[6] = {};
  QLabel* lFile_ = nullptr;
  QLabel* lPictFile_ = nullptr;
  QPushButton* btnLoadPict_ = nullptr;
  QLabel* pictLabels_[4] = {};
  TSpinEdit* pictBoxes_[4] = {};
  QCheckBox* ckDimField_ = nullptr;
  QCheckBox* ckFlipHorz_ = nullptr;
  QCheckBox* ckFlipVert_ = nullptr;
  QToolButton* btnText_ = nullptr;
  QToolButton* btnPicture_ = nullptr;
  QToolButton* btnBarCode_ = nullptr;
  QToolButton* btnLocKbd_ = nullptr;
  QPushButton* btnConferma_ = nullptr;
  QLabel* lDefault_ = nullptr;
  QToolButton* btnSetAsDef_ = nullptr;
  QToolButton* btnRestoreDef_ = nullptr;
  QAction* aSetAsDef_ = nullptr;
  QAction* aRestoreDefaults_ = nullptr;
  QWidget* paintBox_ = nullptr;
  QToolButton* btnBorders_ = nullptr;
  QLabel* lBarCode_ = nullptr;
  QLabel* lRotation_ = nullptr;
  QComboBox* brcList_ = nullptr;
  QComboBox* brcRotList_ = nullptr;
  QPushButton* btnNewBarCode_ = nullptr;
  QPushButton* btnModBarCode_ = nullptr;
  QMetaObject::Connection idleConnection_;
};
