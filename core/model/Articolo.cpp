/*
 * Implements the article: reading and writing its members in one fixed order, managing its
 * attribute pool, and copying its template fields for a placed strip. Load reads members in the
 * order Store writes them, taking Angle only from version 1 and sub-articles only from version 2,
 * then links the template fields. The pool is either owned, so it is freed and stored with the
 * article, or shared, so it is neither; FreePool runs before any pool is replaced. Strip and
 * special-field copies are linked to the article and slot, and each adds one reference on every
 * leaf field's set in the pool.
 */
#include "core/model/Articolo.h"

#include <algorithm>
#include <system_error>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/BaseField.h"
#include "core/model/Descr.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"

namespace {

// Adds one reference on the set of every leaf field (a field without
// children, followed through the children).
void ReferenceLeafSets(const TBaseField& field, TAttrMng* pool) {
  // Only a field with a children list is walked, and it adds no reference for its own set; a field
  // that reports children but has no list counts as a leaf.
  if (field.HasChildren() && field.Children) {
    for (int32_t i = 0; i < field.Children->Count(); ++i) {
      ReferenceLeafSets(*field.Children->ItemAs<TBaseField>(i), pool);
    }
    return;
  }
  // Without a pool nothing is counted, and an id missing from the pool is skipped.
  if (pool == nullptr) return;
  if (TAttrField* set = pool->Find(field.AttrId)) ++set->RefCount;
}

// A template field is not placed, so it gets no parent and no anchor.
void LinkTemplate(TBaseField& field, TArticolo* article) {
  field.Parent = nullptr;
  field.SetArticle(article);
  field.SetAnchor(nullptr);
}

}  // namespace

TArticlePresets::TArticlePresets() = default;
TArticlePresets::TArticlePresets(TArticlePresets&&) noexcept = default;
TArticlePresets& TArticlePresets::operator=(TArticlePresets&&) noexcept = default;
TArticlePresets::~TArticlePresets() = default;

std::unique_ptr<TAttrField>& TArticlePresets::ForKind(uint8_t kind) {
  // Kinds 0 to 2 pick their own preset; kind 3 and any other value return Special.
  switch (kind) {
    case fkInput:
      return Input;
    case fkReference:
      return Ref;
    case fkHeader:
      return Head;
    default:
      return Special;
  }
}

TArticolo::TArticolo() : pool_(new TAttrMng()), ownsPool_(true) {}

TArticolo::~TArticolo() { FreePool(); }

void TArticolo::FreePool() {
  // Only an owned pool is deleted; the pointer is cleared either way, so a shared pool is never
  // freed here.
  if (ownsPool_) delete pool_;
  pool_ = nullptr;
}

void TArticolo::SetOwnPool(std::unique_ptr<TAttrMng> pool) {
  FreePool();
  ownsPool_ = true;
  pool_ = pool.release();
  // Passing none makes a new empty pool, which ApplyDefaults relies on.
  if (pool_ == nullptr) pool_ = new TAttrMng();
}

void TArticolo::SetSharedPool(TAttrMng* pool) {
  FreePool();
  ownsPool_ = false;
  pool_ = pool;
}

TBaseField* TArticolo::Head(int32_t i) const { return Heads->ItemAs<TBaseField>(i); }
TBaseField* TArticolo::Ref(int32_t i) const { return Refs->ItemAs<TBaseField>(i); }
TBaseField* TArticolo::Field(int32_t i) const { return Fields->ItemAs<TBaseField>(i); }
TArticolo* TArticolo::SubArticle(int32_t i) const { return SubArticles->ItemAs<TArticolo>(i); }

void TArticolo::Load(TObjectStream& stream) {
  Version = stream.ReadI32();
  Family = stream.ReadStr();
  Code = stream.ReadStr();
  Name = stream.ReadStr();
  Descriptions = GetListOf<TDescr>(stream);
  PlateName = stream.ReadStr();
  PictureName = stream.ReadStr();
  Reserved2 = stream.ReadStr();
  ReservedList = stream.GetAs<TCollection>();
  Outline = TEmfBytes::Read(stream);
  Origin = stream.GetAs<TAnchorPoint>();
  Heads = GetListOf<TBaseField>(stream);
  Refs = GetListOf<TBaseField>(stream);
  Fields = GetListOf<TBaseField>(stream);
  Special.reset();
  // The special field follows only when its flag byte is set.
  if (stream.ReadBool()) Special = stream.GetAs<TBaseField>();
  SolidOutline = stream.GetAs<TSolidOutline>();
  if (stream.ReadBool()) {
    SetOwnPool(stream.GetAs<TAttrMng>());
  } else {
    // With no pool in the stream the article is left with no pool and ownsPool_ false.
    SetSharedPool(nullptr);
  }
  for (TDefaultFont& font : DefaultFonts) {
    font.Face = stream.ReadStr();
    font.Size = stream.ReadI32();
    font.Angle = stream.ReadI32();
  }
  TechData = stream.ReadStr();
  Reserved3 = stream.ReadStr();
  Reserved4 = stream.ReadStr();
  Reserved5 = stream.ReadStr();
  Number = stream.ReadI32();
  StdZoom = stream.ReadI32();
  // Version 0 has no stored angle.
  Angle = Version >= 1 ? stream.ReadI32() : 0;
  if (Version >= 2) {
    SubArticles = GetListOf<TArticolo>(stream);
    SubIndex = stream.ReadI32();
  } else {
    // Before version 2 there are no sub-articles: an empty list of capacity 2 and SubIndex -1.
    SubArticles = std::make_unique<TCollection>(2);
    SubIndex = -1;
  }
  Framed = 0;
  SubCopy = nullptr;
  // Linking runs last, once every field list and the outline are loaded.
  LinkTemplateFields();
}

