/*
 * A preview window, deleted on close, that shows the plates of a spool. SetSpool loads either a
 * single entry with the tab bar hidden, or every entry as numbered tabs, and binds each loaded
 * plate to the paint box. The paint box's paint callback draws the current plate with view fills
 * turned off. The toolbar zooms the current plate or hands the spool to FormSpool for printing. In
 * zoom-rectangle mode an event filter takes over the paint box's mouse events: a press fixes one
 * corner, moves drag a rubber band that autoscrolls near the edges, and a release zooms to the
 * rectangle.
 */
#include "output/spool/FormPreview.h"

#include <QCursor>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QRubberBand>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/widgets/JobViewControls.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/ScreenCursors.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrState.h"
#include "core/model/Piastra.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "output/print/PrintWindowLook.h"
#include "output/spool/FormSpool.h"
#include "output/spool/SpoolOutputRules.h"

namespace {

constexpr char kPlacementSection[] = "WinPreview";
// Milliseconds between repeated drags while the cursor rests at an edge; with a step of
// kScrollStep pixels this scrolls up to 200 pixels a second on each axis.
constexpr int kAutoScrollInterval = 10;
constexpr int kEdgeDistance = 5;
constexpr int kScrollStep = 2;

// No field backgrounds and overflow fills while the preview paints, also
// after an error.
class TNoViewFillsScope {
 public:
  // The previous flag is saved so that nested scopes restore correctly, and the destructor
  // restores it even when Paint throws.
  TNoViewFillsScope() : previous_(NoViewFills) { NoViewFills = true; }
  ~TNoViewFillsScope() { NoViewFills = previous_; }
  TNoViewFillsScope(const TNoViewFillsScope&) = delete;
  TNoViewFillsScope& operator=(const TNoViewFillsScope&) = delete;

 private:
  bool previous_;
};

// Moves a scroll bar by step when the cursor lies within the edge distance
// of that side and the bar can still move that way; true when it moved.
bool ScrollNearEdge(QScrollBar* bar, int position, int extent) {
  // For example, with a viewport 400 wide, x = 397 lies past 395 and scrolls right by 2, while x =
  // 3 scrolls left by 2.
  if (position < kEdgeDistance && bar->value() > bar->minimum()) {
    bar->setValue(bar->value() - kScrollStep);
    return true;
  }
  if (position > extent - kEdgeDistance && bar->value() < bar->maximum()) {
    bar->setValue(bar->value() + kScrollStep);
    return true;
  }
  return false;
}

}  // namespace

