// The properties window's edits: the text entry with the text boxes' font
// and keyboard layout, the attribute controls, and the preview.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QToolButton>
#include <stdexcept>

#include "app/widgets/ColorComboBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/properties/FontComboBox.h"
#include "app/properties/FormProp.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/attr/FitScale.h"
#include "core/model/BaseField.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/settings/Units.h"
#include "platform/canvas/FontFiles.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/codepage/CodePage.h"
#include "platform/keyboard/KeyboardLayouts.h"

namespace {

constexpr uint32_t kTextBoxActiveColour = 0x78F96A;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr int kDefaultCharset = 1;
constexpr int kPolish = 7;

}  // namespace

// Text entry ---------------------------------------------------------------------

// The box shows the markers' text in the code page of their font's script,
// the one the plate draws it in.
QString TFormProp::ModelToBox(const std::string& bytes) const { return ToQString(bytes, editor_.SelectionCodePage()); }

// Nothing happens while the editor is updating, so the box writes below cannot run this handler
// again. The editor checks the text first. If it refuses any characters, both boxes go back to the
// last accepted text and the operator is told which characters were refused. If it accepts the
// text, the other box mirrors it, and the script the markers took is shown in the script box.
void TFormProp::ETextChange(TPropTextBox* box) {
  if (editor_.Updating()) return;
  const QString text = box->ModelText();
  const TPropEditor::TTextEntry entry = editor_.EnterText(text);
  if (!entry.Refused.isEmpty()) {
    {
      // The guard stops SetTextBoxes from running this handler once for each box while it restores
      // boxText_.
      TPropEditor::TUpdating updating(editor_);
      SetTextBoxes(boxText_);
      box->moveCursor(QTextCursor::End);
    }
    // The refused characters are reported only after both boxes are restored and the guard has
    // ended.
    TellUnheldCharacters(entry.Refused, this);
    return;
  }
  // Entered stays false when no job is bound or the editor was updating; then the boxes, boxText_
  // and the preview are left as they are.
  if (!entry.Entered) return;
  {
    TPropEditor::TUpdating updating(editor_);
    (box == eText_ ? eText1_ : eText_)->SetModelText(text);
    boxText_ = text;
    // The markers took a script as if it was picked in the script box,
    // without a keyboard layout switch.
    if (entry.TakenCharset >= 0) {
      SelectCharset(entry.TakenCharset);
      // Only a charset of zero or above is applied, because EnterText leaves TakenCharset unset
      // when no marker took a script.
      textCharset_ = entry.TakenCharset;
    }
  }
  paintBox_->update();
}

void TFormProp::ETextEnter() {
  // Entering either box colours both boxes, because they show the same text.
  for (TPropTextBox* box : {eText_, eText1_}) SetBackground(box->viewport(), kTextBoxActiveColour, QPalette::Base);
  ActivateKeyboard();
}

void TFormProp::ETextExit() {
  for (TPropTextBox* box : {eText_, eText1_}) SetBackground(box->viewport(), kWhite, QPalette::Base);
  // The layout in use is remembered on leaving, so that a locked layout can be brought back on the
  // next entry.
  SaveKeyboardLayout();
}

bool TFormProp::IsMakerFont() const { return IsMakerFontFace(eFont_->FontName().toStdString()); }

// The Text page's box shows the face the plate shows (through the canvas's
// face aliases); the program's own faces show in a readable face.
void TFormProp::UpdateTextFont() {
  // TextBoxFont returns a charset only for the program's own faces. For any other face
  // textCharset_ keeps its value.
  const TTextBoxFont boxFont = TPropEditor::TextBoxFont(eFont_->FontName().toStdString(), CurrentLanguage);
  QFont font = eText_->font();
  font.setFamily(QString::fromStdString(FaceAlias(boxFont.Face)));
  eText_->setFont(font);
  if (boxFont.Charset) textCharset_ = *boxFont.Charset;
}

void TFormProp::ApplyScriptToText() {
  // A picked script sets the text charset and switches the keyboard. With no script picked and one
  // of the program's own faces, the charset follows the language and the keyboard is not switched.
  // Otherwise nothing changes.
  if (cbCharSet_->currentIndex() >= 0) {
    textCharset_ = cbCharSet_->currentData().toInt();
    ActivateKeyboard();
  } else if (IsMakerFont()) {
    textCharset_ = CurrentLanguage == kPolish ? 238 : 0;
  }
}

// findData returns -1 for a charset the box does not list, and that clears the selection.
void TFormProp::SelectCharset(int charset) { cbCharSet_->setCurrentIndex(cbCharSet_->findData(charset)); }

// Keyboard layout lock ------------------------------------------------------------

void TFormProp::BtnLocKbdClick() {
  KeyboardFree = !KeyboardFree;
  // The button shows checked while the layout is locked. Freeing it switches straight to the
  // layout for the current charset.
  btnLocKbd_->setChecked(!KeyboardFree);
  if (KeyboardFree) ActivateKeyboard();
}

