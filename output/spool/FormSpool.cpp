/*
 * Lists the spool manager's spool files in a tree, one node per job and one child per plate, each
 * node carrying a pointer to the spool file or index entry it stands for. Selection changes
 * refresh the info labels and then the command states, which a TSpoolCommandState derives from the
 * selection, the tree, the spool count and the devices. Every command runs through RunCommand, so
 * the enabling is refreshed after it whether it returns or throws. In multi-device mode the device
 * page is filled from the device files on each show, and a one-second timer polls the print queues
 * on a worker thread and writes each device's status line. Newly added spool files are only
 * remembered when the manager reports them; the nodes are expanded and selected once the window
 * shows.
 */
#include "output/spool/FormSpool.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QVariant>
#include <initializer_list>
#include <memory>

#include "app/widgets/DeviceFile.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/model/Articolo.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "output/print/PrintWindowLook.h"
#include "output/spool/SpoolPictures.h"
#include "platform/print/QueueStatus.h"

namespace {

// Interval of the queue status timer in milliseconds.
constexpr int kStatusInterval = 1000;

// Tree items keep their spool file or entry as an integer in the user role; job nodes hold a
// TFileSpool, plate nodes a TFilePiastraIdx, and PointerOf must be asked for the matching type
// because the cast checks nothing.
QVariant PointerData(const void* pointer) { return QVariant::fromValue(reinterpret_cast<quintptr>(pointer)); }

template <typename T>
T* PointerOf(const QTreeWidgetItem* item) {
  return item != nullptr ? reinterpret_cast<T*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  return button;
}

// Keeps a command's button in step with its action: enabled state and
// trigger.
void BindButton(QAbstractButton* button, QAction* action) {
  // The button takes the action's state once here because QAction::changed only fires on later
  // changes.
  QObject::connect(button, &QAbstractButton::clicked, action, &QAction::trigger);
  QObject::connect(action, &QAction::changed, button, [button, action] { button->setEnabled(action->isEnabled()); });
  button->setEnabled(action->isEnabled());
}

}  // namespace

// The timer is created stopped; only showEvent starts it, and only in multi-device mode.
TFormSpool::TFormSpool(QWidget* owner) : TProgramForm(owner, "FormSpool") {
  setWindowTitle("Coda di stampa");
  statusTimer_ = new QTimer(this);
  statusTimer_->setInterval(kStatusInterval);
  connect(statusTimer_, &QTimer::timeout, this, [this] { PollQueues(); });
  BuildControls();
}

TFormSpool::~TFormSpool() {
  // The manager's callback captures this, so it is cleared before the form goes away.
  if (spoolMng_ != nullptr) spoolMng_->OnAdd = nullptr;
  // A running request ends within its time limit; its answer is dropped.
  if (pollThread_ != nullptr) {
    // Waits for a poll still running so that the QThread is not deleted while its thread runs.
    pollThread_->wait();
    delete pollThread_;
  }
}

QAction* TFormSpool::AddAction(const char* name, void (TFormSpool::*handler)()) {
  auto* action = new QAction(this);
  action->setObjectName(name);
  // Routing through RunCommand refreshes the command states after every action.
  connect(action, &QAction::triggered, this, [this, handler] { RunCommand([this, handler] { (this->*handler)(); }); });
  actions_.push_back(action);
  return action;
}

// The enabling follows every command, also one that ended in an error.
void TFormSpool::RunCommand(const std::function<void()>& command) {
  // The destructor runs both on return and during exception unwinding, which is what keeps the
  // enabling current after a failing command.
  struct TAfter {
    TFormSpool* form;
    ~TAfter() { form->UpdateCommands(); }
  } after{this};
  command();
}

QAction* TFormSpool::Action(const char* name) const {
  // Linear search by object name; an unknown name gives null, and UpdateCommands dereferences the
  // result, so names must match those added in BuildControls.
  for (QAction* action : actions_) {
    if (action->objectName() == name) return action;
  }
  return nullptr;
}

