/*
 * A dialog that lets the user choose a catalogue entry, or in mode 1 a first entry and then a
 * second one. TCatalogue logic_ holds the data: the dialog mirrors its node tree into
 * treeFamiglie_, and each tree item stores its node's address. Selecting a node lists the node's
 * entries in listArt_, where each row stores its entry's address. Selecting a row shows the
 * entry's picture and technical data and records it in Chosen or Second. Typing in the search box
 * restarts a 500 ms single-shot timer for a word search. A code search selects the found node and
 * uses Pending to pick the found row after the node is listed. busy_ stops the change handlers
 * while the code refills the widgets.
 */
#include "app/catalogue/FormChooseOne.h"

#include <QHBoxLayout>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <optional>
#include <string>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/catalogue/CatalogueDelegates.h"
#include "app/widgets/ErrorBox.h"
#include "app/catalogue/FormSearchArt.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/model/Articolo.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"

namespace {

constexpr char kPlacementSection[] = "WinChooseArt";
constexpr int kCodeColumnWidth = 200;
constexpr int kDescriptionColumnWidth = 600;
constexpr int kSearchBoxX = 64;
constexpr int kSearchBoxXFrench = 74;
// Item data roles: list rows carry an entry address and tree items a node address, each stored as
// a quintptr.
constexpr int kEntryRole = Qt::UserRole;
constexpr int kNodeRole = Qt::UserRole + 1;

// Caption and header texts are read at an offset from these bases by mode: SetMode(2) reads 6109
// and 6113.
constexpr int32_t kTextCaptionMode0 = 6107;
constexpr int32_t kTextHeaderMode0 = 6111;
constexpr int32_t kTextFamilies = 6118;
constexpr int32_t kTextCodeColumn = 6119;
constexpr int32_t kTextDescriptionColumn = 6120;
constexpr int32_t kTextSearchButton = 6121;
constexpr int32_t kTextFirstChosen = 6122;
constexpr int32_t kTextArticleData = 6736;
constexpr int32_t kTextSearch = 6737;
constexpr int32_t kTextOk = 1501;
constexpr int32_t kTextCancel = 1500;

QLabel* MakePanelLabel(QWidget* parent, const char* name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Raised);
  label->setMinimumHeight(22);
  return label;
}

// A panel of the window whose parts stand one above the other.
QVBoxLayout* StackedLayout(QWidget* panel) {
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  return layout;
}

// A read-only tree without header that draws its own branches.
QTreeWidget* MakeTree(QWidget* parent, const char* name) {
  auto* tree = new QTreeWidget(parent);
  tree->setObjectName(name);
  tree->setHeaderHidden(true);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Root decoration and indentation are off because TFamilyTreeDelegate draws the boxes and
  // indents each level by kIndent itself.
  tree->setRootIsDecorated(false);
  tree->setIndentation(0);
  return tree;
}

