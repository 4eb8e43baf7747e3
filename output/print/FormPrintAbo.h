// The printing window: two information lines set by the print loop, the
// running strip number, and a cancel button that sets the cancel flag the
// drawing chain looks at before each strip.
#pragma once

#include "app/widgets/ProgramForm.h"

class QLabel;
class QPushButton;

class TFormPrintAbo : public TProgramForm {
 public:
  explicit TFormPrintAbo(QWidget* owner);
  ~TFormPrintAbo() override;

  // Fills the lines, clears the strip number and shows the window centred
  // on the screen without blocking the caller.
  void ShowForLoop(const QString& line1, const QString& line2);
  // The strip number, repainted at once while the loop keeps running.
  void ShowStripNumber(const QString& text);

  QLabel* LInfo1() const { return lInfo1_; }
  QLabel* LInfo2() const { return lInfo2_; }
  QLabel* LArtNum() const { return lArtNum_; }
  QPushButton* BtnAnnulla() const { return btnAnnulla_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QLabel* lInfo1_;
  QLabel* lInfo2_;
  QLabel* lPrinting_;
  QLabel* lArticle_;
  QLabel* lArtNum_;
  QPushButton* btnAnnulla_;
};
