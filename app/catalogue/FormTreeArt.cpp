/*
 * Shows a tool window, floating or docked, with the archive's filtered families, each holding its
 * articles, followed by the Customs node with one folder node per custom family. The user picks an
 * article and adds it, with a repetition count, to the host's multi-article job; OK asks the host
 * to finish that job and closes. current_ holds the last article picked, reference_ limits the
 * tree to entries sharing one custom key, and busy_ mutes selection changes while the tree is
 * rebuilt. Private message events from the main window refresh the texts or rebuild the tree, and
 * only OK may close the window.
 */
#include "app/catalogue/FormTreeArt.h"

#include <QCloseEvent>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "app/catalogue/CatalogueDelegates.h"
#include "app/widgets/ErrorBox.h"
#include "app/widgets/MainIni.h"
#include "app/widgets/MainWindowMessages.h"
#include "app/catalogue/MultiArticleHost.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/settings/LangTable.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

TFormTreeArt* FormTreeArt = nullptr;

namespace {

constexpr int kStartWidth = 220;
constexpr int kMinimumHeight = 220;
// The repetition count runs from 1 to 24.
constexpr int kRepetitionsMax = 24;
// What a node carries: a family, the "Customs" node, a custom folder or a
// catalogue entry (the pointer in kPointerRole).
enum TNodeKind { nkFamily = 1, nkCustoms, nkCustomFolder, nkEntry };
constexpr int kKindRole = Qt::UserRole;
constexpr int kPointerRole = Qt::UserRole + 1;

// The kind and the raw pointer go into the item's data; the item does not own what the pointer
// points to.
QTreeWidgetItem* AddNode(QTreeWidget* tree, QTreeWidgetItem* parent, const QString& text, TNodeKind kind,
                         const void* data) {
  auto* item = parent != nullptr ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
  item->setText(0, text);
  item->setData(0, kKindRole, kind);
  item->setData(0, kPointerRole, QVariant::fromValue(reinterpret_cast<quintptr>(data)));
  return item;
}

const TInfoArticolo* EntryOf(const QTreeWidgetItem* item) {
  // Null for any node that is not an entry, including family and folder nodes.
  if (item == nullptr || item->data(0, kKindRole).toInt() != nkEntry) return nullptr;
  return reinterpret_cast<const TInfoArticolo*>(item->data(0, kPointerRole).value<quintptr>());
}

}  // namespace

TFormTreeArt::TFormTreeArt(QWidget* owner, TMultiArticleHost* host)
    : QWidget(owner), host_(host), positionKeys_(ProgramIniName()) {
  setObjectName("FormTreeArt");
  setWindowTitle("Articoli");
  BuildWindow();
  RestorePlacement();
  // The restored size is remembered before the window shrinks to its start width, so a zero-size
  // show can go back to it.
  rememberedWidth_ = width();
  rememberedHeight_ = height();
  resize(kStartWidth, std::max(height(), kMinimumHeight));
  setMinimumHeight(kMinimumHeight);
}

// The window's own position is kept while it floats; docked, it has none
// of its own (its window is the main window's) and nothing is written.
TFormTreeArt::~TFormTreeArt() {
  // When hosted in a QDockWidget, the dock is the part that has a window position.
  const auto* dock = qobject_cast<const QDockWidget*>(parentWidget());
  const QWidget* own = dock != nullptr ? static_cast<const QWidget*>(dock) : this;
  if (!own->isWindow()) return;
  // A failing write of the INI file loses only the position.
  const QPoint position = own->pos();
  try {
    // The position is written under kPlacementSection, the same section RestorePlacement reads.
    positionKeys_.Write([&](TIniFile& keys) { WriteWindowPosition(keys, position.x(), position.y(), kPlacementSection); });
  } catch (const std::exception&) {
  }
}