void TFormProp::SaveKeyboardLayout() {
  try {
    KeyboardLayoutName = ActiveKeyboardLayoutName();
  } catch (const std::exception&) {
    // A cleared name makes ActivateKeyboard fall back to the charset's layout.
    KeyboardLayoutName.clear();
  }
}

// Every keyboard error is ignored: the layout stays as it was.
void TFormProp::ActivateKeyboard() {
  try {
    // A locked, saved layout wins. Otherwise the charset picks the layout, except for
    // kDefaultCharset, which leaves the keyboard as it is.
    if (!KeyboardFree && !KeyboardLayoutName.empty()) {
      ActivateKeyboardLayout(KeyboardLayoutName);
    } else if (textCharset_ != kDefaultCharset) {
      ActivateKeyboardForCharset(textCharset_);
    }
  } catch (const std::exception&) {
  }
}

// Attribute edits -----------------------------------------------------------------

void TFormProp::EFontChange() {
  if (!editor_.CanEdit()) return;
  // The box font is updated before the edit, and EditFace resets the charset for the program's own
  // faces.
  UpdateTextFont();
  editor_.EditFace(eFont_->FontName().toStdString());
}

void TFormProp::CBCharSetChange() {
  // No charset is stored with no face, with one of the program's own faces (EditFace already set
  // theirs), or with no script picked.
  if (!editor_.CanEdit() || eFont_->FontName().isEmpty() || IsMakerFont() || cbCharSet_->currentIndex() < 0) return;
  ApplyScriptToText();
  const auto charset = static_cast<uint8_t>(cbCharSet_->currentData().toInt());
  editor_.Edit(apCharset, [charset](TAttrField& s) { s.Font.Charset = charset; });
}

void TFormProp::EFSizeChange() {
  // The size is rounded to a whole number before it is stored, and the tooltip is then rebuilt
  // from the box.
  const int32_t size = RoundToI32(eFSize_->Value());
  editor_.Edit(apSize, [size](TAttrField& s) { s.Font.Size = size; });
  UpdateSizeHint();
}

void TFormProp::EFontWidthChange() {
  const long double width = eFontWidth_->Value();
  editor_.Edit(apCharWidth, [width](TAttrField& s) { s.CharWidth = width; });
}

void TFormProp::EFontColChange() {
  const auto colour = static_cast<int32_t>(eFontCol_->ColorValue());
  editor_.Edit(apColor, [colour](TAttrField& s) { s.Font.Color = colour; });
}

void TFormProp::CBStyleChange() { editor_.EditStyle(cbStyle_->currentIndex()); }

void TFormProp::EAngleChange() {
  // Stored angles are in tenths of a degree: 12.5 becomes 125.
  const int32_t angle = TPropEditor::DegreesToStored(eAngle_->Value());
  editor_.Edit(apAngle, [angle](TAttrField& s) { s.SetAngle(angle); });
}

void TFormProp::ESpHorzChange() {
  // Spacings are stored in hundredths of a millimetre: 1.25 becomes 125.
  const int32_t spacing = TPropEditor::MillimetresToStored(eSpHorz_->Value());
  editor_.Edit(apHorzSpacing, [spacing](TAttrField& s) { s.SetHorzSpacing(spacing); });
}

void TFormProp::ESpVertChange() {
  const int32_t spacing = TPropEditor::MillimetresToStored(eSpVert_->Value());
  editor_.Edit(apVertSpacing, [spacing](TAttrField& s) { s.SetVertSpacing(spacing); });
}

void TFormProp::EFMinSizeChange() {
  const int32_t size = RoundToI32(eFMinSize_->Value());
  editor_.Edit(apMinSize, [size](TAttrField& s) { s.MinSize = size; });
}

void TFormProp::BtnAutoFontClick() {
  const bool down = btnAutoFont_->isChecked();
  // The flag is stored as 1 or 0, and the minimum-size controls are shown only while it is on.
  editor_.Edit(apAutoReduce, [down](TAttrField& s) { s.AutoReduce = down ? 1 : 0; });
  ShowMinSize(down);
}

void TFormProp::BtnTxVertClick() {
  const bool down = btnTxVert_->isChecked();
  editor_.Edit(apVertical, [down](TAttrField& s) { s.Vertical = down ? 1 : 0; });
}

void TFormProp::AlignClick(bool horizontal, uint8_t value) {
  // A single edit serves both axes. The horizontal flag picks which property is marked as changed
  // and which setter writes the value.
  editor_.Edit(horizontal ? apHorzAlign : apVertAlign, [horizontal, value](TAttrField& s) {
    if (horizontal) {
      s.SetHorzAlign(value);
    } else {
      s.SetVertAlign(value);
    }
  });
}

void TFormProp::UpdateSizeHint() {
  // An empty box gives a size of 0, and SizeHint then returns the hint without millimetres.
  const int size = eFSize_->IsEmpty() ? 0 : RoundToI32(eFSize_->Value());
  eFSize_->setToolTip(UiString(TPropEditor::SizeHint(LangText(6220), size)));
}

