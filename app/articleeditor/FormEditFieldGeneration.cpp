// The article editor's new fields and typed values: fields from a band or
// from the generation group, typed positions and sizes of the selection,
// and the re-placing of the grips after them.
#include <QGroupBox>
#include <QToolButton>
#include <algorithm>
#include <iterator>

#include "app/articleeditor/EditPaintBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/articleeditor/LayoutCanvasLogic.h"
#include "app/articleeditor/LayoutPropagation.h"
#include "app/widgets/PrivateMessage.h"
#include "app/articleeditor/Righello.h"
#include "app/widgets/ScrollBox.h"
#include "app/widgets/SpinEdit.h"
#include "app/articleeditor/StretchHandle.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/canvas/ScreenCaps.h"

namespace {

// Text numbers and message-box flags for the size error in CreateGeneratedField. kMinGeneratedSize
// is compared with model values, and kMaxRepetitions bounds the repetition count.
constexpr int32_t kTextInvalidData = 3108;
constexpr int32_t kTextErrorCaption = 1001;
constexpr int32_t kStopIconOk = 16;
constexpr int32_t kMinGeneratedSize = 10;
constexpr int32_t kMaxRepetitions = 200;

// Screen metrics, used to turn the band's pixels into model units.
TDeviceCapsMetrics Screen() { return TDeviceCapsMetrics(ScreenCaps()); }

// The frame of the grips around boxes, as attaching them gives it.
QRect FrameAround(const std::vector<QWidget*>& boxes) {
  QRect frame;
  // The first box starts the frame (i == 0), and each later box is attached to it the way the
  // grips attach it.
  for (size_t i = 0; i < boxes.size(); ++i) frame = TStretchGeometry::AttachFrame(frame, i == 0, boxes[i]->geometry());
  return frame;
}

}  // namespace

// Requires element_ to be non-null. The new field takes the corner, size and current zoom from
// rect, is inserted among the element's children, and gets its own paint box.
TBaseField* TFormEditField::NewChildField(const TRect& rect) {
  // The element is marked as having children before its first child is inserted.
  element_->SetHasChildren(true);
  auto* field = new TBaseField(editedArticle_, element_->Kind);
  field->Parent = element_;
  field->X = rect.Left;
  field->Y = rect.Top;
  field->Width = rect.Width();
  field->Height = rect.Height();
  field->Zoom = zoom_;
  element_->Children->Insert(field);
  MakeChildBox(field);
  return field;
}

void TFormEditField::CreateFieldFromBand() {
  // The band from bandStart_ to bandEnd_ is in screen pixels. It becomes a model rectangle using
  // the scroll ranges and zoom_.
  const TRect r = TLayoutCanvasLogic::BandToModel(Screen(), bandStart_, bandEnd_, ScrollBox1->HorzRange(),
                                                  ScrollBox1->VertRange(), zoom_);
  // New-field mode ends even with no element; SelectMode below switches the tool buttons back.
  newFieldMode_ = false;
  if (element_ != nullptr) {
    touched_ = true;
    TBaseField* field = NewChildField(r);
    PaintBox->repaint();
    // The new field becomes the only selection, since no modifier is passed, and the grips are
    // raised above every box.
    SelectControl(BoxOf(field), Qt::NoModifier);
    StretchHandle1->BringAllToFront();
  }
  SelectMode();
}

void TFormEditField::TypedPosition(TSpinEdit* box, bool horizontal) {
  if (updating_) return;
  // The guard stops spin boxes that are updated as a result of the move from re-entering this
  // handler.
  TUpdatingGuard guard(updating_);
  // The typed millimetres are converted against the box's maximum into one model value.
  // MoveSelectionX or MoveSelectionY then applies that value to every selected field.
  const int32_t d = TLayoutCanvasLogic::TypedPosition(box->Value(), box->maximum());
  const std::vector<TBaseField*> fields = SelectedFields();
  if (horizontal) {
    TLayoutCanvasLogic::MoveSelectionX(fields, d);
  } else {
    TLayoutCanvasLogic::MoveSelectionY(fields, d);
  }
  RefreshCanvas();
}

void TFormEditField::TypedSize(TSpinEdit* box, bool horizontal) {
  if (updating_) return;
  TUpdatingGuard guard(updating_);
  const int32_t d = TLayoutCanvasLogic::TypedSize(box->Value(), box->maximum());
  // Every selected field gets the same width, or the same height.
  for (TBaseField* field : SelectedFields()) (horizontal ? field->Width : field->Height) = d;
  RefreshCanvas();
}

// After a typed value: the boxes follow their fields, and the grips follow
// the boxes once the change has been handled.
void TFormEditField::RefreshCanvas() {
  // Each selected field's paint box is re-bounded from its model values. The frame of those boxes
  // is saved for PlaceHandles.
  std::vector<QWidget*> boxes;
  for (TBaseField* field : SelectedFields()) {
    field->UpdatePaintBoxBounds();
    if (TEditPaintBox* box = BoxOf(field)) boxes.push_back(box);
  }
  touched_ = true;
  // With no boxes, savedGripRect_ keeps its previous frame.
  if (!boxes.empty()) savedGripRect_ = FrameAround(boxes);
  UpdatePositionLimits();
  // Posting the message defers the grip placement until event() receives it, after this handler
  // has returned.
  PostPrivateMessage(this, kPlaceHandlesMessage);
}