void TFormTreeArt::BuildWindow() {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  panelTop_ = new QWidget(this);
  panelTop_->setObjectName("PanelTop");
  auto* top = new QHBoxLayout(panelTop_);
  lTop_ = new QLabel(panelTop_);
  lTop_->setObjectName("LTop");
  lTop_->setWordWrap(true);
  top->addWidget(lTop_);
  treeFamiglie_ = new QTreeWidget(this);
  treeFamiglie_->setObjectName("TreeFamiglie");
  treeFamiglie_->setHeaderHidden(true);
  treeFamiglie_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  treeFamiglie_->setRootIsDecorated(false);
  treeFamiglie_->setIndentation(0);
  treeFamiglie_->setItemDelegate(new TFamilyTreeDelegate(treeFamiglie_));
  treeFamiglie_->viewport()->installEventFilter(this);
  KeepSelectionShown(treeFamiglie_);
  connect(treeFamiglie_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* item) { TreeFamiglieChange(item); });
  connect(treeFamiglie_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
    if (EntryOf(item) != nullptr) AddCurrent();
  });
  panelBottom_ = new QWidget(this);
  panelBottom_->setObjectName("PanelBottom");
  auto* bottom = new QHBoxLayout(panelBottom_);
  lRip_ = new QLabel(panelBottom_);
  lRip_->setObjectName("LRip");
  eRip_ = new TSpinEdit(panelBottom_);
  eRip_->setObjectName("ERip");
  eRip_->setDecimals(0);
  eRip_->setRange(1, kRepetitionsMax);
  eRip_->SetValueQuietly(1);
  btnAdd_ = new QPushButton(panelBottom_);
  btnAdd_->setObjectName("BtnAdd");
  btnOk_ = new QPushButton(panelBottom_);
  btnOk_->setObjectName("BtnOk");
  connect(btnAdd_, &QPushButton::clicked, this, [this] { AddCurrent(); });
  connect(btnOk_, &QPushButton::clicked, this, [this] { BtnOkClick(); });
  bottom->addWidget(lRip_);
  bottom->addWidget(eRip_);
  bottom->addStretch(1);
  bottom->addWidget(btnAdd_);
  bottom->addWidget(btnOk_);
  layout->addWidget(panelTop_);
  layout->addWidget(treeFamiglie_, 1);
  layout->addWidget(panelBottom_);
}

void TFormTreeArt::RestorePlacement() {
  const TIniFile ini(ProgramIniName());
  const int left = ini.ReadInteger(kPlacementSection, "Left", 0);
  const int top = ini.ReadInteger(kPlacementSection, "Top", 0);
  // positionKeys_ is handed the values as read, defaults 0 included.
  positionKeys_.RememberAsRead([&](TIniFile& keys) { WriteWindowPosition(keys, left, top, kPlacementSection); });
  // The window moves only when both keys exist; otherwise it keeps its default place.
  if (!ini.ValueExists(kPlacementSection, "Left") || !ini.ValueExists(kPlacementSection, "Top")) return;
  move(left, top);
}

void TFormTreeArt::SetArchive(const TArcMng* archive) {
  archive_ = archive;
  // The old selection is dropped because its pointer may refer to custom entries about to be
  // replaced.
  current_ = nullptr;
  customs_ = ListCustomArticles(ProgramFolder());
  BuildArticleTree();
  if (customs_.Failures.empty()) return;
  QString message = "Custom articles left out of the tree:";
  for (const TCustomFailure& failure : customs_.Failures) {
    message += "\n" + QString::fromStdString(failure.FileName) + ": " + QString::fromLocal8Bit(failure.Reason);
  }
  // Queued, so the error box shows only after SetArchive and the tree build have returned.
  QMetaObject::invokeMethod(this, [message] { ShowErrorBox(message); }, Qt::QueuedConnection);
}

