// The generator grid: a spreadsheet-like editor of the current job's
// generator rows, on a copy that is written back into the job when the
// window closes. Loads and saves Excel 97-2003 workbooks.
#pragma once

#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/MainIni.h"
#include "output/grid/GenGridModel.h"
#include "output/grid/GridOptions.h"
#include "output/grid/GridView.h"
#include "platform/ini/IniChanges.h"

class QAction;
class QFileDialog;
class QMenu;
class QTableView;
class QToolBar;
class QUndoStack;
class TGenMng;
class TGridFindDialog;
class TGridReplaceDialog;

class TFormGridGen : public QMainWindow {
 public:
  static constexpr char kRecentKeyPrefix[] = "Recent";

  TFormGridGen();
  ~TFormGridGen() override;

  static TGridOpt DefaultOptions() { return TGridOpt{}; }

  // Loads the rows of generator (none: one row of defaults).
  void SetGenMng(TGenMng* generator);
  TGenMng* GenMng() const { return generator_; }
  const TGridOpt& Options() const { return options_; }
  void SetOptions(const TGridOpt& options) { options_ = options; }
  const std::string& WorkbookName() const { return workbook_; }

  // Cell rules on the grid's rows (0-based).
  void ApplyRowDefaults(int row);
  void InitNewRow(int row);
  void CheckRow(int row);
  int32_t CheckAllRows();
  bool IsEmpty() const;
  void SetColumnHeaders();
  void UpdateCaption();
  void LoadTexts();

  // Commands.
  void NewClick();
  void LoadClick();
  bool SaveClick();
  bool SaveAsClick();
  void LoadWorkbook(const std::string& file);
  bool SaveWorkbook(const std::string& file);
  void CutCells();
  void CopyCells();
  void PasteCells();
  void DeleteSelectedRows();
  void RemoveSort();
  void ShowOptions();
  void ShowFind();
  void ShowReplace();
  // Answers whether the window may close; asks about failing rows.
  bool ConfirmClose();
  // The rows into the bound generator, in the grid's order.
  void WriteBack();
  // The grid's keys of the program's INI file as they stand (the list of
  // recent workbooks apart).
  void WriteIni(TIniFile& ini) const;

  // Named parts.
  TGenGridModel& Model() const { return *model_; }
  QTableView* Grid() const;
  QUndoStack* UndoStack() const { return undo_; }
  QAction* Action(const char* name) const;
  QMenu* RecentMenu() const { return recentMenu_; }
  QFileDialog* OpenDialog() const { return &openDialog_->Dialog(); }
  QFileDialog* SaveDialog() const { return &saveDialog_->Dialog(); }
  TGridFindDialog* FindDialog() const { return findDialog_; }
  TGridReplaceDialog* ReplaceDialog() const { return replaceDialog_; }
  bool Loading() const { return loading_ > 0; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Building.
  void BuildWindow();
  // Each column's width until the user sets one.
  std::array<int, kGridColumns> FactoryWidths() const;
  void BuildActions();
  void BuildMenus();
  void BuildDialogs();
  QAction* AddAction(const char* name, const QString& caption, const std::function<void()>& handler);
  void ApplyColours();
  void ReadIni();
  void StoreIni();
  void RebuildRecentMenu();
  void AddRecentWorkbook(const std::string& file);

  // Rows and keys.
  std::vector<TGridRow> DefaultRows();
  void ClearGrid(std::vector<TGridRow> rows);
  int CurrentRow() const;
  void SetCurrent(int row, int column);
  int AppendRow();
  bool GridKey(QKeyEvent* key);
  void CellChanged(int row, int column);
  void PostRowCheck(int row);
  // Tells the operator once, after the edit or paste, that copies cells
  // were refused.
  void PostCellRefused(const QString& message);
  void PostTextRefused(const QString& characters);
  void EndEditing();
  void Paste(const QString& text);

  // Silences the row check while the program fills or sorts the grid.
  struct TLoadingScope {
    explicit TLoadingScope(TFormGridGen& form) : form_(form) { ++form_.loading_; }
    ~TLoadingScope() { --form_.loading_; }
    TLoadingScope(const TLoadingScope&) = delete;
    TLoadingScope& operator=(const TLoadingScope&) = delete;
    TFormGridGen& form_;
  };

  TGenMng* generator_ = nullptr;
  std::string workbook_;
  TGridOpt options_;
  int loading_ = 0;
  bool refusalPending_ = false;
  bool textRefusalPending_ = false;
  QString refusedCharacters_;
  std::string xlsFolder_;
  // The workbook dialogs' folder keys as read (none: the file lacked the
  // key), written back as they are while the dialog was not made.
  std::optional<std::string> openFolderKey_;
  std::optional<std::string> saveFolderKey_;

  TGenGridModel* model_ = nullptr;
  TGridView* grid_ = nullptr;
  std::array<int, kGridColumns> factoryWidths_{};
  QUndoStack* undo_ = nullptr;
  QToolBar* toolBar_ = nullptr;
  QMenu* fileMenu_ = nullptr;
  QMenu* editMenu_ = nullptr;
  QMenu* recentMenu_ = nullptr;
  QAction* recentSeparator_ = nullptr;
  QAction* exitSeparator_ = nullptr;
  std::vector<QAction*> recentActions_;
  std::vector<std::string> recent_;
  // The workbooks loaded or saved since the INI file was last written,
  // oldest first.
  std::vector<std::string> recentUsed_;
  TIniChanges iniKeys_{ProgramIniName()};
  std::unique_ptr<TLazyFileDialog> openDialog_;
  std::unique_ptr<TLazyFileDialog> saveDialog_;
  TGridFindDialog* findDialog_ = nullptr;
  TGridReplaceDialog* replaceDialog_ = nullptr;
  std::map<std::string, QAction*> actions_;
};
