/*
 * Connects the properties window to the bound job and its shared attribute pool. LoadFromSelection
 * puts the selected fields into the pool's scratch set and reads back the values that all of them
 * share. Each attribute edit writes that set, marks the property as changed, has the pool apply
 * it, marks the job modified and redraws the selected fields and the preview. Typed text takes a
 * separate path through a marker script plan and writes each field directly. The Updating guard
 * makes CanEdit false, so filling boxes in code stores nothing.
 */
#include "app/properties/PropEditor.h"

#include <algorithm>
#include <charconv>

#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/settings/Units.h"
#include "platform/codepage/CodePage.h"

namespace {

constexpr char kPictureText[] = "Picture";
constexpr int kDefaultCharset = 1;
constexpr int kPolish = 7;

}  // namespace

void TPropEditor::SetJob(TTrPrj* job) {
  // The edit set points into the old job's pool, so it is dropped when the job changes. Binding
  // the same job again keeps it.
  if (job != job_) editSet_ = nullptr;
  job_ = job;
  if (job_ != nullptr) modified_ = job_->Modified;
}

void TPropEditor::SetModified(bool value) {
  modified_ = value;
  if (job_ != nullptr) job_->Modified = value;
}

TAttrMng* TPropEditor::Pool() const { return job_ != nullptr ? job_->SharedPool.get() : nullptr; }

std::optional<TPropValues> TPropEditor::LoadFromSelection() {
  TAttrMng* pool = Pool();
  if (pool == nullptr) return std::nullopt;
  // The edit list is rebuilt from the current selection on every load.
  pool->ClearEdit();
  bool commonText = true;
  for (TBaseField* field : job_->Selection) {
    pool->AddEditField(field);
    if (field->Text != job_->Selection.front()->Text) commonText = false;
  }
  editSet_ = &pool->Scratch();
  TPropValues values = ScratchValues();
  // The text is returned only when every selected field has the same text. An empty selection
  // returns no text.
  if (commonText && !job_->Selection.empty()) values.Text = job_->Selection.front()->Text;
  return values;
}

TPropValues TPropEditor::ScratchValues() const {
  TAttrMng* pool = Pool();
  if (pool == nullptr) return TPropValues{};
  TPropValues v = ValuesOf(pool->Scratch());
  // FieldCount is the number of fields in the edit list, not the selection size.
  v.FieldCount = pool->EditList().size();
  return v;
}

TPropValues TPropEditor::ValuesOf(const TAttrField& s) {
  TPropValues v;
  // Each value is filled in only when all edited fields agree on it, and it is left unset
  // otherwise.
  auto same = [&s](TAttrProp p) { return s.Same(p); };
  if (same(apFaceName)) v.FaceName = s.Font.Name;
  if (same(apCharset)) v.Charset = s.Font.Charset;
  if (same(apSize)) v.Size = s.Font.Size;
  if (same(apMinSize)) v.MinSize = s.MinSize;
  if (same(apAutoReduce)) v.AutoReduce = s.AutoReduce != 0;
  if (same(apColor)) v.Color = static_cast<uint32_t>(s.Font.Color);
  if (same(apStyle)) v.StyleIndex = StyleIndex(s.Font.Style);
  if (same(apCharWidth)) v.CharWidth = static_cast<double>(s.CharWidth);
  // Integer division drops the tenths: 125 becomes 12 degrees.
  if (same(apAngle)) v.AngleDegrees = s.Angle() / 10;
  if (same(apHorzSpacing)) v.HorzSpacing = StoredToMillimetres(s.HorzSpacing());
  if (same(apVertSpacing)) v.VertSpacing = StoredToMillimetres(s.VertSpacing());
  if (same(apVertical)) v.Vertical = s.Vertical != 0;
  if (same(apHorzAlign)) v.HorzAlign = s.HorzAlign();
  if (same(apVertAlign)) v.VertAlign = s.VertAlign();
  if (same(apPicturePath)) v.PicturePath = s.PicturePath();
  if (same(apPictureLeft)) v.PictureLeft = StoredToMillimetres(s.PictureLeft);
  if (same(apPictureTop)) v.PictureTop = StoredToMillimetres(s.PictureTop);
  if (same(apPictureWidth)) v.PictureWidth = StoredToMillimetres(s.PictureWidth);
  if (same(apPictureHeight)) v.PictureHeight = StoredToMillimetres(s.PictureHeight);
  if (same(apMirrorH)) v.MirrorX = s.MirrorH != 0;
  if (same(apMirrorV)) v.MirrorY = s.MirrorV != 0;
  if (same(apPictureBound)) v.FitToField = s.PictureBound != 0;
  if (same(apKind)) v.Kind = s.Kind();
  return v;
}