QPushButton* MakeButton(QWidget* parent, const char* name) {
  auto* button = new QPushButton(parent);
  button->setObjectName(name);
  // With auto-default off, focusing a button does not make it the default, so btnOk_ stays the one
  // that Enter triggers.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

TFormChooseOne::TFormChooseOne(QWidget* owner) : QDialog(owner), placement_(kPlacementSection) {
  setObjectName("FormChooseOne");
  BuildWindow();
  // Placement is restored after BuildWindow, so a stored geometry replaces the 1000×600 size. In
  // language 3 the search box moves to the other x position.
  RestorePlacement();
  panel2_->setText(UiText(kTextArticleData));
  label1_->setText(UiText(kTextSearch));
  searchBox_->move(CurrentLanguage == 3 ? kSearchBoxXFrench : kSearchBoxX, searchBox_->y());
}

TFormChooseOne::~TFormChooseOne() = default;

void TFormChooseOne::BuildWindow() {
  setWindowTitle("Creazione di un lavoro con un solo articolo");
  resize(1000, 600);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(BuildTop());
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("Splitter1");
  splitter_->addWidget(BuildFamilies());
  splitter_->addWidget(BuildArticles());
  // The article side takes any extra width when the splitter grows.
  splitter_->setStretchFactor(1, 1);
  splitter_->setSizes({240, 460});
  auto* middle = new QHBoxLayout;
  middle->setSpacing(0);
  middle->addWidget(splitter_, 1);
  middle->addWidget(BuildPreview());
  layout->addLayout(middle, 1);
  layout->addWidget(BuildBottom());

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setSingleShot(true);
  timer1_->setInterval(500);
  connect(timer1_, &QTimer::timeout, this, [this] { Timer1Timer(); });
  // Each keystroke restarts the timer, so the word search runs once, after typing has paused for
  // 500 ms.
  connect(searchBox_, &QLineEdit::textChanged, this, [this] { timer1_->start(); });
}

QWidget* TFormChooseOne::BuildTop() {
  panTop_ = new QWidget(this);
  panTop_->setObjectName("PanTop");
  panTop_->setFixedHeight(36);
  label1_ = new QLabel(panTop_);
  label1_->setObjectName("Label1");
  label1_->setGeometry(8, 9, 56, 18);
  searchBox_ = new QLineEdit(panTop_);
  searchBox_->setObjectName("SearchBox");
  searchBox_->setGeometry(kSearchBoxX, 6, 320, 24);
  return panTop_;
}

QWidget* TFormChooseOne::BuildFamilies() {
  auto* panel = new QWidget(this);
  QVBoxLayout* layout = StackedLayout(panel);
  panFam_ = MakePanelLabel(panel, "PanFam");
  treeFamiglie_ = MakeTree(panel, "TreeFamiglie");
  treeFamiglie_->setItemDelegate(new TFamilyTreeDelegate(treeFamiglie_));
  treeFamiglie_->viewport()->installEventFilter(this);
  KeepSelectionShown(treeFamiglie_);
  connect(treeFamiglie_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { TreeFamiglieChange(item); });
  layout->addWidget(panFam_);
  layout->addWidget(treeFamiglie_, 1);
  return panel;
}

QWidget* TFormChooseOne::BuildArticles() {
  auto* panel = new QWidget(this);
  QVBoxLayout* layout = StackedLayout(panel);
  panelTopArt_ = MakePanelLabel(panel, "PanelTopArt");
  panelTopArt_->setText(" Doppio click per scegliere");
  panBaseHeader_ = new QWidget(panel);
  panBaseHeader_->setObjectName("PanBaseHeader");
  panBaseHeader_->setFixedHeight(22);
  // The filter on the header panel lays out the column panels again whenever the panel is resized.
  panBaseHeader_->installEventFilter(this);
  panCol1_ = MakePanelLabel(panBaseHeader_, "PanCol1");
  panCol2_ = MakePanelLabel(panBaseHeader_, "PanCol2");
  listArt_ = MakeTree(panel, "ListArt");
  listArt_->setColumnCount(2);
  listArt_->setColumnWidth(0, kCodeColumnWidth);
  listArt_->setColumnWidth(1, kDescriptionColumnWidth);
  listArt_->setSelectionBehavior(QAbstractItemView::SelectRows);
  listArt_->setItemDelegate(new TArticleListDelegate(listArt_));
  connect(listArt_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) { ListArtChange(item); });
  connect(listArt_, &QTreeWidget::itemDoubleClicked, this, [this] { ListArtDblClick(); });
  layout->addWidget(panelTopArt_);
  layout->addWidget(panBaseHeader_);
  layout->addWidget(listArt_, 1);
  return panel;
}

QWidget* TFormChooseOne::BuildPreview() {
  auto* panel = new QWidget(this);
  panel->setFixedWidth(300);
  QVBoxLayout* layout = StackedLayout(panel);
  panel2_ = MakePanelLabel(panel, "Panel2");
  previewPanel_ = new QWidget(panel);
  previewPanel_->setObjectName("PanPreview");
  SetBackground(previewPanel_, 0x00FFFFFF);
  auto* pictureLayout = new QHBoxLayout(previewPanel_);
  previewImg_ = new QLabel(previewPanel_);
  previewImg_->setObjectName("PreviewImg");
  previewImg_->setFixedSize(280, 280);
  previewImg_->setScaledContents(true);
  pictureLayout->addWidget(previewImg_, 0, Qt::AlignCenter);
  richEdit1_ = new QTextEdit(panel);
  richEdit1_->setObjectName("RichEdit1");
  richEdit1_->setReadOnly(true);
  layout->addWidget(panel2_);
  layout->addWidget(previewPanel_);
  layout->addWidget(richEdit1_, 1);
  return panel;
}

