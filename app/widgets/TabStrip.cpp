#include "app/widgets/TabStrip.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>

namespace {

// The layout's fixed-point sharing of spare width (8 fraction bits), so that
// tabs that fit are stretched to the same pixels as the platform's bar.
int64_t ToFixed(int value) { return static_cast<int64_t>(value) * 256; }

int RoundFixed(int64_t value) {
  return static_cast<int>(value % 256 < 128 ? value / 256 : 1 + value / 256);
}

// The width the text takes on one line with its mnemonic shown, rounded up
// to whole pixels. A text without mnemonic, tab or line break is measured
// by its advance alone, without laying out lines: the same width, cheaper.
int TextWidth(const QFontMetrics& metrics, const QString& text) {
  const bool plain = std::none_of(text.begin(), text.end(), [](QChar c) {
    return c == u'&' || c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator;
  });
  if (!plain) return metrics.size(Qt::TextShowMnemonic, text).width();
  return static_cast<int>(std::ceil(QFontMetricsF(metrics).horizontalAdvance(text)));
}

}  // namespace

TTabStrip::TTabStrip(QWidget* parent)
    : QWidget(parent), leftButton_(new QToolButton(this)), rightButton_(new QToolButton(this)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  setFocusPolicy(Qt::TabFocus);
  setAttribute(Qt::WA_Hover);
  leftButton_->setObjectName("ScrollLeftButton");
  rightButton_->setObjectName("ScrollRightButton");
  leftButton_->setArrowType(Qt::LeftArrow);
  rightButton_->setArrowType(Qt::RightArrow);
  for (QToolButton* button : {leftButton_, rightButton_}) {
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
  }
  connect(leftButton_, &QToolButton::clicked, this, [this] { ScrollLeft(); });
  connect(rightButton_, &QToolButton::clicked, this, [this] { ScrollRight(); });
}

// Tabs ------------------------------------------------------------------------

int TTabStrip::addTab(const QString& text) {
  tabs_.push_back(TTab{text, {}});
  const int index = count() - 1;
  if (index == 0) setCurrentIndex(0);
  // A tab added after tabs that already run past the end changes neither
  // the buttons nor what is shown.
  if (rightButton_->isHidden() || !rightButton_->isEnabled()) UpdateButtons();
  update();
  return index;
}

void TTabStrip::removeTabsFrom(int index) {
  index = std::max(index, 0);
  if (index >= count()) return;
  tabs_.resize(static_cast<size_t>(index));
  if (right_.size() > tabs_.size()) right_.resize(tabs_.size());
  if (hovered_ >= index) hovered_ = -1;
  if (current_ >= index) {
    current_ = -1;
    setCurrentIndex(index - 1);
  }
  ClampOffset();
  UpdateButtons();
  update();
}

QString TTabStrip::tabText(int index) const {
  return index >= 0 && index < count() ? tabs_[static_cast<size_t>(index)].text : QString();
}

QVariant TTabStrip::tabData(int index) const {
  return index >= 0 && index < count() ? tabs_[static_cast<size_t>(index)].data : QVariant();
}

void TTabStrip::setTabData(int index, const QVariant& data) {
  if (index >= 0 && index < count()) tabs_[static_cast<size_t>(index)].data = data;
}

void TTabStrip::setCurrentIndex(int index) {
  if (index < 0 || index >= count() || index == current_) return;
  current_ = index;
  MakeVisible(index);
  update();
  if (!signalsBlocked() && onCurrentChanged_) onCurrentChanged_(index);
}

void TTabStrip::ChooseNext(int step) {
  const int next = std::clamp(current_ + step, 0, count() - 1);
  if (count() > 0) setCurrentIndex(next);
}

// Measures ---------------------------------------------------------------------