void TFormSpool::BuildControls() {
  auto* layout = new QHBoxLayout(this);
  treeJob_ = new QTreeWidget(this);
  treeJob_->setObjectName("TreeJob");
  treeJob_->setColumnCount(1);
  treeJob_->setHeaderHidden(true);
  treeJob_->setMinimumWidth(220);
  connect(treeJob_, &QTreeWidget::itemSelectionChanged, this, [this] {
    UpdateInfo();
    UpdateCommands();
  });
  layout->addWidget(treeJob_, 1);

  auto* side = new QVBoxLayout();
  lJob_ = new QLabel(this);
  lJob_->setObjectName("LJob");
  lArticles_ = new QLabel(this);
  lArticles_->setObjectName("LArticles");
  lArticles_->setWordWrap(true);
  lPlate_ = new QLabel(this);
  lPlate_->setObjectName("LPlate");
  lRange_ = new QLabel(this);
  lRange_->setObjectName("LRange");
  for (QLabel* label : {lJob_, lArticles_, lPlate_, lRange_}) side->addWidget(label);

  // The actions must exist before BuildSinglePage and the buttons below bind to them, since
  // Action() would return null otherwise.
  AddAction("APrint", &TFormSpool::APrintExecute);
  AddAction("APlot", &TFormSpool::APlotExecute);
  AddAction("ADeleteFileSpool", &TFormSpool::ADeleteFileSpoolExecute);
  AddAction("ADeleteAll", &TFormSpool::ADeleteAllExecute);
  AddAction("APreview", &TFormSpool::APreviewExecute);
  AddAction("APreviewPrint", &TFormSpool::APreviewPrintExecute);

  pages_ = new QStackedWidget(this);
  pages_->setObjectName("PageDevices");
  singlePage_ = BuildSinglePage();
  devicePage_ = BuildDevicePage();
  pages_->addWidget(singlePage_);
  pages_->addWidget(devicePage_);
  side->addWidget(pages_);

  auto* commands = new QHBoxLayout();
  btnDelete_ = MakeButton(this, "BtnDelete", "Elimina");
  btnDeleteAll_ = MakeButton(this, "BtnDeleteAll", "Elimina tutto");
  BindButton(btnDelete_, Action("ADeleteFileSpool"));
  BindButton(btnDeleteAll_, Action("ADeleteAll"));
  btnPreview_ = new QToolButton(this);
  btnPreview_->setObjectName("BtnPreview");
  btnPreview_->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  BindButton(btnPreview_, Action("APreview"));
  // Printing the selection from the preview settings has a button of its
  // own that the window never shows.
  btnPreviewPrint_ = new QToolButton(this);
  btnPreviewPrint_->setObjectName("BtnPreviewPrint");
  BindButton(btnPreviewPrint_, Action("APreviewPrint"));
  btnPreviewPrint_->hide();
  ckInvert_ = new QCheckBox("Inverti ordine", this);
  ckInvert_->setObjectName("CKInvert");
  btnClose_ = MakeButton(this, "BtnClose", "Chiudi");
  connect(btnClose_, &QPushButton::clicked, this, [this] { done(QDialog::Accepted); });
  for (QWidget* w : std::initializer_list<QWidget*>{btnDelete_, btnDeleteAll_, btnPreview_, btnPreviewPrint_}) {
    commands->addWidget(w);
  }
  commands->addStretch(1);
  side->addLayout(commands);
  auto* bottom = new QHBoxLayout();
  bottom->addWidget(ckInvert_);
  bottom->addStretch(1);
  bottom->addWidget(btnClose_);
  side->addLayout(bottom);
  layout->addLayout(side, 2);
  // Needs btnPr_ and ckInvert_, so it can only run after both pages and the bottom row are built.
  UpdateCommands();
}

QWidget* TFormSpool::BuildSinglePage() {
  auto* page = new QWidget(this);
  page->setObjectName("PageSingle");
  auto* grid = new QGridLayout(page);
  btnPrint_ = MakeButton(page, "BtnPrint", "Stampa");
  btnPrinterSetup_ = MakeButton(page, "BtnPrinterSetup", "Imposta stampante");
  btnPlot_ = MakeButton(page, "BtnPlot", "Plotta");
  btnPlotterSetup_ = MakeButton(page, "BtnPlotterSetup", "Imposta plotter");
  BindButton(btnPrint_, Action("APrint"));
  BindButton(btnPlot_, Action("APlot"));
  connect(btnPrinterSetup_, &QPushButton::clicked, this, [] {
    main_window::PrinterSetupExecute();
  });
  connect(btnPlotterSetup_, &QPushButton::clicked, this, [] {
    main_window::PlotterSetupExecute();
  });
  grid->addWidget(btnPrint_, 0, 0);
  grid->addWidget(btnPrinterSetup_, 0, 1);
  grid->addWidget(btnPlot_, 1, 0);
  grid->addWidget(btnPlotterSetup_, 1, 1);
  grid->setRowStretch(2, 1);
  return page;
}

