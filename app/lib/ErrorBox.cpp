/*
 * Routes both error boxes through one function. A hook set by SetErrorBoxHook takes the message.
 * Otherwise, a program without a widget application writes it to standard error, and a widget
 * application shows a modal critical box over the active window.
 */
#include "app/lib/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>

namespace {

TErrorBoxHook errorBoxHook = nullptr;

void Show(const QString& text, const QString& caption) {
  if (errorBoxHook != nullptr) {
    errorBoxHook(text, caption);
    return;
  }
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::cerr << caption.toStdString() << ": " << text.toStdString() << '\n';
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, QApplication::activeWindow());
  box.exec();
}

}  // namespace

void SetErrorBoxHook(TErrorBoxHook hook) { errorBoxHook = hook; }

void ShowErrorBox(const QString& message) { Show(message, QApplication::applicationDisplayName()); }

void ShowSystemMessage(const QString& text, const QString& caption) { Show(text, caption); }
