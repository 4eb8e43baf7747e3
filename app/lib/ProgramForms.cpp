/*
 * Private messages are recorded in arrival order and consumed; every other event goes on to the
 * dialog.
 */
#include "app/lib/ProgramForms.h"

#include "app/lib/PrivateMessage.h"

TProgramForm::TProgramForm(QWidget* owner, const char* name) : QDialog(owner) { setObjectName(name); }

bool TProgramForm::event(QEvent* event) {
  if (event->type() == TPrivateMessageEvent::EventType()) {
    received_.push_back(static_cast<TPrivateMessageEvent*>(event)->Number());
    return true;
  }
  return QDialog::event(event);
}
