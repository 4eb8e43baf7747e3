// The job analysis window's browsing and its analysis command.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeView>
#include <algorithm>
#include <stdexcept>

#include "app/analysis/FormAnalisi.h"
#include "app/analysis/ShellItemModel.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/archive/FindFile.h"
#include "core/model/TrPrj.h"
#include "core/settings/Beep.h"
#include "core/stream/StreamErrors.h"
#include "output/transfer/JobTransfer.h"
#include "platform/paths/StoredPath.h"
#include "platform/shell/ShellNamespace.h"

namespace {

constexpr int32_t kTextNothingSelected = 6393;
constexpr int32_t kTextNoJobFound = 6394;
constexpr int32_t kTextErrorCaption = 1001;
constexpr int32_t kTextInfoCaption = 1002;
constexpr int32_t kTextReportWritten = 6855;
constexpr int32_t kStopFlags = 16;

// The hourglass while the list is filled, restored also after a failure.
class TWaitCursor {
 public:
  // Copying is deleted so that each pushed cursor is popped exactly once.
  TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
  TWaitCursor(const TWaitCursor&) = delete;
  TWaitCursor& operator=(const TWaitCursor&) = delete;
};

// Folders, volumes and network places stay listed for browsing; of the
// files only the job files.
bool Listed(const TItemIdList& item) {
  if (IsFolderItem(item)) return true;
  // Only the last id of the item is tested, ignoring case, so "JOB.TLV" passes too.
  return QString::fromStdString(item.Ids().back()).endsWith(".tlv", Qt::CaseInsensitive);
}

}  // namespace

const TItemIdList& TFormAnalisi::BrowsedFolder() const { return model_->Folder(); }

std::vector<TShellItem> TFormAnalisi::FillList(const TItemIdList& folder) const {
  // The list is built apart from the model, so a failure while enumerating leaves the model and
  // the path box untouched.
  const TWaitCursor wait;
  std::vector<TShellItem> items;
  for (const TItemIdList& relative : EnumerateFolder(folder)) {
    const TItemIdList item = folder.Concat(relative);
    // Items with the system attribute are dropped before the folder and extension test.
    if ((FindData(item).Attributes & kShellSystem) != 0 || !Listed(item)) continue;
    TShellItem& added = items.emplace_back();
    added.RelativeIdList = relative;
    added.ShownName = DisplayName(item);
  }
  // stable_sort keeps the enumeration order of items that CompareShellItems ranks equal; the
  // comparison needs full id lists, so each item is joined to folder.
  std::stable_sort(items.begin(), items.end(), [&folder](const TShellItem& a, const TShellItem& b) {
    return CompareShellItems(folder.Concat(a.RelativeIdList), folder.Concat(b.RelativeIdList)) < 0;
  });
  return items;
}

void TFormAnalisi::SetPath(const TItemIdList& folder) {
  // FillList runs first; the model, path text and path box change only when it succeeds.
  std::vector<TShellItem> items = FillList(folder);
  model_->SetItems(folder, std::move(items));
  pathText_ = ParsingName(folder);
  // The path box is searched exactly and case-sensitively; a new path goes on top and becomes
  // current, while a known one is only made current.
  const int existing = cbPath_->findText(pathText_, Qt::MatchFixedString | Qt::MatchCaseSensitive);
  if (existing < 0) {
    cbPath_->insertItem(0, pathText_);
    cbPath_->setCurrentIndex(0);
  } else {
    cbPath_->setCurrentIndex(existing);
  }
  cbPath_->setEditText(pathText_);
  SelectFirstRow();
}

void TFormAnalisi::SetPathText(const QString& text) { SetPath(ParseDisplayName(text)); }

void TFormAnalisi::SelectFirstRow() {
  if (model_->rowCount() > 0) SelectRow(0);
}

void TFormAnalisi::SelectRow(int row) {
  const QModelIndex index = model_->index(row, 0);
  // ClearAndSelect with Rows replaces the selection by the whole row and makes that row current in
  // the shared selection model.
  reportView_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                            QItemSelectionModel::Rows);
  // Scrolling goes to whichever view is on show.
  ListView()->scrollTo(index);
}

int TFormAnalisi::FindRow(const QString& text, int start) const {
  return ListViewDataFind(model_->Items(), text, start, true);
}

void TFormAnalisi::ListViewDblClick() {
  const QModelIndex current = reportView_->selectionModel()->currentIndex();
  // Only a current row that is also selected opens, so a row deselected with Ctrl does not.
  if (!current.isValid() || !reportView_->selectionModel()->isSelected(current)) return;
  const TItemIdList item = BrowsedFolder().Concat(model_->Items()[static_cast<size_t>(current.row())].RelativeIdList);
  // Double-clicking a file does nothing.
  if (!IsFolderItem(item)) return;
  SetPath(item);
  // The new folder starts with its first row current but no row selected.
  reportView_->selectionModel()->clearSelection();
}

