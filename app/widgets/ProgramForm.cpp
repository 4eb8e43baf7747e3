/*
 * Names each program window and routes private-message events to it: the number is recorded, then
 * handled, and the event counts as consumed.
 */
#include "app/widgets/ProgramForm.h"

#include "app/widgets/PrivateMessage.h"

TProgramForm::TProgramForm(QWidget* owner, const char* name) : QDialog(owner) { setObjectName(name); }

bool TProgramForm::event(QEvent* event) {
  if (event->type() == TPrivateMessageEvent::EventType()) {
    const int32_t number = static_cast<TPrivateMessageEvent*>(event)->Number();
    received_.push_back(number);
    HandlePrivateMessage(number);
    return true;
  }
  return QDialog::event(event);
}
