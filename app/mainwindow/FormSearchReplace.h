// The find and replace dialog: searches the marker texts of the current job
// forwards or backwards, and replaces a text in the selected fields or in
// every input field. It reaches the job only through the main window's
// bridges. Replacing is possible only right after a successful search for
// the text in the search box. The texts are characters: each marker reads
// and takes them in its own script.
#pragma once

#include "app/mainwindow/ProgramForms.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TReplaceOutcome;

class TFormSearchReplace : public TProgramForm {
 public:
  explicit TFormSearchReplace(QWidget* owner);

  void EnableReplace(bool value);
  void EnableReplaceControls(bool value);
  void ShowNotFound();

  void BtnNextClick();
  void BtnPrecClick();
  void BtnReplaceClick();
  void BtnReplaceAllClick();

  QLabel* LLine1() const { return lLine1_; }
  QLineEdit* ESearch() const { return eSearch_; }
  QCheckBox* CkReplace() const { return ckReplace_; }
  QLineEdit* EReplace() const { return eReplace_; }
  QPushButton* BtnNext() const { return btnNext_; }
  QPushButton* BtnPrec() const { return btnPrec_; }
  QPushButton* BtnReplace() const { return btnReplace_; }
  QPushButton* BtnReplaceAll() const { return btnReplaceAll_; }
  QPushButton* BtnClose() const { return btnClose_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QPushButton* AddButton(const char* name);
  void ApplyTexts();
  void FoundOrNot(bool found);
  void TellRefused(const TReplaceOutcome& outcome);

  QLabel* lLine1_;
  QLineEdit* eSearch_;
  QCheckBox* ckReplace_;
  QLineEdit* eReplace_;
  QPushButton* btnNext_;
  QPushButton* btnPrec_;
  QPushButton* btnReplace_;
  QPushButton* btnReplaceAll_;
  QPushButton* btnClose_;
};
