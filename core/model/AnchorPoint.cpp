/*
 * An anchor holds a record of position, grid cell, mark size and article index, links to its plate
 * and article, and optionally owns strip fields and a special field. Load and Store handle the
 * record, then a flag and object for the fields, then a flag and object for the special field.
 * Loaded fields point back to their anchor with no article until SetArticle passes one down.
 */
#include "core/model/AnchorPoint.h"

#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/stream/ObjectStream.h"

TAnchorPoint::TAnchorPoint() = default;

TAnchorPoint::TAnchorPoint(const TAnchorRecord& record) { SetRecord(record); }

void TAnchorPoint::SetRecord(const TAnchorRecord& record) {
  Reserved = record.Reserved;
  X = record.X;
  Y = record.Y;
  Column = record.Column;
  Row = record.Row;
  MarkSize = record.MarkSize;
  ArticleIndex = record.ArticleIndex;
  Framed = record.Framed;
  Dragging = record.Dragging;
}

TAnchorRecord TAnchorPoint::Record() const {
  return TAnchorRecord{Reserved, X, Y, Column, Row, MarkSize, ArticleIndex, Framed, Dragging};
}

int32_t TAnchorPoint::NoteArticleIndex() const {
  // The index is recomputed from the plate's current list and is -1 without a plate or an article.
  ArticleIndex = -1;
  if (Plate != nullptr && Article != nullptr) ArticleIndex = Plate->ArticleIndex(Article);
  return ArticleIndex;
}

TAnchorPoint::~TAnchorPoint() { ClearFields(); }

namespace {

TAnchorRecord ReadRecord(TObjectStream& stream) {
  TAnchorRecord record;
  record.Reserved = stream.ReadI32();
  record.X = stream.ReadI32();
  record.Y = stream.ReadI32();
  record.Column = stream.ReadI32();
  record.Row = stream.ReadI32();
  record.MarkSize = stream.ReadI32();
  record.ArticleIndex = stream.ReadI32();
  record.Framed = stream.ReadBool();
  record.Dragging = stream.ReadBool();
  return record;
}

// Reads the strip's fields and special field that follow a slot's record,
// each there when its flag byte says so; slot() answers the slot they go to.
template <class FSlot>
void ReadStrip(TObjectStream& stream, FSlot slot) {
  // A flag precedes each part, and slot() is called only when that part is present, so LoadSlot
  // can avoid building an empty anchor.
  if (stream.ReadBool()) {
    TAnchorPoint& anchor = slot();
    anchor.Fields = stream.GetAs<TCollection>();
    anchor.Fields->CheckItemsAre<TBaseField>();
  }
  if (stream.ReadBool()) slot().Special = stream.GetAs<TBaseField>();
}

// Links the strip's fields as read to their slot, with no article yet.
void LinkStrip(TAnchorPoint& anchor) {
  if (anchor.Fields) {
    for (int32_t i = 0; i < anchor.Fields->Count(); ++i) {
      anchor.StripField(i)->SetAnchor(&anchor);
      anchor.StripField(i)->SetArticle(nullptr);
    }
  }
  if (anchor.Special) {
    anchor.Special->SetAnchor(&anchor);
    anchor.Special->SetArticle(nullptr);
  }
}

}  // namespace

void TAnchorPoint::Load(TObjectStream& stream) {
  SetRecord(ReadRecord(stream));
  // The old fields are dropped and both links cleared before reading, so nothing of the previous
  // state survives.
  ClearFields();
  Plate = nullptr;
  Article = nullptr;
  ReadStrip(stream, [this]() -> TAnchorPoint& { return *this; });
  LinkStrip(*this);
}

std::unique_ptr<TAnchorPoint> TAnchorPoint::LoadSlot(TObjectStream& stream, TAnchorRecord& record) {
  record = ReadRecord(stream);
  std::unique_ptr<TAnchorPoint> anchor;
  auto slot = [&]() -> TAnchorPoint& {
    if (!anchor) anchor = std::make_unique<TAnchorPoint>(record);
    return *anchor;
  };
  // A record with an article index of 0 or more always gets an anchor. Otherwise an anchor exists
  // only if a strip part is read, so the result may be null while record is still filled.
  if (record.ArticleIndex >= 0) slot();
  ReadStrip(stream, slot);
  if (anchor) LinkStrip(*anchor);
  return anchor;
}

void TAnchorPoint::Store(TObjectStream& stream) const {
  NoteArticleIndex();
  stream.WriteI32(Reserved);
  stream.WriteI32(X);
  stream.WriteI32(Y);
  stream.WriteI32(Column);
  stream.WriteI32(Row);
  stream.WriteI32(MarkSize);
  stream.WriteI32(ArticleIndex);
  stream.WriteBool(Framed != 0);
  stream.WriteBool(Dragging != 0);
  // This write order mirrors ReadRecord and ReadStrip.
  stream.WriteU8(Fields ? 1 : 0);
  if (Fields) stream.Put(*Fields);
  stream.WriteU8(Special ? 1 : 0);
  if (Special) stream.Put(*Special);
}

std::unique_ptr<TAnchorPoint> TAnchorPoint::CopyWithoutFields() const {
  NoteArticleIndex();
  // The copy gets only the record: no plate, article, fields or special field.
  return std::make_unique<TAnchorPoint>(Record());
}

// Fields must be set and index must lie within its count.
TBaseField* TAnchorPoint::StripField(int32_t index) const { return Fields->ItemAs<TBaseField>(index); }

void TAnchorPoint::SetArticle(TArticolo* article) {
  Article = article;
  if (Fields) {
    for (int32_t i = 0; i < Fields->Count(); ++i) StripField(i)->SetArticle(article);
  }
  if (Special) Special->SetArticle(article);
}

void TAnchorPoint::CreateFields() {
  // Does nothing without an article or when fields already exist; Special is created only together
  // with Fields.
  if (Article == nullptr || Fields) return;
  Fields = Article->CreateStripFields(this);
  Special = Article->CreateSpecialField(this);
}

void TAnchorPoint::ClearFields() {
  Fields.reset();
  Special.reset();
}

void TAnchorPoint::FrameOutline(Canvas& canvas, long double zoom) const {
  // Draws nothing unless the article has a solid outline.
  if (Article != nullptr && Article->SolidOutline) Article->SolidOutline->Frame(canvas, *this, zoom);
}
