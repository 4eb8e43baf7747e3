/*
 * Builds the find and replace dialogs from plain Qt widgets and runs the grid search through
 * TGridSearch. Each action reads the search text and option buttons afresh, asks the grid's model
 * for a match starting from the current cell, and moves the current cell there. foundOnce_ picks
 * between the "no more" and "not found" messages. It is cleared when the search text changes or a
 * search comes up empty. The replace dialog reuses the find layout: it adds its fields in extra_
 * and its button in the shared button row, and wires OK to replacing.
 */
#include "output/grid/GridFindDialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/UiText.h"
#include "output/grid/FormGridGen.h"

namespace {

constexpr int32_t kTextNoMore = 6705;
constexpr int32_t kTextNotFound = 6706;
constexpr int32_t kTextReplaceQuestion = 6728;

TGridCellPos Current(const TFormGridGen& grid) {
  const QModelIndex index = grid.Grid()->currentIndex();
  // With no current cell the search starts at the top-left cell.
  return index.isValid() ? TGridCellPos{index.row(), index.column()} : TGridCellPos{0, 0};
}

void MoveTo(TFormGridGen& grid, TGridCellPos pos) {
  // Model indexes count row and column from 0, the same as TGridCellPos.
  grid.Grid()->setCurrentIndex(grid.Model().index(pos.Row, pos.Column));
}

}  // namespace

