/*
 * Builds a modal options dialog for the generator grid that edits its own TGridOpt copy rather
 * than the grid's. SetOptions stores the copy and ShowOptions pushes it into the controls. The
 * Default button replaces the copy and shows it without closing. Any close, by OK or Cancel, runs
 * ReadControls before QDialog::done, so the caller must check the dialog's result before taking
 * Options(). Texts are set in the constructor and again on every show, so a language change made
 * in between is picked up.
 */
#include "output/grid/FormGridOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

#include "app/widgets/UiText.h"
#include "core/settings/LangTable.h"
#include "output/grid/FormGridGen.h"

// Every widget is created before LoadTexts runs, because LoadTexts dereferences each pointer
// without a null check. ok_ is the default button, so Enter accepts the dialog.
TFormGridOptions::TFormGridOptions(QWidget* owner) : QDialog(owner) {
  setObjectName("FormGridOptions");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildCopyBoxes());
  layout->addWidget(BuildDefaults());
  endLabel_ = new QLabel(this);
  copyInArrivo_ = new QCheckBox(this);
  smartClipboard_ = new QCheckBox(this);
  layout->addWidget(endLabel_);
  layout->addWidget(copyInArrivo_);
  layout->addWidget(smartClipboard_);
  auto* buttons = new QHBoxLayout;
  default_ = new QPushButton(this);
  ok_ = new QPushButton(this);
  cancel_ = new QPushButton(this);
  ok_->setDefault(true);
  buttons->addWidget(default_);
  buttons->addStretch(1);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  // Resets the whole copy, copy switches included, and redisplays it; the grid sees none of it
  // until the dialog closes.
  connect(default_, &QPushButton::clicked, this, [this] {
    options_ = TFormGridGen::DefaultOptions();
    ShowOptions();
  });
  LoadTexts();
}

// Puts the copy boxes in columns of six under an intro spanning two columns: box i goes to row 1 +
// i % 6, column i / 6, so box 7 lands in row 2, column 1.
QWidget* TFormGridOptions::BuildCopyBoxes() {
  auto* panel = new QWidget(this);
  auto* layout = new QGridLayout(panel);
  intro_ = new QLabel(panel);
  layout->addWidget(intro_, 0, 0, 1, 2);
  for (size_t i = 0; i < copyBoxes_.size(); ++i) {
    copyBoxes_[i] = new QCheckBox(panel);
    copyBoxes_[i]->setObjectName(kGridCopyKeys[i]);
    layout->addWidget(copyBoxes_[i], 1 + static_cast<int>(i % 6), static_cast<int>(i / 6));
  }
  return panel;
}

QWidget* TFormGridOptions::BuildDefaults() {
  auto* panel = new QWidget(this);
  auto* layout = new QGridLayout(panel);
  defaultsLabel_ = new QLabel(panel);
  copiesLabel_ = new QLabel(panel);
  stepLabel_ = new QLabel(panel);
  numberingLabel_ = new QLabel(panel);
  copies_ = new QSpinBox(panel);
  // The spin box is sized to eight digits plus 30 pixels for its arrows.
  copies_->setRange(1, 100000);
  copies_->setMaximumWidth(copies_->fontMetrics().horizontalAdvance(QString(8, '0')) + 30);
  step_ = new QDoubleSpinBox(panel);
  // The C locale keeps the decimal point a '.' whatever the system locale is.
  step_->setLocale(QLocale::c());
  step_->setDecimals(4);
  step_->setRange(-99999.0, 99999.0);
  step_->setMaximumWidth(step_->fontMetrics().horizontalAdvance(QString(12, '0')) + 30);
  numbering_ = new QComboBox(panel);
  // These item texts are the stored form of DefDecHex: ShowOptions finds the item by this text and
  // ReadControls stores currentText back.
  numbering_->addItems({"Dec", "Ott", "Hex"});
  layout->addWidget(defaultsLabel_, 0, 0, 1, 2);
  layout->addWidget(copiesLabel_, 1, 0);
  layout->addWidget(copies_, 1, 1);
  layout->addWidget(stepLabel_, 2, 0);
  layout->addWidget(step_, 2, 1);
  layout->addWidget(numberingLabel_, 3, 0);
  layout->addWidget(numbering_, 3, 1);
  directionGroup_ = new QGroupBox(panel);
  auto* direction = new QVBoxLayout(directionGroup_);
  rightToLeft_ = new QRadioButton(directionGroup_);
  leftToRight_ = new QRadioButton(directionGroup_);
  direction->addWidget(rightToLeft_);
  direction->addWidget(leftToRight_);
  swapGroup_ = new QGroupBox(panel);
  auto* swap = new QVBoxLayout(swapGroup_);
  swapOff_ = new QRadioButton(swapGroup_);
  swapOn_ = new QRadioButton(swapGroup_);
  swap->addWidget(swapOff_);
  swap->addWidget(swapOn_);
  // The direction and swap groups sit in columns 2 and 3, each spanning rows 1 to 3 beside the
  // labelled fields.
  layout->addWidget(directionGroup_, 1, 2, 3, 1);
  layout->addWidget(swapGroup_, 1, 3, 3, 1);
  return panel;
}