void TFormEditField::EditXChange() { TypedPosition(EditX, true); }
void TFormEditField::EditYChange() { TypedPosition(EditY, false); }
void TFormEditField::EWidthChange() { TypedSize(EWidth, true); }
void TFormEditField::EHeightChange() { TypedSize(EHeight, false); }

void TFormEditField::PlaceHandles() {
  PaintBox->update();
  // SetBoundsNoMove puts the grips on the saved frame without moving the boxes. This happens only
  // while the grips are attached and the frame is valid.
  if (StretchHandle1->IsAttached() && savedGripRect_.isValid()) StretchHandle1->SetBoundsNoMove(savedGripRect_);
  PaintBox->repaint();
  for (TBaseField* field : SelectedFields()) {
    if (TEditPaintBox* box = BoxOf(field)) box->repaint();
  }
  StretchHandle1->update();
  // The rulers mark the selection's current bounds.
  MarkRulers(SelectionRect());
}

void TFormEditField::CreateGeneratedField() {
  if (element_ == nullptr) return;
  // Any selection is released before the generated field is made.
  ReleaseSelection();
  const int32_t x = TLayoutCanvasLogic::ToModel(EGenX->Value());
  const int32_t y = TLayoutCanvasLogic::ToModel(EGenY->Value());
  const int32_t width = TLayoutCanvasLogic::ToModel(EGenWidth->Value());
  const int32_t height = TLayoutCanvasLogic::ToModel(EGenHeight->Value());
  // The count is rounded and kept within 1..200. For example, 0 becomes 1 and 250 becomes 200.
  const int32_t repetitions = std::clamp(RoundToI32(EGenRep->Value()), 1, kMaxRepetitions);
  // Width is checked before height. The first size under the minimum shows the error, moves focus
  // to its box and creates nothing.
  for (const auto& [size, box] : {std::pair{width, EGenWidth}, std::pair{height, EGenHeight}}) {
    if (size >= kMinGeneratedSize) continue;
    AskUser(UiText(kTextInvalidData), UiText(kTextErrorCaption), kStopIconOk, this);
    box->setFocus(Qt::OtherFocusReason);
    return;
  }
  // NextGenerationX places EGenX for the next field, from this rectangle and the element width. It
  // is set quietly under the guard, so EGenXChange does not run.
  const TRect rect = TLayoutCanvasLogic::GeneratedRect(x, y, width, height, repetitions);
  {
    TUpdatingGuard guard(updating_);
    EGenX->SetValueQuietly(TLayoutCanvasLogic::NextGenerationX(rect, element_->Width));
  }
  // The new X changes how wide and high a generated field may be.
  SetGenerationLimits();
  touched_ = true;
  TBaseField* field = NewChildField(rect);
  PaintBox->repaint();
  SelectControl(BoxOf(field), Qt::NoModifier);
  // Borders are switched on for the new field's sides that touch other children.
  SetTouchingBorders(field);
  StretchHandle1->BringAllToFront();
  SelectMode();
}

void TFormEditField::SetGenerationLimits() {
  if (element_ == nullptr) return;
  TUpdatingGuard guard(updating_);
  // The limits come from the element's size and the current generation corner.
  const TPositionLimits limits =
      TLayoutCanvasLogic::GenerationLimits(element_->Width, element_->Height, EGenX->Value(), EGenY->Value());
  EGenWidth->setMaximum(limits.MaxWidth);
  EGenHeight->setMaximum(limits.MaxHeight);
}

// Returns without change unless the scratch set, the element and the article all exist.
void TFormEditField::SetTouchingBorders(TBaseField* field) {
  if (scratch_ == nullptr || element_ == nullptr || editedArticle_ == nullptr) return;
  std::vector<TRect> others;
  for (int32_t i = 0; i < element_->ChildCount(); ++i) {
    const TBaseField* g = element_->Child(i);
    // Every other child is described as left, top, right and bottom edges.
    if (g != field) others.push_back(TRect{g->X, g->Y, g->X + g->Width, g->Y + g->Height});
  }
  const TRect f{field->X, field->Y, field->X + field->Width, field->Y + field->Height};
  const TTouchingSides sides = TLayoutCanvasLogic::TouchingSides(f, others);
  // The order left, top, right, bottom matches the indexes of sides.
  const std::pair<uint8_t*, TAttrProp> borders[] = {{&scratch_->BorderLeft, apBorderLeft},
                                                    {&scratch_->BorderTop, apBorderTop},
                                                    {&scratch_->BorderRight, apBorderRight},
                                                    {&scratch_->BorderBottom, apBorderBottom}};
  bool any = false;
  for (size_t i = 0; i < std::size(borders); ++i) {
    if (!sides[i]) continue;
    *borders[i].first = 1;
    scratch_->SetChanged(borders[i].second, true);
    any = true;
  }
  // With no touching side, nothing is applied or repainted.
  if (!any) return;
  touched_ = true;
  // As in ApplyAndRepaint, the user counts are raised before ApplyEdit.
  TLayoutPropagation::RaiseUserCounts(*editedArticle_);
  editedArticle_->Pool()->ApplyEdit();
  if (TEditPaintBox* box = BoxOf(field)) box->update();
}