// The size the style gives a tab holding text, as the platform's bar
// measures it.
void TTabStrip::InitTabOption(QStyleOptionTab& option, int index) const {
  option.initFrom(this);
  option.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  option.shape = QTabBar::RoundedNorth;
  option.row = 0;
  option.tabIndex = index;
  option.text = tabText(index);
  if (index == current_) option.state |= QStyle::State_Selected;
  if (index == current_ && hasFocus()) option.state |= QStyle::State_HasFocus;
  if (isActiveWindow()) option.state |= QStyle::State_Active;
  if (index == hovered_) option.state |= QStyle::State_MouseOver;
  if (index > 0 && index - 1 == current_) {
    option.selectedPosition = QStyleOptionTab::PreviousIsSelected;
  } else if (index + 1 < count() && index + 1 == current_) {
    option.selectedPosition = QStyleOptionTab::NextIsSelected;
  } else {
    option.selectedPosition = QStyleOptionTab::NotAdjacent;
  }
  const bool first = index == 0;
  const bool last = index == count() - 1;
  if (first) option.position = last ? QStyleOptionTab::OnlyOneTab : QStyleOptionTab::Beginning;
  else option.position = last ? QStyleOptionTab::End : QStyleOptionTab::Middle;
}

int TTabStrip::TabWidth(int index) const {
  ++measured_;
  QStyleOptionTab option;
  InitTabOption(option, index);
  const QFontMetrics metrics = fontMetrics();
  const int hframe = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
  const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  const QSize contents(CaptionWidth(metrics, option.text) + hframe, metrics.height() + vframe);
  const QSize size = style()->sizeFromContents(QStyle::CT_TabBarTab, &option, contents, this);
  if (tabHeight_ < 0) tabHeight_ = size.height();
  return size.width();
}

// Plate captions are numbers: when the font's digits all advance alike and
// no pair of them is kerned, a number is as wide as its digits' advances,
// which spares shaping each caption.
int TTabStrip::CaptionWidth(const QFontMetrics& metrics, const QString& text) const {
  const bool digits = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c >= u'0' && c <= u'9';
  });
  if (!digits) return TextWidth(metrics, text);
  if (digitAdvance_ == kUnknownAdvance) digitAdvance_ = UniformDigitAdvance(metrics);
  if (digitAdvance_ <= 0) return TextWidth(metrics, text);
  return static_cast<int>(std::ceil(digitAdvance_ * text.size()));
}

qreal TTabStrip::UniformDigitAdvance(const QFontMetrics& metrics) {
  const QFontMetricsF exact(metrics);
  const qreal advance = exact.horizontalAdvance(QStringLiteral("0"));
  for (char16_t first = u'0'; first <= u'9'; ++first) {
    if (exact.horizontalAdvance(QString(QChar(first))) != advance) return 0;
    for (char16_t second = u'0'; second <= u'9'; ++second) {
      const QString pair = QString(QChar(first)) + QChar(second);
      if (exact.horizontalAdvance(pair) != 2 * advance) return 0;
    }
  }
  return advance;
}

int TTabStrip::TabHeight() const {
  if (tabHeight_ >= 0) return tabHeight_;
  if (count() > 0) {
    TabWidth(0);
    return tabHeight_;
  }
  QStyleOptionTab option;
  option.initFrom(this);
  option.shape = QTabBar::RoundedNorth;
  const QFontMetrics metrics = fontMetrics();
  const int vframe = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
  return style()->sizeFromContents(QStyle::CT_TabBarTab, &option, QSize(0, metrics.height() + vframe), this).height();
}

// The styles size a tab from its caption's width and its option's position,
// selection and state, not from the caption's text or the tab's index: tabs
// alike in those are as wide as each other, and a pass over thousands of
// number tabs asks the style a few times only.
struct TTabStrip::TMeasurePass {
  explicit TMeasurePass(const QFontMetrics& fontMetrics) : metrics(fontMetrics) {}
  QFontMetrics metrics;
  std::map<std::array<int, 5>, int> widths;
};

