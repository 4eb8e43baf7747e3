// The article editor's text page: the text entry with its symbols, the
// text boxes' font and character set, the keyboard layout, the size hint
// and the proposed minimum size.
#include <QComboBox>
#include <QLabel>
#include <QTextCursor>
#include <QToolButton>
#include <exception>
#include <string>
#include <vector>

#include "app/articleeditor/EditPaintBox.h"
#include "app/properties/FontComboBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormProp.h"
#include "app/articleeditor/AttrPageValues.h"
#include "app/articleeditor/LayoutPropagation.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/settings/LangTable.h"
#include "platform/canvas/FontFiles.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"
#include "platform/keyboard/KeyboardLayouts.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int kDefaultCharset = 1;
constexpr int kWesternCharset = 0;
constexpr int32_t kSizeHint = 6220;

}  // namespace

std::vector<TBaseField*> TFormEditField::TextFields() const {
  if (HasChildFields()) return SelectedFields();
  if (element_ != nullptr) return {element_};
  return {};
}

// The boxes show the text in the code page of the first text field's
// script, the one the canvas and the plate draw it in.
int TFormEditField::TextCodePage() const {
  const std::vector<TBaseField*> fields = TextFields();
  return fields.empty() ? CodePageOfLanguage(CurrentLanguage) : FieldTextCodePage(*fields.front());
}

QString TFormEditField::ModelToBox(const std::string& bytes) const { return ToQString(bytes, TextCodePage()); }

void TFormEditField::SetTextBoxes(const std::string& text) {
  const QString shown = ModelToBox(text);
  for (TPropTextBox* box : {EText, EText1}) {
    if (box->ModelText() != shown) box->SetModelText(shown);
  }
}

// The typed text enters each text field in the code page of its script, as
// in the properties window: a field whose script cannot hold it takes a
// script of its face that does, as if picked in the script box (without a
// keyboard layout switch). A text no script of the face holds is refused
// with its characters shown, and the boxes get the fields' text back.
void TFormEditField::ETextChange(TPropTextBox* box) {
  if (updating_) return;
  const QString text = box->ModelText();
  const std::vector<TBaseField*> fields = TextFields();
  const TMarkerTextPlan plan = TMarkerScript::Plan(text, fields);
  if (!plan.Ok()) {
    {
      TUpdatingGuard guard(updating_);
      SetTextBoxes(TAttrPageValues::FlagsOf(fields).Text);
      box->moveCursor(QTextCursor::End);
    }
    TellUnheldCharacters(plan.Refused, this);
    return;
  }
  for (const TMarkerTextPlan::TEntry& entry : plan.Entries) {
    if (HasChildFields()) {
      entry.Field->Text = entry.Bytes;
    } else {
      entry.Field->SetText(entry.Bytes);
    }
  }
  if (HasChildFields() || element_ != nullptr) touched_ = true;
  TakeScripts(plan);
  {
    TUpdatingGuard guard(updating_);
    for (TPropTextBox* other : {EText, EText1}) {
      if (other != box) other->SetModelText(text);
    }
  }
  RepaintCanvas();
}

// The copies a layout was handed on share their sets with the source
// without being counted as users: the counts are raised first, so that
// only the fields concerned take the script.
void TFormEditField::TakeScripts(const TMarkerTextPlan& plan) {
  int taken = -1;
  for (const TMarkerTextPlan::TEntry& entry : plan.Entries) {
    if (entry.Charset >= 0) taken = entry.Charset;
  }
  if (taken < 0 || editedArticle_ == nullptr) return;
  TLayoutPropagation::RaiseUserCounts(*editedArticle_);
  TMarkerScript::TakeScripts(plan);
  TUpdatingGuard guard(updating_);
  SelectCharsetItem(taken);
  textCharset_ = taken;
}

// With child fields the selected fields take the text whatever their
// editable flag (the fixed texts are typed so); the element itself only
// when it is editable.
void TFormEditField::ApplyText(const std::string& text, TPropTextBox* typedIn) {
  if (HasChildFields()) {
    for (TBaseField* field : SelectedFields()) field->Text = text;
    touched_ = true;
  } else if (element_ != nullptr) {
    element_->SetText(text);
    touched_ = true;
  }
  {
    TUpdatingGuard guard(updating_);
    const QString shown = ModelToBox(text);
    for (TPropTextBox* box : {EText, EText1}) {
      if (box != typedIn) box->SetModelText(shown);
    }
  }
  RepaintCanvas();
}

