// A slot of a plate where one strip of an article can be placed; the same
// class marks an article's origin.
#pragma once

#include <cstdint>
#include <memory>

#include "core/model/Geometry.h"
#include "core/stream/Collection.h"

class Canvas;
class TArticolo;
class TBaseField;
class TPiastra;

// The stored members of a slot. A plate keeps a slot that holds no strip,
// article or fields as this record alone and makes its object when asked.
struct TAnchorRecord {
  int32_t Reserved = 0;
  int32_t X = 0;
  int32_t Y = 0;
  int32_t Column = 0;
  int32_t Row = 0;
  int32_t MarkSize = 0;
  int32_t ArticleIndex = 0;
  uint8_t Framed = 0;
  uint8_t Dragging = 0;

  bool operator==(const TAnchorRecord&) const = default;
};

class TAnchorPoint : public TStreamableObject {
 public:
  int32_t Reserved = 0;
  int32_t X = 0;  // hundredths of a millimetre
  int32_t Y = 0;
  int32_t Column = 0;  // from 1 on a plate, 0 for an origin mark
  int32_t Row = 0;
  int32_t MarkSize = 0;
  // The placed article's index in the job's (or spool file's) article list
  // as last stored or loaded; -1 for none. Store computes it afresh.
  mutable int32_t ArticleIndex = 0;
  uint8_t Framed = 0;
  uint8_t Dragging = 0;
  std::unique_ptr<TCollection> Fields;  // of TBaseField: the placed strip's fields, or none
  std::unique_ptr<TBaseField> Special;  // the placed strip's special field, or none

  // Run-time links.
  TPiastra* Plate = nullptr;
  TArticolo* Article = nullptr;

  TAnchorPoint();
  explicit TAnchorPoint(const TAnchorRecord& record);
  ~TAnchorPoint() override;
  TAnchorPoint(const TAnchorPoint&) = delete;
  TAnchorPoint& operator=(const TAnchorPoint&) = delete;

  uint16_t StreamCode() const override { return 1190; }
  void Load(TObjectStream& stream) override;
  // Reads one slot's record from the stream, without its class code; makes
  // the slot object only when the slot names an article or holds fields
  // (none for a bare slot, whose record is all there is).
  static std::unique_ptr<TAnchorPoint> LoadSlot(TObjectStream& stream, TAnchorRecord& record);
  void Store(TObjectStream& stream) const override;

  TPoint Position() const { return TPoint{X, Y}; }
  TAnchorRecord Record() const;
  void SetRecord(const TAnchorRecord& record);
  // The index of the placed article in its plate's job (-1 for none), noted
  // in ArticleIndex as storing notes it.
  int32_t NoteArticleIndex() const;
  // Places article (none frees the slot); the strip's fields follow it.
  // Fields are neither made nor freed.
  void SetArticle(TArticolo* article);
  // With an article placed and no fields yet: makes the strip's fields.
  void CreateFields();
  // The slot as storing it without its strip's fields and loading it back
  // makes it: no fields, plate or article, and the index of its article in
  // its plate's job (-1 for none), also noted here as storing notes it.
  std::unique_ptr<TAnchorPoint> CopyWithoutFields() const;
  // Frees the strip's fields and special field.
  void ClearFields();
  // Frames the placed article's solid outline at this slot.
  void FrameOutline(Canvas& canvas, long double zoom) const;
  // The strip's field under a plate point: field is the top-level field (or
  // the special field), subField the innermost field hit (none for the
  // special field).
  void FieldAt(const TPoint& point, TBaseField*& field, TBaseField*& subField) const;
  TBaseField* StripField(int32_t index) const;
};
