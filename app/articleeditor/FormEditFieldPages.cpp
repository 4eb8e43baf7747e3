// The article editor's attribute pages: what they show for the selection
// (or the element), the change of one attribute, the kinds, the picture
// and the field flags.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>

#include "app/widgets/ColorComboBox.h"
#include "app/articleeditor/EditPaintBox.h"
#include "app/properties/FontComboBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormProp.h"
#include "app/articleeditor/LayoutPropagation.h"
#include "app/articleeditor/AttrPageValues.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "platform/paths/StoredPath.h"

namespace {

// Each extension appears in both lower and upper case, so the filter matches either spelling.
constexpr char kPictureFilter[] =
    "All (*.gif *.GIF *.dib *.DIB *.jpg *.JPG *.jpeg *.JPEG *.bmp *.BMP *.wmf *.WMF);;"
    "GIF (*.gif *.GIF);;DIB (*.dib *.DIB);;JPG (*.jpg *.JPG);;JPEG (*.jpeg *.JPEG);;"
    "BMP (*.bmp *.BMP);;WMF (*.wmf *.WMF)";

// The picture open dialog: not the desktop's own, so that it runs inside
// the program on every desktop.
QString ChoosePictureFile(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName(QStringLiteral("OpenPictureDialog1"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(QString::fromLatin1(kPictureFilter));
  // The dialog starts in the Pictures folder under the program folder.
  dialog.setDirectory(QString::fromStdString((ProgramFolder() / "Pictures").string()));
  // Cancelling, or a run with no file, gives an empty string, which BtnLoadPictClick ignores.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().front();
}

}  // namespace

// Decides where the edits go: with children, to the selected fields; without children, to the
// element itself.
bool TFormEditField::HasChildFields() const { return element_ != nullptr && element_->ChildCount() > 0; }

void TFormEditField::RefreshPages() {
  if (editedArticle_ == nullptr || editedArticle_->Pool() == nullptr) return;
  TAttrMng* pool = editedArticle_->Pool();
  // The pool's edit set is rebuilt from the selected fields, or from the element alone. With no
  // element, the set stays empty.
  pool->ClearEdit();
  std::vector<TBaseField*> flagFields;
  if (HasChildFields()) {
    flagFields = SelectedFields();
  } else if (element_ != nullptr) {
    flagFields.push_back(element_);
  }
  for (TBaseField* field : flagFields) pool->AddEditField(field);
  {
    TUpdatingGuard guard(updating_);
    // The colour-code box belongs to the element, not to the selection, and it enables the
    // character count.
    const bool colourCode = element_ != nullptr && element_->ColourCode != 0;
    CKCodCol->setChecked(colourCode);
    ECodColChars->setEnabled(colourCode);
    LNCar->setEnabled(colourCode);
  }
  // scratch_ points into the pool and must be set before ShowPageValues reads it.
  scratch_ = &pool->Scratch();
  ShowPageValues(flagFields);
}

void TFormEditField::ShowPageValues(const std::vector<TBaseField*>& flagFields) {
  // One guard covers the whole display, so no page widget set here writes back to the fields.
  TUpdatingGuard guard(updating_);
  const TPageView view = TAttrPageValues::FromScratch(*scratch_);
  const TPropValues& v = view.Props;
  EFont->SetFontName(QString::fromStdString(v.FaceName));
  SetTextBoxFont();
  SelectCharsetItem(v.Charset);
  SetTextBoxCharset();
  EFSize->SetValueQuietly(v.Size);
  UpdateSizeHint();
  BtnAutoFont->setChecked(v.AutoReduce);
  ShowMinSize(v.AutoReduce);
  EFontCol->SetColorValue(v.Color);
  CBStyle->setCurrentIndex(v.StyleIndex);
  EFontWidth->SetValueQuietly(v.CharWidth);
  EAngle->SetValueQuietly(v.AngleDegrees);
  ESpHorz->SetValueQuietly(v.HorzSpacing);
  ESpVert->SetValueQuietly(v.VertSpacing);
  BtnTxVert->setChecked(v.Vertical);
  QToolButton* const horizontal[3] = {BtnHLeft, BtnHCent, BtnHRight};
  QToolButton* const vertical[3] = {BtnVTop, BtnVCent, BtnVBottom};
  // Values outside 0..2 check the nearest end button; for example, 5 checks the right-aligned
  // button.
  horizontal[std::clamp(v.HorzAlign, 0, 2)]->setChecked(true);
  vertical[std::clamp(v.VertAlign, 0, 2)]->setChecked(true);
  LPictFile->setText(QString::fromLocal8Bit(v.PicturePath));
  ShowPictureRect();
  CKFlipHorz->setChecked(v.MirrorX);
  CKFlipVert->setChecked(v.MirrorY);
  CKDimField->setChecked(v.FitToField);
  // FindBarcodeItem gives -1 for an empty or unlisted file, which leaves no entry selected.
  BRCList->setCurrentIndex(FindBarcodeItem(view.BarcodeFile));
  BRCRotList->setCurrentIndex(view.RotationEntry);
  ShowFieldFlags(flagFields);
  ShowKindPage();
}

void TFormEditField::ShowPictureRect() {
  const TPropValues v = TPropEditor::ValuesOf(*scratch_);
  EPictLeft->SetValueQuietly(v.PictureLeft);
  EPictTop->SetValueQuietly(v.PictureTop);
  EPictWidth->SetValueQuietly(v.PictureWidth);
  EPictHeight->SetValueQuietly(v.PictureHeight);
}

void TFormEditField::ShowFieldFlags(const std::vector<TBaseField*>& fields) {
  // FlagsOf merges the flags of all the given fields into one view.
  const TFieldFlags flags = TAttrPageValues::FlagsOf(fields);
  SetTextBoxes(flags.Text);
  for (QCheckBox* box : {CKLock1, CKLock2}) box->setChecked(flags.Locked);
  for (QCheckBox* box : {CKEditable, CKEditable2, CKEditable3}) box->setChecked(flags.Editable);
  ECodColChars->SetValueQuietly(flags.CharCount);
}

// Returns false and writes nothing while updating_ is set or there is no scratch set.
// LoadPictureFile relies on that result.
bool TFormEditField::EditAttribute(TAttrProp prop, const std::function<void(TAttrField&)>& write, bool touch) {
  if (updating_ || scratch_ == nullptr) return false;
  write(*scratch_);
  scratch_->SetChanged(prop, true);
  // Every field in edit has the value now.
  scratch_->SetSame(prop, true);
  if (touch) touched_ = true;
  ApplyAndRepaint();
  return true;
}

// The copies a layout was handed on to share their sets with the source
// without being counted as users; the counts are raised first, so that
// the edit gives the fields in edit a set of their own.
void TFormEditField::ApplyAndRepaint() {
  if (editedArticle_ == nullptr || editedArticle_->Pool() == nullptr) return;
  TLayoutPropagation::RaiseUserCounts(*editedArticle_);
  editedArticle_->Pool()->ApplyEdit();
  RepaintCanvas();
  if (StretchHandle1->IsAttached()) StretchHandle1->update();
}

void TFormEditField::ShowKindPage() {
  TUpdatingGuard guard(updating_);
  // kind is -1 when the fields in edit differ in kind. The text page is then shown and all three
  // kind buttons stay enabled.
  const int kind = scratch_ != nullptr && scratch_->Same(apKind) ? scratch_->Kind() : -1;
  QWidget* page = kind == akPicture ? SheetPicture : kind == akBarcode ? SheetBarCode : SheetText;
  PageControl1->setCurrentWidget(page);
  // For example, kind text disables BtnText, while kind -1 leaves it enabled.
  BtnText->setEnabled(page != SheetText || kind < 0);
  BtnPicture->setEnabled(kind != akPicture);
  BtnBarCode->setEnabled(kind != akBarcode);
}

void TFormEditField::KindClick(uint8_t kind) {
  if (updating_ || scratch_ == nullptr) return;
  touched_ = true;
  scratch_->SetKind(kind);
  scratch_->SetChanged(apKind, true);
  scratch_->SetSame(apKind, true);
  if (kind == akPicture) {
    // A switch to picture resets the picture rectangle to the field and clears the texts.
    FitPictureToField();
    SetSelectionTexts(std::string());
  }
  ShowKindPage();
  ApplyAndRepaint();
  // The file choice is posted, so it runs from event() after this click has returned.
  if (kind == akPicture) PostPrivateMessage(this, kLoadPictureMessage);
}

void TFormEditField::SetSelectionTexts(const std::string& text) {
  // With children the selected fields' Text changes; otherwise the element's, through SetText.
  if (HasChildFields()) {
    for (TBaseField* field : SelectedFields()) field->Text = text;
  } else if (element_ != nullptr) {
    element_->SetText(text);
  }
  TUpdatingGuard guard(updating_);
  SetTextBoxes(text);
}

void TFormEditField::FitPictureToField() {
  if (updating_ || scratch_ == nullptr) return;
  // The guard is taken after the check above, so the picture boxes set by ShowPictureRect do not
  // write back.
  TUpdatingGuard guard(updating_);
  scratch_->PictureLeft = 0;
  scratch_->PictureTop = 0;
  scratch_->SetChanged(apPictureLeft, true);
  scratch_->SetChanged(apPictureTop, true);
  const TBaseField* reference = nullptr;
  if (HasChildFields()) {
    const std::vector<TBaseField*> selected = SelectedFields();
    // With children but no selection, only the left and top edges are reset.
    if (selected.empty()) return;
    reference = selected.front();
  } else {
    reference = element_;
  }
  if (reference == nullptr) return;
  scratch_->PictureWidth = reference->Width;
  scratch_->PictureHeight = reference->Height;
  for (TAttrProp p : {apPictureLeft, apPictureTop, apPictureWidth, apPictureHeight}) {
    scratch_->SetChanged(p, true);
    scratch_->SetSame(p, true);
  }
  ShowPictureRect();
}

// A child field's size changed through the grips: a picture bound to the
// field follows it.
void TFormEditField::FieldResized(TBaseField& field) {
  // Only a picture kind with PictureBound set is refitted.
  if (scratch_ != nullptr && scratch_->Kind() == akPicture && scratch_->PictureBound != 0) {
    FitPictureToField();
    ApplyAndRepaint();
  }
  if (TEditPaintBox* box = BoxOf(&field)) box->update();
  PaintBox->update();
}

void TFormEditField::BtnLoadPictClick() {
  // AskPictureFile, when set, takes the place of the dialog.
  const QString file = AskPictureFile ? AskPictureFile() : ChoosePictureFile(this);
  if (!file.isEmpty()) LoadPictureFile(file);
}

void TFormEditField::LoadPictureFile(const QString& file) {
  // The path is stored with native separators in the local 8-bit encoding.
  const std::string path = QDir::toNativeSeparators(file).toLocal8Bit().toStdString();
  if (!EditAttribute(apPicturePath, [&path](TAttrField& s) { s.SetPicturePath(path); })) return;
  // The label changes only when the attribute was written.
  LPictFile->setText(file);
}

void TFormEditField::CKLockClick(QCheckBox* box) {
  if (updating_) return;
  const bool locked = box->isChecked();
  if (HasChildFields()) {
    // Without children the lock is not stored, but the boxes are still synchronised.
    for (TBaseField* field : SelectedFields()) field->Locked = locked ? 1 : 0;
    touched_ = true;
  }
  {
    TUpdatingGuard guard(updating_);
    // Both lock boxes are kept in step under the guard, so neither fires back.
    for (QCheckBox* b : {CKLock1, CKLock2}) b->setChecked(locked);
  }
  // Locked fields cannot stay selected.
  if (locked) ReleaseSelection();
  RepaintCanvas();
}

void TFormEditField::CKEditableClick(QCheckBox* box) {
  if (updating_) return;
  const bool editable = box->isChecked();
  if (HasChildFields()) {
    for (TBaseField* field : SelectedFields()) field->Editable = editable ? 1 : 0;
    touched_ = true;
  }
  {
    TUpdatingGuard guard(updating_);
    // All three editable boxes show the same state.
    for (QCheckBox* b : {CKEditable, CKEditable2, CKEditable3}) b->setChecked(editable);
  }
  RepaintCanvas();
}

void TFormEditField::CKCodColClick() {
  // The flag is written to the element only, and touched_ is left as it is.
  if (updating_ || element_ == nullptr) return;
  const bool on = CKCodCol->isChecked();
  element_->ColourCode = on ? 1 : 0;
  ECodColChars->setEnabled(on);
  LNCar->setEnabled(on);
}

void TFormEditField::ECodColCharsChange() {
  if (updating_) return;
  // An empty box counts as 0, and WholeNumber turns the value into a whole count.
  const int32_t count = TAttrPageValues::WholeNumber(ECodColChars->IsEmpty() ? 0.0 : ECodColChars->Value());
  if (HasChildFields()) {
    for (TBaseField* field : SelectedFields()) field->CharCount = count;
  }
  // The article is marked touched even when there are no child fields to write to.
  touched_ = true;
  RepaintCanvas();
}