// Eighteen rows in two columns: picture button, device name, and a status
// line that the window fills but never shows.
QWidget* TFormSpool::BuildDevicePage() {
  auto* page = new QWidget(this);
  page->setObjectName("PageMulti");
  auto* grid = new QGridLayout(page);
  // Devices fill the first column top to bottom, then the second: with kRows rows, n = kRows + 1
  // gives row 0 and grid column 3, each device taking three grid columns.
  constexpr int kRows = kSpoolDeviceCount / 2;
  for (int n = 1; n <= kSpoolDeviceCount; ++n) {
    auto* button = new QToolButton(page);
    button->setObjectName(QString("BtnPr%1").arg(n));
    button->setIconSize(QSize(32, 32));
    button->setEnabled(false);
    // The device number is captured by value and passed from 1, as BtnPr1Click expects.
    connect(button, &QToolButton::clicked, this, [this, n] { RunCommand([this, n] { BtnPr1Click(n); }); });
    auto* name = new QLabel(page);
    name->setObjectName(QString("LPr%1").arg(n));
    auto* status = new QLabel(page);
    status->setObjectName(QString("LInf%1").arg(n));
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    status->setStyleSheet("color: red");
    status->hide();
    const int row = (n - 1) % kRows;
    const int column = (n - 1) / kRows * 3;
    grid->addWidget(button, row, column);
    grid->addWidget(name, row, column + 1);
    grid->addWidget(status, row, column + 2);
    btnPr_[n - 1] = button;
    lPr_[n - 1] = name;
    lInf_[n - 1] = status;
  }
  lNoDevices_ = new QLabel(page);
  lNoDevices_->setObjectName("LNoDevices");
  lNoDevices_->setWordWrap(true);
  // Room for the wrapped line in every language.
  lNoDevices_->setMinimumHeight(lNoDevices_->fontMetrics().lineSpacing() * 4);
  lNoDevices_->hide();
  // The hint sits in the row after the device rows and spans all six grid columns.
  grid->addWidget(lNoDevices_, kRows, 0, 1, 6);
  return page;
}

namespace {

// Where the output devices are set up: the main window's plotter set-up,
// named by its menu and caption.
QString DeviceSetupHint() {
  // Ampersands are stripped so the menu and item captions read as plain text, joined as menu >
  // item and quoted after the lead text.
  const QString command = UiText(6000).remove('&') + " > " + UiText(6021).remove('&');
  return UiText(6803) + " \"" + command + "\"";
}

}  // namespace

void TFormSpool::ApplyTexts() {
  // Texts are applied on each show rather than once in the constructor.
  ApplyPrintWindowLook(this, UiText(6352), {singlePage_, devicePage_}, {}, true);
  btnPrint_->setText(UiText(6353));
  btnPrinterSetup_->setText(UiText(6354));
  btnPlot_->setText(UiText(6355));
  btnPlotterSetup_->setText(UiText(6356));
  btnDelete_->setText(UiText(6357));
  btnDeleteAll_->setText(UiText(6358));
  btnClose_->setText(UiText(1502));
  btnPreview_->setToolTip(UiText(6447));
  btnPreviewPrint_->setToolTip(UiText(6445));
  ckInvert_->setText(UiText(6634));
}

void TFormSpool::SetSpoolMng(TSpoolMng* spoolMng) {
  // The old manager's callback is detached first so only one manager ever calls into this form; a
  // null manager leaves an empty tree.
  if (spoolMng_ != nullptr) spoolMng_->OnAdd = nullptr;
  spoolMng_ = spoolMng;
  if (spoolMng_ != nullptr) {
    spoolMng_->OnAdd = [this](TSpoolMng& mng, int32_t index) { SpoolAdded(mng, index); };
  }
  RebuildTree();
}

