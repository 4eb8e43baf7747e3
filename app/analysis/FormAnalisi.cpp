// The job analysis window: its parts, texts, colours and closing.
#include "app/analysis/FormAnalisi.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileIconProvider>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

#include "app/widgets/ErrorBox.h"
#include "app/analysis/PathList.h"
#include "app/analysis/ShellItemModel.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileContent.h"
#include "platform/paths/StoredPath.h"
#include "platform/shell/ShellNamespace.h"

// FormCreate reads this only while building a window, so a change affects only windows created
// afterwards.
bool AnalysisNetworkMode = false;

namespace {

// Built on first use, so a viewer set before any window exists is kept; an empty std::function
// means no viewer was set.
TReportViewer& ReportViewer() {
  static TReportViewer viewer;
  return viewer;
}

// Pixel widths of the report view's columns, by column index; BuildViews reads one per model
// column, so the model must have at most five columns.
constexpr int kColumnWidths[] = {175, 75, 150, 100, 75};

// A view of the item list that finds items by typing through the window.
template <class View>
class TTypeAheadView : public View {
 public:
  // find takes the typed text and a start row and answers a row, or a negative number when nothing
  // matches; select makes a found row current.
  TTypeAheadView(QWidget* parent, std::function<int(const QString&, int)> find, std::function<void(int)> select)
      : View(parent), find_(std::move(find)), select_(std::move(select)) {}

  void keyboardSearch(const QString& search) override {
    if (search.isEmpty()) return;
    // Keys typed closer together than the platform's keyboard interval extend the text; after a
    // longer pause, or before the first key, the text starts over.
    if (!typed_.isValid() || typed_.elapsed() >= QApplication::keyboardInputInterval()) text_.clear();
    typed_.restart();
    text_ += search;
    // With no current item, current is -1, so a new search starts at row 0 and a longer one also
    // starts at 0 through std::max.
    const int current = this->currentIndex().isValid() ? this->currentIndex().row() : -1;
    // A new search begins after the focused item, a longer text at it.
    const int row = find_(text_, text_.size() == search.size() ? current + 1 : std::max(current, 0));
    // A text that matches nothing leaves the selection as it was, but it stays in text_ for the
    // next key.
    if (row >= 0) select_(row);
  }

 private:
  std::function<int(const QString&, int)> find_;
  std::function<void(int)> select_;
  // The text typed so far within the interval.
  QString text_;
  // Time since the last key; it is invalid until the first search.
  QElapsedTimer typed_;
};

}  // namespace

void SetReportViewer(TReportViewer viewer) { ReportViewer() = std::move(viewer); }

bool ShowAnalysisReport(const std::filesystem::path& report) {
  // A viewer that has been set decides alone; the desktop viewer is tried only when none is set.
  if (ReportViewer()) return ReportViewer()(report);
  // openUrl opens the report with the program the desktop associates with its file type, and
  // answers whether it could start it.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(report.string())));
}

// The window is built and its first folder filled already here, so a name-space error shows its
// box before the window appears.
TFormAnalisi::TFormAnalisi(QWidget* owner) : QDialog(owner) {
  setObjectName("FormAnalisi");
  setModal(true);
  setWindowTitle("Analisi lavori");
  resize(680, 480);
  FormCreate();
}

TFormAnalisi::~TFormAnalisi() = default;

// The order matters: ApplyTexts needs the model from BuildViews and the buttons, LoadPathList
// needs the combo box, and SetPath runs last so the starting folder goes above the stored paths.
void TFormAnalisi::FormCreate() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(2);
  layout->addWidget(BuildTop());
  layout->addWidget(BuildToolBar());
  BuildViews();
  layout->addWidget(views_, 1);
  layout->addWidget(BuildBottom());
  setFont(LanguageFont());
  ApplyTexts();
  LoadPathList();
  // For each job, the job bar advances one step, and the plate bar takes the job's plate count as
  // its maximum, with its value kept within it: a value of 5 with 3 plates becomes 3, and a
  // negative value becomes 0.
  analysis_.OnJob = [this](int32_t plates) {
    StepBar(pBar_);
    const int position = std::min(pPrj_->value() < 0 ? 0 : pPrj_->value(), plates);
    pPrj_->setMaximum(plates);
    pPrj_->setValue(position);
  };
  // For each plate, the plate bar advances one step and stops at its maximum.
  analysis_.OnPlate = [this] { StepBar(pPrj_); };
  // Only the button for the mode not in use is shown: the computer button in network mode, else
  // the network button.
  ShowToolButton(btnLocal_, AnalysisNetworkMode);
  ShowToolButton(btnNet_, !AnalysisNetworkMode);
  // A failure here shows the error box, and the window still opens.
  Guarded([this] { SetPath(AnalysisNetworkMode ? NetworkFolder() : ComputerFolder()); });
}

