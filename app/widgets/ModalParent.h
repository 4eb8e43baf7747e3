// A dialog that runs modally over a window other than its owner: for the
// run it takes that window as its parent (and so as the window it stays
// above), and gets its own parent back afterwards.
#pragma once

#include <QPointer>
#include <QWidget>

class TModalParent {
 public:
  TModalParent(QWidget* dialog, QWidget* parent);
  ~TModalParent();
  TModalParent(const TModalParent&) = delete;
  TModalParent& operator=(const TModalParent&) = delete;

 private:
  QPointer<QWidget> dialog_;
  QPointer<QWidget> oldParent_;
  Qt::WindowFlags flags_;
  bool moved_ = false;
};