void TFormAnalisi::btnBackClick() {
  TItemIdList parent = BrowsedFolder();
  // Stripping the last id gives the parent; an empty result means there is no parent, and only a
  // beep follows.
  parent.StripLastId();
  if (parent.IsEmpty()) {
    MessageBeep(kBeepDefault);
    return;
  }
  SetPath(parent);
}

void TFormAnalisi::cbPathClick() { SetPathText(cbPath_->currentText()); }

bool TFormAnalisi::cbPathKeyDown(int key) {
  if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
  QString text = cbPath_->currentText();
  // An empty path consumes the key without browsing.
  if (text.isEmpty()) return true;
  // A drive letter with a colon, such as "D:", becomes "D:\" so that it names the volume's root.
  if (text.endsWith(':')) text += '\\';
  Guarded([this, text] { SetPathText(text); });
  return true;
}

void TFormAnalisi::StepBar(QProgressBar* bar) {
  // A negative value counts as 0, and the result stops at the maximum: at 3 of 3, another step
  // keeps 3.
  bar->setValue(std::min(std::max(bar->value(), 0) + 1, bar->maximum()));
}

// A job file that cannot be opened or read is listed in the report as
// unreadable and the analysis goes on.
void TFormAnalisi::AnalyseJob(const std::string& fileName) {
  std::unique_ptr<TTrPrj> job;
  try {
    job = ReadJobOrReport(fileName, MessageBoxOperator());
  } catch (const EStreamError&) {
    analysis_.AddUnreadableJob(fileName);
    return;
  } catch (const std::exception& error) {
    // Any other failure is rethrown with the file name in front and ends the whole analysis at the
    // Guarded button handler.
    throw std::runtime_error(fileName + ": " + error.what());
  }
  // A null job counts as tried but is not listed in the report.
  if (job) analysis_.AnalyseJob(*job, fileName);
}

void TFormAnalisi::AnalyseSelection(const std::vector<int>& rows, int& attempts) {
  for (int row : rows) {
    const TItemIdList item = BrowsedFolder().Concat(model_->Items()[static_cast<size_t>(row)].RelativeIdList);
    const std::string path = ParsingName(item).toStdString();
    // A folder is searched recursively for job files, and each file found counts as one attempt,
    // whether readable or not.
    if ((FindData(item).Attributes & kShellDirectory) != 0) {
      TFindFile finder;
      finder.Directory = path;
      finder.Filter = "*.tlv";
      finder.Recurse = true;
      finder.Attributes = TAttrOptions{ffReadOnly, ffArchive};
      finder.Execute();
      for (const std::string& file : finder.Files()) {
        AnalyseJob(file);
        ++attempts;
      }
    } else if (QString::fromStdString(path).toUpper().contains("TLV")) {
      AnalyseJob(path);
      ++attempts;
    }
  }
}

void TFormAnalisi::BtnAnalizeClick() {
  // The results of the previous run are cleared first.
  analysis_.Clear();
  std::vector<int> rows;
  for (const QModelIndex& index : reportView_->selectionModel()->selectedRows()) rows.push_back(index.row());
  // Sorting the rows makes the report follow the list order rather than the order of selecting.
  std::sort(rows.begin(), rows.end());
  // The job bar's maximum is the number of selected rows; StepBar stops the bar there when a
  // folder holds more jobs.
  pBar_->setMaximum(static_cast<int>(rows.size()));
  pBar_->setValue(0);
  if (rows.empty()) {
    AskUser(UiText(kTextNothingSelected), UiText(kTextErrorCaption), kStopFlags, this);
    return;
  }
  int attempts = 0;
  AnalyseSelection(rows, attempts);
  // When nothing was tried, no report is written and any earlier AnRes.txt stays as it was.
  if (attempts == 0) {
    AskUser(UiText(kTextNoJobFound), UiText(kTextErrorCaption), kStopFlags, this);
    return;
  }
  // A failure to write throws out to the Guarded handler, and no viewer is started.
  const std::filesystem::path report = analysis_.WriteAnalysisReport(ProgramFolder());
  pBar_->setValue(0);
  pPrj_->setValue(0);
  // When no viewer could show the report, the message gives its full path.
  if (!ShowAnalysisReport(report)) {
    AskUser(UiText(kTextReportWritten) + "\n" + QString::fromStdString(report.string()), UiText(kTextInfoCaption),
            MB_OK | MB_ICONINFORMATION, this);
  }
}
