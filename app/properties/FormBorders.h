// The borders and margins dialog: the four borders, their colour and width,
// and the four margins of an attribute set. Every change is stored at once
// in the bound set with its changed flag and reported to the caller, which
// applies it to its fields.
#pragma once

#include <QString>
#include <functional>

#include "app/widgets/ProgramForm.h"
#include "core/attr/AttrField.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;
class TColorComboBox;
class TSpinEdit;

class TFormBorders : public TProgramForm {
 public:
  explicit TFormBorders(QWidget* owner);

  // Binds set (the caller's scratch set) and shows its values.
  void SetAttributeSet(TAttrField* set);
  void LoadControls();
  TAttrField* BoundSet() const { return boundSet_; }
  bool Updating() const { return updating_; }

  // Called after every stored change; the caller sets it before the run
  // and clears it afterwards.
  std::function<void()> OnBordersChanged;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct TBorderButton {
    QToolButton* Button;
    TAttrProp Prop;
    uint8_t TAttrField::*Member;
  };
  struct TLengthBox {
    TSpinEdit* Box;
    TAttrProp Prop;
    int32_t TAttrField::*Member;
  };

  void BuildControls();
  QToolButton* AddBorderButton(const char* name, const QString& glyph, TAttrProp prop, uint8_t TAttrField::*member);
  TSpinEdit* AddLengthBox(const char* name, TAttrProp prop, int32_t TAttrField::*member);
  void BorderClick(const TBorderButton& border);
  void SetAllBorders(bool on);
  void CBColorChange();
  void LengthChange(const TLengthBox& length);
  void Changed();

  TAttrField* boundSet_ = nullptr;
  bool updating_ = false;
  std::vector<TBorderButton> borders_;
  std::vector<TLengthBox> lengths_;
  TColorComboBox* cbColor_ = nullptr;
  QGroupBox* groupBorders_ = nullptr;
  QGroupBox* groupMargins_ = nullptr;
  QPushButton* btnAll_ = nullptr;
  QPushButton* btnNone_ = nullptr;
  QPushButton* btnOk_ = nullptr;
  QLabel* lColor_ = nullptr;
  QLabel* lWidth_ = nullptr;
  QLabel* marginLabels_[4] = {};
};