// The minimum-size box shows, with the reduction on, the proposed minimum
// size; nothing is stored until the operator edits it.
void TFormProp::ShowMinSize(bool visible) {
  eFMinSize_->setVisible(visible);
  imMinSize_->setVisible(visible);
  if (!visible) return;
  // While the guard holds, CanEdit is false, so the change raised by this value is not stored by
  // EFMinSizeChange.
  TPropEditor::TUpdating updating(editor_);
  eFMinSize_->SetValueQuietly(editor_.ProposedMinSize());
}

void TFormProp::KindClick(uint8_t kind) {
  // When EditKind refuses the edit, the page and the boxes stay as they are.
  if (!editor_.EditKind(kind)) return;
  ShowKindPage();
  if (kind != akPicture) return;
  ShowPictureRect();
  // The boxes show the same "Picture" text that EditKind gave the selected fields. The picture
  // load is then requested through a private message.
  SetTextBoxes(ModelToBox("Picture"));
  PostPrivateMessage(this, UM_PROPS_LOAD_PICTURE);
}

void TFormProp::ShowKindPage() {
  // The page is not switched while the editor is updating or when no edit set is loaded.
  if (editor_.Updating() || EditSet() == nullptr) return;
  TPropEditor::TUpdating updating(editor_);
  ShowPageOfKind(EditSet()->Kind());
}

void TFormProp::ShowPictureRect() {
  TPropEditor::TUpdating updating(editor_);
  LoadPictureBoxes(editor_.ScratchValues());
}

void TFormProp::BtnLoadPictClick() {
  // With no file prompt set, or when the prompt returns an empty name, nothing is stored.
  if (editor_.Updating() || !AskPictureFile) return;
  const QString file = AskPictureFile();
  if (file.isEmpty()) return;
  // The path is stored in the local 8-bit encoding. The label and the boxes change only when the
  // editor accepts the path.
  if (!editor_.EditPicturePath(file.toLocal8Bit().toStdString())) return;
  lPictFile_->setText(file);
  TPropEditor::TUpdating updating(editor_);
  SetTextBoxes(ModelToBox("Picture"));
}

void TFormProp::EPictChange(TAttrProp prop, TSpinEdit* box) {
  const int32_t value = TPropEditor::MillimetresToStored(box->Value());
  // Any property other than the left, top and width ones writes PictureHeight, so only the four
  // picture properties may be passed.
  editor_.Edit(prop, [prop, value](TAttrField& s) {
    switch (prop) {
      case apPictureLeft: s.PictureLeft = value; break;
      case apPictureTop: s.PictureTop = value; break;
      case apPictureWidth: s.PictureWidth = value; break;
      default: s.PictureHeight = value; break;
    }
  });
}

void TFormProp::CKDimFieldClick() {
  // Only turning fitting on reloads the picture boxes, to show the rectangle that
  // FitPictureToField computed. Turning it off keeps the rectangle as it is.
  if (editor_.EditFitToField(ckDimField_->isChecked()) && ckDimField_->isChecked()) ShowPictureRect();
}

// Preview ---------------------------------------------------------------------------

// The one selected field (its parent when it has one) fitted into the box,
// centred, framed in black.
void TFormProp::PaintBoxPaint() {
  PainterCanvas canvas(paintBox_, Technology::RasterDisplay);
  const int width = paintBox_->width();
  const int height = paintBox_->height();
  // The fill runs one pixel past the width and height so that the right and bottom edges are
  // covered too.
  canvas.FillRect(CanvasRect{0, 0, width + 1, height + 1}, kWindowColour);
  TTrPrj* job = editor_.Job();
  // The box stays blank without a job or unless exactly one field is selected.
  if (job == nullptr || job->Selection.size() != 1) return;
  TBaseField* field = job->Selection.front();
  if (field->Parent != nullptr) field = field->Parent;
  TRect client{0, 0, width, height};
  // The box's rectangle is turned into model units so that it can be compared with the field's
  // size.
  DeviceToModelRect(canvas, client, 1.0L);
  // For example, a 1000×500 client and a 200×200 field at a k of 2.5 give w and h of 500, a left
  // of 250 and a top of 0.
  const long double k = FitScale(client, TRect{0, 0, field->Width, field->Height});
  const int32_t w = RoundToI32(field->Width * k);
  const int32_t h = RoundToI32(field->Height * k);
  const int32_t left = RoundToI32((client.Width() - w) / 2.0L + client.Left);
  const int32_t top = RoundToI32((client.Height() - h) / 2.0L + client.Top);
  TRect frame{left, top, left + w, top + h};
  ModelToDeviceRect(canvas, frame, 1.0L);
  canvas.FrameRegion(QRegion(frame.Left, frame.Top, frame.Width(), frame.Height()), LogBrush{kBrushSolid, 0, 0}, 1, 1);
  // The offset is the frame's corner divided by k, so that once it is scaled by k the field lands
  // inside the frame.
  DrawField(*field, canvas, std::nullopt, k, dmPrinter, dmPrinter, false, dfOutput, RoundToI32(left / k),
            RoundToI32(top / k));
}
