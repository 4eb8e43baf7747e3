/*
 * Keeps a name typed with double quotes as one file: accept builds and stores it, and ChosenFile
 * answers it before the dialog's own selection.
 */
#include "app/widgets/JobFileDialog.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>

TJobFileDialog::TJobFileDialog(QWidget* parent) : QFileDialog(parent) {}

QString TJobFileDialog::ChosenFile() const {
  if (!typedFile_.isEmpty()) return typedFile_;
  const QStringList files = selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

// A typed name without double quotes, and a folder to go into, are the
// file dialog's own business.
void TJobFileDialog::accept() {
  typedFile_.clear();
  auto* nameBox = findChild<QLineEdit*>("fileNameEdit");
  const QString typed = nameBox != nullptr ? nameBox->text() : QString();
  // Without a name box, typed is empty and holds no quote, so nameBox is used below only when it
  // exists.
  if (!typed.contains(u'"')) {
    QFileDialog::accept();
    return;
  }
  QString file = QDir(directory().absolutePath()).absoluteFilePath(typed);
  if (QFileInfo(file).isDir()) {
    setDirectory(file);
    nameBox->clear();
    return;
  }
  // A name without a suffix gets the default one; QDialog::accept then skips the file dialog's own
  // handling of the typed text.
  if (QFileInfo(file).suffix().isEmpty() && !defaultSuffix().isEmpty()) file += "." + defaultSuffix();
  typedFile_ = file;
  QDialog::accept();
}
