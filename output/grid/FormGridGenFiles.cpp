// The generator grid's files: a new grid, workbooks loaded and saved, and
// the recent-workbook list of the File menu.
#include <QAction>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <exception>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "output/grid/FormGridGen.h"
#include "output/grid/GridWorkbook.h"
#include "platform/codepage/CodePage.h"

namespace {

constexpr int32_t kTextSaveFirst = 6730;
constexpr int32_t kTextWorkbookCopiesRefused = 6821;

std::string ChosenFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst().toStdString();
}

}  // namespace

// A cancelled or failed save keeps the cells.
void TFormGridGen::NewClick() {
  EndEditing();
  if (!IsEmpty()) {
    const int32_t answer = ShowSystemMessage(UiText(kTextSaveFirst), UiText(1000), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == static_cast<int32_t>(BoxResult::Cancel)) return;
    if (answer == static_cast<int32_t>(BoxResult::Yes) && !SaveClick()) return;
  }
  ClearGrid(DefaultRows());
  SetColumnHeaders();
  SetCurrent(0, 0);
}

void TFormGridGen::LoadClick() {
  EndEditing();
  const std::string file = ChosenFile(openDialog_->Dialog());
  if (!file.empty()) LoadWorkbook(file);
}

bool TFormGridGen::SaveClick() {
  EndEditing();
  return workbook_.empty() ? SaveAsClick() : SaveWorkbook(workbook_);
}

bool TFormGridGen::SaveAsClick() {
  EndEditing();
  const std::string file = ChosenFile(saveDialog_->Dialog());
  return !file.empty() && SaveWorkbook(file);
}

// A workbook that cannot be read leaves the grid as it was.
void TFormGridGen::LoadWorkbook(const std::string& file) {
  std::vector<TGridRow> rows;
  QString refused;
  try {
    rows = LoadGridWorkbook(file, model_->Scripts(), refused);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  if (!refused.isEmpty()) {
    PostTextRefused(refused);
    return;
  }
  if (rows.empty()) rows = DefaultRows();
  // Copies below the 32-bit range would make nothing: they take the
  // default copies and the operator is told (copies above the bound of a
  // generator row refused the whole workbook).
  if (ResetUnfitCopies(rows, options_) > 0) PostCellRefused(UiText(kTextWorkbookCopiesRefused));
  {
    const TLoadingScope loading(*this);
    ClearGrid(std::move(rows));
    workbook_ = file;
    AddRecentWorkbook(file);
    SetColumnHeaders();
    CheckAllRows();
  }
  UpdateCaption();
  SetCurrent(0, 0);
}

bool TFormGridGen::SaveWorkbook(const std::string& file) {
  EndEditing();
  try {
    SaveGridWorkbook(file, model_->Rows(), model_->Scripts());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
  workbook_ = file;
  AddRecentWorkbook(file);
  UpdateCaption();
  return true;
}

void TFormGridGen::AddRecentWorkbook(const std::string& file) {
  std::erase(recent_, file);
  recent_.insert(recent_.begin(), file);
  if (recent_.size() > 10) recent_.resize(10);
  std::erase(recentUsed_, file);
  recentUsed_.push_back(file);
  RebuildRecentMenu();
}

void TFormGridGen::RebuildRecentMenu() {
  for (QAction* action : recentActions_) {
    fileMenu_->removeAction(action);
    delete action;
  }
  recentActions_.clear();
  int number = 1;
  for (const std::string& file : recent_) {
    auto* action = new QAction(QString("&%1 %2").arg(number++).arg(QString::fromStdString(file)), fileMenu_);
    connect(action, &QAction::triggered, this, [this, file] { LoadWorkbook(file); });
    fileMenu_->insertAction(exitSeparator_, action);
    recentActions_.push_back(action);
  }
}