void TArticolo::Store(TObjectStream& stream) const {
  // kVersion is written, not Version, so a loaded version-0 article is stored as version 2 with
  // Angle 0 and an empty sub-article list.
  stream.WriteI32(kVersion);
  stream.WriteStr(Family);
  stream.WriteStr(Code);
  stream.WriteStr(Name);
  if (Descriptions) {
    stream.Put(*Descriptions);
  } else {
    // A missing member is stored as an empty placeholder, so Load finds an object at every
    // position.
    stream.Put(TCollection());
  }
  stream.WriteStr(PlateName);
  stream.WriteStr(PictureName);
  stream.WriteStr(Reserved2);
  if (ReservedList) {
    stream.Put(*ReservedList);
  } else {
    stream.Put(TCollection());
  }
  if (Outline) {
    Outline->Write(stream);
  } else {
    TEmfBytes::Empty().Write(stream);
  }
  if (Origin) {
    stream.Put(*Origin);
  } else {
    stream.Put(TAnchorPoint());
  }
  stream.Put(*Heads);
  stream.Put(*Refs);
  stream.Put(*Fields);
  stream.WriteU8(Special ? 1 : 0);
  if (Special) stream.Put(*Special);
  if (SolidOutline) {
    stream.Put(*SolidOutline);
  } else {
    stream.Put(TSolidOutline());
  }
  // A shared pool is not stored; its flag is 0, so loading back gives no pool.
  const bool storePool = ownsPool_ && pool_ != nullptr;
  stream.WriteU8(storePool ? 1 : 0);
  if (storePool) stream.Put(*pool_);
  for (const TDefaultFont& font : DefaultFonts) {
    stream.WriteStr(font.Face);
    stream.WriteI32(font.Size);
    stream.WriteI32(font.Angle);
  }
  stream.WriteStr(TechData);
  stream.WriteStr(Reserved3);
  stream.WriteStr(Reserved4);
  stream.WriteStr(Reserved5);
  stream.WriteI32(Number);
  stream.WriteI32(StdZoom);
  stream.WriteI32(Angle);
  stream.Put(*SubArticles);
  stream.WriteI32(SubIndex);
}

void TArticolo::LinkTemplateFields() {
  if (SolidOutline) SolidOutline->Article = this;
  for (TCollection* list : {Heads.get(), Refs.get(), Fields.get()}) {
    for (int32_t i = 0; i < list->Count(); ++i) LinkTemplate(*list->ItemAs<TBaseField>(i), this);
  }
  if (Special) LinkTemplate(*Special, this);
}

bool TArticolo::ContainsPoint(const TPoint& point, const TAnchorPoint& anchor) const {
  return SolidOutline && SolidOutline->ContainsPoint(point, anchor);
}

TRect TArticolo::BoundsAt(const TAnchorPoint& anchor) const {
  const TPoint origin = OriginPoint();
  // The slot marks where the origin goes: anchor (5000, 3000), origin (200, 100), width 4000,
  // height 1500 give (4800, 2900, 8800, 4400); sums are taken in 64 bits and clamped.
  const int32_t left = ClampToI32(static_cast<int64_t>(anchor.X) - origin.X);
  const int32_t top = ClampToI32(static_cast<int64_t>(anchor.Y) - origin.Y);
  return TRect{left, top, ClampToI32(static_cast<int64_t>(left) + Width()),
               ClampToI32(static_cast<int64_t>(top) + Height())};
}

std::unique_ptr<TCollection> TArticolo::CreateStripFields(TAnchorPoint* anchor) const {
  if (!Fields) return nullptr;
  auto strip = std::make_unique<TCollection>(50);
  // The exact count: 2 headers, 5 inputs and 4 references reserve 2 + 5 + 4 = 11.
  strip->Reserve(Heads->Count() + Fields->Count() + std::min(Refs->Count(), Fields->Count()));
  auto append = [&](const TBaseField& field) {
    std::unique_ptr<TBaseField> copy = field.Copy();
    // Each copy is linked to this article and slot, and its leaf sets are referenced before the
    // collection takes it.
    copy->SetArticle(const_cast<TArticolo*>(this));
    copy->SetAnchor(anchor);
    ReferenceLeafSets(*copy, pool_);
    strip->Insert(copy.release());
  };
  // Order: H0 H1, then F0 R0 F1 R1 and so on.
  for (int32_t i = 0; i < Heads->Count(); ++i) append(*Head(i));
  for (int32_t i = 0; i < Fields->Count(); ++i) {
    append(*Field(i));
    // An input field without its reference field (a damaged article) gets
    // none rather than ending the placement.
    if (i < Refs->Count()) append(*Ref(i));
  }
  return strip;
}

std::unique_ptr<TBaseField> TArticolo::CreateSpecialField(TAnchorPoint* anchor) const {
  if (!Special) return nullptr;
  // The special copy is linked and referenced the same way as a strip field.
  std::unique_ptr<TBaseField> copy = Special->Copy();
  copy->SetArticle(const_cast<TArticolo*>(this));
  copy->SetAnchor(anchor);
  ReferenceLeafSets(*copy, pool_);
  return copy;
}

std::unique_ptr<TArticolo> TArticolo::GetSubArticle(int32_t index) const {
  // A deep copy, so the caller owns a sub-article independent of this list.
  return DeepCopy(*SubArticles->ItemAs<TArticolo>(index));
}