TFormPreview::TFormPreview(QWidget* owner) : QDialog(owner), placement_(kPlacementSection) {
  setObjectName("FormPreview");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Preview");
  auto* layout = new QVBoxLayout(this);
  auto* bar = new QHBoxLayout();
  AddButton("BtnClose", nullptr);
  AddButton("BtnZoomIn", &TFormPreview::ZoomIn);
  AddButton("BtnZoomOut", &TFormPreview::ZoomOut);
  AddButton("BtnZoomRect", &TFormPreview::EnterZoomRect)->setCheckable(true);
  AddButton("BtnZoomWhole", &TFormPreview::ZoomWhole);
  AddButton("BtnZoomBack", &TFormPreview::ZoomBackExecute);
  AddButton("BtnPrint", &TFormPreview::PrintCurrent);
  AddButton("BtnPrintAll", &TFormPreview::PrintAll);
  connect(Button("BtnClose"), &QToolButton::clicked, this, [this] { close(); });
  // The pictures follow the order of the AddButton calls above, so both lists must keep the same
  // length and order.
  const QStyle::StandardPixmap pictures[] = {
      QStyle::SP_DialogCloseButton, QStyle::SP_ArrowUp,       QStyle::SP_ArrowDown,    QStyle::SP_FileDialogContentsView,
      QStyle::SP_TitleBarMaxButton, QStyle::SP_ArrowBack,     QStyle::SP_DialogSaveButton, QStyle::SP_DialogApplyButton};
  for (size_t i = 0; i < buttons_.size(); ++i) {
    buttons_[i]->setIcon(style()->standardIcon(pictures[i]));
    bar->addWidget(buttons_[i]);
  }
  bar->addStretch(1);
  layout->addLayout(bar);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("TabPlates");
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
    // Index -1 arrives when the bar empties; any index outside the plates is ignored.
    if (index >= 0 && index < PlateCount()) ShowPlate(Plate(index));
  });
  layout->addWidget(tabs_);
  scrollBox_ = new QScrollArea(this);
  scrollBox_->setObjectName("ScrollBox");
  paintBox_ = new TPlatePaintBox(scrollBox_);
  paintBox_->setObjectName("PaintBox");
  paintBox_->SetOnPaint([this] { PaintCurrent(); });
  paintBox_->installEventFilter(this);
  scrollBox_->setWidget(paintBox_);
  scrollBox_->setWidgetResizable(true);
  layout->addWidget(scrollBox_, 1);
  // The band is a child of the viewport, so its geometry is in viewport coordinates, that is,
  // content positions minus the scroll offset.
  band_ = new QRubberBand(QRubberBand::Rectangle, scrollBox_->viewport());
  autoScroll_ = new QTimer(this);
  autoScroll_->setInterval(kAutoScrollInterval);
  connect(autoScroll_, &QTimer::timeout, this, [this] {
    // The timer re-reads the cursor, so scrolling goes on while the mouse rests at an edge and
    // sends no move events.
    if (held_) DragTo(scrollBox_->viewport()->mapFromGlobal(QCursor::pos()));
  });
  resize(800, 600);
  placement_.Restore(*this);
}

TFormPreview::~TFormPreview() {
  // The plates go before the paint box they are bound to.
  current_ = nullptr;
  plates_.clear();
}

QToolButton* TFormPreview::AddButton(const char* name, void (TFormPreview::*handler)()) {
  auto* button = new QToolButton(this);
  button->setObjectName(name);
  button->setAutoRaise(true);
  // A null handler gets no connection; the close button is connected separately below.
  if (handler != nullptr) connect(button, &QToolButton::clicked, this, [this, handler] { (this->*handler)(); });
  buttons_.push_back(button);
  return button;
}

QToolButton* TFormPreview::Button(const char* name) const {
  for (QToolButton* button : buttons_) {
    if (button->objectName() == name) return button;
  }
  return nullptr;
}

void TFormPreview::ApplyTexts() {
  ApplyPrintWindowLook(this, UiText(6447), {}, {}, true);
  const std::pair<const char*, int32_t> hints[] = {{"BtnClose", 6150},    {"BtnZoomIn", 6041},   {"BtnZoomOut", 6043},
                                                   {"BtnZoomRect", 6045}, {"BtnZoomWhole", 6070}, {"BtnZoomBack", 6047},
                                                   {"BtnPrint", 6445},    {"BtnPrintAll", 6446}};
  // Button returns nullptr for an unknown name, so every name here must match a name passed to
  // AddButton.
  for (const auto& [name, number] : hints) Button(name)->setToolTip(UiText(number));
}

void TFormPreview::showEvent(QShowEvent* event) {
  ApplyTexts();
  QDialog::showEvent(event);
}

void TFormPreview::done(int result) {
  // accept, reject and close all end in done, so the placement is stored on each of these paths.
  placement_.Store(*this);
  QDialog::done(result);
}

void TFormPreview::ForgetPlates() {
  current_ = nullptr;
  // Tab signals are blocked so that removing tabs cannot call ShowPlate with plates that are about
  // to be freed; current_ is cleared before the plates for the same reason.
  const QSignalBlocker quiet(tabs_);
  while (tabs_->count() > 0) tabs_->removeTab(0);
  plates_.clear();
}