void TFormTreeArt::BuildArticleTree() {
  // Without an archive or its family list, the tree stays as it was.
  if (archive_ == nullptr || !archive_->Families) return;
  // While busy_ is set, the selection changes caused by clear and fill leave current_ alone.
  busy_ = true;
  treeFamiglie_->clear();
  referenceNode_ = nullptr;
  for (int32_t i = 0; i < archive_->Families->Count(); ++i) {
    const TInfoFamiglia* family = archive_->Family(i);
    // A family that fails the filter list is left out together with all its articles.
    if (!PassesFilter(filters_, family->FilterTag)) continue;
    const QString name = UiString(FamilyTexts(*family, CurrentLanguage).ShortName);
    AddFamilyArticles(AddNode(treeFamiglie_, nullptr, name, nkFamily, family), family->Code);
  }
  // The Customs node comes after the archive families, even when there are no custom folders.
  QTreeWidgetItem* customs = AddNode(treeFamiglie_, nullptr, QString::fromLatin1(kCustomsFolder), nkCustoms, nullptr);
  for (const std::string& folder : customs_.Families) {
    const QString name = QString::fromStdString(AsciiUpperCase(folder));
    QTreeWidgetItem* node = AddNode(treeFamiglie_, customs, name, nkCustomFolder, nullptr);
    AddCustomArticles(node, folder);
  }
  busy_ = false;
  // The reference entry's node is selected when it was added, else the first top-level item.
  QTreeWidgetItem* selected = referenceNode_ != nullptr ? referenceNode_ : treeFamiglie_->topLevelItem(0);
  if (selected != nullptr) treeFamiglie_->setCurrentItem(selected);
}

void TFormTreeArt::AddFamilyArticles(QTreeWidgetItem* node, const std::string& familyCode) {
  if (!archive_->ArticleInfos) return;
  for (int32_t i = 0; i < archive_->ArticleInfos->Count(); ++i) {
    const TInfoArticolo* entry = archive_->ArticleInfo(i);
    // Each family scans the whole article list, matching the family code ignoring ASCII case.
    if (EqualsIgnoringAsciiCase(entry->FamilyCode, familyCode)) AddArticleNode(node, entry);
  }
}

void TFormTreeArt::AddCustomArticles(QTreeWidgetItem* node, const std::string& folder) {
  for (const auto& entry : customs_.Entries) {
    // customs_ owns the entries; the tree keeps only raw pointers, which stay valid until
    // SetArchive replaces customs_.
    if (EqualsIgnoringAsciiCase(entry->FamilyCode, folder)) AddArticleNode(node, entry.get());
  }
}

void TFormTreeArt::AddArticleNode(QTreeWidgetItem* parent, const TInfoArticolo* entry) {
  // With a reference set, only entries whose CustomKey equals the reference's, ignoring ASCII
  // case, are added; family and folder nodes stay even when they end up empty.
  if (reference_ != nullptr && !EqualsIgnoringAsciiCase(entry->CustomKey, reference_->CustomKey)) return;
  QTreeWidgetItem* node = AddNode(treeFamiglie_, parent, UiString(entry->ArticleCode), nkEntry, entry);
  if (entry == reference_) referenceNode_ = node;
}

void TFormTreeArt::TreeFamiglieChange(QTreeWidgetItem* item) {
  if (busy_) return;
  // Selecting a non-entry node keeps current_, so Add still adds the last article picked.
  if (const TInfoArticolo* entry = EntryOf(item)) current_ = entry;
}

void TFormTreeArt::AddCurrent() {
  if (current_ == nullptr || host_ == nullptr) return;
  // The spin value is rounded to the nearest whole number, for example 2.5 to 2 under the default
  // rounding mode.
  host_->AddArticleToMultiJob(current_, static_cast<int32_t>(std::nearbyint(eRip_->Value())));
}

void TFormTreeArt::BtnOkClick() {
  if (host_ != nullptr) host_->RequestFinishMultiJob();
  // allowClose_ lets this close pass closeEvent; the dock is hidden as well, since closing the
  // inner widget leaves the dock shown.
  allowClose_ = true;
  close();
  if (auto* dock = qobject_cast<QDockWidget*>(parentWidget())) dock->hide();
}