QWidget* TFormChooseOne::BuildBottom() {
  panBottom_ = new QWidget(this);
  panBottom_->setObjectName("PanBottom");
  auto* layout = new QHBoxLayout(panBottom_);
  btnApriLavoro_ = MakeButton(panBottom_, "BtnApriLavoro");
  btnSearch_ = MakeButton(panBottom_, "BtnSearch");
  btnSearch_->hide();
  btnOk_ = MakeButton(panBottom_, "BtnOk");
  btnOk_->setDefault(true);
  btnCancel_ = MakeButton(panBottom_, "BtnCancel");
  layout->addWidget(btnApriLavoro_);
  layout->addWidget(btnSearch_);
  layout->addStretch(1);
  layout->addWidget(btnOk_);
  layout->addWidget(btnCancel_);
  // The dialog closes with result 1 for OK and 2 for Cancel. The open-job button also closes with
  // 2, so callers tell it apart from Cancel by openJobRequested_.
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
  connect(btnSearch_, &QPushButton::clicked, this, [this] { BtnSearchClick(); });
  connect(btnApriLavoro_, &QPushButton::clicked, this, [this] {
    openJobRequested_ = true;
    done(2);
  });
  return panBottom_;
}

void TFormChooseOne::RestorePlacement() { placement_.Restore(*this); }

void TFormChooseOne::StorePlacement() { placement_.Store(*this); }

void TFormChooseOne::SetMode(uint8_t mode) {
  logic_.SetMode(mode);
  // The mode always reaches logic_, but caption and header texts exist only for modes 0 to 3.
  if (mode > 3) return;
  setWindowTitle(UiText(kTextCaptionMode0 + mode));
  panelTopArt_->setText(UiText(kTextHeaderMode0 + mode));
}

void TFormChooseOne::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  FormShow();
}

void TFormChooseOne::FormShow() {
  const QFont font = LanguageFont();
  setFont(font);
  listArt_->setFont(font);
  ApplyTexts();
  const std::vector<TCustomFailure> failures = logic_.Prepare(ProgramFolder());
  if (!failures.empty()) {
    QString message = "Custom articles left out of the catalogue:";
    for (const TCustomFailure& failure : failures) {
      message += "\n" + QString::fromStdString(failure.FileName) + ": " + QString::fromLocal8Bit(failure.Reason);
    }
    // The error box is queued, so it appears after the show event has finished rather than inside
    // it.
    QMetaObject::invokeMethod(this, [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
  }
  BuildFamilyTree();
  ApplyColours();
  if (TitleBarsEmpty(CurrentLanguage)) setWindowTitle(QString());
}

void TFormChooseOne::ApplyTexts() {
  panFam_->setText(" " + UiText(kTextFamilies));
  listArt_->setHeaderLabels({UiText(kTextCodeColumn), UiText(kTextDescriptionColumn)});
  panCol1_->setText("  " + UiText(kTextCodeColumn));
  panCol2_->setText("  " + UiText(kTextDescriptionColumn));
  btnOk_->setText(UiText(kTextOk));
  btnCancel_->setText(UiText(kTextCancel));
  btnSearch_->setText(UiText(kTextSearchButton));
}

void TFormChooseOne::ApplyColours() {
  SetBackground(this, kWindowColour);
  for (QWidget* panel : std::initializer_list<QWidget*>{panTop_, panFam_, panelTopArt_, panel2_, panBaseHeader_,
                                                        panCol1_, panCol2_, panBottom_}) {
    SetBackground(panel, kWindowColour);
  }
}

void TFormChooseOne::BuildFamilyTree() {
  // Without an archive or a family list, the tree is left as it is and nothing is listed.
  if (logic_.Archive() == nullptr || !logic_.Archive()->Families) return;
  // busy_ stays on while the tree is cleared and refilled, so the change signals fired by that do
  // not list anything. Setting the first item afterwards, with busy_ off, runs TreeFamiglieChange
  // and lists that node.
  busy_ = true;
  treeFamiglie_->clear();
  for (const auto& root : logic_.BuildTree(CurrentLanguage)) AddTreeNodes(nullptr, *root);
  busy_ = false;
  // Selecting the first node lists it.
  if (QTreeWidgetItem* first = treeFamiglie_->topLevelItem(0)) treeFamiglie_->setCurrentItem(first);
  treeFamiglie_->setFocus();
}

void TFormChooseOne::AddTreeNodes(QTreeWidgetItem* parent, const TCatalogueNode& node) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(treeFamiglie_);
  // A custom family is named as its folder on disk.
  item->setText(0, node.CustomFolder ? QString::fromStdString(node.Text) : UiString(node.Text));
  // The node's address is read back by ListTreeItem and ItemOfNode.
  item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(&node)));
  for (const auto& child : node.Children) AddTreeNodes(item, *child);
}

void TFormChooseOne::TreeFamiglieChange(QTreeWidgetItem* item) {
  if (busy_ || item == nullptr) return;
  ListTreeItem(item);
}

