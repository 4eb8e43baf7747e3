// The search of generator rows by a piece of their start text: a modal
// window whose "Cerca" moves the generator window's list to the next row
// that holds the text.
#pragma once

#include "app/widgets/ProgramForm.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormSearchGenRec : public TProgramForm {
 public:
  explicit TFormSearchGenRec(QWidget* owner);

  // "Cerca": tells the operator when no row holds the text.
  void SearchClick();

  QLineEdit* ESearch() const { return eSearch_; }
  QPushButton* BtnSearch() const { return btnSearch_; }
  QPushButton* BtnClose() const { return btnClose_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lSearch_;
  QLineEdit* eSearch_;
  QPushButton* btnSearch_;
  QPushButton* btnClose_;
};
