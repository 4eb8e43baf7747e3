// The article catalogue: the modal window in which the user picks an
// article of the archive or one of their own customised articles, with the
// families as a tree, a word search, the picture and the technical data of
// the selected article. Its caller creates it for one use, reads Chosen and
// Second after it closes with 1, and frees it (the custom entries go with
// it). What it shows comes from TCatalogue.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <filesystem>

#include "app/catalogue/Catalogue.h"
#include "app/widgets/WindowPlacement.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QTextEdit;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TArticolo;

class TFormChooseOne : public QDialog {
 public:
  explicit TFormChooseOne(QWidget* owner);
  ~TFormChooseOne() override;

  // Modes 0 to 3 set the caption and the header text; any other value only
  // the mode.
  void SetMode(uint8_t mode);
  uint8_t Mode() const { return logic_.Mode(); }
  void SetArchive(const TArcMng* archive) { logic_.SetArchive(archive); }
  const TArcMng* Archive() const { return logic_.Archive(); }
  const TInfoArticolo* Chosen() const { return logic_.Chosen; }
  const TInfoArticolo* Second() const { return logic_.Second; }
  const TCatalogue& Logic() const { return logic_; }

  // Set when BtnApriLavoro ended the catalogue (with 2): the caller runs
  // its open command once the catalogue is gone.
  bool OpenJobRequested() const { return openJobRequested_; }

  // The code search of BtnSearch for a text already asked for.
  void SearchCodeText(const QString& text);
  // The picture file the preview shows last.
  const std::filesystem::path& PictureFile() const { return pictureFile_; }

  QLineEdit* SearchBox() const { return searchBox_; }
  QTreeWidget* TreeFamiglie() const { return treeFamiglie_; }
  QTreeWidget* ListArt() const { return listArt_; }
  QLabel* PanelTopArt() const { return panelTopArt_; }
  QLabel* PreviewImg() const { return previewImg_; }
  QTextEdit* RichEdit1() const { return richEdit1_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QPushButton* BtnApriLavoro() const { return btnApriLavoro_; }
  QPushButton* BtnSearch() const { return btnSearch_; }
  QTimer* Timer1() const { return timer1_; }
  QLabel* PanCol1() const { return panCol1_; }
  QLabel* PanCol2() const { return panCol2_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  QWidget* BuildTop();
  QWidget* BuildFamilies();
  QWidget* BuildArticles();
  QWidget* BuildPreview();
  QWidget* BuildBottom();
  void LayoutColumnHeaders();
  void RestorePlacement();
  void StorePlacement();
  void FormShow();
  void ApplyTexts();
  void ApplyColours();
  void BuildFamilyTree();
  void AddTreeNodes(QTreeWidgetItem* parent, const TCatalogueNode& node);
  void TreeFamiglieChange(QTreeWidgetItem* item);
  void ListTreeItem(QTreeWidgetItem* item);
  void FillList(const TEntryList& rows);
  void SelectPending(const TEntryList& rows);
  void SelectEntry(const TInfoArticolo* entry);
  void Timer1Timer();
  void ListArtChange(QTreeWidgetItem* item);
  void ListArtDblClick();
  void FirstChosen();
  void BtnSearchClick();
  void ShowPicture(const TInfoArticolo& entry, const TArticolo* article);
  void ShowTechnicalData(const TInfoArticolo& entry, const TArticolo* article);
  QTreeWidgetItem* ItemOfNode(const TCatalogueNode* node) const;
  static const TInfoArticolo* EntryOf(const QTreeWidgetItem* item);

  TCatalogue logic_;
  bool busy_ = false;
  // The search box's text the list was last searched for.
  QString searchedText_;
  bool openJobRequested_ = false;
  std::filesystem::path pictureFile_;
  TStoredPlacement placement_;

  QWidget* panTop_ = nullptr;
  QLabel* label1_ = nullptr;
  QLineEdit* searchBox_ = nullptr;
  QLabel* panFam_ = nullptr;
  QTreeWidget* treeFamiglie_ = nullptr;
  QSplitter* splitter_ = nullptr;
  QLabel* panelTopArt_ = nullptr;
  QWidget* panBaseHeader_ = nullptr;
  QLabel* panCol1_ = nullptr;
  QLabel* panCol2_ = nullptr;
  QTreeWidget* listArt_ = nullptr;
  QLabel* panel2_ = nullptr;
  QWidget* previewPanel_ = nullptr;
  QLabel* previewImg_ = nullptr;
  QTextEdit* richEdit1_ = nullptr;
  QWidget* panBottom_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QPushButton* btnCancel_ = nullptr;
  QPushButton* btnApriLavoro_ = nullptr;
  QPushButton* btnSearch_ = nullptr;
  QTimer* timer1_ = nullptr;
};
