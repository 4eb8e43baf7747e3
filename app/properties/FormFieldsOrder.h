// The field order dialog: lists the child fields of an article field and
// moves them up and down; the order of the children is the order in which
// the field hands its text out and draws them. The article editor that
// shows the children is reached through a host interface.
#pragma once

#include <QString>
#include <string>

#include "app/properties/FieldsOrderHost.h"
#include "app/widgets/ProgramForm.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TBaseField;
class TCollection;

class TFormFieldsOrder : public TProgramForm {
 public:
  explicit TFormFieldsOrder(QWidget* owner);

  // The editor whose selection and boxes follow the list (none: the list
  // alone changes).
  void SetHost(TFieldsOrderHost* host) { host_ = host; }
  TFieldsOrderHost* Host() const { return host_; }
  // Binds the child collection, fills the list and selects its first line.
  void SetFields(TCollection* children);
  void FillList();
  static QString ItemText(int number, const TBaseField& child);

  void ListFieldsClick();
  void BtnUpClick() { MoveSelected(-1); }
  void BtnDownClick() { MoveSelected(1); }
  void RestackPaintBoxes();

  QListWidget* ListFields() const { return listFields_; }
  bool Updating() const { return updating_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MoveSelected(int step);
  TBaseField* ChildOfRow(int row) const;

  TCollection* children_ = nullptr;
  TFieldsOrderHost* host_ = nullptr;
  bool updating_ = false;
  QListWidget* listFields_ = nullptr;
  QToolButton* btnUp_ = nullptr;
  QToolButton* btnDown_ = nullptr;
  QPushButton* btnOk_ = nullptr;
};
