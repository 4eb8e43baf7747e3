/*
 * Builds a small question dialog with two check boxes and OK/Cancel. It ends with result 1 for OK
 * and 2 for Cancel, and callers read the check boxes through the accessors afterwards. "Go on
 * printing" starts checked. The new-job box starts unchecked and gets no caption in this file.
 */
#include "output/print/FormNewJobFromPrint.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/widgets/UiText.h"
#include "output/print/PrintWindowLook.h"

TFormNewJobFromPrint::TFormNewJobFromPrint(QWidget* owner) : TProgramForm(owner, "FormNewJobFromPrint") {
  setWindowTitle("Nuovo lavoro dalla stampa");
  auto* column = new QVBoxLayout(this);
  ckNewJob_ = new QCheckBox(this);
  ckNewJob_->setObjectName("CKNewJob");
  ckOkToPrint_ = new QCheckBox("Procedo con la stampa", this);
  ckOkToPrint_->setObjectName("CKOkToPrint");
  ckOkToPrint_->setChecked(true);
  btnOk_ = new QPushButton("OK", this);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  btnCancel_ = new QPushButton("Annulla", this);
  btnCancel_->setObjectName("BtnCancel");
  column->addWidget(ckNewJob_);
  column->addWidget(ckOkToPrint_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  buttons->addWidget(btnCancel_);
  column->addLayout(buttons);
  connect(btnOk_, &QPushButton::clicked, this, [this] { done(1); });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { done(2); });
}

void TFormNewJobFromPrint::showEvent(QShowEvent* event) {
  // The captions are reloaded from UiText on every show, replacing the fixed strings set in the
  // constructor.
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
  ckOkToPrint_->setText(UiText(6441));
  ApplyPrintWindowLook(this, UiText(6440), {}, {}, true);
  TProgramForm::showEvent(event);
}
