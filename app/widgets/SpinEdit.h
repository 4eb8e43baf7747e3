// The numeric box of every dialog: a spin box that reads and writes numbers
// with "." whatever the locale and tells its owner about every edit of its
// text, an empty text and a lone "-" included, since several dialogs give
// an empty box a meaning of its own.
#pragma once

#include <QDoubleSpinBox>
#include <functional>

class TSpinEdit : public QDoubleSpinBox {
 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  // Called after every edit of the text, and after leaving the box when
  // leaving it changed the value (a value out of range is clamped). Leaving
  // a box whose value is still the one it was filled with, or last told
  // about, calls nothing: a box showing a neutral value for fields that
  // differ writes nothing when the focus merely passes through it.
  std::function<void()> OnChange;

  // The value the text stands for: the fallback for an empty text or a lone
  // "-", the lower bound for a text that is not a number, else the number
  // (not clamped while the user is still typing).
  double Value() const;
  // True when the text is empty or a lone "-".
  bool IsEmpty() const;
  void SetFallback(double fallback) { fallback_ = fallback; }
  double Fallback() const { return fallback_; }
  // Sets the value without calling OnChange (a dialog filling its boxes).
  void SetValueQuietly(double value);

  QValidator::State validate(QString& text, int& pos) const override;

 protected:
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void TextEdited();

  double fallback_ = 0.0;
  bool quiet_ = false;
  // The value the owner knows the box to hold: the one it was filled with
  // or the one OnChange last told it about.
  double knownValue_ = 0.0;
};
