#include "app/widgets/JobViewControls.h"

#include <QComboBox>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVariant>

#include "app/widgets/PrintLoopState.h"
#include "app/widgets/TabStrip.h"
#include "app/widgets/UiText.h"
#include "core/model/PlateDraw.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"
#include "core/model/JobName.h"

namespace {

template <typename T>
QVariant PointerData(T* pointer) {
  return QVariant::fromValue(reinterpret_cast<quintptr>(pointer));
}

template <typename T>
T* PointerOf(const QVariant& data) {
  return reinterpret_cast<T*>(data.value<quintptr>());
}

}  // namespace

// Plate view ------------------------------------------------------------------

TPlatePaintBox::TPlatePaintBox(QScrollArea* scrollBox) : scrollBox_(scrollBox), device_(ScreenCaps()) {}

// The scroll box lays the paint box out over its whole client area, at
// least at this size, and scrolls it when it is larger. The scroll range
// follows at once, so that a scroll position set next is kept; a size
// already set has its range already (a generator run sets the same size for
// each plate it appends).
void TPlatePaintBox::SetPaintBoxSize(int32_t width, int32_t height) {
  if (minimumSize() == QSize(width, height) && scrollBox_->widgetResizable()) return;
  setMinimumSize(width, height);
  scrollBox_->setWidgetResizable(true);
}

TPoint TPlatePaintBox::ScrollPosition() const {
  return TPoint{scrollBox_->horizontalScrollBar()->value(), scrollBox_->verticalScrollBar()->value()};
}

void TPlatePaintBox::SetScrollPosition(const TPoint& position) {
  scrollBox_->horizontalScrollBar()->setValue(position.X);
  scrollBox_->verticalScrollBar()->setValue(position.Y);
}

TRect TPlatePaintBox::ClientRect() const {
  const QRect client = scrollBox_->viewport()->rect();
  return TRect{client.left(), client.top(), client.left() + client.width(), client.top() + client.height()};
}

void TPlatePaintBox::DrawPlate(TPiastra& plate, long double zoom) {
  if (paintCanvas_ == nullptr) {
    update();
    return;
  }
  ::DrawPlate(plate, *paintCanvas_, paintScroll_, zoom, dmScreen, dmScreen, dfEditView);
}

void TPlatePaintBox::Invalidate() { update(); }

// The field is drawn with the rest of the plate at the next paint.
void TPlatePaintBox::RedrawField(TBaseField&, long double) { update(); }

// The plate is drawn on a picture of the scroll box's visible area, whose
// device coordinates are those of the scroll box: drawing positions move by
// the scroll position through the viewport origin, and the field clip
// regions the drawing gives in those coordinates fall where they belong.
void TPlatePaintBox::paintEvent(QPaintEvent*) {
  // A running print loop has changed the offsets and scale the drawing
  // reads; the view is repainted when the loop ends.
  if (!onPaint_ || PrintLoopRunning()) return;
  const TPoint scroll = ScrollPosition();
  QImage visible(scrollBox_->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  if (visible.isNull()) return;
  visible.fill(Qt::transparent);
  {
    QPainter painter(&visible);
    PainterCanvas canvas(painter, ScreenCaps());
    canvas.SetViewportOrg(-scroll.X, -scroll.Y);
    struct TPaintScope {
      Canvas*& current;
      ~TPaintScope() { current = nullptr; }
    } scope{paintCanvas_};
    paintCanvas_ = &canvas;
    paintScroll_ = scroll;
    onPaint_();
  }
  QPainter painter(this);
  painter.drawImage(QPoint(scroll.X, scroll.Y), visible);
}

// Plate tabs ------------------------------------------------------------------

TPlateTabBar::TPlateTabBar(TTabStrip* tabBar) : tabBar_(tabBar) {
  tabBar_->SetOnCurrentChanged([this](int index) {
    if (onChange_) onChange_(PlateAt(index));
  });
}

TPlateTabBar::~TPlateTabBar() {
  if (tabBar_ != nullptr) tabBar_->SetOnCurrentChanged(nullptr);
}

TPiastra* TPlateTabBar::PlateAt(int32_t index) const {
  if (index < 0 || index >= tabBar_->count()) return nullptr;
  return PointerOf<TPiastra>(tabBar_->tabData(index));
}

int32_t TPlateTabBar::TabCount() const { return tabBar_->count(); }

void TPlateTabBar::RemoveTabsFrom(int32_t index) {
  const QSignalBlocker quiet(tabBar_);
  tabBar_->removeTabsFrom(index);
}

void TPlateTabBar::AddTab(const std::string& caption, TPiastra* plate) {
  const QSignalBlocker quiet(tabBar_);
  const int index = tabBar_->addTab(UiString(caption));
  tabBar_->setTabData(index, PointerData(plate));
}

void TPlateTabBar::SetVisible(bool visible) { tabBar_->setVisible(visible); }

void TPlateTabBar::SetTabIndex(int32_t index) {
  const QSignalBlocker quiet(tabBar_);
  tabBar_->setCurrentIndex(index);
}

// Job combo box ---------------------------------------------------------------

TJobComboBoxControl::TJobComboBoxControl(QComboBox* comboBox) : comboBox_(comboBox) {
  connection_ = QObject::connect(comboBox_, &QComboBox::currentIndexChanged, [this](int) {
    if (onChange_) onChange_();
  });
}

TJobComboBoxControl::~TJobComboBoxControl() { QObject::disconnect(connection_); }

void TJobComboBoxControl::Clear() { comboBox_->clear(); }

// Qt selects the first item added to an empty box; the selection stays as
// it was instead.
int32_t TJobComboBoxControl::AddItem(const std::string& text, TTrPrj* job) {
  const int selected = comboBox_->currentIndex();
  comboBox_->addItem(job != nullptr ? JobNameText(*job) : UiString(text), PointerData(job));
  if (comboBox_->currentIndex() != selected) comboBox_->setCurrentIndex(selected);
  return comboBox_->count() - 1;
}

int32_t TJobComboBoxControl::ItemCount() const { return comboBox_->count(); }

TTrPrj* TJobComboBoxControl::ItemJob(int32_t index) const {
  if (index < 0 || index >= comboBox_->count()) return nullptr;
  return PointerOf<TTrPrj>(comboBox_->itemData(index));
}

void TJobComboBoxControl::SetItemText(int32_t index, const std::string& text) {
  const TTrPrj* job = ItemJob(index);
  comboBox_->setItemText(index, job != nullptr ? JobNameText(*job) : UiString(text));
}

int32_t TJobComboBoxControl::ItemIndex() const { return comboBox_->currentIndex(); }

void TJobComboBoxControl::SetItemIndex(int32_t index) { comboBox_->setCurrentIndex(index); }
