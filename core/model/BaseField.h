// A field of a marker strip: a rectangle that shows one text (or a picture or
// barcode, by its attribute set), with a kind, optional sub-fields and the
// links that the job, the generator and print preparation hang on it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/FieldPaintBox.h"
#include "core/stream/Collection.h"
#include "core/stream/StreamableObject.h"

class TArticolo;
class TAnchorPoint;
class TAttrMng;
class TAttrField;

enum TFieldKind : uint8_t {
  fkInput = 0,
  fkReference = 1,
  fkHeader = 2,
  fkSpecial = 3,
};

// A point in plate model coordinates (0.01 mm).
struct TModelPoint {
  int32_t X = 0;
  int32_t Y = 0;
};

class TBaseField : public TStreamableObject {
 public:
  static constexpr int32_t kVersion = 1;

  // An empty field for Load.
  TBaseField();
  // A new field of Kind whose attribute set is the article's preset for Kind,
  // interned into the article's pool.
  TBaseField(TArticolo* article, uint8_t kind);
  ~TBaseField() override;
  TBaseField(const TBaseField&) = delete;
  TBaseField& operator=(const TBaseField&) = delete;

  uint16_t StreamCode() const override { return 1100; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;
  // The field as storing it and loading it back makes it (sub-fields and
  // all; no article, anchor, sizing box, size hook or edit), copied member by
  // member where it can be and through a stream otherwise.
  std::unique_ptr<TBaseField> Copy() const;

  // Sets the text; a colour-code field hands it out over its sub-fields.
  void SetText(const std::string& text);
  void SetArticle(TArticolo* article);
  void SetAnchor(TAnchorPoint* anchor);
  // On the field and, recursively, its children (not its attached fields).
  void SetSelected(uint8_t value);
  bool HasChildren() const { return hasChildren_; }
  // true: an empty Children collection when there is none; false: frees it.
  void SetHasChildren(bool value);
  // Hit test in plate coordinates: the field or sub-field under Point, or
  // nullptr.
  TBaseField* FieldAt(const TModelPoint& point);

  // The attribute set of the field in its article's pool, or nullptr.
  TAttrField* AttrSet() const;

  // Binding to a sizing box of the field layout editor.
  TFieldPaintBox* PaintBox() const;
  // Only sets the box: no bounds, no events (AttachPaintBox does those).
  void SetPaintBox(TFieldPaintBox* box);
  void AttachPaintBox(TFieldPaintBox* box);
  void DetachPaintBox();
  void UpdatePaintBoxBounds();
  void SetZoom(long double zoom);
  // Called by PaintBoxResize when the box's size changed the field's size.
  void SetOnSizeChanged(std::function<void(TBaseField&)> handler);
  void PaintBoxResize();
  // Draws the field on its own in its sizing box: a yellow box with a red
  // outline and the field's content.
  void EditorPaint();
  // EditorPaint of every leaf field below this one that has a sizing box.
  void PaintAll();

  // Sub-field i of Children / Attached.
  int32_t ChildCount() const { return Children ? Children->Count() : 0; }
  TBaseField* Child(int32_t index) const { return Children->ItemAs<TBaseField>(index); }
  int32_t AttachedCount() const { return Attached ? Attached->Count() : 0; }
  TBaseField* AttachedField(int32_t index) const { return Attached->ItemAs<TBaseField>(index); }
  // Makes this field the Parent of every field of Children and Attached.
  void LinkSubFields();

  // The pools whose multi-field edit holds this field; they forget the field
  // when it is destroyed, and it forgets them when they clear their edit.
  void NoteInEdit(TAttrMng* pool);
  void NoteOutOfEdit(TAttrMng* pool);

  // Stored. The members are ordered by size, not as they are stored, so
  // that the small ones fill the gaps and a field fits the allocator's
  // 192-byte class: a job holds an object per field, ten fields a plate.
  int32_t Version = kVersion;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t AttrId = 0;
  int32_t Position = -1;
  int32_t CharCount = 1;
  int32_t GenRow = -1;
  int32_t StripPitch = -1;  // version 1 records only
  long double Zoom = 1.0L;
  std::unique_ptr<TCollection> Children;  // exactly when HasChildren()
  std::unique_ptr<TCollection> Attached;  // non-editable sub-fields, optional

  // Run time.
  TBaseField* Parent = nullptr;
  TArticolo* Article = nullptr;
  TAnchorPoint* Anchor = nullptr;

  // Stored.
  std::string Text;
  std::string GenGroup;
  uint8_t Kind = fkInput;
  uint8_t Selected = 0;
  uint8_t HasSide = 0;
  uint8_t LeftSide = 0;
  uint8_t Editable = 1;
  uint8_t RemapMark = 0;
  uint8_t LayoutMark = 0;
  uint8_t ColourCode = 0;
  uint8_t Visible = 1;

  // Run time.
  uint8_t Overflow = 0;
  uint8_t Updating = 0;
  // The field does not respond to the mouse in the field layout editor;
  // never stored, so 0 after loading and in every stream copy.
  uint8_t Locked = 0;

 private:
  // What a field holds only while the field layout editor shows it or a
  // multi-field edit holds it: made on demand, freed when it holds nothing.
  struct TEditState {
    TFieldPaintBox* PaintBox = nullptr;
    std::function<void(TBaseField&)> OnSizeChanged;
    std::vector<TAttrMng*> Pools;
    // Calls of OnSizeChanged under way: the state is kept through them.
    int32_t Calls = 0;

    bool Idle() const { return PaintBox == nullptr && !OnSizeChanged && Pools.empty() && Calls == 0; }
  };

  void HandOutColourCode();
  TBaseField* HitTest(const TModelPoint& point, int32_t originX, int32_t originY);
  static std::unique_ptr<TCollection> LoadFieldList(TObjectStream& stream);
  // Whether storing and loading keeps every member of the field and of its
  // sub-fields as it is (texts without a zero byte or an overlong length,
  // lists and sub-fields of exactly the base classes).
  bool CopiesDirectly() const;
  std::unique_ptr<TBaseField> CopyDirectly() const;

  TEditState& EditState();
  void CallOnSizeChanged();
  // Frees the edit state once it holds nothing.
  void ReleaseIdleEditState();

  bool hasChildren_ = false;
  std::unique_ptr<TEditState> edit_;
};