// Edits need a bound job with a pool and a loaded edit set, and are refused while updating.
bool TPropEditor::CanEdit() const { return !Updating() && Pool() != nullptr && editSet_ != nullptr; }

bool TPropEditor::Edit(TAttrProp prop, const std::function<void(TAttrField&)>& write) {
  if (!CanEdit()) return false;
  SetModified(true);
  write(*editSet_);
  // The changed mark is set after the write and before ApplyEdit applies the set.
  editSet_->SetChanged(prop, true);
  Pool()->ApplyEdit();
  RedrawSelection();
  return true;
}

bool TPropEditor::ApplyAndRedraw() {
  if (!CanEdit()) return false;
  SetModified(true);
  Pool()->ApplyEdit();
  RedrawSelection();
  return true;
}

bool TPropEditor::EditFace(const std::string& face) {
  if (!CanEdit()) return false;
  SetModified(true);
  editSet_->Font.Name = face;
  editSet_->SetChanged(apFaceName, true);
  // For the program's own faces, the charset is forced to kDefaultCharset within the same apply.
  if (IsMakerFontFace(face)) {
    editSet_->Font.Charset = kDefaultCharset;
    editSet_->SetChanged(apCharset, true);
  }
  Pool()->ApplyEdit();
  RedrawSelection();
  return true;
}

bool TPropEditor::EditStyle(int index) {
  return Edit(apStyle, [index](TAttrField& s) {
    // Only the bold and italic bits are replaced and all other style bits are kept. For example,
    // index 3 sets both bits.
    s.Font.Style = static_cast<uint8_t>((s.Font.Style & ~(fsBold | fsItalic)) | StyleOfIndex(index));
  });
}

bool TPropEditor::EditFitToField(bool checked) {
  if (!CanEdit()) return false;
  SetModified(true);
  editSet_->PictureBound = checked ? 1 : 0;
  editSet_->SetChanged(apPictureBound, true);
  // Fitting happens before ApplyEdit, so the fitted rectangle goes out in the same apply as the
  // flag.
  if (checked) FitPictureToField();
  Pool()->ApplyEdit();
  RedrawSelection();
  return true;
}

bool TPropEditor::EditKind(uint8_t kind) {
  if (!CanEdit()) return false;
  SetModified(true);
  editSet_->SetKind(kind);
  editSet_->SetChanged(apKind, true);
  if (kind == akPicture) FitPictureToField();
  Pool()->ApplyEdit();
  // The "Picture" text is written on every selected field after the apply.
  if (kind == akPicture) SetSelectedTexts(kPictureText);
  RedrawSelection();
  return true;
}

bool TPropEditor::EditPicturePath(const std::string& path) {
  if (!CanEdit()) return false;
  SetModified(true);
  editSet_->SetPicturePath(path);
  editSet_->SetChanged(apPicturePath, true);
  Pool()->ApplyEdit();
  SetSelectedTexts(kPictureText);
  RedrawSelection();
  return true;
}

bool TPropEditor::FitPictureToField() {
  // The guard is held while the rectangle is written. The origin becomes 0,0 and the size is the
  // smallest width and height among the edited fields: 300×200 and 250×400 give 250×200. With an
  // empty edit list only the origin is reset.
  if (Updating() || editSet_ == nullptr || Pool() == nullptr) return false;
  TUpdating updating(*this);
  TAttrField& s = *editSet_;
  s.PictureLeft = 0;
  s.PictureTop = 0;
  s.SetChanged(apPictureLeft, true);
  s.SetChanged(apPictureTop, true);
  const auto& fields = Pool()->EditList();
  if (!fields.empty()) {
    int32_t width = fields.front()->Width;
    int32_t height = fields.front()->Height;
    for (const TBaseField* field : fields) {
      width = std::min(width, field->Width);
      height = std::min(height, field->Height);
    }
    s.PictureWidth = width;
    s.PictureHeight = height;
    s.SetChanged(apPictureWidth, true);
    s.SetChanged(apPictureHeight, true);
  }
  return true;
}

void TPropEditor::SetSelectedTexts(const std::string& text) {
  // This needs a bound job. Its callers reach it only after CanEdit, which implies one.
  for (TBaseField* field : job_->Selection) field->SetText(text);
}

