// The fixed-column text conversion window: the operator says which
// character positions of the input lines hold which column (or loads a
// named preset) and writes the fixed-width file of the generator's text
// import.
#pragma once

#include <QDialog>
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "core/convert/ConvPresets.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFormConvTxt : public QDialog {
 public:
  explicit TFormConvTxt(QWidget* owner);
  ~TFormConvTxt() override;

  // Remembers the input file and shows its name.
  void SetInputFile(const QString& fileName);
  // Reads the presets and shows the window modally.
  int Execute();

  // Reads "ConvTxt.cfg" (an empty list when it is missing, and after naming
  // a file that cannot be read) and shows a new default preset.
  void LoadPresets();
  void FillPresetList();
  void ShowPreset(const TConvInfo& preset);
  // Fills preset from the window; false after telling the operator of a
  // position fault (the focus then is on the offending "OUT" edit). An
  // empty position edit raises std::runtime_error.
  bool ReadPreset(TConvInfo& preset);

  void BtnSaveClick();
  void BtnLoadClick();
  void BtnDeleteClick();
  // OK: converts and closes with result 1; faults leave the window open.
  void RunAsciiConversion();

  // The output file, as the save dialog gives it.
  void SetOutputFile(const QString& fileName);

  const TConvMng* Presets() const { return presets_.get(); }
  QLineEdit* EFileIn() const { return eFileIn_; }
  QLineEdit* EFileOut() const { return eFileOut_; }
  QLineEdit* EProName() const { return eProName_; }
  QComboBox* CBPro() const { return cbPro_; }
  QCheckBox* CRecIntest() const { return cRecIntest_; }
  QCheckBox* CSort() const { return cSort_; }
  QCheckBox* CDeleteEmpty() const { return cDeleteEmpty_; }
  // The column check boxes: marker text, head 1, head 2, group, repeat count.
  QCheckBox* ColumnBox(int column) const { return columns_[column].box; }
  QLineEdit* InEdit(int column) const { return columns_[column].in; }
  QLineEdit* OutEdit(int column) const { return columns_[column].out; }
  QPushButton* BtnOk() const { return btnOk_; }

 protected:
  // The position edits take only digits and backspace (EInpSigleInKeyPress).
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void done(int result) override;

 private:
  struct ColumnEdits {
    QCheckBox* box = nullptr;
    QLineEdit* in = nullptr;
    QLineEdit* out = nullptr;
  };
  static constexpr int kColumns = 5;

  void BuildControls();
  QLineEdit* MakePositionEdit(const char* name);
  void ShowColumnEdits(int column);
  bool ReadColumn(int column, TConvColumn& target);
  void SavePresets();
  void ApplyTexts();
  // Runs a button's command; an error goes to the default error box.
  void Guarded(void (TFormConvTxt::*command)());

  QString inputFile_;
  std::unique_ptr<TConvMng> presets_;
  std::unique_ptr<TConvInfo> defaultPreset_;
  QLineEdit* eFileIn_;
  QLineEdit* eFileOut_;
  QPushButton* btnFileOut_;
  QCheckBox* cRecIntest_;
  QCheckBox* cSort_;
  QCheckBox* cDeleteEmpty_;
  std::array<ColumnEdits, kColumns> columns_;
  QComboBox* cbPro_;
  QLineEdit* eProName_;
  QPushButton* btnLoad_;
  QPushButton* btnDelete_;
  QPushButton* btnSave_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
  std::vector<QLabel*> labels_;
};
