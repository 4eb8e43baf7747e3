/*
 * Shows one frameless, always-on-top window with a one-line message and an optional progress panel
 * below it. Both Show calls size the box to the message, centre it on the primary screen and paint
 * it at once. SetProgressMax keeps progressMax_ and the bar's range in step, because position
 * changes clamp against progressMax_ alone.
 */
#include "app/widgets/ThinkingBox.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>
#include <algorithm>

#include "app/widgets/FixedFont.h"

TThinking_box* Thinking_box = nullptr;

namespace {

// A panel with a lowered inner bevel of one pixel.
void Lower(QFrame* frame) {
  frame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  frame->setLineWidth(1);
}

// Negative times become 0, so the timer fires on the loop's first pass; the timer is tied to the
// loop object, and user input stays queued until the loop quits.
void WaitInLocalLoop(int milliseconds) {
  QEventLoop loop;
  QTimer::singleShot(std::max(0, milliseconds), &loop, &QEventLoop::quit);
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace

TThinking_box::TThinking_box()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                           Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      waiter_(WaitInLocalLoop) {
  setObjectName(QStringLiteral("Thinking_box"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setFocusPolicy(Qt::NoFocus);
  // Disabled, yet drawn like an enabled window, its text in black.
  QPalette palette = this->palette();
  // Copying every Active colour into the Disabled group keeps setEnabled(false) below from greying
  // the box; the text roles are then forced black in all groups.
  for (int role = 0; role < QPalette::NColorRoles; ++role) {
    const auto r = static_cast<QPalette::ColorRole>(role);
    palette.setColor(QPalette::Disabled, r, palette.color(QPalette::Active, r));
  }
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
    palette.setColor(QPalette::All, role, Qt::black);
  }
  setPalette(palette);
  // Set before the label is made, so the label inherits this font and charSize_ below measures it.
  setFont(ProgramFixedFont(12));
  setEnabled(false);

  think_msg = new QLabel(QStringLiteral("You should not see this"), this);
  think_msg->setObjectName(QStringLiteral("think_msg"));
  think_msg->setAlignment(Qt::AlignCenter);
  Lower(think_msg);
  barpanel = new QFrame(this);
  barpanel->setObjectName(QStringLiteral("barpanel"));
  Lower(barpanel);
  barpanel->hide();
  bar = new QProgressBar(barpanel);
  bar->setObjectName(QStringLiteral("bar"));
  bar->setTextVisible(false);
  bar->setRange(0, 100);
  bar->setValue(0);
  // Only the y of 6 and the height of 13 last, since ShowBox replaces x and width for each
  // message.
  bar->setGeometry(61, 6, 150, 13);

  const QFontMetrics metrics(think_msg->font());
  charSize_ = QSize(metrics.horizontalAdvance(QLatin1Char('8')), metrics.height());
  resize(kClientWidth, kClientHeight);
}

void TThinking_box::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  LayOut();
}

// The message panel fills what the bottom panel, when shown, leaves free.
void TThinking_box::LayOut() {
  const int barHeight = barpanel->isVisibleTo(this) ? barpanel->height() : 0;
  barpanel->setGeometry(0, height() - barHeight, width(), barHeight);
  think_msg->setGeometry(0, 0, width(), height() - barHeight);
}

void TThinking_box::ShowBox(const std::string& message, int height, bool withBar) {
  // One cell per byte plus 12 pixels: 20 characters of width 8 give 20*8+12 = 172, centred on a
  // 1920-wide screen at x (1920-172)/2 = 874. Without a primary screen the box goes to the origin.
  const int width = static_cast<int>(message.size()) * charSize_.width() + 12;
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect area = screen != nullptr ? screen->geometry() : QRect(0, 0, width, height);
  // Set before LayOut, which reads it; the bar keeps its y and height and fills the width less 8
  // pixels on each side.
  barpanel->setVisible(withBar);
  if (withBar) {
    barpanel->resize(width, kBarPanelHeight);
    bar->setGeometry(8, bar->y(), width - 16, bar->height());
  }
  setGeometry(area.x() + (area.width() - width) / 2, area.y() + (area.height() - height) / 2, width, height);
  // setGeometry lays the box out again only through a resize, so a box of unchanged size whose
  // panel was just shown or hidden needs this call.
  LayOut();
  think_msg->setText(QString::fromLatin1(message.data(), static_cast<qsizetype>(message.size())));
  show();
  raise();
  repaint();
  // The reader works on without pumping messages: the box gets its first
  // paint now, input stays queued.
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TThinking_box::ShowThinking(const std::string& message) {
  ShowBox(message, charSize_.height() + 6, false);
}

void TThinking_box::ShowThinkingBar(const std::string& message) {
  ShowBox(message, charSize_.height() + 30, true);
}

void TThinking_box::HideThinking() {
  hide();
  barpanel->hide();
}

// A maximum of 0 (a file smaller than one block) leaves the bar empty
// rather than turning it into a busy indicator.
void TThinking_box::SetProgressMax(int max) {
  // Negative maxima count as 0; a maximum of 0 gives the range 0..1 and pulls the value down to 0.
  progressMax_ = std::max(0, max);
  bar->setRange(0, std::max(1, progressMax_));
  bar->setValue(std::min(bar->value(), progressMax_));
}

void TThinking_box::SetProgressPosition(int position) { bar->setValue(std::clamp(position, 0, progressMax_)); }

// At the maximum, the clamp in SetProgressPosition keeps the value there.
void TThinking_box::StepProgress() { SetProgressPosition(bar->value() + 1); }

void TThinking_box::Wait(int milliseconds) {
  // Nothing happens when the waiter was replaced by an empty function.
  if (waiter_) waiter_(milliseconds);
}