// Typing into a box left enabled after the last job was closed must not
// reach a job: without a bound job nothing happens.
TPropEditor::TTextEntry TPropEditor::EnterText(const QString& text) {
  TTextEntry entry;
  if (Updating() || job_ == nullptr) return entry;
  // The plan covers the whole selection. A refused plan returns before any field changes.
  const TMarkerTextPlan plan = TMarkerScript::Plan(text, job_->Selection);
  if (!plan.Ok()) {
    entry.Refused = plan.Refused;
    return entry;
  }
  TMarkerScript::TakeScripts(plan);
  for (const TMarkerTextPlan::TEntry& field : plan.Entries) {
    // When several fields take a script, the last non-negative charset is reported.
    if (field.Charset >= 0) entry.TakenCharset = field.Charset;
    field.Field->SetText(field.Bytes);
    job_->KeepGeneratorInStep(field.Field);
    job_->RedrawField(field.Field);
  }
  SetModified(true);
  entry.Entered = true;
  return entry;
}

int TPropEditor::SelectionCodePage() const {
  // With no job or an empty selection, the code page of the current language is used.
  if (job_ == nullptr || job_->Selection.empty()) return CodePageOfLanguage(CurrentLanguage);
  return FieldTextCodePage(*job_->Selection.front());
}

void TPropEditor::RedrawSelection() {
  if (job_ != nullptr) {
    for (TBaseField* field : job_->Selection) job_->RedrawField(field);
  }
  if (OnRedrawPreview) OnRedrawPreview();
}

int TPropEditor::ProposedMinSize() const {
  if (editSet_ == nullptr) return 0;
  // If AutoReduceMinPercent is 60, a size of 20 gives 12.
  return RoundToI32(static_cast<long double>(editSet_->Font.Size) * AutoReduceMinPercent / 100.0L);
}

bool TPropEditor::DefaultsEnabled(bool confirmEnabled) const {
  // Defaults are offered only when confirming is enabled and there is a single selected field that
  // has no parent, children or attachments and is not a picture.
  if (!confirmEnabled || job_ == nullptr || job_->Selection.size() != 1) return false;
  const TBaseField* field = job_->Selection.front();
  if (field->Parent != nullptr || field->ChildCount() > 0 || field->AttachedCount() > 0) return false;
  const TAttrField* set = field->AttrSet();
  return set != nullptr && set->Kind() != akPicture;
}

void TPropEditor::SaveAsDefault() {
  if (job_ != nullptr) job_->SaveFieldAsDefault();
}

void TPropEditor::RestoreDefaults() {
  if (job_ != nullptr) job_->RestoreArticleDefaults();
}

// Lengths are stored in hundredths of a millimetre, and this rounds to the nearest unit.
int32_t TPropEditor::MillimetresToStored(double mm) { return RoundToI32(static_cast<long double>(mm) * 100); }

double TPropEditor::StoredToMillimetres(int32_t value) { return value / 100.0; }

int32_t TPropEditor::DegreesToStored(double degrees) { return RoundToI32(static_cast<long double>(degrees) * 10); }

int TPropEditor::StyleIndex(uint8_t style) {
  const bool bold = (style & fsBold) != 0;
  const bool italic = (style & fsItalic) != 0;
  // Index 0 is plain, 1 is bold, 2 is italic and 3 is both. StyleOfIndex reverses this and gives
  // plain for any other index.
  return bold && italic ? 3 : bold ? 1 : italic ? 2 : 0;
}

uint8_t TPropEditor::StyleOfIndex(int index) {
  switch (index) {
    case 1: return fsBold;
    case 2: return fsItalic;
    case 3: return fsBold | fsItalic;
    default: return 0;
  }
}

std::string TPropEditor::SizeHint(const std::string& hint, int size) {
  // A size of 0 returns the hint alone. Otherwise points become millimetres with one decimal: 12
  // gives 12/72×25.4, shown as "4.2 mm".
  if (size == 0) return hint;
  char mm[32];
  const auto end = std::to_chars(mm, mm + sizeof mm, static_cast<double>(size) / 72.0 * 25.4,
                                 std::chars_format::fixed, 1).ptr;
  return hint + " " + std::string(mm, end) + " mm";
}

TTextBoxFont TPropEditor::TextBoxFont(const std::string& face, int language) {
  // An empty face shows in ARIAL, and any face other than the program's own shows as itself. The
  // program's own faces use ARIAL with 238 for Polish, and MS SAN SERIF with 0 otherwise.
  if (face.empty()) return {"ARIAL", std::nullopt};
  if (!IsMakerFontFace(face)) return {face, std::nullopt};
  if (language == kPolish) return {"ARIAL", 238};
  return {"MS SAN SERIF", 0};
}
