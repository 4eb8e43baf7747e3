// The stored settings of the fixed-column text conversion: one preset per
// named column layout, kept in "ConvTxt.cfg" in the program folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "core/stream/Collection.h"
#include "core/stream/StreamableObject.h"

// One column of the input lines: on or off, and its first and last
// character position (from 1, both included).
struct TConvColumn {
  bool On = false;
  int32_t From = 1;
  int32_t To = 1;
};

// One preset (stream code 3123).
class TConvInfo : public TStreamableObject {
 public:
  TConvInfo() { Text.On = true; }
  uint16_t StreamCode() const override { return 3123; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  int32_t Reserved = 0;
  std::string Name;
  bool HeaderLine = false;
  bool Sort = false;
  bool DropEmpty = false;
  TConvColumn Text;
  TConvColumn Head1;
  TConvColumn Head2;
  TConvColumn Group;
  TConvColumn Repeat;
};

// The preset list (stream code 3124), in saved order; names need not be
// unique.
class TConvMng : public TStreamableObject {
 public:
  static constexpr int32_t kCapacity = 10;

  TConvMng() : presets_(std::make_unique<TCollection>(kCapacity)) {}
  uint16_t StreamCode() const override { return 3124; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  int32_t Count() const { return presets_->Count(); }
  TConvInfo* Preset(int32_t index) const { return presets_->ItemAs<TConvInfo>(index); }
  void Append(std::unique_ptr<TConvInfo> preset) { presets_->Insert(std::move(preset)); }
  void RemoveAndFree(TConvInfo* preset) { presets_->RemoveAndFree(preset); }

 private:
  std::unique_ptr<TCollection> presets_;
};

// The preset file in the program folder.
std::filesystem::path ConvPresetFile();
// Reads the preset file; an empty list when it does not exist. A file that
// cannot be read as a preset list raises EDamagedFile.
std::unique_ptr<TConvMng> LoadConvPresets(const std::filesystem::path& file);
// Rewrites the preset file atomically.
void SaveConvPresets(const TConvMng& presets, const std::filesystem::path& file);

// Registers TConvInfo (3123) and TConvMng (3124).
void RegisterConvClasses();
