// The attribute presets of an article: one attribute set per field kind, kept
// in the folder "Defaults" under a name made from the article's name.
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"

namespace {

// Field kinds in the order of the presets file.
constexpr uint8_t kFileOrder[TArticolo::kKindCount] = {fkHeader, fkInput, fkReference, fkSpecial};

bool IsAsciiAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

std::string TArticolo::PresetsFileBaseName(const std::string& name) {
  std::string base = name;
  for (char& c : base) {
    if (!IsAsciiAlnum(c)) c = '_';
  }
  return base + ".def";
}

std::filesystem::path TArticolo::PresetsFileName() const {
  // The base name holds only letters, digits and "_", so it stays inside.
  return *ConfinedStoredPath(ProgramFolder(), "Defaults\\" + PresetsFileBaseName(Name));
}

TArticlePresets TArticolo::LoadPresets() const {
  TArticlePresets presets;
  const std::filesystem::path file = PresetsFileName();
  std::error_code ec;
  if (std::filesystem::is_regular_file(file, ec)) {
    // The file holds the four sets and nothing else.
    ReadCheckedFile(file, TFileKind::AttributePresets, [&] {
      TObjectStream stream(file, fmOpenRead);
      for (uint8_t kind : kFileOrder) presets.ForKind(kind) = stream.GetAs<TAttrField>();
      stream.CheckAtEnd();
    });
    presets.BuiltFromDefaults = false;
    return presets;
  }
  for (uint8_t kind = 0; kind < kKindCount; ++kind) {
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = DefaultFonts[kind].Face;
    set->Font.Size = DefaultFonts[kind].Size;
    set->SetAngle(DefaultFonts[kind].Angle);
    presets.ForKind(kind) = std::move(set);
  }
  presets.BuiltFromDefaults = true;
  return presets;
}

std::unique_ptr<TAttrField> TArticolo::PresetForKind(uint8_t kind) const {
  TArticlePresets presets = LoadPresets();
  return std::move(presets.ForKind(kind));
}

void TArticolo::SaveFieldPreset(const TBaseField& field) const {
  if (field.Kind >= kKindCount) return;
  TArticlePresets presets = LoadPresets();
  const TAttrField* own = pool_ != nullptr ? pool_->Find(field.AttrId) : nullptr;
  const std::filesystem::path file = PresetsFileName();
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  SaveStreamAtomically(file, [&](TObjectStream& stream) {
    for (uint8_t kind : kFileOrder) {
      // A field whose set is missing from the pool leaves the old preset.
      const TAttrField* set = (kind == field.Kind && own != nullptr) ? own : presets.ForKind(kind).get();
      stream.Put(*set);
    }
  });
}

void TArticolo::DeletePresets() const {
  std::error_code ec;
  std::filesystem::remove(PresetsFileName(), ec);
}

// Turns a preset for a right-side field by the article's angle; only presets
// built from the default fonts are turned.
static void TurnForSide(TAttrField& set, const TBaseField& field, int32_t angle, bool builtFromDefaults) {
  if (!builtFromDefaults || !field.HasSide || field.LeftSide) return;
  int64_t a = int64_t{set.Angle()} + angle;
  if (a < 0) {
    a += 3600;
  } else if (a > 3600) {
    a -= 3600;
  }
  set.SetAngle(a == 3600 ? 0 : ClampToI32(a));
}

// A copy of preset for a field whose text is 8-bit in the script of the
// field's own set (none when the field has no set): where the preset's script
// would show the text with other letters, the copy takes the own set's script
// and keeps the preset's other properties.
static std::unique_ptr<TAttrField> PresetForText(const TAttrField& preset, const TAttrField* own,
                                                 const std::string& text) {
  std::unique_ptr<TAttrField> copy = DeepCopy(preset);
  if (own != nullptr && !TAttrMng::ReadAlike(*copy, *own, {text})) copy->Font.Charset = own->Font.Charset;
  return copy;
}

void TArticolo::ApplyDefaults() {
  // An article that shares no pool gets one of its own to hold the presets.
  if (pool_ == nullptr) SetOwnPool(nullptr);
  TArticlePresets presets = LoadPresets();
  // Every field's own set is looked up before any copy is interned: a new set
  // may take an id that a field names but the pool lacks.
  std::vector<std::pair<TBaseField*, std::unique_ptr<TAttrField>>> copies;
  auto add = [&](TBaseField& field, const TAttrField& preset) {
    std::unique_ptr<TAttrField> copy = PresetForText(preset, pool_->Find(field.AttrId), field.Text);
    TurnForSide(*copy, field, Angle, presets.BuiltFromDefaults);
    copies.emplace_back(&field, std::move(copy));
  };
  auto addList = [&](const TCollection& list, const TAttrField& preset) {
    for (int32_t i = 0; i < list.Count(); ++i) add(*list.ItemAs<TBaseField>(i), preset);
  };
  addList(*Fields, *presets.Input);
  addList(*Heads, *presets.Head);
  addList(*Refs, *presets.Ref);
  if (Special) add(*Special, *presets.Special);
  for (auto& [field, copy] : copies) field->AttrId = pool_->InternForTexts(std::move(copy), {field->Text});
}
