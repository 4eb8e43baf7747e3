// The tag test print window: a developer window that prints the field
// selected in the article editor on the printer or on the plotter, at an
// offset and zoom typed in the window, and edits the program-wide font
// precision. It carries no language texts; no command of the program shows
// it.
#pragma once

#include <cstdint>

#include "app/widgets/ProgramForm.h"

class QLabel;
class QPushButton;
class QWidget;
class TSpinEdit;

// The position of the test print in hundredths of a millimetre at zoom 1:
// offset (mm) × 100 / zoom, rounded half to even.
int32_t TestTagPosition(double offsetMm, double zoom);

class TFormDebug : public TProgramForm {
 public:
  explicit TFormDebug(QWidget* owner);

  void FormCreate();
  void FormShow();
  // The queues of the current printer object and of the plotter object.
  void RefreshDeviceNames();
  void BtnSetupPrinterClick();
  void BtnSetupPlotterClick();
  void BtnPrintOnPrinterClick();
  void BtnPrintOnPlotterClick();
  void EFontPrecChange();
  // Prints the editor's selected field on the current printer object; false
  // when no editor is open or it has no selected field (nothing is printed
  // then). Raises the print layer's error for a queue that cannot print.
  bool PrintTestTag();
  // The zoom of the print: 1 for an empty box, never below the box's
  // minimum.
  double Zoom() const;

  TSpinEdit* EOfsX() const { return eOfsX_; }
  TSpinEdit* EOfsY() const { return eOfsY_; }
  TSpinEdit* EZoom() const { return eZoom_; }
  TSpinEdit* EFontPrec() const { return eFontPrec_; }
  QLabel* LInfoPrinter() const { return lInfoPrinter_; }
  QLabel* LInfoPlotter() const { return lInfoPlotter_; }
  QWidget* PanelTop() const { return panelTop_; }
  QPushButton* BtnSetupPrinter() const { return btnSetupPrinter_; }
  QPushButton* BtnSetupPlotter() const { return btnSetupPlotter_; }
  QPushButton* BtnPrintOnPrinter() const { return btnPrintOnPrinter_; }
  QPushButton* BtnPrintOnPlotter() const { return btnPrintOnPlotter_; }
  QPushButton* BtnOk() const { return btnOk_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QWidget* BuildTopPanel();
  QWidget* BuildValues();
  QWidget* BuildButtons();
  // Runs a print, showing the default error box for a failure.
  void PrintReporting();

  QWidget* panelTop_ = nullptr;
  QLabel* lInfoPrinter_ = nullptr;
  QLabel* lInfoPlotter_ = nullptr;
  TSpinEdit* eOfsX_ = nullptr;
  TSpinEdit* eOfsY_ = nullptr;
  TSpinEdit* eZoom_ = nullptr;
  TSpinEdit* eFontPrec_ = nullptr;
  QPushButton* btnSetupPrinter_ = nullptr;
  QPushButton* btnSetupPlotter_ = nullptr;
  QPushButton* btnPrintOnPrinter_ = nullptr;
  QPushButton* btnPrintOnPlotter_ = nullptr;
  QPushButton* btnOk_ = nullptr;
};
