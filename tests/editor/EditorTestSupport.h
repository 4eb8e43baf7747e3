// Mouse events for the editor's controls, delivered at once with the
// buttons held and the modifiers given.
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace editor_test {

// The event carries both the local and the global position. sendEvent delivers it synchronously,
// so the widget has handled it by the time the call returns.
inline void SendMouse(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent event(type, QPointF(p), QPointF(w->mapToGlobal(p)), button, held, mods);
  QApplication::sendEvent(w, &event);
}

inline void Press(QWidget* w, const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  SendMouse(w, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
}

inline void DragTo(QWidget* w, const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // A move reports no button of its own; LeftButton in the held set makes it a drag, while Hover
  // holds no button.
  SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton, mods);
}

inline void Hover(QWidget* w, const QPoint& p) { SendMouse(w, QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }

inline void Release(QWidget* w, const QPoint& p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // After a release the left button is no longer down, so the held set is empty.
  SendMouse(w, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
}

}  // namespace editor_test