void TFormTreeArt::RefreshTexts() {
  // A hidden window skips the refresh; FormShow calls it on each show.
  if (!isVisible()) return;
  setFont(LanguageFont());
  const QString caption = TitleBarsEmpty(CurrentLanguage) ? QString() : UiText(6369);
  setWindowTitle(caption);
  if (auto* dock = qobject_cast<QDockWidget*>(parentWidget())) dock->setWindowTitle(caption);
  lTop_->setText(" " + UiText(6370));
  btnOk_->setText(UiText(1501));
  btnAdd_->setText(UiText(6371));
  lRip_->setText(UiText(6392));
  // The tree is rebuilt because family names depend on the current language.
  BuildArticleTree();
}

void TFormTreeArt::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FormShow();
}

void TFormTreeArt::FormShow() {
  WatchDock();
  // The filter list is reread on each show, before RefreshTexts rebuilds the tree with it.
  filters_ = ReadFilterList(ProgramFolder());
  RefreshTexts();
  if (host_ != nullptr) host_->SetTreeDockKnown();
  // A zero width or height gets back the last positive size.
  if (width() == 0 || height() == 0) resize(rememberedWidth_, rememberedHeight_);
  // Reset on each show, so closes are refused again until OK.
  allowClose_ = false;
  for (QWidget* widget : {static_cast<QWidget*>(this), panelTop_, panelBottom_}) SetBackground(widget, kWindowColour);
}

void TFormTreeArt::WatchDock() {
  auto* dock = qobject_cast<QDockWidget*>(parentWidget());
  // Connects once per dock, so moving to another dock does not add duplicate connections.
  if (dock == nullptr || dock == watchedDock_) return;
  watchedDock_ = dock;
  connect(dock, &QDockWidget::dockLocationChanged, this,
          [this](Qt::DockWidgetArea area) { DockLocationChanged(area); });
}

void TFormTreeArt::DockLocationChanged(Qt::DockWidgetArea area) {
  // Moves of a floating dock are not reported to the host.
  if (host_ == nullptr || (watchedDock_ != nullptr && watchedDock_->isFloating())) return;
  if (area == Qt::LeftDockWidgetArea) host_->SetTreeLeftDocked(true);
  if (area == Qt::RightDockWidgetArea) host_->SetTreeLeftDocked(false);
}

void TFormTreeArt::closeEvent(QCloseEvent* event) {
  if (allowClose_) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TFormTreeArt::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Only positive sizes are remembered, so a zero-size state cannot overwrite them.
  if (width() > 0) rememberedWidth_ = width();
  if (height() > 0) rememberedHeight_ = height();
}

bool TFormTreeArt::eventFilter(QObject* watched, QEvent* event) {
  // A click that ToggleOnBoxClick handles on the tree's viewport is consumed.
  if (watched == treeFamiglie_->viewport() && ToggleOnBoxClick(treeFamiglie_, event)) return true;
  return QWidget::eventFilter(watched, event);
}

bool TFormTreeArt::event(QEvent* event) {
  // Private message events go to HandleMessage and are reported as handled.
  if (event->type() == TPrivateMessageEvent::EventType()) {
    const auto* message = static_cast<TPrivateMessageEvent*>(event);
    HandleMessage(message->Number(), message->Param());
    return true;
  }
  return QWidget::event(event);
}

void TFormTreeArt::HandleMessage(int32_t number, intptr_t param) {
  switch (number) {
    case UM_REFRESH_TEXTS: RefreshTexts(); break;
    case UM_TREE_REFRESH:
      // param carries the reference entry's pointer; the rebuilt tree shows only entries sharing
      // its custom key.
      reference_ = reinterpret_cast<const TInfoArticolo*>(param);
      BuildArticleTree();
      break;
    case UM_TREE_CLEAR_REFERENCE:
      reference_ = nullptr;
      BuildArticleTree();
      break;
    default: break;
  }
}
