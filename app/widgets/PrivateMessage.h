// Private messages between the program's windows: numbered requests posted
// into the event queue and handled in posting order once the event loop
// runs.
#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

class TPrivateMessageEvent : public QEvent {
 public:
  explicit TPrivateMessageEvent(int32_t number, intptr_t param = 0)
      : QEvent(EventType()), number_(number), param_(param) {}
  static QEvent::Type EventType();
  int32_t Number() const { return number_; }
  // The message's one pointer-sized parameter (0 when none was given).
  intptr_t Param() const { return param_; }

 private:
  int32_t number_;
  intptr_t param_;
};

// Posts message number with its parameter to window; nothing without a
// window.
void PostPrivateMessage(QObject* window, int32_t number, intptr_t param = 0);
