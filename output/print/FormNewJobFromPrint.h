// The question print preparation asks before it prints the selected texts
// on another article: keep the new job open, and go on printing.
#pragma once

#include "app/widgets/ProgramForm.h"

class QCheckBox;
class QPushButton;

class TFormNewJobFromPrint : public TProgramForm {
 public:
  explicit TFormNewJobFromPrint(QWidget* owner);

  QCheckBox* CKNewJob() const { return ckNewJob_; }
  QCheckBox* CKOkToPrint() const { return ckOkToPrint_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QCheckBox* ckNewJob_;
  QCheckBox* ckOkToPrint_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};
