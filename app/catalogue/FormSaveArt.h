// The save article dialog: after customising an article the user chooses
// its family folder under "Customs", its new code (the file name) and its
// descriptions in the eight languages. The dialog writes them into the
// caller's article when accepted; the caller writes the file at
// ArticlePath().
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TArticolo;

// The custom article file of family and file name (as the file system
// names them): programFolder/Customs/family/name.art, each part matched
// onto what exists ignoring case and confined to "Customs". Raises
// std::runtime_error for a name that would leave it.
std::filesystem::path CustomArticlePath(const std::filesystem::path& programFolder, const QString& family,
                                        const QString& fileName);

class TFormSaveArt : public QDialog {
 public:
  static constexpr int kLanguages = 8;

  explicit TFormSaveArt(QWidget* owner);

  // The file name offered (without extension; empty for an archive article).
  void SetFileName(const QString& fileName) { fileName_ = fileName; }
  // Fills the dialog from article, which it updates when accepted.
  void SetArticle(TArticolo* article);
  std::filesystem::path ArticlePath() const;
  bool Accepted() const { return accepted_; }

  // The families of "Customs" as the combo box lists them.
  QStringList Families() const;
  void SelectFamily(const QString& family);
  void BtnNewFamClick();
  // The checks before saving; false after telling the user.
  bool ValidateArticleSave();

  QComboBox* CBFam() const { return cbFam_; }
  QListWidget* ListFiles() const { return listFiles_; }
  QLineEdit* EFileName() const { return eFileName_; }
  QLineEdit* ECodArt() const { return eCodArt_; }
  QLineEdit* EDesc(int language) const { return eDesc_[static_cast<size_t>(language)]; }
  QPushButton* BtnNewFam() const { return btnNewFam_; }
  QCheckBox* CKStartJob() const { return ckStartJob_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

  void reject() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildFamilyRow();
  QWidget* BuildCodeRow();
  QWidget* BuildDescriptions();
  QWidget* BuildButtons();
  void ApplyTexts();
  void ListFamilies();
  void ListFamilyFiles();
  void WriteIntoArticle();
  std::filesystem::path FamilyFolder() const;
  // The names typed or chosen, without blanks at both ends.
  QString FileNameText() const;
  QString FamilyText() const;
  bool Tell(int32_t text, QWidget* focus);

  TArticolo* article_ = nullptr;
  QString fileName_;
  bool accepted_ = false;

  QLabel* lFam_ = nullptr;
  QComboBox* cbFam_ = nullptr;
  QPushButton* btnNewFam_ = nullptr;
  QListWidget* listFiles_ = nullptr;
  QLabel* lNewCod_ = nullptr;
  QLineEdit* eFileName_ = nullptr;
  QLabel* lCod_ = nullptr;
  QLineEdit* eCodArt_ = nullptr;
  QLabel* lNewDesc_ = nullptr;
  std::array<QLineEdit*, kLanguages> eDesc_{};
  class TNameValidator* fileNameValidator_ = nullptr;
  QCheckBox* ckStartJob_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
};
