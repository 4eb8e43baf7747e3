#include "output/print/PrintWindowLook.h"

#include <QWidget>

#include "app/lib/ProgramWindows.h"
#include "app/lib/UiText.h"

void ApplyPrintWindowLook(QWidget* window, const QString& title, std::initializer_list<QWidget*> panels,
                          std::initializer_list<QWidget*> edits, bool languageFont) {
  if (languageFont) window->setFont(LanguageFont());
  SetBackground(window, kWindowColour);
  for (QWidget* panel : panels) SetBackground(panel, kWindowColour);
  for (QWidget* edit : edits) SetBackground(edit, kInputColour, QPalette::Base);
  window->setWindowTitle(TitleBarsEmpty(MainWindowLanguage()) ? QString() : title);
}
