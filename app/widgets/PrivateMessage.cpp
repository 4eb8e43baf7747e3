/*
 * Registers one event type, on first use, for every private message, and posts those events to a
 * window's queue.
 */
#include "app/widgets/PrivateMessage.h"

#include <QCoreApplication>

QEvent::Type TPrivateMessageEvent::EventType() {
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

void PostPrivateMessage(QObject* window, int32_t number, intptr_t param) {
  if (window != nullptr) QCoreApplication::postEvent(window, new TPrivateMessageEvent(number, param));
}
