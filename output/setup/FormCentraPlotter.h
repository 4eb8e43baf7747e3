// The plotter centring window: the operator steers the plotter's pen to
// the zero point with arrows or typed coordinates; every change goes to
// the plotter at once as a raw job, repeated every 3 seconds, and two test
// patterns can be plotted round the point. OK turns the point into the
// centring offsets of the plotter (or of output device DeviceNumber).
#pragma once

#include <QPoint>
#include <cstdint>
#include <string>

#include "app/widgets/ProgramForm.h"
#include "core/settings/GlobalSettings.h"
#include "output/setup/PlotterCentring.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTimer;
class TPrinterObject;
class TSpinEdit;

// Closes the plotter centring window (posted when a raw job fails).
constexpr int32_t UM_CLOSE_PLOTTER_CENTRING = 5034;

class TFormCentraPlotter : public TProgramForm {
 public:
  static constexpr int kTimerInterval = 3000;

  explicit TFormCentraPlotter(QWidget* owner);
  ~TFormCentraPlotter() override;

  // 1 to 18 in multi-device mode, 0 for the plotter of the single mode.
  int32_t DeviceNumber = 0;

  // Fills the window from the settings, moves the pen and starts the timer.
  void FormShow();
  int exec() override;
  // Closing after OK or Cancel: timer stopped, pen parked, the previous
  // printer current again, the two list choices into the settings.
  void done(int result) override;

  void BtnOkClick();
  void BtnDefaultClick();
  void BtnTestClick(int test);
  void ArrowClick(TPlotterCentring::TArrow arrow);
  void CBTypeChange();
  void Timer1Timer();

  QPoint Pen() const;
  TOffsetPair LoadedOffsets() const { return loaded_; }
  bool FirstMoveSent() const { return firstMoveSent_; }

  TSpinEdit* EditX() const { return editX_; }
  TSpinEdit* EditY() const { return editY_; }
  QPushButton* BtnUp() const { return btnUp_; }
  QPushButton* BtnDown() const { return btnDown_; }
  QPushButton* BtnLeft() const { return btnLeft_; }
  QPushButton* BtnRight() const { return btnRight_; }
  QGroupBox* RGStep() const { return rgStep_; }
  QButtonGroup* StepButtons() const { return stepButtons_; }
  QComboBox* CBType() const { return cbType_; }
  QComboBox* CBSys() const { return cbSys_; }
  QPushButton* BtnTest1() const { return btnTest1_; }
  QPushButton* BtnTest2() const { return btnTest2_; }
  QPushButton* BtnDefault() const { return btnDefault_; }
  QPushButton* BtnOk() const { return btnOk_; }
  QPushButton* BtnCancel() const { return btnCancel_; }
  QTimer* Timer1() const { return timer1_; }

 protected:
  void HandlePrivateMessage(int32_t number) override;

 private:
  void BuildControls();
  void ApplyTexts();
  void SetPen(QPoint pen);
  // An operator's change of X or Y: timer stopped, pen moved, timer again.
  void PenChanged();
  void MovePen();
  void ParkPen();
  // One raw job "Test" on the current printer object's queue; a queue that
  // cannot take it is reported and the window closes.
  void SendRawJob(const std::string& bytes);
  void StartTimer();
  void RestorePrinter();
  int32_t ChosenType() const;

  TOffsetPair loaded_;
  TPrinterObject* previousPrinter_ = nullptr;
  bool firstMoveSent_ = false;
  bool jobFailed_ = false;
  bool closed_ = false;
  bool updating_ = false;
  TSpinEdit* editX_;
  TSpinEdit* editY_;
  QWidget* panelArrows_;
  QPushButton* btnUp_;
  QPushButton* btnDown_;
  QPushButton* btnLeft_;
  QPushButton* btnRight_;
  QGroupBox* rgStep_;
  QButtonGroup* stepButtons_;
  QComboBox* cbType_;
  QComboBox* cbSys_;
  QPushButton* btnTest1_;
  QPushButton* btnTest2_;
  QPushButton* btnDefault_;
  QPushButton* btnOk_;
  QPushButton* btnCancel_;
  QTimer* timer1_;
};
