// The barcode format editor: creates, opens, changes and saves the barcode
// formats (".brc" files) that marker fields print their text with, and
// opens the test print of the format being edited. A modal window made by
// its opener and freed when it closes; the opener learns the format's file
// through the hand-back it sets.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "app/barcodeeditor/BarcodeEditorState.h"
#include "app/barcodeeditor/BarcodePageValues.h"

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;

class TFormInput : public QDialog {
 public:
  // The controls of one parameter page; a page has some of them.
  struct TPageControls {
    QWidget* Sheet = nullptr;
    std::array<QLineEdit*, kPageEditCount> Edits{};
    QCheckBox* AddCheck = nullptr;
    QCheckBox* ShowText = nullptr;
    QComboBox* Rotation = nullptr;
    QPushButton* Font = nullptr;
    QLabel* FontName = nullptr;
  };

  // How a save ended: written, not written (a build fault or a cancelled
  // dialog), or failed with the error box shown.
  enum class TSaveResult { Saved, NotSaved, Failed };

  // Made with its opener as owner; frees itself when closed.
  explicit TFormInput(QWidget* owner);
  ~TFormInput() override;

  // What the window does with the stored format's file name when it
  // closes holding one (the opener selects that format afterwards).
  void SetHandBack(std::function<void(const std::string&)> handBack) { handBack_ = std::move(handBack); }

  // Loads a format file as the stored format and shows it. The name is
  // matched ignoring letter case. Raises the file or stream error; the
  // editor is then in the new-format state.
  void LoadFormat(const std::string& fileName);

  // The commands.
  void MenuNewCodeClick();
  void OpenFormat();
  TSaveResult SaveFormat();
  TSaveResult SaveFormatAs();
  // Builds and writes the format to fileName; false when the build failed
  // (a failed write raises, leaving the editor as it was).
  bool WriteFormatFile(const std::string& fileName);
  void ButTestClick();
  void MenuMMClick();
  void MenuInchClick();
  void FontEANClick();

  // The barcode of the chosen type from the page's controls; nullptr after
  // showing the first failed check's message (the focus then in its edit).
  std::unique_ptr<TBaseCodBar> BuildBarcode();

  void ChooseBarChange(int position);
  void SetCodeBarInMask(int position);
  void ShowBarcode(const TBaseCodBar& barcode);
  void UpdateFontNameInMask();
  void ShowFileName();
  void SetMM();
  void SetInch();
  void ShowTypeDescription();
  void EPDFErrLevChange();

  const TBarcodeEditorState& State() const { return state_; }
  const TPageControls& Page(TBarcodePage page) const { return pages_[static_cast<size_t>(page)]; }
  QLineEdit* Edit(TBarcodePage page, TPageEdit edit) const;
  QComboBox* ChooseBar() const { return chooseBar_; }
  QStackedWidget* PageSpec() const { return pageSpec_; }
  QStackedWidget* PageDesc() const { return pageDesc_; }
  // The memo of a description page, by the page's suffix ("ThinBar", "EAN8").
  QPlainTextEdit* Memo(const QString& suffix) const;
  QAction* MenuAction(const char* name) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void reject() override;

 private:
  void FormCreate();
  void BuildMenu();
  void BuildWindow();
  void BuildPages();
  void BuildEanPage();
  void BuildCode39Page();
  void BuildCode32Page();
  void BuildInt25Page();
  void BuildPdfPage();
  QLineEdit* AddEdit(TBarcodePage page, TPageEdit edit, const char* name, int maxLength, int row,
                     const char* unitLabel);
  QCheckBox* AddCheckBox(TBarcodePage page, const char* name, int32_t caption, int row);
  void AddFontRow(TBarcodePage page, const char* buttonName, const char* labelName, int row);
  void AddRotationList(TBarcodePage page, const char* name, int row);
  QWidget* NewSheet(TBarcodePage page, const char* name);
  void BuildDescPanel();
  void WireEnterHandlers();
  void FillPage(const TBaseCodBar& barcode);
  TPageValues ReadPageValues(TBarcodePage page) const;
  bool KeyPressInEdit(QObject* watched, QEvent* event);
  void ShowDescription(const QString& suffix, int32_t text);
  void SetTypeMemos(const std::function<QString(const TBarcodeType&)>& text);
  void SwitchUnit(bool millimetres);
  // The type list at position, its type shown afresh.
  void SelectType(int position);
  // The load or save dialog of format files; the chosen file or empty.
  QString RunFormatDialog(bool save);
  TSaveResult WriteShowingError(const std::string& fileName);
  void Message(int32_t text, int32_t caption, int32_t flags);
  // The close question; false when the window is to stay open.
  bool FormCloseQuery();
  void FormClose();

  TBarcodeEditorState state_;
  std::function<void(const std::string&)> handBack_;
  QString loadTitle_;
  QString saveTitle_;
  QString formatsFolder_;
  bool closing_ = false;
  int16_t shownRotation_ = 0;

  std::map<std::string, QAction*> actions_;
  QLabel* ltitCod_ = nullptr;
  QComboBox* chooseBar_ = nullptr;
  QStackedWidget* pageSpec_ = nullptr;
  QStackedWidget* pageDesc_ = nullptr;
  std::array<TPageControls, 5> pages_{};
  std::array<QLabel*, 15> unitLabels_{};
  QLabel* lrtlCode32_ = nullptr;
  std::array<QLabel*, 3> levelLabels_{};
  std::map<QString, QWidget*> descPages_;
  std::map<QString, QPlainTextEdit*> memos_;
  std::map<QObject*, std::function<void()>> enterHandlers_;
  std::map<QObject*, bool> keyFilters_;  // edit -> is a reduction edit
  QPushButton* butLoad_ = nullptr;
  QPushButton* butMemo_ = nullptr;
  QPushButton* butTest_ = nullptr;
  QPushButton* butExit_ = nullptr;
};

// The open barcode format editor (its opener sets it); cleared when that
// editor is destroyed.
extern TFormInput* FormInput;
