// The dialog's guide text: read-only, never takes the keyboard focus and
// keeps the arrow cursor. A click into it while a push button has the focus
// makes that button the dialog's default button.
#pragma once

#include <QTextEdit>

class CMyEdit : public QTextEdit {
 public:
  explicit CMyEdit(QWidget* parent);
  // Shows the text; CR LF become line breaks.
  void SetGuideText(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void OnClick(QMouseEvent* event);
};
