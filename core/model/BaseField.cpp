/*
 * Manages a field's editor links, passes the article, anchor, selection and zoom down to its
 * sub-fields, maps the field's model rectangle to and from its sizing box, and streams and copies
 * the field. The edit state (sizing box, size hook, and the pools whose edit holds the field) is
 * created by EditState on first use. ReleaseIdleEditState frees it once it holds nothing, so every
 * setter that may clear a member calls it last. Copy copies member by member when Store followed
 * by Load would give back every member unchanged, and goes through a stream otherwise;
 * CopyDirectly must follow any change to Store and Load.
 */
#include "core/model/BaseField.h"

#include <algorithm>
#include <typeinfo>
#include <utility>
#include <vector>

#include "core/attr/AttrMng.h"
#include "core/stream/Extended80.h"
#include "core/stream/ObjectStream.h"

// A job holds an object per field: one more byte beyond this puts every
// field into the allocator's next size class, a sixth larger.
static_assert(sizeof(TBaseField) <= 192 || sizeof(void*) != 8, "TBaseField outgrew 192 bytes");

TBaseField::TBaseField() = default;

TBaseField::~TBaseField() {
  if (!edit_) return;
  // A pool's edit must never keep a freed field.
  const std::vector<TAttrMng*> pools = std::exchange(edit_->Pools, {});
  for (TAttrMng* pool : pools) pool->ForgetField(this);
}

// Creates the state on first use; a caller that might leave it empty must call
// ReleaseIdleEditState afterwards.
TBaseField::TEditState& TBaseField::EditState() {
  if (!edit_) edit_ = std::make_unique<TEditState>();
  return *edit_;
}

void TBaseField::ReleaseIdleEditState() {
  if (edit_ && edit_->Idle()) edit_.reset();
}

void TBaseField::NoteInEdit(TAttrMng* pool) {
  std::vector<TAttrMng*>& pools = EditState().Pools;
  // A pool is listed once however often it is noted, so a single NoteOutOfEdit removes it.
  if (std::find(pools.begin(), pools.end(), pool) == pools.end()) pools.push_back(pool);
}

void TBaseField::NoteOutOfEdit(TAttrMng* pool) {
  // With no state there is nothing to forget, and none is created.
  if (!edit_) return;
  std::erase(edit_->Pools, pool);
  ReleaseIdleEditState();
}

TFieldPaintBox* TBaseField::PaintBox() const { return edit_ ? edit_->PaintBox : nullptr; }

void TBaseField::SetPaintBox(TFieldPaintBox* box) {
  // Clearing the box of a field that has no state would only create a state to free it again.
  if (box == nullptr && !edit_) return;
  EditState().PaintBox = box;
  ReleaseIdleEditState();
}

void TBaseField::SetOnSizeChanged(std::function<void(TBaseField&)> handler) {
  if (!handler && !edit_) return;
  EditState().OnSizeChanged = std::move(handler);
  ReleaseIdleEditState();
}

// Article and anchor go recursively to children and attached fields alike; SetSelected reaches
// only children.
void TBaseField::SetArticle(TArticolo* article) {
  Article = article;
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->SetArticle(article);
  for (int32_t i = 0; i < AttachedCount(); ++i) AttachedField(i)->SetArticle(article);
}

void TBaseField::SetAnchor(TAnchorPoint* anchor) {
  Anchor = anchor;
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->SetAnchor(anchor);
  for (int32_t i = 0; i < AttachedCount(); ++i) AttachedField(i)->SetAnchor(anchor);
}

void TBaseField::SetSelected(uint8_t value) {
  Selected = value;
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->SetSelected(value);
}

void TBaseField::SetHasChildren(bool value) {
  hasChildren_ = value;
  if (value) {
    // An existing list is kept; a new one starts with capacity 10.
    if (!Children) Children = std::make_unique<TCollection>(10);
  } else {
    Children.reset();
  }
}

void TBaseField::LinkSubFields() {
  // Links only direct sub-fields; deeper levels are linked by their own Load or CopyDirectly.
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->Parent = this;
  for (int32_t i = 0; i < AttachedCount(); ++i) AttachedField(i)->Parent = this;
}