void TFormChooseOne::ListTreeItem(QTreeWidgetItem* item) {
  const auto* node = reinterpret_cast<const TCatalogueNode*>(item->data(0, kNodeRole).value<quintptr>());
  // An item with no node data is ignored.
  if (node == nullptr) return;
  busy_ = true;
  const TEntryList rows = logic_.ListNode(*node);
  FillList(rows);
  busy_ = false;
  // The first row is made current after busy_ is off, so ListArtChange previews it and records it.
  // SelectPending may then move the selection to the entry a code search found.
  if (listArt_->topLevelItemCount() > 0) listArt_->setCurrentItem(listArt_->topLevelItem(0));
  SelectPending(rows);
}

void TFormChooseOne::FillList(const TEntryList& rows) {
  listArt_->clear();
  for (const TInfoArticolo* entry : rows) {
    auto* item = new QTreeWidgetItem(listArt_);
    item->setText(0, UiString(entry->ArticleCode));
    item->setText(1, UiString(EntryDescription(*entry, CurrentLanguage)));
    item->setData(0, kEntryRole, QVariant::fromValue(reinterpret_cast<quintptr>(entry)));
  }
}

// The entry a code search found wins over the first row: its row is
// selected once the listing's own selection has been handled.
void TFormChooseOne::SelectPending(const TEntryList& rows) {
  const TInfoArticolo* pending = logic_.Pending;
  // A pending entry that is not among these rows is kept for a later listing. A listed one is
  // cleared and selected through a queued call, so the selection happens after the first-row
  // change above has been handled.
  if (pending == nullptr || std::find(rows.begin(), rows.end(), pending) == rows.end()) return;
  logic_.Pending = nullptr;
  QMetaObject::invokeMethod(this, [this, pending] { SelectEntry(pending); }, Qt::QueuedConnection);
}

void TFormChooseOne::SelectEntry(const TInfoArticolo* entry) {
  // A linear scan by stored address; nothing changes if the entry is no longer listed.
  for (int i = 0; i < listArt_->topLevelItemCount(); ++i) {
    QTreeWidgetItem* item = listArt_->topLevelItem(i);
    if (EntryOf(item) != entry) continue;
    listArt_->setCurrentItem(item);
    listArt_->scrollToItem(item);
    listArt_->setFocus();
    return;
  }
}

const TInfoArticolo* TFormChooseOne::EntryOf(const QTreeWidgetItem* item) {
  return item != nullptr ? reinterpret_cast<const TInfoArticolo*>(item->data(0, kEntryRole).value<quintptr>())
                         : nullptr;
}

// A search text the window language's code page cannot hold is refused with
// the characters shown: the box gets back the text last searched for and
// the list stays as it was.
void TFormChooseOne::Timer1Timer() {
  // A timer firing while a listing is being filled does nothing.
  if (busy_) return;
  const std::optional<std::string> words = TFreeText::Bytes(searchBox_->text());
  if (!words) {
    const QString refused = TFreeText::Unheld({searchBox_->text()});
    {
      // Blocking signals while the last searched text is put back keeps textChanged from
      // restarting the timer.
      const QSignalBlocker blocker(searchBox_);
      searchBox_->setText(searchedText_);
    }
    TellUnheldFreeText(refused, this);
    return;
  }
  // The text is remembered only once it has converted, so a refused text falls back to the last
  // accepted one.
  searchedText_ = searchBox_->text();
  busy_ = true;
  const TEntryList rows = logic_.SearchWords(*words, CurrentLanguage);
  FillList(rows);
  busy_ = false;
  if (listArt_->topLevelItemCount() > 0) listArt_->setCurrentItem(listArt_->topLevelItem(0));
  SelectPending(rows);
}

