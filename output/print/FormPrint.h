// The test print of the current plate on the printer or the plotter, with
// the zero-point offsets and the text precision adjusted on the spot.
#pragma once

#include "app/widgets/ProgramForm.h"

class QCheckBox;
class QLabel;
class QPushButton;
class TSpinEdit;
class TTrPrj;

class TFormPrint : public TProgramForm {
 public:
  explicit TFormPrint(QWidget* owner);

  void SetJob(TTrPrj* job) { job_ = job; }
  TTrPrj* Job() const { return job_; }
  // Chooses the plotter (true) or the printer, and shows its values.
  void SetPlotter(bool plotter);
  bool Plotter() const { return plotter_; }
  void RefreshDevice();
  // "Stampa": the current plate of the job on the chosen device.
  void Print();
  void PrintCurrentPlate();
  // The flags of the test print for the check boxes and the device.
  uint16_t DrawFlags() const;

  QLabel* LDevice() const { return lDevice_; }
  TSpinEdit* EditX() const { return editX_; }
  TSpinEdit* EditY() const { return editY_; }
  TSpinEdit* EditPrecision() const { return editPrecision_; }
  QCheckBox* CKPlate() const { return ckPlate_; }
  QCheckBox* CKArticles() const { return ckArticles_; }
  QCheckBox* CKCross() const { return ckCross_; }
  QPushButton* BtnSetup() const { return btnSetup_; }
  QPushButton* BtnPrint() const { return btnPrint_; }
  QPushButton* BtnExit() const { return btnExit_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OffsetChanged(bool xAxis);
  void PrecisionChanged();
  void Setup();

  TTrPrj* job_ = nullptr;
  bool plotter_ = false;
  bool updating_ = false;
  QLabel* lDevice_;
  TSpinEdit* editX_;
  TSpinEdit* editY_;
  TSpinEdit* editPrecision_;
  QCheckBox* ckPlate_;
  QCheckBox* ckArticles_;
  QCheckBox* ckCross_;
  QPushButton* btnSetup_;
  QPushButton* btnPrint_;
  QPushButton* btnExit_;
};