// The symbol goes to the end of the text, not to the caret.
void TFormEditField::CBSymbolsChange(int entry) {
  if (updating_ || entry < 0) return;
  {
    TUpdatingGuard guard(updating_);
    CBSymbols->setCurrentIndex(-1);
  }
  const std::vector<TBaseField*> fields = TextFields();
  const std::string text = TTextScript::Encode(EText->ModelText(), TextCodePage())
                               .value_or(TAttrPageValues::FlagsOf(fields).Text);
  ApplyText(TAttrPageValues::AppendSymbol(text, entry), nullptr);
}

bool TFormEditField::IsMakerFont() const {
  const std::string face = AsciiUpperCase(EFont->FontName().toStdString());
  return face == "TREVALDINE" || face == "TREVALDINE0";
}

// The program's own faces show in a readable face with the Western
// character set.
void TFormEditField::SetTextBoxFont() {
  const std::string face = EFont->FontName().toStdString();
  std::string boxFace = face;
  if (face.empty()) {
    boxFace = "ARIAL";
  } else if (IsMakerFont()) {
    boxFace = "MS SAN SERIF";
    textCharset_ = kWesternCharset;
  }
  for (TPropTextBox* box : {EText, EText1}) {
    QFont font = box->font();
    font.setFamily(QString::fromStdString(FaceAlias(boxFace)));
    box->setFont(font);
  }
}

void TFormEditField::SetTextBoxCharset() {
  if (CBCharSet->currentIndex() >= 0) {
    textCharset_ = CBCharSet->currentData().toInt();
    ApplyKeyboardLayout();
  } else if (IsMakerFont()) {
    textCharset_ = kWesternCharset;
  }
}

void TFormEditField::SelectCharsetItem(int charset) { CBCharSet->setCurrentIndex(CBCharSet->findData(charset)); }

// Every keyboard failure is ignored: the layout stays as it was.
void TFormEditField::ApplyKeyboardLayout() {
  try {
    if (keyboardLock_ && !savedKeyboardLayout_.empty()) {
      ActivateKeyboardLayout(savedKeyboardLayout_);
    } else if (textCharset_ != kDefaultCharset) {
      ActivateKeyboardForCharset(textCharset_);
    }
  } catch (const std::exception&) {
  }
}

void TFormEditField::SaveKeyboardLayout() {
  try {
    savedKeyboardLayout_ = ActiveKeyboardLayoutName();
  } catch (const std::exception&) {
    savedKeyboardLayout_.clear();
  }
}

void TFormEditField::BtnLocKbdClick() {
  keyboardLock_ = !keyboardLock_;
  BtnLocKbd->setChecked(keyboardLock_);
  if (!keyboardLock_) ApplyKeyboardLayout();
}

void TFormEditField::UpdateSizeHint() {
  const int32_t size = EFSize->IsEmpty() ? 0 : TAttrPageValues::WholeNumber(EFSize->Value());
  EFSize->setToolTip(UiString(TAttrPageValues::SizeHint(LangText(kSizeHint), size)));
}

// The minimum box proposes a share of the size; the set's minimum size is
// not changed until the operator types one.
void TFormEditField::ShowMinSize(bool visible) {
  EFMinSize->setVisible(visible);
  ImMinSize->setVisible(visible);
  if (!visible || scratch_ == nullptr) return;
  TUpdatingGuard guard(updating_);
  EFMinSize->SetValueQuietly(TAttrPageValues::ProposedMinSize(scratch_->Font.Size));
}

void TFormEditField::EditFace() {
  if (updating_ || scratch_ == nullptr) return;
  SetTextBoxFont();
  const std::string face = EFont->FontName().toStdString();
  EditAttribute(apFaceName, [&face](TAttrField& s) { s.Font.Name = face; });
}

// A character set needs a face that is not one of the program's own and a
// chosen script; it does not count as a touch of the element.
void TFormEditField::EditCharset() {
  if (updating_ || scratch_ == nullptr) return;
  if (EFont->FontName().isEmpty() || IsMakerFont() || CBCharSet->currentIndex() < 0) return;
  SetTextBoxCharset();
  const auto charset = static_cast<uint8_t>(CBCharSet->currentData().toInt());
  EditAttribute(apCharset, [charset](TAttrField& s) { s.Font.Charset = charset; }, false);
}
