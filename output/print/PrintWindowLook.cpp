/*
 * Gives a print window the shared look in one call; the title comes last and stays empty for
 * languages whose title bars are kept empty. Edits take the input colour on the Base role.
 */
#include "output/print/PrintWindowLook.h"

#include <QWidget>

#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"

void ApplyPrintWindowLook(QWidget* window, const QString& title, std::initializer_list<QWidget*> panels,
                          std::initializer_list<QWidget*> edits, bool languageFont) {
  if (languageFont) window->setFont(LanguageFont());
  SetBackground(window, kWindowColour);
  for (QWidget* panel : panels) SetBackground(panel, kWindowColour);
  for (QWidget* edit : edits) SetBackground(edit, kInputColour, QPalette::Base);
  window->setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : title);
}
