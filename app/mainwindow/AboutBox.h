// The about box: program title, version and the title of the open article
// archive.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

class TAboutBox : public QDialog {
 public:
  explicit TAboutBox(QWidget* owner);

  QLabel* LTitProg() const { return lTitProg_; }
  QLabel* LVers() const { return lVers_; }
  QLabel* LArchInfo() const { return lArchInfo_; }
  QPushButton* OKButton() const { return okButton_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* panel_;
  QLabel* lTitProg_;
  QLabel* lVers_;
  QLabel* lArchInfo_;
  QPushButton* okButton_;
};