QWidget* TFormAnalisi::BuildTop() {
  panelTop_ = new QWidget(this);
  panelTop_->setObjectName("PanelTop");
  auto* layout = new QHBoxLayout(panelTop_);
  lTop_ = new QLabel(panelTop_);
  lTop_->setObjectName("LTop");
  layout->addWidget(lTop_);
  return panelTop_;
}

// Each button goes onto toolBar2_ through addWidget, which wraps it in an action; toolBar2_ must
// exist before the first call.
QToolButton* TFormAnalisi::AddToolButton(const char* name, const QIcon& icon) {
  auto* button = new QToolButton(toolBar2_);
  button->setObjectName(name);
  button->setIcon(icon);
  button->setAutoRaise(true);
  toolBar2_->addWidget(button);
  return button;
}

// A button of the tool bar is shown and hidden through its action there.
void TFormAnalisi::ShowToolButton(QToolButton* button, bool visible) {
  // Every action of the tool bar is checked; a button that is not on it changes nothing.
  for (QAction* action : toolBar2_->actions()) {
    if (toolBar2_->widgetForAction(action) == button) action->setVisible(visible);
  }
}

QWidget* TFormAnalisi::BuildToolBar() {
  coolBar1_ = new QWidget(this);
  coolBar1_->setObjectName("CoolBar1");
  auto* layout = new QHBoxLayout(coolBar1_);
  layout->setContentsMargins(2, 0, 2, 0);
  toolBar2_ = new QToolBar(coolBar1_);
  toolBar2_->setObjectName("ToolBar2");
  const QFileIconProvider icons;
  btnBack_ = AddToolButton("btnBack", style()->standardIcon(QStyle::SP_ArrowBack));
  connect(btnBack_, &QToolButton::clicked, this, [this] { Guarded([this] { btnBackClick(); }); });
  toolBar2_->addSeparator();
  viewButtons_ = new QButtonGroup(this);
  // Tags 0 to 3 are both the button ids in the group and the view styles that btnLargeIconsClick
  // takes; small icons and list share one icon.
  const std::pair<const char*, QStyle::StandardPixmap> kViews[] = {
      {"btnLargeIcons", QStyle::SP_FileDialogContentsView},
      {"btnSmallIcons", QStyle::SP_FileDialogListView},
      {"btnList", QStyle::SP_FileDialogListView},
      {"btnReport", QStyle::SP_FileDialogDetailedView}};
  for (int tag = 0; tag < 4; ++tag) {
    QToolButton* button = AddToolButton(kViews[tag].first, style()->standardIcon(kViews[tag].second));
    button->setCheckable(true);
    viewButtons_->addButton(button, tag);
  }
  // The report button starts checked to match BuildViews, which shows the report view first.
  viewButtons_->button(3)->setChecked(true);
  // The group is exclusive by default, so only one style button is checked at a time; a style
  // change is not run through Guarded.
  connect(viewButtons_, &QButtonGroup::idClicked, this, [this](int tag) { btnLargeIconsClick(tag); });
  toolBar2_->addSeparator();
  btnLocal_ = AddToolButton("BtnLocal", icons.icon(QFileIconProvider::Computer));
  btnNet_ = AddToolButton("BtnNet", icons.icon(QFileIconProvider::Network));
  btnBrowse_ = AddToolButton("btnBrowse", style()->standardIcon(QStyle::SP_DirOpenIcon));
  // The browse button is hidden from the start.
  ShowToolButton(btnBrowse_, false);
  // Switching between computer and network closes the window with its own result through done, so
  // the path list is saved first.
  connect(btnLocal_, &QToolButton::clicked, this, [this] { done(kResultLocal); });
  connect(btnNet_, &QToolButton::clicked, this, [this] { done(kResultNet); });
  cbPath_ = new QComboBox(coolBar1_);
  cbPath_->setObjectName("cbPath");
  cbPath_->setEditable(true);
  // NoInsert keeps typed text out of the list; SetPath inserts each path browsed to instead.
  cbPath_->setInsertPolicy(QComboBox::NoInsert);
  cbPath_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  // The combo box takes the keys and hands them to its line edit.
  cbPath_->installEventFilter(this);
  cbPath_->lineEdit()->installEventFilter(this);
  // activated fires when an item is picked from the drop-down list.
  connect(cbPath_, &QComboBox::activated, this, [this] { Guarded([this] { cbPathClick(); }); });
  layout->addWidget(toolBar2_);
  layout->addWidget(cbPath_, 1);
  return coolBar1_;
}

