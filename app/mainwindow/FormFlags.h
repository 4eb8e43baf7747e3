// The language choice of the first start: eight flag buttons, each closing
// the window with its language; English when the window is closed without
// a choice.
#pragma once

#include <QDialog>
#include <cstdint>

class QToolButton;

class TFormFlags : public QDialog {
 public:
  explicit TFormFlags(QWidget* owner);
  int32_t ChosenLanguage() const { return chosen_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  QToolButton* MakeButton(const char* name, int32_t language, int column, int row);
  int32_t chosen_ = 2;
};
