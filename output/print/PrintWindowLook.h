// The look every window of the print path takes when it is shown: the
// window colour on the window and its panels, the input colour on its edits,
// the language font where the window uses language texts, and an empty
// title bar for the languages that keep them empty.
#pragma once

#include <QString>
#include <initializer_list>

class QWidget;

void ApplyPrintWindowLook(QWidget* window, const QString& title, std::initializer_list<QWidget*> panels,
                          std::initializer_list<QWidget*> edits, bool languageFont);
