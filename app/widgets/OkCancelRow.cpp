/*
 * Builds the OK and Cancel row of a small dialog, whose buttons end the dialog with 1 and 2. It
 * later gives the dialog and those buttons their language-dependent texts, font and colour, using
 * the buttons of a row made here.
 */
#include "app/widgets/OkCancelRow.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"

TOkCancelRow MakeOkCancelRow(QDialog* dialog) {
  TOkCancelRow row{new QHBoxLayout, new QPushButton(dialog), new QPushButton(dialog)};
  row.BtnOk->setObjectName("BtnOk");
  row.BtnOk->setDefault(true);
  row.BtnCancel->setObjectName("BtnCancel");
  QObject::connect(row.BtnOk, &QPushButton::clicked, dialog, [dialog] { dialog->done(1); });
  QObject::connect(row.BtnCancel, &QPushButton::clicked, dialog, [dialog] { dialog->done(2); });
  // The stretch comes first so both buttons sit at the right.
  row.Layout->addStretch(1);
  row.Layout->addWidget(row.BtnOk);
  row.Layout->addWidget(row.BtnCancel);
  return row;
}

void ApplySmallDialogLook(QDialog* dialog, int32_t caption, const TOkCancelRow& row) {
  dialog->setFont(LanguageFont());
  dialog->setWindowTitle(TitleBarsEmpty(CurrentLanguage) ? QString() : UiText(caption));
  row.BtnOk->setText(UiText(1501));
  row.BtnCancel->setText(UiText(1500));
  SetBackground(dialog, kWindowColour);
}
