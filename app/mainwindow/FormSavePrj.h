// The one dialog that names the file of a job: in save mode with the job's
// notes (save as, saving a job at shutdown), in open mode showing the notes
// and articles of the chosen file. The name is only chosen through the
// browse button's file dialog, never typed.
#pragma once

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class TTrPrj;

class TFormSavePrj : public QDialog {
 public:
  explicit TFormSavePrj(QWidget* owner);

  void SetSaveMode(bool save);
  bool SaveMode() const { return saveMode_; }
  // The job to save (its notes and file), or none when opening.
  void SetJob(TTrPrj* job);
  QString GetFileName() const;
  // What the browse button does with the name the file dialog gives.
  void SetFileName(const QString& fileName);
  // The file dialog's filter in the program's form.
  const QString& FileFilter() const { return filter_; }

  QLineEdit* EFile() const { return eFile_; }
  QToolButton* BtnBrowse() const { return btnBrowse_; }
  QPlainTextEdit* ENotes() const { return eNotes_; }
  QLineEdit* ERif() const { return eRif_; }
  QLabel* LRif() const { return lRif_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void Browse();
  void ReadHeader();
  bool ConfirmClose();
  // False after telling the user when the notes or the job's name cannot
  // be kept.
  bool JobTextsHeld();
  void TakeIntoJob();

  TTrPrj* job_ = nullptr;
  bool saveMode_ = true;
  bool okMark_ = false;
  QString filter_;
  QLabel* lPath_;
  QLabel* lLav_;
  QLabel* lNotes_;
  QLabel* lRif_;
  QLineEdit* eFile_;
  QToolButton* btnBrowse_;
  QPlainTextEdit* eNotes_;
  QLineEdit* eRif_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};