TBaseField* TBaseField::HitTest(const TModelPoint& point, int32_t originX, int32_t originY) {
  // An uneditable or unanchored field is never hit, and neither are its children.
  if (Editable == 0 || Anchor == nullptr) return nullptr;
  int32_t left = originX + X;
  int32_t top = originY + Y;
  if (Parent != nullptr) {
    left += Parent->X;
    top += Parent->Y;
  }
  // The rectangle is half-open: with left 100 and Width 50, X 100 hits and X 150 misses. Only the
  // direct parent's offset is added.
  const bool hit = left <= point.X && point.X < left + Width && top <= point.Y && point.Y < top + Height;
  // A colour-code field answers as a whole, so none of its sub-fields is ever picked.
  if (!hasChildren_ || ColourCode != 0) return hit ? this : nullptr;
  // A field flagged with children but holding none is never hit. Otherwise the first child under
  // the point wins over the field itself.
  if (ChildCount() == 0) return nullptr;
  for (int32_t i = 0; i < ChildCount(); ++i) {
    if (TBaseField* found = Child(i)->HitTest(point, originX, originY)) return found;
  }
  return hit ? this : nullptr;
}

void TBaseField::AttachPaintBox(TFieldPaintBox* box) {
  SetPaintBox(box);
  if (box == nullptr) return;
  UpdatePaintBoxBounds();
  // Field events are bound only for sub-fields.
  if (Parent != nullptr) box->BindFieldEvents(this);
}

void TBaseField::DetachPaintBox() {
  // The events are unbound before the box is cleared, because PaintBox() returns nullptr
  // afterwards.
  if (Parent != nullptr && PaintBox() != nullptr) PaintBox()->BindFieldEvents(nullptr);
  SetPaintBox(nullptr);
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->DetachPaintBox();
}

void TBaseField::UpdatePaintBoxBounds() {
  TFieldPaintBox* const box = PaintBox();
  if (box == nullptr) return;
  // A sub-field's box sits at its offset in device units, less the scroll position. A top-level
  // box only takes the new size, one pixel wider and higher.
  int32_t left = Parent != nullptr ? X : 0;
  int32_t top = Parent != nullptr ? Y : 0;
  int32_t width = Width;
  int32_t height = Height;
  box->ModelToDevice(left, top, Zoom);
  box->ModelToDevice(width, height, Zoom);
  // While SetBounds runs, Updating makes PaintBoxResize return at once, so the rounded device
  // bounds are not written back into the model.
  Updating = 1;
  if (Parent != nullptr) {
    int32_t horz = 0;
    int32_t vert = 0;
    if (box->ScrollPositions(horz, vert)) {
      left -= horz;
      top -= vert;
    }
    box->SetBounds({left, top, width, height});
  } else {
    // The box of a top-level field stays where the editor put it.
    const TBoxBounds placed = box->Bounds();
    box->SetBounds({placed.Left, placed.Top, width + 1, height + 1});
  }
  Updating = 0;
}

void TBaseField::SetZoom(long double zoom) {
  Zoom = zoom;
  // The box is resized at the new zoom before the children; attached fields keep their zoom.
  UpdatePaintBoxBounds();
  for (int32_t i = 0; i < ChildCount(); ++i) Child(i)->SetZoom(zoom);
}