void TFormAnalisi::BuildViews() {
  model_ = new TShellItemModel(this);
  auto find = [this](const QString& text, int start) { return FindRow(text, start); };
  auto select = [this](int row) { SelectRow(row); };
  // Both views search the same model rows through FindRow and select through SelectRow.
  reportView_ = new TTypeAheadView<QTreeView>(this, find, select);
  reportView_->setObjectName("ListView");
  reportView_->setModel(model_);
  reportView_->setRootIsDecorated(false);
  reportView_->setItemsExpandable(false);
  reportView_->setUniformRowHeights(true);
  reportView_->header()->setVisible(false);
  for (int column = 0; column < TShellItemModel::kColumnCount; ++column) {
    reportView_->setColumnWidth(column, kColumnWidths[column]);
  }
  iconView_ = new TTypeAheadView<QListView>(this, find, select);
  iconView_->setObjectName("ListViewIcons");
  iconView_->setModel(model_);
  // Sharing reportView_'s selection model keeps the selection and the current row when the style
  // changes; SelectRow, ListViewDblClick and BtnAnalizeClick read only that one model.
  iconView_->setSelectionModel(reportView_->selectionModel());
  iconView_->setResizeMode(QListView::Adjust);
  views_ = new QStackedWidget(this);
  for (QAbstractItemView* view : {static_cast<QAbstractItemView*>(reportView_), static_cast<QAbstractItemView*>(iconView_)}) {
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The filter takes Return, Enter and Backspace in either view.
    view->installEventFilter(this);
    connect(view, &QAbstractItemView::doubleClicked, this, [this] { Guarded([this] { ListViewDblClick(); }); });
    views_->addWidget(view);
  }
  views_->setCurrentWidget(reportView_);
}

QWidget* TFormAnalisi::BuildBottom() {
  panelBottom_ = new QWidget(this);
  panelBottom_->setObjectName("PanelBottom");
  auto* layout = new QHBoxLayout(panelBottom_);
  auto* bars = new QVBoxLayout;
  pBar_ = new QProgressBar(panelBottom_);
  pBar_->setObjectName("PBar");
  pPrj_ = new QProgressBar(panelBottom_);
  pPrj_->setObjectName("PPrj");
  for (QProgressBar* bar : {pBar_, pPrj_}) {
    bar->setTextVisible(false);
    bar->setMaximumHeight(12);
    bar->setValue(0);
    bars->addWidget(bar);
  }
  layout->addLayout(bars, 1);
  btnAnalize_ = new QPushButton(panelBottom_);
  btnAnalize_->setObjectName("BtnAnalize");
  btnClose_ = new QPushButton(panelBottom_);
  btnClose_->setObjectName("BtnClose");
  btnCancel_ = new QPushButton(panelBottom_);
  btnCancel_->setObjectName("BtnCancel");
  for (QPushButton* button : {btnAnalize_, btnClose_, btnCancel_}) {
    // Without auto-default, no push button becomes the dialog's default, so Return in the path box
    // or in a view never presses Analyse or Close.
    button->setAutoDefault(false);
    layout->addWidget(button);
  }
  connect(btnAnalize_, &QPushButton::clicked, this, [this] { Guarded([this] { BtnAnalizeClick(); }); });
  // Close and Cancel give the same result, as reject does.
  connect(btnClose_, &QPushButton::clicked, this, [this] { done(kResultClose); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(kResultClose); });
  return panelBottom_;
}

void TFormAnalisi::ApplyTexts() {
  // UiText supplies texts by number in the current language, and the model's five column headers
  // come from it as well.
  setWindowTitle(UiText(6395));
  lTop_->setText(UiText(6396));
  btnAnalize_->setText(UiText(6397));
  btnClose_->setText(UiText(1502));
  btnCancel_->setText(UiText(1500));
  model_->SetHeaders({UiText(6398), UiText(6399), UiText(6400), UiText(6401), UiText(6402)});
}

