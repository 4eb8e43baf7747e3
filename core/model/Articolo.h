// A marker article: a strip type with its outline picture, origin mark,
// template fields, solid outline, attribute pool, default fonts and
// accessory sub-articles; and its attribute presets in the folder "Defaults".
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/EmfBytes.h"
#include "core/model/Geometry.h"
#include "core/model/Outline.h"
#include "core/stream/Collection.h"

class TAttrField;
class TAttrMng;
class TBaseField;

// Default font of one field kind.
struct TDefaultFont {
  std::string Face = "ARIAL";
  int32_t Size = 8;   // points
  int32_t Angle = 0;  // tenths of a degree
};

// The four attribute presets of an article, one per field kind.
struct TArticlePresets {
  std::unique_ptr<TAttrField> Head;
  std::unique_ptr<TAttrField> Input;
  std::unique_ptr<TAttrField> Ref;
  std::unique_ptr<TAttrField> Special;
  bool BuiltFromDefaults = false;
  TArticlePresets();
  TArticlePresets(TArticlePresets&&) noexcept;
  TArticlePresets& operator=(TArticlePresets&&) noexcept;
  ~TArticlePresets();
  // The preset of a field kind (0 input, 1 reference, 2 header, 3 special).
  std::unique_ptr<TAttrField>& ForKind(uint8_t kind);
};

class TArticolo : public TStreamableObject {
 public:
  static constexpr int32_t kVersion = 2;
  static constexpr int kKindCount = 4;

  int32_t Version = kVersion;
  std::string Family;  // the catalogue family, or the custom family folder it was saved in
  std::string Code;
  std::string Name;
  std::unique_ptr<TCollection> Descriptions;  // of TDescr; none for an article built from scratch
  std::string PlateName;
  std::string PictureName;
  std::string Reserved2;
  std::unique_ptr<TCollection> ReservedList = std::make_unique<TCollection>();
  std::unique_ptr<TEmfBytes> Outline;
  std::unique_ptr<TAnchorPoint> Origin;
  std::unique_ptr<TCollection> Heads = std::make_unique<TCollection>(4);    // of TBaseField, kind 2
  std::unique_ptr<TCollection> Refs = std::make_unique<TCollection>(40);    // of TBaseField, kind 1
  std::unique_ptr<TCollection> Fields = std::make_unique<TCollection>(40);  // of TBaseField, kind 0
  std::unique_ptr<TBaseField> Special;                                      // kind 3, or none
  std::unique_ptr<TSolidOutline> SolidOutline;
  std::array<TDefaultFont, kKindCount> DefaultFonts;  // index = field kind
  std::string TechData;
  std::string Reserved3;
  std::string Reserved4;
  std::string Reserved5;
  int32_t Number = 0;
  int32_t StdZoom = 100;
  int32_t Angle = 0;
  std::unique_ptr<TCollection> SubArticles = std::make_unique<TCollection>(2);  // of TArticolo
  int32_t SubIndex = -1;

  // Run-time state.
  uint8_t Framed = 0;
  TArticolo* SubCopy = nullptr;

  TArticolo();
  ~TArticolo() override;
  TArticolo(const TArticolo&) = delete;
  TArticolo& operator=(const TArticolo&) = delete;

  uint16_t StreamCode() const override { return 1130; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // The attribute pool the fields' AttrId refer to.
  TAttrMng* Pool() const { return pool_; }
  bool OwnsPool() const { return ownsPool_; }
  // Makes the article own pool (a new or loaded one).
  void SetOwnPool(std::unique_ptr<TAttrMng> pool);
  // Makes the article use a pool it does not own (the job's).
  void SetSharedPool(TAttrMng* pool);

  int32_t Width() const { return Outline ? Outline->Width() : 0; }
  int32_t Height() const { return Outline ? Outline->Height() : 0; }
  // The origin mark's point; (0, 0) without an origin mark.
  TPoint OriginPoint() const { return Origin ? TPoint{Origin->X, Origin->Y} : TPoint{}; }
  bool ContainsPoint(const TPoint& point, const TAnchorPoint& anchor) const;
  TRect BoundsAt(const TAnchorPoint& anchor) const;

  TBaseField* Head(int32_t i) const;
  TBaseField* Ref(int32_t i) const;
  TBaseField* Field(int32_t i) const;
  TArticolo* SubArticle(int32_t i) const;

  // The fields of one placed strip: headers, then each input field followed
  // by its reference field. None when the article has no input list.
  std::unique_ptr<TCollection> CreateStripFields(TAnchorPoint* anchor) const;
  std::unique_ptr<TBaseField> CreateSpecialField(TAnchorPoint* anchor) const;
  std::unique_ptr<TArticolo> GetSubArticle(int32_t index) const;

  // Program folder + "Defaults\" + the name with every character that is not
  // an ASCII letter or digit turned into "_" + ".def".
  std::filesystem::path PresetsFileName() const;
  static std::string PresetsFileBaseName(const std::string& name);
  TArticlePresets LoadPresets() const;
  std::unique_ptr<TAttrField> PresetForKind(uint8_t kind) const;
  void SaveFieldPreset(const TBaseField& field) const;
  void DeletePresets() const;
  void ApplyDefaults();

  // Links every template field (with its sub-fields) to this article, with no
  // parent and no anchor; the outline too.
  void LinkTemplateFields();

 private:
  void FreePool();

  TAttrMng* pool_ = nullptr;
  bool ownsPool_ = true;
};