void TFormGridOptions::LoadTexts() {
  // The title stays empty when the current language asks for empty title bars.
  setWindowTitle(TitleBarsEmpty(CurrentLanguage) ? QString() : UiText(6680));
  intro_->setText(UiText(6654));
  // The copy box texts use consecutive ids: box i takes 6655 + i.
  for (size_t i = 0; i < copyBoxes_.size(); ++i) copyBoxes_[i]->setText(UiText(6655 + static_cast<int32_t>(i)));
  defaultsLabel_->setText(UiText(6666));
  copiesLabel_->setText(UiText(6667));
  stepLabel_->setText(UiText(6668));
  numberingLabel_->setText(UiText(6669));
  directionGroup_->setTitle(UiText(6670));
  swapGroup_->setTitle(UiText(6671));
  rightToLeft_->setText(UiText(6672));
  leftToRight_->setText(UiText(6673));
  swapOff_->setText(UiText(6674));
  swapOn_->setText(UiText(6675));
  endLabel_->setText(UiText(6676));
  copyInArrivo_->setText(UiText(6677));
  smartClipboard_->setText(UiText(6678));
  ok_->setText(UiText(1501));
  cancel_->setText(UiText(1500));
  default_->setText(UiText(6679));
}

void TFormGridOptions::SetOptions(const TGridOpt& options) {
  options_ = options;
  ShowOptions();
}

// The numbering list keeps its selection for a text it does not hold.
void TFormGridOptions::ShowOptions() {
  for (size_t i = 0; i < copyBoxes_.size(); ++i) copyBoxes_[i]->setChecked(options_.CopyColumn[i]);
  copies_->setValue(options_.DefRip);
  step_->setValue(static_cast<double>(options_.DefStep));
  const int item = numbering_->findText(QString::fromStdString(options_.DefDecHex));
  if (item >= 0) numbering_->setCurrentIndex(item);
  (options_.DefDirInv ? leftToRight_ : rightToLeft_)->setChecked(true);
  (options_.DefSwap ? swapOn_ : swapOff_)->setChecked(true);
  copyInArrivo_->setChecked(options_.CopyInArrivo);
  smartClipboard_->setChecked(options_.SmartClipboard);
}

void TFormGridOptions::ReadControls() {
  for (size_t i = 0; i < copyBoxes_.size(); ++i) options_.CopyColumn[i] = copyBoxes_[i]->isChecked();
  options_.DefRip = copies_->value();
  // DefStep is a float, so the spin box's double is narrowed.
  options_.DefStep = static_cast<float>(step_->value());
  options_.DefDecHex = numbering_->currentText().toStdString();
  options_.DefDirInv = leftToRight_->isChecked();
  options_.DefSwap = swapOn_->isChecked();
  options_.CopyInArrivo = copyInArrivo_->isChecked();
  options_.SmartClipboard = smartClipboard_->isChecked();
}

// Every close reads the controls back into the dialog's copy; the grid
// takes the copy only after OK.
void TFormGridOptions::done(int result) {
  // Reading first means Options() is already current when exec() returns.
  ReadControls();
  QDialog::done(result);
}

void TFormGridOptions::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The background and texts are applied again on each show.
  SetBackground(this, kWindowColour);
  LoadTexts();
}
