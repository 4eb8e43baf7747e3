// The generator window: the current job's generator rows in a list, the row
// editor above it, and the commands that add, insert, modify, mark, sort,
// delete, clear, search and run the rows. It normally sits in the main
// window's top or bottom dock site.
#pragma once

#include <QEvent>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>

#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/ProgramForm.h"
#include "core/generator/GenRowScript.h"
#include "output/generator/GenRowEditorLogic.h"
#include "output/generator/GenWindowPeers.h"
#include "output/generator/GenWindowState.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFileDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QToolButton;
class TGenDrawGrid;
class TIniFile;
class TTrPrj;

class TFormGen : public TProgramForm, private TGenWindowPeers {
 public:
  explicit TFormGen(QWidget* owner);
  ~TFormGen() override;

  void SetJob(TTrPrj* job);
  TTrPrj* Job() const { return state_->Job(); }
  // The code page of the bound job's marker texts (the language's without
  // a job): the editor shows and stores the rows' texts in it.
  int TextCodePage() const;
  TGenWindowState& State() { return *state_; }
  TGenRowEditorLogic& EditorLogic() { return *editor_; }

  void SetEditMode(uint8_t mode);
  uint8_t EditMode() const { return state_->EditMode; }
  // "Chiudi" of the editor.
  void BtnHideModClick() { SetEditMode(TGenWindowState::emBrowse); }
  void SetModified(bool value) { state_->SetModified(value); }
  void RunGenerator() { state_->RunGenerator(); }
  // Moves the list to the next row whose start text holds text; false
  // without a generator or for an empty text.
  bool FindText(const QString& text);
  // After a dock: records the side in the main window's dock state.
  void FormEndDock(Qt::DockWidgetArea area);
  void LoadTexts();

  void ConfirmRow();
  void ShowRow(const TGenRec& row);
  void ClearEditor();
  TGenEditorValues ReadEditor() const;
  const TGenRec* EditorTargetRow() const;
  TRowTextPlan EditorPlan() const;
  bool EditorTextsHeld();
  void WriteEditor(const TGenEditorValues& values);
  // Imports into the bound generator at the list's current row. The
  // commands ask for a file; the file's extension picks the reader.
  void ImportGenerator();
  void ImportText();
  void ImportChosenFile(const std::string& file, bool generatorCommand);
  void ImportTgnFile(const std::string& file);
  void ImportGenTable(const std::string& file);
  void ImportFixedText(const std::string& file);
  void ImportCsvRows(const std::string& file);

  // Appends the symbol of picker item index to the last memo.
  void InsertSymbol(int index);

  // Written by the main window when it undocks the window: applied to the
  // floating window at the next show, then zeroed.
  int32_t PendingLeft = 0;
  int32_t PendingTop = 0;

  // The window's position in the program's INI file.
  void SavePlacement(TIniFile& ini) const;

  // Named parts.
  TGenDrawGrid* Grid() const { return grid_; }
  QWidget* EditorPanel() const { return editorPanel_; }
  QWidget* ButtonPanel() const { return buttonPanel_; }
  QPlainTextEdit* EPartenza() const { return ePartenza_; }
  QPlainTextEdit* EArrivo() const { return eArrivo_; }
  QSpinBox* ERipetiz() const { return eRipetiz_; }
  QDoubleSpinBox* EStep() const { return eStep_; }
  QLineEdit* EGruppo() const { return eGruppo_; }
  QComboBox* CBDec() const { return cbDec_; }
  QCheckBox* CkInvertSxDx() const { return ckInvertSxDx_; }
  QCheckBox* CkCable() const { return ckCable_; }
  QLineEdit* ETest1() const { return eTest1_; }
  QLineEdit* ETest2() const { return eTest2_; }
  QLineEdit* ERif() const { return eRif_; }
  QLabel* PanelError() const { return panelError_; }
  QComboBox* CBSymbols() const { return cbSymbols_; }
  QPushButton* BtnConferma() const { return btnConferma_; }
  QPushButton* BtnChiudi() const { return btnChiudi_; }
  QPushButton* BtnNew() const { return btnNew_; }
  QPushButton* BtnInsert() const { return btnInsert_; }
  QPushButton* BtnModify() const { return btnModify_; }
  QPushButton* BtnDelete() const { return btnDelete_; }
  QPushButton* BtnClear() const { return btnClear_; }
  QPushButton* BtnRun() const { return btnRun_; }
  QPushButton* BtnImpTxt() const { return btnImpTxt_; }
  QPushButton* BtnImpGen() const { return btnImpGen_; }
  QToolButton* BtnAutoGroup() const { return btnAutoGroup_; }
  QToolButton* BtnFind() const { return btnFind_; }
  QFileDialog* TextImportDialog() const { return &textImportDialog_->Dialog(); }
  QFileDialog* GenImportDialog() const { return &genImportDialog_->Dialog(); }

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // TGenWindowPeers.
  void SetPropertiesLocked(bool locked) override;
  void SetConfirmDefault(bool isDefault) override;
  void RepaintPlateView() override;
  int32_t Ask(int32_t text, int32_t caption, int32_t flags) override;
  bool IsJobOpen(const TTrPrj* job) const override;
  void LeaveEditModes() override { SetEditMode(TGenWindowState::emBrowse); }
  void ClearEditorFields() override { ClearEditor(); }

