/*
 * A modal dialog that moves texts between two lists. TDualListModel holds both lists, and every
 * button or double-click changes the model first and then rebuilds both widgets from it with Fill.
 * Setup must run before the dialog is shown, and ChosenTexts reads the outcome after it closes.
 */
#include "app/widgets/DualListDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "app/widgets/UiText.h"

namespace {

constexpr int32_t kTextCancel = 1500;

QListWidget* MakeList(QWidget* owner, const char* name) {
  auto* list = new QListWidget(owner);
  list->setObjectName(name);
  // Extended selection lets the arrow buttons move several rows at once.
  list->setSelectionMode(QAbstractItemView::ExtendedSelection);
  return list;
}

std::vector<int> SelectedRows(const QListWidget& list) {
  std::vector<int> rows;
  for (int i = 0; i < list.count(); ++i) {
    if (list.item(i)->isSelected()) rows.push_back(i);
  }
  return rows;
}

}  // namespace

TDualListDialog::TDualListDialog(QWidget* owner) : QDialog(owner) {
  setObjectName("DualListDialog1");
  label1_ = new QLabel(this);
  label2_ = new QLabel(this);
  list1_ = MakeList(this, "List1");
  list2_ = MakeList(this, "List2");
  btnIncl_ = AddButton("BtnIncl", ">");
  btnInclAll_ = AddButton("BtnInclAll", ">>");
  btnExcl_ = AddButton("BtnExcl", "<");
  btnExclAll_ = AddButton("BtnExclAll", "<<");
  btnOk_ = AddButton("BtnOk", "OK");
  // The cancel caption comes from the program's text table; the other captions are fixed.
  btnCancel_ = AddButton("BtnCancel", UiText(kTextCancel));
  // Only OK is the default. AddButton turns off autoDefault on every button, so Enter accepts the
  // dialog rather than pressing a focused arrow button.
  btnOk_->setDefault(true);

  auto* moves = new QVBoxLayout;
  moves->addStretch(1);
  for (QPushButton* button : {btnIncl_, btnInclAll_, btnExcl_, btnExclAll_}) moves->addWidget(button);
  moves->addStretch(1);
  auto* grid = new QGridLayout;
  grid->addWidget(label1_, 0, 0);
  grid->addWidget(label2_, 0, 2);
  grid->addWidget(list1_, 1, 0);
  grid->addLayout(moves, 1, 1);
  grid->addWidget(list2_, 1, 2);
  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(btnOk_);
  bottom->addWidget(btnCancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid, 1);
  layout->addLayout(bottom);

  connect(btnIncl_, &QPushButton::clicked, this, [this] { MoveSelected(true); });
  connect(btnExcl_, &QPushButton::clicked, this, [this] { MoveSelected(false); });
  connect(btnInclAll_, &QPushButton::clicked, this, [this] {
    model_.MoveAll(true);
    Fill();
  });
  connect(btnExclAll_, &QPushButton::clicked, this, [this] {
    model_.MoveAll(false);
    Fill();
  });
  connect(list1_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    // A double-click moves just that row. The row is its index in the list, which matches the
    // model's order because Fill adds the texts in order.
    model_.MoveItems(true, {list1_->row(item)});
    Fill();
  });
  connect(list2_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    model_.MoveItems(false, {list2_->row(item)});
    Fill();
  });
  connect(btnOk_, &QPushButton::clicked, this, &QDialog::accept);
  connect(btnCancel_, &QPushButton::clicked, this, &QDialog::reject);
}

QPushButton* TDualListDialog::AddButton(const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, this);
  button->setObjectName(name);
  button->setAutoDefault(false);
  return button;
}

void TDualListDialog::Setup(const QString& title, const QString& firstLabel, const QString& secondLabel,
                            TDualListModel::TList first, TDualListModel::TList second) {
  setWindowTitle(title);
  label1_->setText(firstLabel);
  label2_->setText(secondLabel);
  // The second list is kept as it was given, so a cancelled dialog can report it unchanged.
  givenSecond_ = second;
  model_ = TDualListModel(std::move(first), std::move(second));
  Fill();
}

TDualListModel::TList TDualListDialog::ChosenTexts() const {
  // Any result but Accepted, including a window closed from its title bar, yields the second list
  // as Setup gave it.
  return result() == QDialog::Accepted ? model_.Second() : givenSecond_;
}

void TDualListDialog::MoveSelected(bool fromFirst) {
  // The rows are collected in ascending order.
  model_.MoveItems(fromFirst, SelectedRows(fromFirst ? *list1_ : *list2_));
  Fill();
}

void TDualListDialog::Fill() {
  // Clearing and refilling both lists drops their selections after each move.
  for (auto [list, texts] : {std::pair{list1_, &model_.First()}, std::pair{list2_, &model_.Second()}}) {
    list->clear();
    for (const std::string& text : *texts) list->addItem(UiString(text));
  }
}
