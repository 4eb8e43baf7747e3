// The colour codes dialog: edits a table of character counts and colours
// (add, change, delete, move up and down).
#pragma once

#include <QString>

#include "app/widgets/ProgramForm.h"
#include "core/model/CodeColor.h"

class QLabel;
class QListWidget;
class QPushButton;
class QToolButton;
class TColorComboBox;
class TSpinEdit;

class TFormCodecs : public TProgramForm {
 public:
  explicit TFormCodecs(QWidget* owner);

  TCodeColor CodeTable;

  void FillList();
  // The count right-aligned in three characters, two blanks, the colour.
  static QString ItemText(const TCodeColorItem& item);
  // A standard colour's name, else "$" and eight hexadecimal digits.
  static QString ColourText(uint32_t colour);

  void ListCodClick();
  void BtnAddClick();
  void BtnDelClick();
  void BtnUpClick() { MoveSelected(-1); }
  void BtnDownClick() { MoveSelected(1); }

  QListWidget* ListCod() const { return listCod_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void MoveSelected(int step);
  void SelectedChange();
  int32_t TypedCount() const;

  bool updating_ = false;
  QLabel* lNumChar_ = nullptr;
  QLabel* lList_ = nullptr;
  TSpinEdit* eNumChar_ = nullptr;
  TColorComboBox* colorBox_ = nullptr;
  QListWidget* listCod_ = nullptr;
  QPushButton* btnAdd_ = nullptr;
  QPushButton* btnDel_ = nullptr;
  QToolButton* btnUp_ = nullptr;
  QToolButton* btnDown_ = nullptr;
  QPushButton* btnOk_ = nullptr;
};
