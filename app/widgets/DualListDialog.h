// A dialog with two sorted lists: the user moves texts from the first list
// (what there is) to the second (what is chosen) and back, with buttons for
// the selected items or all of them, or by a double click on one item.
#pragma once

#include <QDialog>
#include <QString>
#include <string>
#include <vector>

#include "app/widgets/DualListModel.h"

class QLabel;
class QListWidget;
class QPushButton;

class TDualListDialog : public QDialog {
 public:
  explicit TDualListDialog(QWidget* owner);

  // Title, the two lists' labels and their texts (8-bit texts of the
  // model); the second list is remembered as given.
  void Setup(const QString& title, const QString& firstLabel, const QString& secondLabel,
             TDualListModel::TList first, TDualListModel::TList second);
  // The second list: as moved after OK, as given after Cancel.
  TDualListModel::TList ChosenTexts() const;
  const TDualListModel& Model() const { return model_; }

  QListWidget* List1() const { return list1_; }
  QListWidget* List2() const { return list2_; }
  QPushButton* BtnIncl() const { return btnIncl_; }
  QPushButton* BtnInclAll() const { return btnInclAll_; }
  QPushButton* BtnExcl() const { return btnExcl_; }
  QPushButton* BtnExclAll() const { return btnExclAll_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }

 private:
  QPushButton* AddButton(const char* name, const QString& caption);
  void MoveSelected(bool fromFirst);
  void Fill();

  TDualListModel model_{{}, {}};
  TDualListModel::TList givenSecond_;
  QLabel* label1_;
  QLabel* label2_;
  QListWidget* list1_;
  QListWidget* list2_;
  QPushButton* btnIncl_;
  QPushButton* btnInclAll_;
  QPushButton* btnExcl_;
  QPushButton* btnExclAll_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
};
