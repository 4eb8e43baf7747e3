/*
 * Builds the borders and margins dialog and keeps it in step with one bound attribute set. Each of
 * the four border buttons and each of the five length boxes (the width and four margins) is stored
 * in a table with its property and a pointer to the TAttrField member it writes. One handler per
 * kind therefore serves every control of that kind. LoadControls copies the set into the controls
 * with updating_ raised, so the handlers ignore what that load sets off. Each operator edit writes
 * the member, marks its property changed and calls OnBordersChanged.
 */
#include "app/properties/FormBorders.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/widgets/ColorComboBox.h"
#include "app/widgets/DialogLook.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"

namespace {

// Shown when the fields differ in border colour.
constexpr uint32_t kWhite = 0xFFFFFF;

// Millimetres as typed, stored in hundredths (ties to even).
int32_t StoredLength(const TSpinEdit* box) {
  const double mm = box->IsEmpty() ? 0.0 : box->Value();
  // Example: 0.125 mm gives 12.5, which rounds to 12; 0.375 mm gives 37.5, which rounds to 38. An
  // empty box stores 0.
  return static_cast<int32_t>(std::nearbyint(mm * 100.0));
}

}  // namespace

TFormBorders::TFormBorders(QWidget* owner) : TProgramForm(owner, "FormBorders") {
  setModal(true);
  setWindowTitle("Bordi e margini");
  BuildControls();
}

QToolButton* TFormBorders::AddBorderButton(const char* name, const QString& glyph, TAttrProp prop,
                                           uint8_t TAttrField::*member) {
  auto* button = new QToolButton(groupBorders_);
  button->setObjectName(name);
  button->setText(glyph);
  button->setCheckable(true);
  button->setMinimumSize(28, 28);
  borders_.push_back({button, prop, member});
  const size_t index = borders_.size() - 1;
  // The lambda captures the index, not a reference, because later push_back calls may move the
  // vector's elements; the entry is looked up at click time.
  connect(button, &QToolButton::clicked, this, [this, index] { BorderClick(borders_[index]); });
  return button;
}

TSpinEdit* TFormBorders::AddLengthBox(const char* name, TAttrProp prop, int32_t TAttrField::*member) {
  auto* box = new TSpinEdit(this);
  box->setObjectName(name);
  box->setDecimals(2);
  // From 0 to 1000 mm with two decimals, so the stored value is at most 100000 hundredths.
  box->setRange(0, 1000);
  box->setSingleStep(0.1);
  box->SetFallback(0);
  lengths_.push_back({box, prop, member});
  const size_t index = lengths_.size() - 1;
  // Uses the same index lookup as the border buttons, for the same reason.
  box->OnChange = [this, index] { LengthChange(lengths_[index]); };
  return box;
}

