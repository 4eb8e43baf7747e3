/*
 * A read-only guide text area that swallows every mouse event and uses a click to choose which
 * push button of its window is the default.
 */
#include "CMyEdit.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

CMyEdit::CMyEdit(QWidget* parent) : QTextEdit(parent) {
  setObjectName(QStringLiteral("guide"));
  setReadOnly(true);
  setTextInteractionFlags(Qt::NoTextInteraction);
  setFocusPolicy(Qt::NoFocus);
  setContextMenuPolicy(Qt::NoContextMenu);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setCursor(Qt::ArrowCursor);
  QPalette colours = palette();
  // The text area takes the button colour as its background.
  colours.setColor(QPalette::Base, colours.color(QPalette::Button));
  setPalette(colours);
}

void CMyEdit::SetGuideText(const QString& text) {
  QString lines = text;
  lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  setPlainText(lines);
}

void CMyEdit::OnClick(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  // NoFocus keeps the click from taking the focus, so the focused widget is still whatever had it
  // before.
  auto* focused = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (!focused || focused->window() != window()) return;
  for (QPushButton* button : window()->findChildren<QPushButton*>()) button->setDefault(false);
  focused->setDefault(true);
}

void CMyEdit::mousePressEvent(QMouseEvent* event) { OnClick(event); }

void CMyEdit::mouseDoubleClickEvent(QMouseEvent* event) { OnClick(event); }

// Release and move are accepted and not passed on, so no selection or drag starts.
void CMyEdit::mouseReleaseEvent(QMouseEvent* event) { event->accept(); }

void CMyEdit::mouseMoveEvent(QMouseEvent* event) { event->accept(); }
