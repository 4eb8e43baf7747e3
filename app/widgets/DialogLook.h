// The look shared by the program's small modal dialogs when they are shown.
#pragma once

#include <QString>

class QWidget;

// The language font, the window colour, the caption (empty for the
// languages whose title bars stay empty), and the dialog centred on the
// desktop.
void ApplyDialogLook(QWidget* dialog, const QString& caption);