void TFormBorders::BuildControls() {
  groupBorders_ = new QGroupBox("Bordi", this);
  groupBorders_->setObjectName("GroupBorders");
  auto* cross = new QGridLayout;
  cross->addWidget(AddBorderButton("BtnTop", QStringLiteral("\u2594"), apBorderTop, &TAttrField::BorderTop), 0, 1);
  cross->addWidget(AddBorderButton("BtnLeft", QStringLiteral("\u258F"), apBorderLeft, &TAttrField::BorderLeft), 1, 0);
  cross->addWidget(AddBorderButton("BtnRight", QStringLiteral("\u2595"), apBorderRight, &TAttrField::BorderRight), 1, 2);
  cross->addWidget(AddBorderButton("BtnBottom", QStringLiteral("\u2581"), apBorderBottom, &TAttrField::BorderBottom),
                   2, 1);
  btnAll_ = new QPushButton("&Tutti", groupBorders_);
  btnAll_->setObjectName("BtnAll");
  btnNone_ = new QPushButton("&Nessuno", groupBorders_);
  btnNone_->setObjectName("BtnNone");
  // Without autoDefault, Enter reaches the default Ok button instead of All or None.
  for (QPushButton* b : {btnAll_, btnNone_}) b->setAutoDefault(false);
  auto* allNone = new QVBoxLayout;
  allNone->addWidget(btnAll_);
  allNone->addWidget(btnNone_);
  cbColor_ = new TColorComboBox(groupBorders_);
  cbColor_->setObjectName("CBColor");
  lColor_ = new QLabel("Colore:", groupBorders_);
  lWidth_ = new QLabel("Spessore:", groupBorders_);
  TSpinEdit* width = AddLengthBox("EWidth", apBorderWidth, &TAttrField::BorderWidth);
  auto* borders = new QGridLayout(groupBorders_);
  borders->addLayout(cross, 0, 0, 1, 2);
  borders->addLayout(allNone, 0, 2);
  borders->addWidget(lColor_, 1, 0);
  borders->addWidget(cbColor_, 1, 1, 1, 2);
  borders->addWidget(lWidth_, 2, 0);
  borders->addWidget(width, 2, 1, 1, 2);

  groupMargins_ = new QGroupBox("Margini", this);
  groupMargins_->setObjectName("GroupMargins");
  auto* margins = new QGridLayout(groupMargins_);
  static const char* const kDesign[4] = {"Sinistra:", "Destra:", "Alto:", "Basso:"};
  TSpinEdit* boxes[4] = {AddLengthBox("ELeft", apMarginLeft, &TAttrField::MarginLeft),
                         AddLengthBox("ERight", apMarginRight, &TAttrField::MarginRight),
                         AddLengthBox("ETop", apMarginTop, &TAttrField::MarginTop),
                         AddLengthBox("EBottom", apMarginBottom, &TAttrField::MarginBottom)};
  for (int i = 0; i < 4; ++i) {
    marginLabels_[i] = new QLabel(kDesign[i], groupMargins_);
    // The boxes were created with the dialog as parent and are moved into the margins group here.
    boxes[i]->setParent(groupMargins_);
    margins->addWidget(marginLabels_[i], i, 0);
    margins->addWidget(boxes[i], i, 1);
  }

  btnOk_ = new QPushButton("&Ok", this);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(groupBorders_);
  layout->addWidget(groupMargins_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(btnOk_);
  layout->addLayout(buttons);

  connect(btnAll_, &QPushButton::clicked, this, [this] { SetAllBorders(true); });
  connect(btnNone_, &QPushButton::clicked, this, [this] { SetAllBorders(false); });
  cbColor_->OnChange = [this] { CBColorChange(); };
  connect(btnOk_, &QPushButton::clicked, this, [this] { accept(); });
}

void TFormBorders::SetAttributeSet(TAttrField* set) {
  boundSet_ = set;
  LoadControls();
}

// A property that differs between the fields shows its neutral value.
void TFormBorders::LoadControls() {
  // With no set bound, the controls keep what they show.
  if (boundSet_ == nullptr) return;
  const TAttrField& s = *boundSet_;
  updating_ = true;
  // A button is checked only when all the fields share that border and it is non-zero.
  for (const TBorderButton& b : borders_) b.Button->setChecked(s.Same(b.Prop) && s.*b.Member != 0);
  cbColor_->SetColorValue(s.Same(apBorderColor) ? static_cast<uint32_t>(s.BorderColor) : kWhite);
  // Example: a stored margin of 250 shows 2.50; a margin that differs between the fields shows 0.
  for (const TLengthBox& l : lengths_) l.Box->SetValueQuietly(s.Same(l.Prop) ? (s.*l.Member) / 100.0 : 0.0);
  updating_ = false;
}

void TFormBorders::Changed() {
  if (OnBordersChanged) OnBordersChanged();
}

void TFormBorders::BorderClick(const TBorderButton& border) {
  if (updating_ || boundSet_ == nullptr) return;
  // Stores 1 or 0 from the button's new state, so the fields get one value even where they
  // differed.
  boundSet_->*border.Member = border.Button->isChecked() ? 1 : 0;
  boundSet_->SetChanged(border.Prop, true);
  Changed();
}

// Every border is written and marked changed, including those already at the value, and the caller
// gets one notification for all four.
void TFormBorders::SetAllBorders(bool on) {
  if (boundSet_ == nullptr) return;
  updating_ = true;
  for (const TBorderButton& b : borders_) {
    b.Button->setChecked(on);
    boundSet_->*b.Member = on ? 1 : 0;
    boundSet_->SetChanged(b.Prop, true);
  }
  updating_ = false;
  Changed();
}

void TFormBorders::CBColorChange() {
  if (updating_ || boundSet_ == nullptr) return;
  // The combo's colour value is stored as a signed 32-bit number.
  boundSet_->BorderColor = static_cast<int32_t>(cbColor_->ColorValue());
  boundSet_->SetChanged(apBorderColor, true);
  Changed();
}

void TFormBorders::LengthChange(const TLengthBox& length) {
  if (updating_ || boundSet_ == nullptr) return;
  boundSet_->*length.Member = StoredLength(length.Box);
  boundSet_->SetChanged(length.Prop, true);
  Changed();
}

void TFormBorders::showEvent(QShowEvent* event) {
  // The language's texts replace the built-in captions at each show, so a language change appears
  // the next time the dialog opens.
  groupBorders_->setTitle(UiText(6095));
  btnAll_->setText(UiText(6096));
  btnNone_->setText(UiText(6097));
  lColor_->setText(UiText(6098));
  lWidth_->setText(UiText(6099));
  groupMargins_->setTitle(UiText(6100));
  for (int i = 0; i < 4; ++i) marginLabels_[i]->setText(UiText(6101 + i));
  btnOk_->setText(UiText(1501));
  ApplyDialogLook(this, UiText(6094));
  TProgramForm::showEvent(event);
}
