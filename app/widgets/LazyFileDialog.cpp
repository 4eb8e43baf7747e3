/*
 * Keeps the file dialogs that are made after the start in a pending list and lets them share one
 * last folder. Each dialog takes the last folder as its start folder when it is constructed.
 * Dialog() makes the real dialog and removes it from the pending list. SetDirectory updates the
 * shared folder, or only the dialog's own folder while an AtFirstUse dialog is not made.
 * MakePendingFileDialogs makes the pending dialogs in order and then sets the last folder again.
 */
#include "app/widgets/LazyFileDialog.h"

#include <QFileDialog>
#include <algorithm>
#include <utility>
#include <vector>

namespace {

// The AfterStart dialogs not made yet, in the order they were constructed; a dialog leaves the
// list when it is made or destroyed.
std::vector<TLazyFileDialog*>& Pending() {
  static std::vector<TLazyFileDialog*> pending;
  return pending;
}

// The folder last set on any of these dialogs, and the pending dialog it was
// set on.
QString& LastFolder() {
  static QString folder;
  return folder;
}

TLazyFileDialog*& LastSetOn() {
  static TLazyFileDialog* dialog = nullptr;
  return dialog;
}

// Clears both pointers to the dialog, so neither the pending list nor LastSetOn points at a dialog
// that is made or destroyed.
void Forget(TLazyFileDialog* dialog) {
  if (LastSetOn() == dialog) LastSetOn() = nullptr;
  auto& pending = Pending();
  pending.erase(std::remove(pending.begin(), pending.end(), dialog), pending.end());
}

}  // namespace

TLazyFileDialog::TLazyFileDialog(QWidget* parent, QString objectName, std::function<void(QFileDialog&)> setUp,
                                 TMade made)
    : parent_(parent),
      objectName_(std::move(objectName)),
      setUp_(std::move(setUp)),
      made_(made),
      startDirectory_(LastFolder()) {
  if (made_ == TMade::AfterStart) Pending().push_back(this);
}

TLazyFileDialog::~TLazyFileDialog() { Forget(this); }

QFileDialog& TLazyFileDialog::Dialog() {
  if (dialog_ == nullptr) {
    // Once made, the dialog leaves the pending list, so MakePendingFileDialogs does not visit it
    // again.
    Forget(this);
    dialog_ = new QFileDialog(parent_, QString(), startDirectory_);
    dialog_->setObjectName(objectName_);
    if (setUp_) setUp_(*dialog_);
    // A filter list or folder set before the dialog existed overrides what setUp gave and the
    // start folder.
    if (!nameFilters_.isEmpty()) dialog_->setNameFilters(nameFilters_);
    if (!directory_.isNull()) dialog_->setDirectory(directory_);
  }
  return *dialog_;
}

// A folder set on a dialog made at its first use is the file dialogs' last
// folder only once that dialog is made and shows it.
void TLazyFileDialog::SetDirectory(const QString& folder) {
  if (dialog_ != nullptr) {
    LastFolder() = folder;
    LastSetOn() = nullptr;
    dialog_->setDirectory(folder);
  } else {
    directory_ = folder;
    // An AtFirstUse dialog keeps its folder for its own making but does not share it until it is
    // made.
    if (made_ == TMade::AtFirstUse) return;
    LastFolder() = folder;
    LastSetOn() = this;
  }
}

QString TLazyFileDialog::Directory() { return Dialog().directory().absolutePath(); }

void TLazyFileDialog::SetNameFilters(const QStringList& filters) {
  nameFilters_ = filters;
  if (dialog_ != nullptr) dialog_->setNameFilters(filters);
}

void MakePendingFileDialogs() {
  TLazyFileDialog* last = LastSetOn();
  const QString folder = LastFolder();
  // A copy, because each Dialog() call erases its dialog from the pending list while the loop
  // runs.
  std::vector<TLazyFileDialog*> pending = Pending();
  for (TLazyFileDialog* dialog : pending) dialog->Dialog();
  // Sets the folder taken before the loop on the dialog it was set on, now made; this makes it the
  // shared last folder again and clears LastSetOn.
  if (last != nullptr) last->SetDirectory(folder);
}
