/*
 * Gives a dialog the program's look: the language font, the window colour, and a caption unless
 * the main window's language wants empty title bars. The dialog is sized to fit first, so that it
 * is centred on the primary screen with its final size.
 */
#include "app/lib/DialogLook.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

#include "app/lib/ProgramWindows.h"
#include "app/lib/UiText.h"

void ApplyDialogLook(QWidget* dialog, const QString& caption) {
  dialog->setFont(LanguageFont());
  SetBackground(dialog, kWindowColour);
  dialog->setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : caption);
  dialog->adjustSize();
  if (const QScreen* screen = QApplication::primaryScreen()) {
    dialog->move(screen->availableGeometry().center() - dialog->rect().center());
  }
}
