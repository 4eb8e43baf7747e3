// The file dialog of the save job dialog's browse button. The file dialog
// takes a name typed with double quotes for a list of quoted names and
// answers one of them, another file; this one answers the name as it
// stands in its name box, in the folder it shows.
#pragma once

#include <QFileDialog>
#include <QString>

class TJobFileDialog : public QFileDialog {
 public:
  explicit TJobFileDialog(QWidget* parent);
  // The chosen file after the dialog was accepted.
  QString ChosenFile() const;
  void accept() override;

 private:
  QString typedFile_;
};
