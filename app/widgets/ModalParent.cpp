/*
 * Reparents dialog under parent while the object lives; the destructor restores its old parent and
 * flags if the dialog still exists.
 */
#include "app/widgets/ModalParent.h"

TModalParent::TModalParent(QWidget* dialog, QWidget* parent) : dialog_(dialog) {
  if (dialog == nullptr || parent == nullptr || dialog->parentWidget() == parent) return;
  oldParent_ = dialog->parentWidget();
  flags_ = dialog->windowFlags();
  moved_ = true;
  dialog->setParent(parent, flags_);
}

TModalParent::~TModalParent() {
  if (!moved_ || dialog_.isNull()) return;
  dialog_->setParent(oldParent_.data(), flags_);
}