TPiastra* TFormPreview::LoadAndBind(TFilePiastraIdx& entry) {
  std::unique_ptr<TPiastra> plate = spool_->LoadPlate(entry);
  // A null plate throws, and nothing is added to plates_.
  if (!plate) throw std::runtime_error("The spool file of this print job is no longer listed.");
  // The plate keeps plain pointers to the paint box and the index entry, while plates_ owns the
  // plate.
  plate->View = paintBox_;
  plate->PreviewEntry = &entry;
  plates_.push_back(std::move(plate));
  return plates_.back().get();
}

void TFormPreview::SetSpool(TFileSpool* spool, TFilePiastraIdx* entry) {
  ForgetPlates();
  spool_ = spool;
  if (spool_ == nullptr) return;
  // A spool with exactly one entry and no entry given is shown like a single entry, without tabs.
  if (entry == nullptr && spool_->EntryCount() == 1) entry = spool_->Entry(0);
  if (entry != nullptr) {
    tabs_->hide();
    ShowPlate(LoadAndBind(*entry));
    return;
  }
  tabs_->show();
  {
    const QSignalBlocker quiet(tabs_);
    // Tab i shows the number i + 1 and maps to plates_[i]; if a load throws partway, the plates
    // loaded so far stay with their tabs.
    for (int32_t i = 0; i < spool_->EntryCount(); ++i) {
      LoadAndBind(*spool_->Entry(i));
      tabs_->addTab(QString::number(i + 1));
    }
    tabs_->setCurrentIndex(0);
  }
  // The plate is shown explicitly because the signal from setCurrentIndex was blocked.
  if (!plates_.empty()) ShowPlate(plates_.front().get());
}

void TFormPreview::ShowPlate(TPiastra* plate) {
  current_ = plate;
  if (current_ == nullptr) return;
  current_->UpdateView();
  paintBox_->update();
}

void TFormPreview::PaintCurrent() {
  if (current_ == nullptr) return;
  TNoViewFillsScope noFills;
  current_->Paint();
}

void TFormPreview::AfterZoom() {
  if (current_ == nullptr) return;
  current_->UpdateView();
  paintBox_->update();
}

void TFormPreview::ZoomIn() {
  LeaveZoomRect();
  // Every toolbar zoom leaves rectangle mode first, even when there is no plate.
  if (current_ == nullptr) return;
  current_->SetZoom(PreviewZoomIn(current_->Zoom));
  AfterZoom();
}

void TFormPreview::ZoomOut() {
  LeaveZoomRect();
  if (current_ == nullptr) return;
  current_->SetZoom(PreviewZoomOut(current_->Zoom));
  AfterZoom();
}

void TFormPreview::ZoomWhole() {
  LeaveZoomRect();
  if (current_ == nullptr) return;
  current_->ZoomToFit();
  AfterZoom();
}

void TFormPreview::ZoomBackExecute() {
  LeaveZoomRect();
  if (current_ == nullptr) return;
  current_->ZoomBack();
  AfterZoom();
}

void TFormPreview::EnterZoomRect() {
  rectMode_ = true;
  // Clicking the checkable button while it is already checked unchecks it, and this sets it back,
  // so a second click keeps the mode on.
  Button("BtnZoomRect")->setChecked(true);
  paintBox_->setCursor(ScreenCursor(crDragField));
}

void TFormPreview::LeaveZoomRect() {
  rectMode_ = false;
  // Clearing held_ stops the filter and the timer from treating moves as a drag.
  held_ = false;
  Button("BtnZoomRect")->setChecked(false);
  paintBox_->unsetCursor();
}

void TFormPreview::PrintCurrent() {
  if (FormSpool == nullptr || spool_ == nullptr || current_ == nullptr) return;
  // PreviewEntry is cast back to the index entry that LoadAndBind stored in it.
  FormSpool->PrintFromPreview(this, spool_, static_cast<TFilePiastraIdx*>(current_->PreviewEntry));
}

void TFormPreview::PrintAll() {
  if (FormSpool == nullptr || spool_ == nullptr) return;
  FormSpool->PrintFromPreview(this, spool_, nullptr);
}

