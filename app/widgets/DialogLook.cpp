/*
 * Gives a dialog the program's font and window colour, a caption unless the main window's language
 * keeps title bars empty, and a position centred on the primary screen.
 */
#include "app/widgets/DialogLook.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"

void ApplyDialogLook(QWidget* dialog, const QString& caption) {
  dialog->setFont(LanguageFont());
  SetBackground(dialog, kWindowColour);
  dialog->setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : caption);
  dialog->adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    dialog->move(screen->availableGeometry().center() - dialog->rect().center());
  }
}