// This runs on every showing, not only the first.
void TFormAnalisi::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormAnalisi::FormShow() {
  for (QWidget* widget : {static_cast<QWidget*>(this), panelTop_, static_cast<QWidget*>(toolBar2_), coolBar1_,
                          panelBottom_}) {
    SetBackground(widget, kWindowColour);
  }
  // When TitleBarsEmpty holds for the current language, the title is cleared.
  if (TitleBarsEmpty(CurrentLanguage)) setWindowTitle(QString());
  // Focus plus selected text lets typing replace the shown path at once.
  cbPath_->setFocus();
  cbPath_->lineEdit()->selectAll();
}

void TFormAnalisi::LoadPathList() {
  // The list file lies in the program folder and is decoded with the code page of the current
  // language; a read that failed keeps its error for FormClose.
  const TPathList list = ReadPathList(ProgramFolder() / kPathListFile, CodePageOfLanguage(CurrentLanguage));
  pathListUtf8_ = list.Utf8;
  pathListError_ = list.Error;
  // Stored paths follow in file order; the starting folder is inserted above them afterwards.
  for (const QString& path : list.Paths) cbPath_->addItem(path);
}

void TFormAnalisi::FormClose() {
  TPathList list;
  list.Utf8 = pathListUtf8_;
  // Every path in the combo box is written, in its order, including those SetPath inserted at the
  // top.
  for (int i = 0; i < cbPath_->count(); ++i) list.Paths.push_back(cbPath_->itemText(i));
  try {
    // A list that could not be read would lose its paths.
    if (pathListError_ != 0) ThrowReadError(ProgramFolder() / kPathListFile, pathListError_);
    WriteFileAtomically(ProgramFolder() / kPathListFile, PathListBytes(list, CodePageOfLanguage(CurrentLanguage)));
  } catch (const std::exception& error) {
    // A failure shows its message, and the window still closes.
    ShowErrorBox(QString::fromLocal8Bit(error.what()));
  }
}

void TFormAnalisi::done(int result) {
  // QDialog::done hides the window, so the list is written once even when done is called again; a
  // window never shown writes nothing.
  if (isVisible()) FormClose();
  QDialog::done(result);
}

// Every button in the group comes from AddToolButton, so the cast holds.
QToolButton* TFormAnalisi::ViewButton(int tag) const { return static_cast<QToolButton*>(viewButtons_->button(tag)); }

QAbstractItemView* TFormAnalisi::ListView() const {
  // views_ holds only the report view and the icon view.
  return static_cast<QAbstractItemView*>(views_->currentWidget());
}

void TFormAnalisi::btnLargeIconsClick(int tag) {
  // Tag 3 only brings back the report view; the icon settings are kept for the next icon style.
  if (tag == 3) {
    views_->setCurrentWidget(reportView_);
    return;
  }
  model_->SetLargeIcons(tag == 0);
  // Tag 0 gives large icons in rows from left to right with wrapping; tag 1 gives small icons in
  // one column without wrapping; tag 2 gives small icons in columns from top to bottom with
  // wrapping.
  iconView_->setViewMode(tag == 0 ? QListView::IconMode : QListView::ListMode);
  iconView_->setFlow(tag == 2 ? QListView::TopToBottom : (tag == 0 ? QListView::LeftToRight : QListView::TopToBottom));
  iconView_->setWrapping(tag != 1);
  const int size = style()->pixelMetric(tag == 0 ? QStyle::PM_LargeIconSize : QStyle::PM_SmallIconSize);
  iconView_->setIconSize(QSize(size, size));
  views_->setCurrentWidget(iconView_);
}

bool TFormAnalisi::eventFilter(QObject* watched, QEvent* event) {
  // Only key presses are looked at; other events pass on unchanged.
  if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
  const int key = static_cast<QKeyEvent*>(event)->key();
  if (watched == cbPath_ || watched == cbPath_->lineEdit()) {
    // cbPathKeyDown consumes Return and Enter; other keys are passed on to the combo box.
    return cbPathKeyDown(key) || QDialog::eventFilter(watched, event);
  }
  if (watched == reportView_ || watched == iconView_) {
    // Return and Enter in a view open the current folder like a double click, and Backspace goes
    // to the parent folder; other keys, such as type-ahead, go on to the view.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      Guarded([this] { ListViewDblClick(); });
      return true;
    }
    if (key == Qt::Key_Backspace) {
      Guarded([this] { btnBackClick(); });
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

// Only exceptions derived from std::exception are caught; anything else propagates to the caller.
void TFormAnalisi::Guarded(const std::function<void()>& command) {
  try {
    command();
  } catch (const std::exception& error) {
    ShowErrorBox(QString::fromStdString(error.what()));
  }
}