void TBaseField::PaintBoxResize() {
  TFieldPaintBox* const box = PaintBox();
  // This is the reverse of UpdatePaintBoxBounds: the scroll position is added back and the device
  // values are turned into model units.
  if (Updating != 0 || box == nullptr) return;
  const TBoxBounds bounds = box->Bounds();
  int32_t left = bounds.Left;
  int32_t top = bounds.Top;
  int32_t horz = 0;
  int32_t vert = 0;
  if (box->ScrollPositions(horz, vert)) {
    left += horz;
    top += vert;
  }
  int32_t width = bounds.Width;
  int32_t height = bounds.Height;
  box->DeviceToModel(left, top, Zoom);
  box->DeviceToModel(width, height, Zoom);
  // A box still as wide (high) as the field's size places it was moved, not
  // sized: the field keeps that size exactly, which the whole pixels would
  // round.
  int32_t placedWidth = Width;
  int32_t placedHeight = Height;
  box->ModelToDevice(placedWidth, placedHeight, Zoom);
  // The extra pixel that a top-level box was given is taken into account. Example: if Width 1234
  // gives 49 pixels and 49 pixels give back 1225, then a box still 49 wide (50 at top level) keeps
  // Width 1234.
  const int32_t edge = Parent != nullptr ? 0 : 1;
  if (bounds.Width == placedWidth + edge) width = Width;
  if (bounds.Height == placedHeight + edge) height = Height;
  // A pure move updates X and Y but never calls the size hook.
  const bool resized = width != Width || height != Height;
  X = left;
  Y = top;
  Width = width;
  Height = height;
  if (resized) CallOnSizeChanged();
}

void TBaseField::CallOnSizeChanged() {
  if (!edit_ || !edit_->OnSizeChanged) return;
  // The handler may clear itself or the box; the state that holds it stays
  // until it returns.
  ++edit_->Calls;
  edit_->OnSizeChanged(*this);
  --edit_->Calls;
  ReleaseIdleEditState();
}

namespace {

// A text the stream keeps as it is: it would cut it at a zero byte or refuse it.
bool StreamKeepsText(const std::string& text) {
  return text.size() <= TObjectStream::kMaxStringLength && text.find('\0') == std::string::npos;
}

bool IsPlainFieldList(const TCollection* list) {
  if (list == nullptr) return true;
  // A list of a derived collection class, a null item, or an item of any field class other than
  // TBaseField rules out the member-by-member copy.
  if (typeid(*list) != typeid(TCollection)) return false;
  for (int32_t i = 0; i < list->Count(); ++i) {
    const TStreamableObject* item = list->Items(i);
    if (item == nullptr || typeid(*item) != typeid(TBaseField)) return false;
  }
  return true;
}

// The list as loading it back makes it: the same capacity, each field copied.
std::unique_ptr<TCollection> CopyFieldList(const TCollection& list) {
  auto copy = std::make_unique<TCollection>(list.Capacity());
  copy->Reserve(list.Count());
  // Each copy is handed to the list through release(), and copies sub-fields recursively through
  // Copy.
  for (int32_t i = 0; i < list.Count(); ++i) copy->Insert(list.ItemAs<TBaseField>(i)->Copy().release());
  return copy;
}

}  // namespace

std::unique_ptr<TBaseField> TBaseField::Copy() const {
  if (!CopiesDirectly()) return DeepCopy(*this);
  return CopyDirectly();
}

bool TBaseField::CopiesDirectly() const {
  // The type must match exactly, because a derived field stores members that this copy would drop.
  if (typeid(*this) != typeid(TBaseField) || !StreamKeepsText(Text) || !StreamKeepsText(GenGroup)) return false;
  // Children counts only while hasChildren_ is set, the same rule Store follows.
  const TCollection* children = hasChildren_ ? Children.get() : nullptr;
  if (!IsPlainFieldList(children) || !IsPlainFieldList(Attached.get())) return false;
  for (int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
    if (!children->ItemAs<TBaseField>(i)->CopiesDirectly()) return false;
  }
  for (int32_t i = 0; i < AttachedCount(); ++i) {
    if (!AttachedField(i)->CopiesDirectly()) return false;
  }
  return true;
}

