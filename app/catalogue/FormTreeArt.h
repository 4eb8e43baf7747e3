// The article tree window: the archive's families with their articles and
// the custom article folders with theirs as one tree, from which the user
// adds an article, a number of times, to the job assembled from several
// articles. The main window places it in a dock of its left or right side;
// it closes only through its OK button or when the main window frees it.
#pragma once

#include <QWidget>
#include <cstdint>

#include "core/archive/CatalogueEntries.h"
#include "platform/ini/IniChanges.h"

class QDockWidget;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TArcMng;
class TMultiArticleHost;
class TSpinEdit;

class TFormTreeArt : public QWidget {
 public:
  static constexpr char kPlacementSection[] = "WinTreeArt";

  TFormTreeArt(QWidget* owner, TMultiArticleHost* host);
  ~TFormTreeArt() override;

  // Keeps the archive, lists the custom articles and builds the tree.
  // Custom files that cannot be read are left out and named in one error
  // box.
  void SetArchive(const TArcMng* archive);
  void BuildArticleTree();
  void RefreshTexts();
  void AddCurrent();
  void BtnOkClick();
  // Where its dock went: the left or right side sets the main window's key.
  void DockLocationChanged(Qt::DockWidgetArea area);

  const TInfoArticolo* Current() const { return current_; }
  const TInfoArticolo* Reference() const { return reference_; }
  const TCustomArticles& Customs() const { return customs_; }

  QLabel* LTop() const { return lTop_; }
  QTreeWidget* TreeFamiglie() const { return treeFamiglie_; }
  QLabel* LRip() const { return lRip_; }
  TSpinEdit* ERip() const { return eRip_; }
  QPushButton* BtnAdd() const { return btnAdd_; }
  QPushButton* BtnOk() const { return btnOk_; }

 protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildWindow();
  void RestorePlacement();
  void FormShow();
  void HandleMessage(int32_t number, intptr_t param);
  void AddFamilyArticles(QTreeWidgetItem* node, const std::string& familyCode);
  void AddCustomArticles(QTreeWidgetItem* node, const std::string& folder);
  void AddArticleNode(QTreeWidgetItem* parent, const TInfoArticolo* entry);
  void TreeFamiglieChange(QTreeWidgetItem* item);
  void WatchDock();

  TMultiArticleHost* host_;
  const TArcMng* archive_ = nullptr;
  TCustomArticles customs_;
  TFilterSlots filters_;
  const TInfoArticolo* current_ = nullptr;
  const TInfoArticolo* reference_ = nullptr;
  QTreeWidgetItem* referenceNode_ = nullptr;
  int rememberedWidth_ = 0;
  int rememberedHeight_ = 0;
  bool allowClose_ = false;
  bool busy_ = false;
  QDockWidget* watchedDock_ = nullptr;

  QWidget* panelTop_ = nullptr;
  QLabel* lTop_ = nullptr;
  QTreeWidget* treeFamiglie_ = nullptr;
  QWidget* panelBottom_ = nullptr;
  QLabel* lRip_ = nullptr;
  TSpinEdit* eRip_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  // The position keys as read: the window writes them only when it moved.
  TIniChanges positionKeys_;
};

// The tree window while a multi-article job is assembled; its creator sets
// it after creating the window and clears it after freeing it.
extern TFormTreeArt* FormTreeArt;