int TTabStrip::NextTabWidth(TMeasurePass& pass) const {
  const int index = static_cast<int>(right_.size());
  const int last = count() - 1;
  const int position = index == 0 ? (last == 0 ? 0 : 1) : (index == last ? 2 : 3);
  const int selectedPosition = index > 0 && index - 1 == current_ ? 1 : (index < last && index + 1 == current_ ? 2 : 0);
  const std::array<int, 5> kind{CaptionWidth(pass.metrics, tabs_[static_cast<size_t>(index)].text),
                                index == current_ ? 1 : 0, index == hovered_ ? 1 : 0, selectedPosition, position};
  const auto known = pass.widths.find(kind);
  if (known != pass.widths.end()) return known->second;
  const int width = TabWidth(index);
  pass.widths.emplace(kind, width);
  return width;
}

void TTabStrip::MeasureUpTo(int x) const {
  std::optional<TMeasurePass> pass;
  while (right_.size() < tabs_.size() && (right_.empty() || right_.back() <= x)) {
    if (!pass) pass.emplace(fontMetrics());
    const int left = right_.empty() ? 0 : right_.back();
    right_.push_back(left + NextTabWidth(*pass));
  }
}

void TTabStrip::MeasureThrough(int index) const {
  std::optional<TMeasurePass> pass;
  while (static_cast<int>(right_.size()) <= index && right_.size() < tabs_.size()) {
    if (!pass) pass.emplace(fontMetrics());
    const int left = right_.empty() ? 0 : right_.back();
    right_.push_back(left + NextTabWidth(*pass));
  }
}

void TTabStrip::ForgetMeasures() {
  right_.clear();
  digitAdvance_ = kUnknownAdvance;
  tabHeight_ = -1;
}

// Layout -----------------------------------------------------------------------

// The tabs fit when they all end within the width; they are then stretched
// to fill it, each by an equal share.
bool TTabStrip::NeedsButtons() const {
  if (tabs_.empty()) return false;
  MeasureUpTo(width());
  return right_.size() < tabs_.size() || right_.back() > width();
}

int TTabStrip::TabsWidth() const {
  if (!NeedsButtons()) return width();
  QStyleOption option;
  option.initFrom(this);
  return style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this).left();
}

int TTabStrip::TabLeft(int index) const {
  MeasureThrough(index);
  return index == 0 ? 0 : right_[static_cast<size_t>(index) - 1];
}

QRect TTabStrip::tabRect(int index) const {
  if (index < 0 || index >= count()) return {};
  if (NeedsButtons()) {
    const int left = TabLeft(index);
    return QRect(left - offset_, 0, right_[static_cast<size_t>(index)] - left, TabHeight());
  }
  // Equal shares of the width, each tab at least as wide as it asks; the
  // rounding left over by one tab goes to the next.
  const size_t n = tabs_.size();
  std::vector<bool> done(n, false);
  std::vector<int> sizes(n, 0);
  int spaceLeft = width();
  int open = static_cast<int>(n);
  bool deficit = true;
  while (open > 0 && deficit) {
    deficit = false;
    const int64_t space = ToFixed(spaceLeft);
    int64_t share = 0;
    for (size_t t = 0; t < n; ++t) {
      if (done[t]) continue;
      share += space / open;
      sizes[t] = RoundFixed(share);
      share -= ToFixed(sizes[t]);
      const int asked = right_[t] - (t == 0 ? 0 : right_[t - 1]);
      if (sizes[t] < asked) deficit = true;
    }
    if (!deficit) break;
    for (size_t t = 0; t < n; ++t) {
      const int asked = right_[t] - (t == 0 ? 0 : right_[t - 1]);
      if (done[t] || sizes[t] >= asked) continue;
      sizes[t] = asked;
      done[t] = true;
      spaceLeft -= asked;
      --open;
    }
  }
  int left = 0;
  for (int t = 0; t < index; ++t) left += sizes[static_cast<size_t>(t)];
  return QRect(left, 0, sizes[static_cast<size_t>(index)], TabHeight());
}

