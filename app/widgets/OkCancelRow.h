// The OK and Cancel buttons of the small program-wide dialogs: a row at the
// right, OK (result 1) the default, Cancel result 2; and the texts, font
// and colour such a dialog takes when it is shown.
#pragma once

#include <QString>
#include <cstdint>

class QDialog;
class QHBoxLayout;
class QPushButton;

struct TOkCancelRow {
  QHBoxLayout* Layout = nullptr;
  QPushButton* BtnOk = nullptr;
  QPushButton* BtnCancel = nullptr;
};

TOkCancelRow MakeOkCancelRow(QDialog* dialog);

// Language font, caption text (empty for the languages whose title bars
// stay empty), the buttons' texts 1501 and 1500 and the window colour.
void ApplySmallDialogLook(QDialog* dialog, int32_t caption, const TOkCancelRow& row);
