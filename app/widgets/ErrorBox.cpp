/*
 * Shows the plain message box. A set hook answers instead of any box. Without a widget application
 * the text goes to standard error. Otherwise a QMessageBox gets the buttons, default and icon of
 * the layout read from flags, and the pressed button comes back as its BoxResult number.
 */
#include "app/widgets/ErrorBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <iostream>

namespace {

TErrorBoxHook errorBoxHook = nullptr;

QMessageBox::Icon IconOf(BoxIcon icon) {
  switch (icon) {
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Question: return QMessageBox::Question;
    case BoxIcon::Asterisk: return QMessageBox::Information;
    case BoxIcon::None: break;
  }
  return QMessageBox::NoIcon;
}

int32_t Show(const QString& text, const QString& caption, int32_t flags) {
  // The hook comes first, so it gets the flags unread and no window is made.
  if (errorBoxHook != nullptr) return errorBoxHook(text, caption, flags);
  const BoxLayout layout = LayoutForFlags(flags);
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
    std::cerr << caption.toStdString() << ": " << text.toStdString() << '\n';
    // Without a widget application no box can be shown, so the answer is the layout's default
    // button.
    return static_cast<int32_t>(layout.defaultButton);
  }
  // The plain box shows the exclamation mark that the program's own box
  // leaves to the information icon.
  const QMessageBox::Icon icon = (flags & 0xF0) == MB_ICONWARNING ? QMessageBox::Warning : IconOf(layout.icon);
  QMessageBox box(icon, caption, text, QMessageBox::NoButton, QApplication::activeWindow());
  struct Button {
    bool shown;
    QMessageBox::StandardButton button;
    BoxResult result;
  };
  const Button buttons[] = {{layout.ok, QMessageBox::Ok, BoxResult::Ok},
                            {layout.yes, QMessageBox::Yes, BoxResult::Yes},
                            {layout.no, QMessageBox::No, BoxResult::No},
                            {layout.cancel, QMessageBox::Cancel, BoxResult::Cancel}};
  for (const Button& b : buttons) {
    if (!b.shown) continue;
    QPushButton* button = box.addButton(b.button);
    // The default is set only when that button is among those shown.
    if (b.result == layout.defaultButton) box.setDefaultButton(button);
  }
  box.exec();
  for (const Button& b : buttons) {
    if (b.shown && box.clickedButton() == box.button(b.button)) return static_cast<int32_t>(b.result);
  }
  // For a box closed without a button (Escape or the title bar), the answer is Cancel when the box
  // has one, else the default button.
  return static_cast<int32_t>(layout.cancel ? BoxResult::Cancel : layout.defaultButton);
}

}  // namespace

void SetErrorBoxHook(TErrorBoxHook hook) { errorBoxHook = hook; }

void ShowErrorBox(const QString& message) { Show(message, QApplication::applicationDisplayName(), MB_OK | MB_ICONSTOP); }

int32_t ShowSystemMessage(const QString& text, const QString& caption, int32_t flags) {
  return Show(text, caption, flags);
}
