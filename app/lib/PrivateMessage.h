// Private messages between the program's windows: numbered requests posted
// into the event queue and handled in posting order once the event loop
// runs.
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

class TPrivateMessageEvent : public QEvent {
 public:
  explicit TPrivateMessageEvent(int32_t number) : QEvent(EventType()), number_(number) {}
  static QEvent::Type EventType();
  int32_t Number() const { return number_; }

 private:
  int32_t number_;
};

// Posts message number to window; nothing without a window.
void PostPrivateMessage(QObject* window, int32_t number);
