// The generator grid's options dialog: the copy switches, the defaults of
// new and invalid cells, the start-text copy into an empty end cell and the
// smart clipboard, edited on a copy of the grid's options.
#pragma once

#include <QDialog>
#include <array>

#include "output/grid/GridOptions.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

class TFormGridOptions : public QDialog {
 public:
  explicit TFormGridOptions(QWidget* owner);

  // Takes a copy of options and shows it.
  void SetOptions(const TGridOpt& options);
  const TGridOpt& Options() const { return options_; }
  void ShowOptions();
  void ReadControls();
  void LoadTexts();

  QCheckBox* CopyBox(int column) const { return copyBoxes_.at(static_cast<size_t>(column - 1)); }
  QSpinBox* CopiesSpin() const { return copies_; }
  QDoubleSpinBox* StepSpin() const { return step_; }
  QComboBox* NumberingList() const { return numbering_; }
  QRadioButton* LeftToRight() const { return leftToRight_; }
  QRadioButton* SwapOn() const { return swapOn_; }
  QCheckBox* CopyInArrivoBox() const { return copyInArrivo_; }
  QCheckBox* SmartClipboardBox() const { return smartClipboard_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }
  QPushButton* DefaultButton() const { return default_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildCopyBoxes();
  QWidget* BuildDefaults();

  TGridOpt options_;
  QLabel* intro_ = nullptr;
  std::array<QCheckBox*, kGridColumns> copyBoxes_{};
  QLabel* defaultsLabel_ = nullptr;
  QLabel* copiesLabel_ = nullptr;
  QLabel* stepLabel_ = nullptr;
  QLabel* numberingLabel_ = nullptr;
  QSpinBox* copies_ = nullptr;
  QDoubleSpinBox* step_ = nullptr;
  QComboBox* numbering_ = nullptr;
  QGroupBox* directionGroup_ = nullptr;
  QGroupBox* swapGroup_ = nullptr;
  QRadioButton* rightToLeft_ = nullptr;
  QRadioButton* leftToRight_ = nullptr;
  QRadioButton* swapOff_ = nullptr;
  QRadioButton* swapOn_ = nullptr;
  QLabel* endLabel_ = nullptr;
  QCheckBox* copyInArrivo_ = nullptr;
  QCheckBox* smartClipboard_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QPushButton* default_ = nullptr;
};
