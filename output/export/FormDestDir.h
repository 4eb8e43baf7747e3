// The destination folder window of job export and import: a read-only
// folder edit with a browse button, whose folder browser opens as soon as
// the window is shown.
#pragma once

#include <QString>

#include "app/widgets/ProgramForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormDestDir : public TProgramForm {
 public:
  explicit TFormDestDir(QWidget* owner);

  // Fresh contents for a new command: the edit starts at the jobs folder.
  void Reset();
  // Opens the folder browser; a chosen folder goes into EDir.
  void BrowseFolder();
  // The chosen folder without a trailing separator.
  void SetFolder(const QString& folder);

  QLineEdit* EDir() const { return eDir_; }
  QPushButton* BtnBrowse() const { return btnBrowse_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lInfo_;
  QLineEdit* eDir_;
  QPushButton* btnBrowse_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};