void TFormSpool::RebuildTree() {
  // Clearing deletes every item, so the remembered nodes must be reset or ShowNew would touch
  // freed items.
  treeJob_->clear();
  expandNode_ = selectNode_ = nullptr;
  if (spoolMng_ != nullptr) {
    for (int32_t i = 0; i < spoolMng_->Count(); ++i) AddSpoolNodes(spoolMng_->Spool(i));
  }
  UpdateInfo();
  UpdateCommands();
}

QTreeWidgetItem* TFormSpool::AddSpoolNodes(TFileSpool* spool) {
  auto* job = new QTreeWidgetItem(treeJob_, QStringList(UiString(spool->JobName)));
  job->setData(0, Qt::UserRole, PointerData(spool));
  for (int32_t i = 0; i < spool->EntryCount(); ++i) {
    TFilePiastraIdx* entry = spool->Entry(i);
    // Plate captions are numbered from 1 in index order.
    auto* plate = new QTreeWidgetItem(job, QStringList(UiText(6363) + " " + QString::number(i + 1)));
    plate->setData(0, Qt::UserRole, PointerData(entry));
    plate->setIcon(0, PlateNodeIcon(entry->Printed != 0));
    // The entry keeps its tree item so other code can reach the node of a plate.
    entry->Node = plate;
  }
  SetJobIcon(job, *spool);
  return job;
}

void TFormSpool::SetJobIcon(QTreeWidgetItem* node, const TFileSpool& spool) {
  node->setIcon(0, JobNodeIcon(spool.OutputType, spool.AllPrinted()));
}

void TFormSpool::SpoolAdded(TSpoolMng& mng, int32_t index) {
  TFileSpool* spool = mng.Spool(index);
  QTreeWidgetItem* job = AddSpoolNodes(spool);
  expandNode_ = job;
  // Output types 2 to 7 select the job itself; any other selects its first plate, or the job when
  // it has none: type 3 selects the job, type 1 with two plates selects plate 1.
  const bool printerType = spool->OutputType >= 2 && spool->OutputType <= 7;
  selectNode_ = printerType || job->childCount() == 0 ? job : job->child(0);
  UpdateCommands();
}

void TFormSpool::showEvent(QShowEvent* event) {
  ApplyTexts();
  // Device files are reread on every show, so device changes made while the window was hidden
  // appear.
  if (MultiDeviceMode == 0) {
    pages_->setCurrentWidget(singlePage_);
  } else {
    pages_->setCurrentWidget(devicePage_);
    ShowDevices();
    statusTimer_->start();
  }
  UpdateInfo();
  UpdateCommands();
  // The posted message leads to ShowNew through HandlePrivateMessage.
  PostPrivateMessage(this, UM_SPOOL_SHOW_NEW);
  TProgramForm::showEvent(event);
}

void TFormSpool::done(int result) {
  // Only the timer stops; a request already running still finishes and fills the status lines.
  statusTimer_->stop();
  TProgramForm::done(result);
}

void TFormSpool::HandlePrivateMessage(int32_t number) {
  if (number == UM_SPOOL_SHOW_NEW) ShowNew();
}

void TFormSpool::ShowNew() {
  if (expandNode_ != nullptr) expandNode_->setExpanded(true);
  if (selectNode_ != nullptr) {
    treeJob_->setCurrentItem(selectNode_);
    selectNode_->setSelected(true);
  }
  // Reset after use so a later show does not reselect the same nodes.
  expandNode_ = selectNode_ = nullptr;
  treeJob_->setFocus();
}