// Mirrors Store followed by Load.
std::unique_ptr<TBaseField> TBaseField::CopyDirectly() const {
  auto copy = std::make_unique<TBaseField>();
  copy->Version = Version;
  copy->X = X;
  copy->Y = Y;
  copy->Width = Width;
  copy->Height = Height;
  copy->Kind = Kind;
  copy->hasChildren_ = hasChildren_;
  if (hasChildren_) {
    const TCollection none;
    // A child flag without a list still gets an empty list, because Store writes an empty
    // collection in that case.
    copy->Children = CopyFieldList(Children ? *Children : none);
  }
  if (Attached) copy->Attached = CopyFieldList(*Attached);
  copy->AttrId = AttrId;
  // StoredExtended gives Zoom the value it would have after WriteExtended and ReadExtended, so the
  // copy matches a reloaded field.
  copy->Zoom = StoredExtended(Zoom);
  copy->Text = Text;
  copy->Selected = Selected;
  copy->HasSide = HasSide;
  copy->LeftSide = LeftSide;
  copy->Position = Position;
  copy->Editable = Editable;
  copy->RemapMark = RemapMark;
  copy->LayoutMark = LayoutMark;
  copy->ColourCode = ColourCode;
  copy->CharCount = CharCount;
  copy->GenRow = GenRow;
  copy->GenGroup = GenGroup;
  copy->Visible = Visible;
  // Fields of any other version get -1 here, as Load gives them.
  copy->StripPitch = Version == 1 ? StripPitch : -1;
  // Run-time members keep their defaults; only Parent is set on the copied sub-fields.
  copy->LinkSubFields();
  return copy;
}

std::unique_ptr<TCollection> TBaseField::LoadFieldList(TObjectStream& stream) {
  std::unique_ptr<TCollection> list = GetListOf<TBaseField>(stream);
  return list;
}

void TBaseField::Load(TObjectStream& s) {
  Version = s.ReadI32();
  X = s.ReadI32();
  Y = s.ReadI32();
  Width = s.ReadI32();
  Height = s.ReadI32();
  Kind = s.ReadU8();
  hasChildren_ = s.ReadBool();
  // The flag decides whether a list follows in the stream, so Children exists exactly when
  // hasChildren_ is set.
  Children = hasChildren_ ? LoadFieldList(s) : nullptr;
  Attached = s.ReadBool() ? LoadFieldList(s) : nullptr;
  AttrId = s.ReadI32();
  Zoom = s.ReadExtended();
  Text = s.ReadStr();
  Selected = s.ReadBool();
  HasSide = s.ReadBool();
  LeftSide = s.ReadBool();
  Position = s.ReadI32();
  Editable = s.ReadBool();
  RemapMark = s.ReadBool();
  LayoutMark = s.ReadBool();
  ColourCode = s.ReadBool();
  CharCount = s.ReadI32();
  GenRow = s.ReadI32();
  GenGroup = s.ReadStr();
  Visible = s.ReadBool();
  // StripPitch is present in the stream only for version 1 records.
  StripPitch = Version == 1 ? s.ReadI32() : -1;

  // Run-time links are reset after reading. SetPaintBox(nullptr) frees a state that held only the
  // box, and SetArticle and SetAnchor clear the whole subtree.
  Parent = nullptr;
  SetPaintBox(nullptr);
  Updating = 0;
  Locked = 0;
  LinkSubFields();
  SetArticle(nullptr);
  SetAnchor(nullptr);
}

void TBaseField::Store(TObjectStream& s) const {
  s.WriteI32(Version);
  s.WriteI32(X);
  s.WriteI32(Y);
  s.WriteI32(Width);
  s.WriteI32(Height);
  s.WriteU8(Kind);
  s.WriteU8(hasChildren_ ? 1 : 0);
  // After a set child flag the stream always carries a collection, empty if the field has no list.
  if (hasChildren_) {
    if (Children) {
      s.Put(*Children);
    } else {
      s.Put(TCollection());
    }
  }
  s.WriteU8(Attached ? 1 : 0);
  if (Attached) s.Put(*Attached);
  s.WriteI32(AttrId);
  s.WriteExtended(Zoom);
  s.WriteStr(Text);
  s.WriteBool(Selected != 0);
  s.WriteBool(HasSide != 0);
  s.WriteBool(LeftSide != 0);
  s.WriteI32(Position);
  s.WriteBool(Editable != 0);
  s.WriteBool(RemapMark != 0);
  s.WriteBool(LayoutMark != 0);
  s.WriteBool(ColourCode != 0);
  s.WriteI32(CharCount);
  s.WriteI32(GenRow);
  s.WriteStr(GenGroup);
  s.WriteBool(Visible != 0);
  // StripPitch is written only for version 1, matching Load.
  if (Version == 1) s.WriteI32(StripPitch);
}