  // Building.
  void BuildWindow();
  QWidget* BuildEditorPanel();
  QWidget* BuildEditorFields();
  QWidget* BuildHeadingsGroup();
  QWidget* BuildButtonPanel();
  QWidget* BuildSmallButtons();
  void BuildImportDialogs();
  void ConnectEditor();
  void ConnectCommands();
  void ApplyColours();
  void RestorePlacement();

  // Editor panel.
  void ShowEditor();
  void HideEditor();
  // Grows (positive) or shrinks the window at its top edge.
  void GrowAtTop(int delta);
  int EditorHeight() const;
  void SetModeButtons(uint8_t mode);
  void EditorChanged(TGenEditorField field);
  bool EditorKey(QObject* watched, QKeyEvent* key);
  void EditorFocusIn(QObject* watched, Qt::FocusReason reason);
  // The click that entered a text box with its whole text selected (its
  // press, moves and release) is used up, so that the selection stays.
  bool EntryClick(QObject* watched, QEvent::Type type);
  void FocusNextEditorField(QObject* watched);

  // Commands.
  void ListClicked(int row);
  void NewClick();
  void InsertClick();
  void ModifyClick();
  void RunClick();
  void FindClick();
  // Start and end shared by the imports.
  int32_t BeginImport();
  void EndImport(int32_t position);
  void KeepImportedRowsInScripts(int32_t first, int32_t& end);

  std::unique_ptr<TGenWindowState> state_;
  std::unique_ptr<TGenRowEditorLogic> editor_;
  // The code page of the row the editor shows; 0 when it shows none.
  int shownCodePage_ = 0;
  int rememberedWidth_ = 0;
  int rememberedHeight_ = 0;
  // The language whose texts the window shows (0: none yet).
  int32_t textsLanguage_ = 0;

  TGenDrawGrid* grid_ = nullptr;
  QWidget* editorPanel_ = nullptr;
  QWidget* buttonPanel_ = nullptr;
  QGroupBox* editorGroup_ = nullptr;
  QGroupBox* headingsGroup_ = nullptr;
  QLabel* lPartenza_ = nullptr;
  QLabel* lArrivo_ = nullptr;
  QLabel* lRipetiz_ = nullptr;
  QLabel* lStep_ = nullptr;
  QLabel* lGruppo_ = nullptr;
  QLabel* lTest1_ = nullptr;
  QLabel* lTest2_ = nullptr;
  QLabel* lRif_ = nullptr;
  QPlainTextEdit* ePartenza_ = nullptr;
  QPlainTextEdit* eArrivo_ = nullptr;
  // The text box a click has just entered, selecting its whole text, until
  // that click's press arrives.
  QPlainTextEdit* clickedMemo_ = nullptr;
  // The viewport whose entering click is being used up.
  QObject* entryClick_ = nullptr;
  QSpinBox* eRipetiz_ = nullptr;
  QDoubleSpinBox* eStep_ = nullptr;
  QLineEdit* eGruppo_ = nullptr;
  QComboBox* cbDec_ = nullptr;
  QCheckBox* ckInvertSxDx_ = nullptr;
  QCheckBox* ckCable_ = nullptr;
  QLineEdit* eTest1_ = nullptr;
  QLineEdit* eTest2_ = nullptr;
  QLineEdit* eRif_ = nullptr;
  QLabel* panelError_ = nullptr;
  QComboBox* cbSymbols_ = nullptr;
  QPushButton* btnConferma_ = nullptr;
  QPushButton* btnChiudi_ = nullptr;
  QPushButton* btnNew_ = nullptr;
  QPushButton* btnInsert_ = nullptr;
  QPushButton* btnModify_ = nullptr;
  QPushButton* btnDelete_ = nullptr;
  QPushButton* btnClear_ = nullptr;
  QPushButton* btnRun_ = nullptr;
  QPushButton* btnImpTxt_ = nullptr;
  QPushButton* btnImpGen_ = nullptr;
  QToolButton* btnFirst_ = nullptr;
  QToolButton* btnPrevious_ = nullptr;
  QToolButton* btnNext_ = nullptr;
  QToolButton* btnLast_ = nullptr;
  QToolButton* btnFind_ = nullptr;
  QToolButton* btnAutoGroup_ = nullptr;
  std::unique_ptr<TLazyFileDialog> textImportDialog_;
  std::unique_ptr<TLazyFileDialog> genImportDialog_;
};
