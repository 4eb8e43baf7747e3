// The job order dialog: the order's eight customer texts and the name of its
// ".cms" file, typed or chosen with a save dialog.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

#include "app/widgets/ProgramForm.h"

class QLabel;
class QLineEdit;
class QPushButton;
class TCommessa;

// The order file for a typed name: ".cms" appended unless the upper-case
// name holds ".CMS" anywhere; a bare name goes into the jobs folder; a name
// whose folder does not exist gives an empty path.
QString JobOrderFilePath(const QString& typed, const QString& jobsFolder);

class TFormSaveCommessa : public TProgramForm {
 public:
  static constexpr int kTextCount = 8;

  explicit TFormSaveCommessa(QWidget* owner);

  // Binds the dialog to an order and shows its texts and file name.
  void SetCommessa(TCommessa* order);
  void ShowCommessa();
  // The edits into the bound order, its file name from GetFilePath; the
  // texts are kept in the window language's code page. False, with the
  // order left as it was, when that code page cannot hold one of them (OK
  // refuses such a text first, with the characters shown).
  bool ApplyCommessa();
  // The order file the file edit names (see JobOrderFilePath).
  QString GetFilePath() const;

  QLineEdit* Edit(int index) const { return edits_[static_cast<size_t>(index)]; }
  QLineEdit* EFile() const { return eFile_; }
  QPushButton* BtnBrowse() const { return btnBrowse_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BrowseFile();
  QStringList EditTexts() const;
  // OK only with a usable order file name.
  void Accept();

  TCommessa* order_ = nullptr;
  std::array<QLabel*, kTextCount> labels_{};
  std::array<QLineEdit*, kTextCount> edits_{};
  QLabel* lFile_;
  QLineEdit* eFile_;
  QPushButton* btnBrowse_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};