// Whatever the preview does, the row's entry is taken.
void TFormChooseOne::ListArtChange(QTreeWidgetItem* item) {
  const TInfoArticolo* entry = EntryOf(item);
  if (busy_ || entry == nullptr) return;
  std::unique_ptr<TArticolo> article;
  try {
    // Only entries without a CustomPath are loaded from the archive. Custom entries, and any entry
    // when there is no archive, pass a null article to the preview. The two try blocks let the
    // technical data and the choice below update even when the picture fails.
    if (entry->CustomPath.empty() && logic_.Archive() != nullptr) article = logic_.Archive()->LoadArticolo(*entry);
    ShowPicture(*entry, article.get());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  try {
    ShowTechnicalData(*entry, article.get());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  // Outside mode 1, each row change becomes Chosen. In mode 1, a row change sets only Second, and
  // only after a first entry was chosen by double click.
  if (Mode() != 1) {
    logic_.Chosen = entry;
  } else if (logic_.Chosen != nullptr) {
    logic_.Second = entry;
  }
}

void TFormChooseOne::ListArtDblClick() {
  // Outside mode 1, a double click accepts whatever ListArtChange last stored in Chosen.
  if (Mode() != 1) {
    done(1);
    return;
  }
  const TInfoArticolo* entry = EntryOf(listArt_->currentItem());
  if (entry == nullptr) return;
  // The first double click in mode 1 sets Chosen and lists the node again through a queued
  // FirstChosen, so the list is not cleared while the double-click signal for one of its items is
  // still being delivered. The next double click sets Second and accepts.
  if (logic_.Chosen == nullptr) {
    logic_.Chosen = entry;
    QMetaObject::invokeMethod(this, [this] { FirstChosen(); }, Qt::QueuedConnection);
    return;
  }
  logic_.Second = entry;
  done(1);
}

// The list again, now only with the entries that go with the first one.
void TFormChooseOne::FirstChosen() {
  // Relisting applies the mode 1 rule of ListNode now that Chosen is set.
  if (QTreeWidgetItem* item = treeFamiglie_->currentItem()) ListTreeItem(item);
  if (logic_.Chosen != nullptr) panelTopArt_->setText(UiText(kTextFirstChosen) + UiString(logic_.Chosen->ArticleCode));
}

void TFormChooseOne::BtnSearchClick() {
  const QString code = AskArticleCode(this);
  if (!code.isEmpty()) SearchCodeText(code);
}

void TFormChooseOne::SearchCodeText(const QString& text) {
  const std::optional<std::string> code = TFreeText::Take(text, this);
  // A text refused by TFreeText::Take ends the search here.
  if (!code) return;
  const TCodeSearch found = logic_.SearchCode(*code);
  // One message covers a code that was not found, and another an entry found whose node has no
  // item in the tree.
  if (found.Entry == nullptr) {
    ShowSystemMessage(UiText(6280) + " : " + UiString(found.Searched) + " ??", UiText(1000),
                      MB_OK | MB_ICONINFORMATION);
    return;
  }
  QTreeWidgetItem* item = ItemOfNode(found.Node);
  if (item == nullptr) {
    ShowSystemMessage("Not Existing", "Warning", MB_OK | MB_ICONINFORMATION);
    return;
  }
  // Pending is set before the node is listed. busy_ stops the tree change from listing, so the
  // node is listed exactly once, below, and SelectPending then picks the found row over the first
  // one.
  logic_.Pending = found.Entry;
  busy_ = true;
  treeFamiglie_->setCurrentItem(item);
  busy_ = false;
  ListTreeItem(item);
}

QTreeWidgetItem* TFormChooseOne::ItemOfNode(const TCatalogueNode* node) const {
  if (node == nullptr) return nullptr;
  // Walks every item in the tree, depth first, comparing stored node addresses.
  for (QTreeWidgetItemIterator it(treeFamiglie_); *it != nullptr; ++it) {
    if (reinterpret_cast<const TCatalogueNode*>((*it)->data(0, kNodeRole).value<quintptr>()) == node) return *it;
  }
  return nullptr;
}

void TFormChooseOne::done(int result) {
  // Clearing under busy_ runs no change handlers. Placement is stored on every close that goes
  // through done.
  busy_ = true;
  treeFamiglie_->clear();
  listArt_->clear();
  busy_ = false;
  StorePlacement();
  QDialog::done(result);
}

void TFormChooseOne::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  LayoutColumnHeaders();
}

// The header panels stand over the list's columns.
void TFormChooseOne::LayoutColumnHeaders() {
  // Example: with a 200-pixel code column and a 500-pixel header, panCol1 spans 0 to 200 and
  // panCol2 is 300 wide. std::max keeps the width at 0 when the header is narrower than the
  // column.
  const int first = listArt_->columnWidth(0);
  panCol1_->setGeometry(0, 0, first, panBaseHeader_->height());
  panCol2_->setGeometry(first, 0, std::max(0, panBaseHeader_->width() - first), panBaseHeader_->height());
}

bool TFormChooseOne::eventFilter(QObject* watched, QEvent* event) {
  // A press used to toggle a box is consumed here, so the tree does not also act on that press.
  if (watched == treeFamiglie_->viewport() && ToggleOnBoxClick(treeFamiglie_, event)) return true;
  if (watched == panBaseHeader_ && event->type() == QEvent::Resize) LayoutColumnHeaders();
  return QDialog::eventFilter(watched, event);
}
