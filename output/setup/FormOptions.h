// The options dialog: overflow tolerances, the multi-device switch, the
// jobs folder and the generator switches, with hidden edits for the font
// precision and the thermal length corrections.
#pragma once

#include "app/widgets/ProgramForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TSpinEdit;

class TFormOptions : public TProgramForm {
 public:
  explicit TFormOptions(QWidget* owner);

  // Texts and values, as when the window is shown.
  void FormShow();
  void LoadValues();
  // The folder dialog; a chosen folder becomes the jobs folder at once.
  void BrowseClick();
  void DefaultClick();
  // The edits into the settings, the settings file written, closed with OK.
  void BtnOKClick();

  TSpinEdit* EOvX() const { return eOvX_; }
  TSpinEdit* EOvY() const { return eOvY_; }
  TSpinEdit* EFontPrec() const { return eFontPrec_; }
  TSpinEdit* ETermErrV() const { return eTermErrV_; }
  TSpinEdit* ETermErrH() const { return eTermErrH_; }
  QCheckBox* CKMultiPlotter() const { return ckMultiPlotter_; }
  QCheckBox* CkGen() const { return ckGen_; }
  QCheckBox* CKAutoNewGen() const { return ckAutoNewGen_; }
  QLabel* LPrjPath() const { return lPrjPath_; }
  QPushButton* BtnBrowse() const { return btnBrowse_; }
  QPushButton* BtnOK() const { return btnOK_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QPushButton* BtnDefault() const { return btnDefault_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void ApplyTexts();
  void GeneratorBoxChanged();

  bool updating_ = false;
  TSpinEdit* eOvX_;
  TSpinEdit* eOvY_;
  TSpinEdit* eFontPrec_;
  TSpinEdit* eTermErrV_;
  TSpinEdit* eTermErrH_;
  QCheckBox* ckMultiPlotter_;
  QCheckBox* ckGen_;
  QCheckBox* ckAutoNewGen_;
  QLabel* lHeading1_;
  QLabel* lHeading2_;
  QLabel* lHorizontal_;
  QLabel* lVertical_;
  QLabel* lFontPrec_;
  QLabel* lFontPrecLow_;
  QLabel* lFontPrecHigh_;
  QLabel* lThermal_;
  QLabel* lPrjPathCaption_;
  QLabel* lPrjPath_;
  QPushButton* btnBrowse_;
  QPushButton* btnOK_;
  QPushButton* btnCancel_;
  QPushButton* btnDefault_;
};