int TTabStrip::tabAt(const QPoint& point) const {
  if (tabs_.empty() || point.y() < 0 || point.y() >= TabHeight() || point.x() < 0) return -1;
  if (!NeedsButtons()) {
    for (int t = 0; t < count(); ++t) {
      if (tabRect(t).contains(point)) return t;
    }
    return -1;
  }
  const int x = point.x() + offset_;
  MeasureUpTo(x);
  const auto found = std::upper_bound(right_.begin(), right_.end(), x);
  if (found == right_.end()) return -1;
  return static_cast<int>(found - right_.begin());
}

// Scrolls the tab into the visible width, as little as needed. A tab
// scrolled in from the left keeps clear of the tear drawn at the left edge,
// unless it is the first.
void TTabStrip::MakeVisible(int index) {
  if (index < 0 || index >= count()) return;
  if (!NeedsButtons()) {
    offset_ = 0;
  } else {
    const int available = TabsWidth();
    const int left = TabLeft(index);
    const int right = right_[static_cast<size_t>(index)];
    if (left < offset_ + TearWidth()) offset_ = index == 0 ? 0 : std::max(0, left - TearWidth());
    else if (right > offset_ + available) offset_ = right - available;
    ClampOffset();
  }
  UpdateButtons();
  update();
}

int TTabStrip::TearWidth() const {
  QStyleOptionTab option;
  option.initFrom(this);
  option.shape = QTabBar::RoundedNorth;
  return style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &option, this).width();
}

// Leaves no empty width after the last tab while tabs are scrolled out on
// the left.
void TTabStrip::ClampOffset() {
  if (!NeedsButtons()) {
    offset_ = 0;
    return;
  }
  const int available = TabsWidth();
  MeasureUpTo(offset_ + available);
  if (right_.size() == tabs_.size() && right_.back() < offset_ + available) {
    offset_ = std::max(0, right_.back() - available);
  }
}

// The last tab that starts left of the visible width.
void TTabStrip::ScrollLeft() {
  if (offset_ <= 0) return;
  const int edge = offset_ + TearWidth();
  MeasureUpTo(edge);
  int index = static_cast<int>(std::lower_bound(right_.begin(), right_.end(), edge) - right_.begin());
  if (index >= count()) index = count() - 1;
  offset_ = 0;
  if (index > 0) offset_ = std::max(0, TabLeft(index) - TearWidth());
  UpdateButtons();
  update();
}

// The first tab that ends beyond the visible width.
void TTabStrip::ScrollRight() {
  const int available = TabsWidth();
  const int end = offset_ + available;
  MeasureUpTo(end);
  const auto beyond = std::upper_bound(right_.begin(), right_.end(), end);
  if (beyond == right_.end()) return;
  offset_ = *beyond - available;
  ClampOffset();
  UpdateButtons();
  update();
}

void TTabStrip::UpdateButtons() {
  const bool needed = NeedsButtons();
  if (needed) {
    QStyleOption option;
    option.initFrom(this);
    leftButton_->setGeometry(style()->subElementRect(QStyle::SE_TabBarScrollLeftButton, &option, this));
    rightButton_->setGeometry(style()->subElementRect(QStyle::SE_TabBarScrollRightButton, &option, this));
    const int available = TabsWidth();
    MeasureUpTo(offset_ + available);
    leftButton_->setEnabled(offset_ > 0);
    rightButton_->setEnabled(right_.size() < tabs_.size() || right_.back() > offset_ + available);
  }
  leftButton_->setVisible(needed);
  rightButton_->setVisible(needed);
}

QSize TTabStrip::minimumSizeHint() const {
  return QSize(rightButton_->sizeHint().width() * 2 + 75, TabHeight());
}

QSize TTabStrip::sizeHint() const { return minimumSizeHint(); }

// Events ----------------------------------------------------------------------

