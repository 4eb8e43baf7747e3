/*
 * Builds the dialog that asks for the name of a new family beside the list of existing ones, which
 * its caller fills through SetFamilies before each use. The constructor lays out the widgets once,
 * and showEvent applies the small-dialog look and the language texts every time the dialog opens.
 * The caller reads the typed name through ENewFam() after exec.
 */
#include "app/catalogue/FormNewFam.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

#include "app/widgets/NameValidator.h"
#include "app/widgets/OkCancelRow.h"
#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"

namespace {
// A family name is at most 10 characters.
constexpr int kNameMax = 10;
}

TFormNewFam::TFormNewFam(QWidget* owner) : QDialog(owner) {
  setObjectName("FormNewFam");
  setWindowTitle("Nuova famiglia");
  auto* layout = new QVBoxLayout(this);
  lNew_ = new QLabel(this);
  lNew_->setObjectName("LNew");
  eNewFam_ = new QLineEdit(this);
  eNewFam_->setObjectName("ENewFam");
  eNewFam_->setMaxLength(kNameMax);
  // Letters turn to upper case, filtered characters are refused and the underscore is not allowed.
  eNewFam_->setValidator(new TNameValidator(eNewFam_, {.UpperCase = true, .Filter = true, .Underscore = false}));
  lElFam_ = new QLabel(this);
  lElFam_->setObjectName("LElFam");
  listFam_ = new QListWidget(this);
  listFam_->setObjectName("ListFam");
  // The list is there only to show what exists; without focus it cannot take keys meant for the
  // edit.
  listFam_->setFocusPolicy(Qt::NoFocus);
  buttons_ = MakeOkCancelRow(this);
  for (QWidget* widget : {static_cast<QWidget*>(lNew_), static_cast<QWidget*>(eNewFam_),
                          static_cast<QWidget*>(lElFam_), static_cast<QWidget*>(listFam_)}) {
    layout->addWidget(widget);
  }
  layout->addLayout(buttons_.Layout);
}

void TFormNewFam::SetFamilies(const QStringList& families) {
  listFam_->clear();
  listFam_->addItems(families);
}

void TFormNewFam::showEvent(QShowEvent* event) {
  ApplySmallDialogLook(this, 6266, buttons_);
  lNew_->setText(UiText(6267));
  lElFam_->setText(UiText(6268));
  QDialog::showEvent(event);
  // Focus is set after the base showEvent, so typing starts in the edit on every opening.
  eNewFam_->setFocus();
}
