#include "core/model/AnchorPoint.h"

#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/stream/ObjectStream.h"

TAnchorPoint::TAnchorPoint() = default;

TAnchorPoint::TAnchorPoint(const TAnchorRecord& record)
    : Reserved(record.Reserved),
      X(record.X),
      Y(record.Y),
      Column(record.Column),
      Row(record.Row),
      MarkSize(record.MarkSize),
      ArticleIndex(record.ArticleIndex),
      Framed(record.Framed),
      Dragging(record.Dragging) {}

TAnchorRecord TAnchorPoint::Record() const {
  return TAnchorRecord{Reserved, X, Y, Column, Row, MarkSize, ArticleIndex, Framed, Dragging};
}

int32_t TAnchorPoint::NoteArticleIndex() const {
  ArticleIndex = -1;
  if (Plate != nullptr && Article != nullptr) ArticleIndex = Plate->ArticleIndex(Article);
  return ArticleIndex;
}

TAnchorPoint::~TAnchorPoint() { ClearFields(); }

void TAnchorPoint::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  X = stream.ReadI32();
  Y = stream.ReadI32();
  Column = stream.ReadI32();
  Row = stream.ReadI32();
  MarkSize = stream.ReadI32();
  ArticleIndex = stream.ReadI32();
  Framed = stream.ReadU8();
  Dragging = stream.ReadU8();
  ClearFields();
  if (stream.ReadU8() != 0) {
    Fields = stream.GetAs<TCollection>();
    Fields->CheckItemsAre<TBaseField>();
  }
  if (stream.ReadU8() != 0) Special = stream.GetAs<TBaseField>();
  Plate = nullptr;
  Article = nullptr;
  if (Fields) {
    for (int32_t i = 0; i < Fields->Count(); ++i) {
      StripField(i)->SetAnchor(this);
      StripField(i)->SetArticle(nullptr);
    }
  }
  if (Special) {
    Special->SetAnchor(this);
    Special->SetArticle(nullptr);
  }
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
  stream.WriteU8(Framed);
  stream.WriteU8(Dragging);
  stream.WriteU8(Fields ? 1 : 0);
  if (Fields) stream.Put(*Fields);
  stream.WriteU8(Special ? 1 : 0);
  if (Special) stream.Put(*Special);
}

std::unique_ptr<TAnchorPoint> TAnchorPoint::CopyWithoutFields() const {
  NoteArticleIndex();
  return std::make_unique<TAnchorPoint>(Record());
}

TBaseField* TAnchorPoint::StripField(int32_t index) const { return Fields->ItemAs<TBaseField>(index); }

void TAnchorPoint::SetArticle(TArticolo* article) {
  Article = article;
  if (Fields) {
    for (int32_t i = 0; i < Fields->Count(); ++i) StripField(i)->SetArticle(article);
  }
  if (Special) Special->SetArticle(article);
}

void TAnchorPoint::CreateFields() {
  if (Article == nullptr || Fields) return;
  Fields = Article->CreateStripFields(this);
  Special = Article->CreateSpecialField(this);
}

void TAnchorPoint::ClearFields() {
  Fields.reset();
  Special.reset();
}

void TAnchorPoint::FrameOutline(Canvas& canvas, long double zoom) const {
  if (Article != nullptr && Article->SolidOutline) Article->SolidOutline->Frame(canvas, *this, zoom);
}
