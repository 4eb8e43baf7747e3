// The generator grid's find and replace dialogs. Each search runs from the
// grid's current cell and moves the current cell to the match; a
// replacement is an undoable cell change.
#pragma once

#include <QDialog>
#include <array>
#include <functional>

#include "output/grid/GridSearch.h"

class QCheckBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TFormGridGen;

class TGridFindDialog : public QDialog {
 public:
  explicit TGridFindDialog(TFormGridGen& grid, bool replace = false);

  void LoadTexts();
  TGridSearchOptions ReadOptions() const;
  // Finds the next match from the grid's current cell; a message when
  // there is none.
  bool FindNext();

  QLineEdit* TextEdit() const { return text_; }
  QRadioButton* DirectionButton(int index) const { return directions_[static_cast<size_t>(index)]; }
  QRadioButton* ScopeButton(int index) const { return scopes_[static_cast<size_t>(index)]; }
  QCheckBox* CaseBox() const { return case_; }
  QCheckBox* WholeWordsBox() const { return wholeWords_; }
  QCheckBox* FirstCharacterBox() const { return firstChar_; }
  QCheckBox* WildcardsBox() const { return wildcards_; }
  QPushButton* OkButton() const { return ok_; }

 protected:
  TFormGridGen& grid_;
  QLineEdit* text_ = nullptr;
  QLabel* textLabel_ = nullptr;
  QGroupBox* directionGroup_ = nullptr;
  QGroupBox* scopeGroup_ = nullptr;
  QGroupBox* optionsGroup_ = nullptr;
  std::array<QRadioButton*, 4> directions_{};
  std::array<QRadioButton*, 3> scopes_{};
  QCheckBox* case_ = nullptr;
  QCheckBox* fixedCells_ = nullptr;
  QCheckBox* html_ = nullptr;
  QCheckBox* wholeWords_ = nullptr;
  QCheckBox* firstChar_ = nullptr;
  QCheckBox* wildcards_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QWidget* extra_ = nullptr;
  QHBoxLayout* buttonRow_ = nullptr;
  bool foundOnce_ = false;
};

class TGridReplaceDialog : public TGridFindDialog {
 public:
  explicit TGridReplaceDialog(TFormGridGen& grid);

  void LoadTexts();
  // Replaces the match at the current cell (asking when the prompt is on),
  // then moves to the next one. Answers whether it went on.
  bool ReplaceNext();
  // Every match from the current cell on; answers the count.
  int ReplaceAll();

  QLineEdit* ReplaceEdit() const { return replace_; }
  QCheckBox* PromptBox() const { return prompt_; }
  QPushButton* ReplaceAllButton() const { return replaceAll_; }
  // Answers the prompt instead of a message box (tests).
  std::function<int32_t()> PromptAnswer;

 private:
  int32_t AskReplace();
  void ReplaceAt(const TGridSearch& search, TGridCellPos pos);

  QLabel* replaceLabel_ = nullptr;
  QLineEdit* replace_ = nullptr;
  QCheckBox* prompt_ = nullptr;
  QPushButton* replaceAll_ = nullptr;
};
