// The printer centring and calibration window: the zero-point corrections
// of a printer (the single printer, or output device DeviceNumber in
// multi-device mode), whether it is a thermal printer, and the measured
// lengths of the two calibration articles.
#pragma once

#include <array>
#include <cstdint>

#include "app/widgets/ProgramForm.h"
#include "output/setup/CalibrationArticles.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class TSpinEdit;

class TFormCentraStampante : public TProgramForm {
 public:
  static constexpr int kPanelLabels = 9;

  explicit TFormCentraStampante(QWidget* owner);

  // 1 to 18 in multi-device mode, 0 for the single printer.
  int32_t DeviceNumber = 0;

  // Fills the window from the settings and reads the calibration articles;
  // raises the reader's error (the window is then not shown).
  void FormShow();
  // Shows the window modally after FormShow; a failure is shown in the
  // default error box and answers Rejected.
  int exec() override;

  // OK: the corrections and calibration into the settings, the settings
  // file written, closed with OK.
  void BtnOKClick();
  // The edits added to the working offsets (a non-empty edit adds its
  // value x 100, rounded).
  void ApplyEdits();
  // The two prints whose buttons the layout keeps hidden.
  void PrintCentringTarget();
  void PrintCalibrationPage();

  int32_t OffsetX() const { return offsetX_; }
  int32_t OffsetY() const { return offsetY_; }
  const TCalibrationArticles& Articles() const { return articles_; }

  TSpinEdit* EditX() const { return editX_; }
  TSpinEdit* EditY() const { return editY_; }
  QCheckBox* CKTermica() const { return ckTermica_; }
  TSpinEdit* ECalX() const { return eCalX_; }
  TSpinEdit* ECalY() const { return eCalY_; }
  QComboBox* CBoxArtX() const { return cBoxArtX_; }
  QComboBox* CBoxArtY() const { return cBoxArtY_; }
  QPushButton* BtnOK() const { return btnOK_; }
  QPushButton* BtnAbort() const { return btnAbort_; }
  QPushButton* BtnSetup() const { return btnSetup_; }
  QPushButton* BtnPrintTarget() const { return btnPrintTarget_; }
  QPushButton* BtnPrintCalibration() const { return btnPrintCalibration_; }

 private:
  void BuildControls();
  void ApplyTexts();
  void ReadCalibrationArticles();
  void FillArticleList(QComboBox* box, const std::vector<TInfoCal>& articles, int32_t chosen);
  const TInfoCal* ChosenArticle(const QComboBox* box, const std::vector<TInfoCal>& articles) const;
  float NominalLength(const QComboBox* box, const std::vector<TInfoCal>& articles) const;
  void LoadValues();
  void StoreValues();
  void SetupPrinter();

  int32_t offsetX_ = 0;
  int32_t offsetY_ = 0;
  TCalibrationArticles articles_;
  TSpinEdit* editX_;
  TSpinEdit* editY_;
  QCheckBox* ckTermica_;
  TSpinEdit* eCalX_;
  TSpinEdit* eCalY_;
  QComboBox* cBoxArtX_;
  QComboBox* cBoxArtY_;
  QFrame* panelLaser_;
  QFrame* panelThermal_;
  std::array<QLabel*, kPanelLabels> laserLabels_{};
  std::array<QLabel*, kPanelLabels> thermalLabels_{};
  QLabel* lCalibration_;
  QLabel* lArticleSize_;
  QPushButton* btnOK_;
  QPushButton* btnAbort_;
  QPushButton* btnSetup_;
  QPushButton* btnPrintTarget_;
  QPushButton* btnPrintCalibration_;
};
