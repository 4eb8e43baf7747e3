// The new family dialog: the name of a new family folder of custom
// articles, beside the list of the existing ones. One program-wide
// instance; the edit keeps its text from one use to the next.
#pragma once

#include <QDialog>
#include <QStringList>

#include "app/widgets/OkCancelRow.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class TFormNewFam : public QDialog {
 public:
  explicit TFormNewFam(QWidget* owner);

  // The existing families the list shows.
  void SetFamilies(const QStringList& families);

  QLineEdit* ENewFam() const { return eNewFam_; }
  QListWidget* ListFam() const { return listFam_; }
  QPushButton* BtnOk() const { return buttons_.BtnOk; }
  QPushButton* BtnCancel() const { return buttons_.BtnCancel; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lNew_;
  QLabel* lElFam_;
  QLineEdit* eNewFam_;
  QListWidget* listFam_;
  TOkCancelRow buttons_;
};