void TFormSpool::ShowDevices() {
  bool any = false;
  for (int n = 1; n <= kSpoolDeviceCount; ++n) {
    devicePlotter_[n - 1] = false;
    std::string device, driver, port;
    // The default applies when the device file gives no technology.
    int32_t technology = kTechnologyRasterPrinter;
    const bool present = ::ReadDeviceInfoN(ProgramDeviceFilePath(DeviceFileNName(n)), device, driver, port, technology);
    QToolButton* button = btnPr_[n - 1];
    if (present) {
      devicePlotter_[n - 1] = technology == kTechnologyPlotter;
      TDevicePicture picture = TDevicePicture::Printer;
      // A plotter picture wins over the thermal flag.
      if (devicePlotter_[n - 1]) picture = TDevicePicture::Plotter;
      else if (DeviceThermal[n - 1] != 0) picture = TDevicePicture::Thermal;
      button->setIcon(DevicePicture(picture));
      button->setEnabled(true);
      lPr_[n - 1]->setText(QString::fromStdString(device));
      any = true;
    } else {
      button->setIcon(QIcon());
      button->setEnabled(false);
      lPr_[n - 1]->clear();
    }
    // Status lines are emptied until the next poll answers.
    lInf_[n - 1]->clear();
  }
  // A newcomer without any device learns where to set them up.
  lNoDevices_->setText(any ? QString() : DeviceSetupHint());
  lNoDevices_->setVisible(!any);
}

// The request goes to the print server on a thread of its own, so that a
// slow or remote server never holds the window; a tick while the last
// request still runs asks nothing.
void TFormSpool::PollQueues() {
  if (pollThread_ != nullptr) return;
  // The result is shared between the worker lambda and the finished handler, so it outlives the
  // thread and reaches the interface thread.
  auto poll = std::make_shared<TQueueStatusPoll>();
  pollThread_ = QThread::create([poll] { *poll = PollQueueStatus(); });
  // The handler has this as context, so it runs on the form's thread; deleteLater is used because
  // the thread object is still emitting finished.
  connect(pollThread_, &QThread::finished, this, [this, poll] {
    pollThread_->deleteLater();
    pollThread_ = nullptr;
    ShowQueueStatus(*poll);
  });
  pollThread_->start();
}

void TFormSpool::ShowQueueStatus(const TQueueStatusPoll& poll) {
  for (int n = 0; n < kSpoolDeviceCount; ++n) {
    const QString name = lPr_[n]->text();
    // The device name shown by ShowDevices is the queue name asked for; devices without a name
    // keep an empty line.
    if (!name.isEmpty()) lInf_[n]->setText(QString::fromStdString(QueueStatusText(poll, name.toStdString())));
  }
}

TFileSpool* TFormSpool::SelectedSpool() const {
  const QList<QTreeWidgetItem*> selected = treeJob_->selectedItems();
  if (selected.isEmpty()) return nullptr;
  QTreeWidgetItem* node = selected.first();
  // A plate node answers with its parent's spool file; this relies on the tree being two levels
  // deep.
  return PointerOf<TFileSpool>(node->parent() != nullptr ? node->parent() : node);
}

TFilePiastraIdx* TFormSpool::SelectedEntry() const {
  const QList<QTreeWidgetItem*> selected = treeJob_->selectedItems();
  // A job node has no parent and so no entry.
  if (selected.isEmpty() || selected.first()->parent() == nullptr) return nullptr;
  return PointerOf<TFilePiastraIdx>(selected.first());
}

QTreeWidgetItem* TFormSpool::JobNode(const TFileSpool* spool) const {
  for (int i = 0; i < treeJob_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* node = treeJob_->topLevelItem(i);
    // Compares pointers only; gives null when the spool file is not in the tree.
    if (PointerOf<TFileSpool>(node) == spool) return node;
  }
  return nullptr;
}

void TFormSpool::UpdateInfo() {
  for (QLabel* label : {lJob_, lArticles_, lPlate_, lRange_}) label->clear();
  // An empty tree shows its own text in the job label and nothing else.
  if (treeJob_->topLevelItemCount() == 0) {
    lJob_->setText(UiText(6366));
    return;
  }
  const TFileSpool* spool = SelectedSpool();
  if (spool == nullptr) return;
  lJob_->setText(UiText(6364) + " " + UiString(spool->JobName));
  QString articles = UiText(6367);
  // Each article adds its name, " n." and its number, then three spaces.
  for (int32_t i = 0; i < spool->Articles->Count(); ++i) {
    const auto* article = spool->Articles->ItemAs<TArticolo>(i);
    articles += UiString(article->Name) + " n." + QString::number(article->Number) + "   ";
  }
  lArticles_->setText(articles);
  if (const TFilePiastraIdx* entry = SelectedEntry()) {
    lPlate_->setText(UiText(6368) + UiString(entry->PlateName));
    lRange_->setText(UiString(entry->RangeText));
  }
}