void TTabStrip::paintEvent(QPaintEvent*) {
  if (tabs_.empty()) return;
  QStylePainter painter(this);
  const bool scrolled = NeedsButtons();
  const int end = offset_ + width();
  int first = 0;
  if (scrolled) {
    MeasureUpTo(end);
    first = static_cast<int>(std::upper_bound(right_.begin(), right_.end(), offset_) - right_.begin());
  }
  int last = first;
  QRect tabsRect;
  while (last < count() && (!scrolled || TabLeft(last) < end)) tabsRect |= tabRect(last++);

  QStyleOptionTabBarBase base;
  base.initFrom(this);
  base.shape = QTabBar::RoundedNorth;
  QStyleOptionTab overlapOption;
  overlapOption.shape = QTabBar::RoundedNorth;
  const int overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, &overlapOption, this);
  if (overlap > 0) base.rect = QRect(0, height() - overlap, width(), overlap);
  base.tabBarRect = tabsRect;
  base.selectedTabRect = tabRect(current_);
  painter.drawPrimitive(QStyle::PE_FrameTabBarBase, base);

  if (scrolled) painter.setClipRegion(QRegion(rect()) - leftButton_->geometry() - rightButton_->geometry());
  for (int t = first; t < last; ++t) {
    if (t == current_) continue;
    QStyleOptionTab option;
    InitTabOption(option, t);
    option.rect = tabRect(t);
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
  // The current tab last, over its neighbours.
  if (current_ >= first && current_ < last) {
    QStyleOptionTab option;
    InitTabOption(option, current_);
    option.rect = tabRect(current_);
    painter.drawControl(QStyle::CE_TabBarTab, option);
  }
  // The tabs scrolled out on the left end in a tear.
  if (scrolled && offset_ > 0 && first < count()) {
    QStyleOptionTab option;
    InitTabOption(option, first);
    option.rect = rect();
    option.rect = style()->subElementRect(QStyle::SE_TabBarTearIndicatorLeft, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorTabTearLeft, option);
  }
}

void TTabStrip::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  ClampOffset();
  MakeVisible(current_);
  UpdateButtons();
}

void TTabStrip::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    event->ignore();
    return;
  }
  const int index = tabAt(event->position().toPoint());
  if (index >= 0) setCurrentIndex(index);
}

void TTabStrip::keyPressEvent(QKeyEvent* event) {
  const bool reversed = isRightToLeft();
  if (event->key() == Qt::Key_Left) {
    ChooseNext(reversed ? 1 : -1);
  } else if (event->key() == Qt::Key_Right) {
    ChooseNext(reversed ? -1 : 1);
  } else {
    event->ignore();
  }
}

// A wheel with notches moves to the next or previous tab; a touch pad that
// scrolls by pixels scrolls the tabs.
void TTabStrip::wheelEvent(QWheelEvent* event) {
  const QPoint pixels = event->pixelDelta();
  if (!pixels.isNull() && NeedsButtons()) {
    const int delta = std::abs(pixels.x()) > std::abs(pixels.y()) ? pixels.x() : pixels.y();
    offset_ = std::max(0, offset_ - delta);
    ClampOffset();
    UpdateButtons();
    update();
    return;
  }
  const QPoint angle = event->angleDelta();
  const int delta = std::abs(angle.y()) > std::abs(angle.x()) ? angle.y() : angle.x();
  if (delta != 0) ChooseNext(delta > 0 ? -1 : 1);
}

void TTabStrip::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
    ForgetMeasures();
    updateGeometry();
    ClampOffset();
    UpdateButtons();
    update();
  }
  QWidget::changeEvent(event);
}

void TTabStrip::SetHovered(int index) {
  if (index == hovered_) return;
  hovered_ = index;
  update();
}

bool TTabStrip::event(QEvent* event) {
  if (event->type() == QEvent::HoverMove || event->type() == QEvent::HoverEnter) {
    SetHovered(tabAt(static_cast<QHoverEvent*>(event)->position().toPoint()));
  } else if (event->type() == QEvent::HoverLeave) {
    SetHovered(-1);
  }
  return QWidget::event(event);
}
