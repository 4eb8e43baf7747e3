// The article code search dialog: one edit that turns typed letters to
// upper case and keeps its text between uses, OK and Cancel.
#pragma once

#include <QDialog>
#include <QString>

#include "app/widgets/OkCancelRow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TFormSearchArt : public QDialog {
 public:
  explicit TFormSearchArt(QWidget* owner);
  // The typed code, trimmed.
  QString GetCode() const;
  QLineEdit* EText() const { return eText_; }
  QLabel* LCod() const { return lCod_; }
  QPushButton* BtnOk() const { return buttons_.BtnOk; }
  QPushButton* BtnCancel() const { return buttons_.BtnCancel; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lCod_;
  QLineEdit* eText_;
  TOkCancelRow buttons_;
};

// Shows the program-wide search dialog modally; the code on OK, else empty.
QString AskArticleCode(QWidget* caller);