bool TFormPreview::eventFilter(QObject* watched, QEvent* event) {
  // Outside rectangle mode, and for events from other objects, the dialog's normal filtering
  // applies.
  if (watched != paintBox_ || !rectMode_) return QDialog::eventFilter(watched, event);
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease) {
    return QDialog::eventFilter(watched, event);
  }
  const auto* mouse = static_cast<QMouseEvent*>(event);
  const QPoint position = mouse->position().toPoint();
  if (type == QEvent::MouseButtonPress) {
    // Returning false passes the event on: presses of other buttons, and moves or releases without
    // a held drag, reach the paint box.
    if (mouse->button() != Qt::LeftButton) return false;
    MousePress(position);
  } else if (type == QEvent::MouseMove) {
    if (!held_) return false;
    MouseMove(position);
  } else {
    if (!held_ || mouse->button() != Qt::LeftButton) return false;
    MouseRelease();
  }
  // Returning true keeps the handled mouse event from reaching the paint box.
  return true;
}

// Paint-box positions are content positions: the paint box is the
// scrolled content.
void TFormPreview::MousePress(const QPoint& position) {
  paintBox_->grabMouse();
  held_ = true;
  fixedCorner_ = freeCorner_ = position;
  // The band starts empty at the press point, converted from content to viewport coordinates.
  band_->setGeometry(QRect(fixedCorner_ - ContentPosition(QPoint()), QSize()));
}

void TFormPreview::MouseMove(const QPoint& position) {
  autoScroll_->stop();
  // A real move stops the autoscroll, and DragTo restarts it if the cursor is still at an edge;
  // the position is clamped to the paint box first.
  const QPoint content = ClampToContent(position);
  DragTo(content - ContentPosition(QPoint()));
}

void TFormPreview::MouseRelease() {
  paintBox_->releaseMouse();
  held_ = false;
  band_->hide();
  autoScroll_->stop();
  // A click without a drag leaves the zoom unchanged; otherwise the rectangle is normalized, so
  // the corners may be dragged in either direction.
  if (current_ != nullptr && fixedCorner_ != freeCorner_) {
    const QRect r = QRect(fixedCorner_, freeCorner_).normalized();
    current_->ZoomToRect(TRect{r.left(), r.top(), r.right(), r.bottom()});
    current_->UpdateView();
  }
  paintBox_->update();
  LeaveZoomRect();
}

QPoint TFormPreview::ContentPosition(const QPoint& viewportPosition) const {
  // Adds the scroll offsets; given QPoint(), it yields the content position of the viewport's
  // top-left corner, which callers subtract to convert back.
  return viewportPosition + QPoint(scrollBox_->horizontalScrollBar()->value(), scrollBox_->verticalScrollBar()->value());
}

QPoint TFormPreview::ClampToContent(const QPoint& position) const {
  // max(0, …) keeps the clamp range valid when the paint box has zero width or height.
  return QPoint(std::clamp(position.x(), 0, std::max(0, paintBox_->width() - 1)),
                std::clamp(position.y(), 0, std::max(0, paintBox_->height() - 1)));
}

// Moves the free corner to the cursor and scrolls when the cursor is at an
// edge of the scroll box; while it scrolls the timer repeats the drag.
void TFormPreview::DragTo(const QPoint& viewportPosition) {
  const QWidget* viewport = scrollBox_->viewport();
  const bool scrolledX = ScrollNearEdge(scrollBox_->horizontalScrollBar(), viewportPosition.x(), viewport->width());
  const bool scrolledY = ScrollNearEdge(scrollBox_->verticalScrollBar(), viewportPosition.y(), viewport->height());
  // A scroll starts the timer, so the drag repeats while the cursor rests at the edge.
  if (scrolledX || scrolledY) autoScroll_->start();
  freeCorner_ = ClampToContent(ContentPosition(viewportPosition));
  const QPoint origin = ContentPosition(QPoint());
  // Both corners are in content coordinates, and subtracting the current origin places the band
  // correctly after any scroll just made.
  band_->setGeometry(QRect(fixedCorner_ - origin, freeCorner_ - origin).normalized());
  band_->show();
}
