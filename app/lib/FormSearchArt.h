// The article code search dialog: one edit that turns typed letters to
// upper case and keeps its text between uses, OK and Cancel.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

class TFormSearchArt : public QDialog {
 public:
  explicit TFormSearchArt(QWidget* owner);
  // The typed code, trimmed.
  QString GetCode() const;
  QLineEdit* EText() const { return eText_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLineEdit* eText_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};

// Shows the program-wide search dialog modally; the code on OK, else empty.
QString AskArticleCode(QWidget* caller);