TSpoolCommandInputs TFormSpool::CommandInputs() const {
  TSpoolCommandInputs in;
  const TFileSpool* spool = SelectedSpool();
  if (spool != nullptr) {
    // With nothing selected, Selection and OutputType keep their defaults.
    in.Selection = SelectedEntry() != nullptr ? TSpoolSelection::Plate : TSpoolSelection::Job;
    in.OutputType = spool->OutputType;
  }
  in.TreeEmpty = treeJob_->topLevelItemCount() == 0;
  in.SpoolCount = spoolMng_ != nullptr ? spoolMng_->Count() : 0;
  const bool multi = MultiDeviceMode != 0;
  for (int n = 0; n < kSpoolDeviceCount; ++n) {
    TSpoolDeviceInput& device = in.Devices[n];
    // In single-device mode every device counts as without a name, whatever the labels hold.
    device.NamePresent = multi && !lPr_[n]->text().isEmpty();
    device.Plotter = devicePlotter_[n];
    device.Thermal = DeviceThermal[n] != 0;
    device.Landscape = DeviceLandscape[n] != 0;
  }
  return in;
}

void TFormSpool::UpdateCommands() {
  const TSpoolCommandStates& states = commandState_.Update(CommandInputs());
  Action("APrint")->setEnabled(states.Print);
  Action("APlot")->setEnabled(states.Plot);
  Action("ADeleteFileSpool")->setEnabled(states.Delete);
  Action("ADeleteAll")->setEnabled(states.DeleteAll);
  Action("APreview")->setEnabled(states.Preview);
  // Both preview commands share the Preview state.
  Action("APreviewPrint")->setEnabled(states.Preview);
  for (int n = 0; n < kSpoolDeviceCount; ++n) btnPr_[n]->setEnabled(states.Devices[n]);
  ckInvert_->setEnabled(states.Invert);
}

void TFormSpool::ADeleteFileSpoolExecute() {
  TFileSpool* spool = SelectedSpool();
  if (spool == nullptr || spoolMng_ == nullptr) return;
  // Confirmation is asked only while some plate of the job is unprinted; any answer but Yes keeps
  // the file.
  if (!spool->AllPrinted()) {
    const QString text = UiText(6359) + " " + UiString(spool->JobName) + "\n" + UiText(6360) + "\n" + UiText(6361);
    if (AskUser(text, UiText(1000), MB_YESNO | MB_ICONQUESTION, this) != static_cast<int32_t>(BoxResult::Yes)) return;
  }
  DeleteSpool(spool);
  UpdateInfo();
}

// The node goes once the file is gone: a spool file that cannot be deleted
// stays listed and shown.
void TFormSpool::DeleteSpool(TFileSpool* spool) {
  // The node is found before DeleteFile because matching relies on the spool pointer while its
  // file is still listed.
  QTreeWidgetItem* node = JobNode(spool);
  spoolMng_->DeleteFile(spool);
  if (node == nullptr) return;
  if (expandNode_ == node) expandNode_ = nullptr;
  // Deleting the job node also deletes its plate children, so a remembered node that is either is
  // forgotten.
  if (selectNode_ != nullptr && (selectNode_ == node || selectNode_->parent() == node)) selectNode_ = nullptr;
  delete node;
}

// Stops at the first spool file that cannot be deleted; the tree then shows
// what is still listed.
void TFormSpool::ADeleteAllExecute() {
  if (spoolMng_ == nullptr || spoolMng_->Count() == 0) return;
  if (AskUser(UiText(6362), UiText(1000), MB_YESNO | MB_ICONQUESTION, this) != static_cast<int32_t>(BoxResult::Yes)) return;
  // The tree is emptied first, since its items point at spool files the loop deletes.
  treeJob_->clear();
  expandNode_ = selectNode_ = nullptr;
  struct TRebuild {
    TFormSpool* form;
    // The rebuild runs whether the loop finishes or a DeleteFile throws, so the tree then lists
    // exactly what the manager still holds.
    ~TRebuild() { form->RebuildTree(); }
  } rebuild{this};
  while (spoolMng_->Count() > 0) spoolMng_->DeleteFile(spoolMng_->Spool(0));
}