TGridFindDialog::TGridFindDialog(TFormGridGen& grid, bool replace) : QDialog(&grid), grid_(grid) {
  setObjectName(replace ? "GridReplaceDialog" : "GridFindDialog");
  auto* layout = new QVBoxLayout(this);
  auto* textRow = new QHBoxLayout;
  textLabel_ = new QLabel(this);
  text_ = new QLineEdit(this);
  textLabel_->setBuddy(text_);
  textRow->addWidget(textLabel_);
  textRow->addWidget(text_, 1);
  layout->addLayout(textRow);
  extra_ = new QWidget(this);
  layout->addWidget(extra_);
  auto* groups = new QHBoxLayout;
  directionGroup_ = new QGroupBox(this);
  auto* directionLayout = new QVBoxLayout(directionGroup_);
  // Buttons are made in the order of the enum values, so button i stands for direction i;
  // ReadOptions casts the index straight to the enum.
  for (QRadioButton*& button : directions_) {
    button = new QRadioButton(directionGroup_);
    directionLayout->addWidget(button);
  }
  directions_[TGridSearchOptions::ForwardByColumns]->setChecked(true);
  scopeGroup_ = new QGroupBox(this);
  auto* scopeLayout = new QVBoxLayout(scopeGroup_);
  for (QRadioButton*& button : scopes_) {
    button = new QRadioButton(scopeGroup_);
    scopeLayout->addWidget(button);
  }
  scopes_[0]->setChecked(true);
  groups->addWidget(directionGroup_);
  groups->addWidget(scopeGroup_);
  layout->addLayout(groups);
  optionsGroup_ = new QGroupBox(this);
  auto* optionsLayout = new QVBoxLayout(optionsGroup_);
  // The six boxes are created in one loop, and this order sets their order in the layout.
  for (QCheckBox** box : {&case_, &fixedCells_, &html_, &wholeWords_, &firstChar_, &wildcards_}) {
    *box = new QCheckBox(optionsGroup_);
    optionsLayout->addWidget(*box);
  }
  // The grid has no fixed cells to search and no HTML in its cells.
  fixedCells_->hide();
  html_->hide();
  layout->addWidget(optionsGroup_);
  auto* buttons = new QHBoxLayout;
  buttonRow_ = buttons;
  buttons->addStretch(1);
  ok_ = new QPushButton(this);
  ok_->setDefault(true);
  cancel_ = new QPushButton(this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Only the find dialog connects OK to FindNext; the replace constructor connects it to
  // ReplaceNext, so OK never does both.
  if (!replace) connect(ok_, &QPushButton::clicked, this, [this] { FindNext(); });
  // A new search text resets foundOnce_, so a failing search for it reports "not found" rather
  // than "no more".
  connect(text_, &QLineEdit::textChanged, this, [this] { foundOnce_ = false; });
  // LoadTexts is not virtual, so this call sets only the find texts even while a replace dialog is
  // being built.
  LoadTexts();
}

void TGridFindDialog::LoadTexts() {
  setWindowTitle(UiText(6715));
  textLabel_->setText(UiText(6717));
  directionGroup_->setTitle(UiText(6716));
  // Button i takes the text numbered base + i, so the text numbers must follow the button order.
  for (int i = 0; i < 4; ++i) directions_[static_cast<size_t>(i)]->setText(UiText(6707 + i));
  scopeGroup_->setTitle(UiText(6711));
  for (int i = 0; i < 3; ++i) scopes_[static_cast<size_t>(i)]->setText(UiText(6712 + i));
  optionsGroup_->setTitle(UiText(6724));
  case_->setText(UiText(6718));
  fixedCells_->setText(UiText(6719));
  html_->setText(UiText(6720));
  wholeWords_->setText(UiText(6721));
  firstChar_->setText(UiText(6722));
  wildcards_->setText(UiText(6723));
  ok_->setText(UiText(1501));
  cancel_->setText(UiText(1500));
}

TGridSearchOptions TGridFindDialog::ReadOptions() const {
  TGridSearchOptions options;
  for (int i = 0; i < 4; ++i) {
    // The last checked button wins; radio buttons in one group leave just one checked.
    if (directions_[static_cast<size_t>(i)]->isChecked()) options.Walk = static_cast<TGridSearchOptions::Direction>(i);
  }
  for (int i = 0; i < 3; ++i) {
    if (scopes_[static_cast<size_t>(i)]->isChecked()) options.Within = static_cast<TGridSearchOptions::Scope>(i);
  }
  options.CaseSensitive = case_->isChecked();
  options.WholeWords = wholeWords_->isChecked();
  options.FromFirstCharacter = firstChar_->isChecked();
  options.Wildcards = wildcards_->isChecked();
  return options;
}

bool TGridFindDialog::FindNext() {
  const TGridSearch search(text_->text(), ReadOptions());
  const std::optional<TGridCellPos> found = search.FindNext(grid_.Model(), Current(grid_));
  if (!found) {
    ShowSystemMessage(UiText(foundOnce_ ? kTextNoMore : kTextNotFound), windowTitle(), MB_OK | MB_ICONINFORMATION);
    // After the message the next search starts fresh, and if it fails it reports "not found".
    foundOnce_ = false;
    return false;
  }
  foundOnce_ = true;
  MoveTo(grid_, *found);
  return true;
}

TGridReplaceDialog::TGridReplaceDialog(TFormGridGen& grid) : TGridFindDialog(grid, true) {
  auto* layout = new QGridLayout(extra_);
  layout->setContentsMargins(0, 0, 0, 0);
  replaceLabel_ = new QLabel(extra_);
  replace_ = new QLineEdit(extra_);
  replaceLabel_->setBuddy(replace_);
  prompt_ = new QCheckBox(extra_);
  prompt_->setChecked(true);
  layout->addWidget(replaceLabel_, 0, 0);
  layout->addWidget(replace_, 0, 1);
  layout->addWidget(prompt_, 1, 0, 1, 2);
  replaceAll_ = new QPushButton(this);
  // Index 2 places Replace All after the stretch and OK, before Cancel.
  buttonRow_->insertWidget(2, replaceAll_);
  connect(ok_, &QPushButton::clicked, this, [this] { ReplaceNext(); });
  connect(replaceAll_, &QPushButton::clicked, this, [this] { ReplaceAll(); });
  // Runs after the base constructor's call, so the replace title overrides the find title and the
  // added widgets get their texts.
  LoadTexts();
}

void TGridReplaceDialog::LoadTexts() {
  TGridFindDialog::LoadTexts();
  setWindowTitle(UiText(6725));
  replaceLabel_->setText(UiText(6726));
  prompt_->setText(UiText(6727));
  replaceAll_->setText(UiText(6729));
}

int32_t TGridReplaceDialog::AskReplace() {
  if (PromptAnswer) return PromptAnswer();
  return ShowSystemMessage(UiText(kTextReplaceQuestion), windowTitle(), MB_YESNOCANCEL | MB_ICONQUESTION);
}

void TGridReplaceDialog::ReplaceAt(const TGridSearch& search, TGridCellPos pos) {
  // Works on the display text. StoredFor turns the replaced text into the row's stored bytes, and
  // when it gives none the cell is left as it was. The model's cell calls count columns from 1,
  // hence pos.Column + 1.
  const QString before = grid_.Model().data(grid_.Model().index(pos.Row, pos.Column), Qt::DisplayRole).toString();
  if (const std::optional<std::string> text =
          grid_.Model().StoredFor(pos.Row, pos.Column + 1, search.Replace(before, replace_->text()))) {
    grid_.Model().EditCell(pos.Row, pos.Column + 1, *text);
  }
}

bool TGridReplaceDialog::ReplaceNext() {
  const TGridSearch search(text_->text(), ReadOptions());
  const std::optional<TGridCellPos> found = search.FindFrom(grid_.Model(), Current(grid_));
  if (!found) {
    ShowSystemMessage(UiText(foundOnce_ ? kTextNoMore : kTextNotFound), windowTitle(), MB_OK | MB_ICONINFORMATION);
    foundOnce_ = false;
    return false;
  }
  foundOnce_ = true;
  MoveTo(grid_, *found);
  if (prompt_->isChecked()) {
    const int32_t answer = AskReplace();
    // Cancel stops without moving on. No leaves the cell, still moves on and returns true.
    if (answer == static_cast<int32_t>(BoxResult::Cancel)) return false;
    if (answer == static_cast<int32_t>(BoxResult::Yes)) ReplaceAt(search, *found);
  } else {
    ReplaceAt(search, *found);
  }
  // The current cell ends on the match after the one handled, so the next press handles that one.
  // With none, the current cell stays on the handled match.
  if (const std::optional<TGridCellPos> next = search.FindNext(grid_.Model(), *found)) MoveTo(grid_, *next);
  return true;
}

int TGridReplaceDialog::ReplaceAll() {
  const TGridSearch search(text_->text(), ReadOptions());
  int count = 0;
  for (std::optional<TGridCellPos> pos = search.FindFrom(grid_.Model(), Current(grid_)); pos;
       pos = search.FindNext(grid_.Model(), *pos)) {
    MoveTo(grid_, *pos);
    if (prompt_->isChecked()) {
      const int32_t answer = AskReplace();
      if (answer == static_cast<int32_t>(BoxResult::Cancel)) break;
      // A No skips this match without counting it; Cancel ends the loop with the count so far.
      if (answer != static_cast<int32_t>(BoxResult::Yes)) continue;
    }
    ReplaceAt(search, *pos);
    ++count;
  }
  // The count is also 0 when every prompt was answered No or the first was cancelled, and then
  // "not found" shows too.
  if (count == 0) ShowSystemMessage(UiText(kTextNotFound), windowTitle(), MB_OK | MB_ICONINFORMATION);
  return count;
}
