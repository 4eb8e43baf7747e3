#include "app/widgets/SpinEdit.h"

#include <QLineEdit>
#include <QLocale>
#include <algorithm>

TSpinEdit::TSpinEdit(QWidget* parent) : QDoubleSpinBox(parent) {
  setLocale(QLocale::c());
  setKeyboardTracking(true);
  setGroupSeparatorShown(false);
  setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { TextEdited(); });
}

bool TSpinEdit::IsEmpty() const {
  const QString text = cleanText().trimmed();
  return text.isEmpty() || text == QStringLiteral("-");
}

double TSpinEdit::Value() const {
  if (IsEmpty()) return fallback_;
  bool ok = false;
  const double value = QLocale::c().toDouble(cleanText().trimmed(), &ok);
  return ok ? value : minimum();
}

void TSpinEdit::SetValueQuietly(double value) {
  quiet_ = true;
  setValue(value);
  quiet_ = false;
  knownValue_ = Value();
}

// Any text made of digits, one ".", and a leading "-" may stand in the box
// while it is typed; range checks wait until the box is left.
QValidator::State TSpinEdit::validate(QString& text, int& pos) const {
  Q_UNUSED(pos);
  QString body = text;
  if (!prefix().isEmpty() && body.startsWith(prefix())) body.remove(0, prefix().size());
  if (!suffix().isEmpty() && body.endsWith(suffix())) body.chop(suffix().size());
  body = body.trimmed();
  int dots = 0;
  for (int i = 0; i < body.size(); ++i) {
    const QChar c = body.at(i);
    if (c == QLatin1Char('-') && i == 0 && minimum() < 0) continue;
    if (c == QLatin1Char('.') && decimals() > 0 && ++dots == 1) continue;
    if (!c.isDigit()) return QValidator::Invalid;
  }
  if (dots == 1 && body.size() - body.indexOf(QLatin1Char('.')) - 1 > decimals()) return QValidator::Invalid;
  return QValidator::Acceptable;
}

void TSpinEdit::TextEdited() {
  if (quiet_) return;
  knownValue_ = Value();
  if (OnChange) OnChange();
}

// Leaving the box puts its value into the range and shows it as a number;
// the owner hears of it only when that changed the value it knows.
void TSpinEdit::focusOutEvent(QFocusEvent* event) {
  const double clamped = std::clamp(Value(), minimum(), maximum());
  quiet_ = true;
  setValue(clamped);
  lineEdit()->setText(textFromValue(clamped));
  QDoubleSpinBox::focusOutEvent(event);
  quiet_ = false;
  if (clamped == knownValue_) return;
  knownValue_ = clamped;
  if (OnChange) OnChange();
}
