/*
 * Reads and writes the fixed-column conversion presets through the object stream. Each TConvInfo
 * is stored as a 32-bit reserved value, its name and three flag bytes. The five columns follow in
 * the fixed order Text, Head1, Head2, Group, Repeat, each as a flag byte and two 32-bit positions.
 * TConvMng streams its whole collection as one object. LoadConvPresets reads through
 * ReadCheckedFile, SaveConvPresets writes through SaveStreamAtomically, and RegisterConvClasses
 * registers both classes with the stream.
 */
#include "core/convert/ConvPresets.h"

#include <system_error>

#include "core/settings/DamagedFile.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "core/stream/StreamClassTable.h"
#include "platform/paths/StoredPath.h"

namespace {

// Reads a column in the order StoreColumn writes it (flag, From, To); the file has no field tags,
// so a change in either order misreads every later column.
void LoadColumn(TObjectStream& stream, TConvColumn& column) {
  column.On = stream.ReadBool();
  column.From = stream.ReadI32();
  column.To = stream.ReadI32();
}

void StoreColumn(TObjectStream& stream, const TConvColumn& column) {
  // The flag is written as a single byte, 1 or 0, which ReadBool reads back.
  stream.WriteU8(column.On ? 1 : 0);
  stream.WriteI32(column.From);
  stream.WriteI32(column.To);
}

}  // namespace

// Fields are read in exactly the order Store writes them; any change here must be made in Store
// too.
void TConvInfo::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  Name = stream.ReadStr();
  HeaderLine = stream.ReadBool();
  Sort = stream.ReadBool();
  DropEmpty = stream.ReadBool();
  // The marker text's on flag is the fourth flag byte, followed by its
  // positions: the same layout as every other column.
  for (TConvColumn* column : {&Text, &Head1, &Head2, &Group, &Repeat}) LoadColumn(stream, *column);
}

void TConvInfo::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.WriteStr(Name);
  stream.WriteU8(HeaderLine ? 1 : 0);
  stream.WriteU8(Sort ? 1 : 0);
  stream.WriteU8(DropEmpty ? 1 : 0);
  for (const TConvColumn* column : {&Text, &Head1, &Head2, &Group, &Repeat}) StoreColumn(stream, *column);
}

void TConvMng::Load(TObjectStream& stream) {
  std::unique_ptr<TCollection> presets = stream.GetAs<TCollection>();
  presets->CheckItemsAre<TConvInfo>();
  // presets_ is replaced only after GetAs and the item check have returned, so the current list is
  // kept if either throws.
  presets_ = std::move(presets);
}

void TConvMng::Store(TObjectStream& stream) const { stream.Put(*presets_); }

std::filesystem::path ConvPresetFile() { return ProgramFolder() / "ConvTxt.cfg"; }

std::unique_ptr<TConvMng> LoadConvPresets(const std::filesystem::path& file) {
  std::error_code error;
  // A missing file, or one whose existence cannot be checked (exists then returns false and sets
  // error), gives an empty list of capacity kCapacity instead of an error.
  if (!std::filesystem::exists(file, error)) return std::make_unique<TConvMng>();
  return ReadCheckedFile(file, TFileKind::ConvPresets, [&] {
    TObjectStream stream(file, fmOpenRead);
    return stream.GetAs<TConvMng>();
  });
}

void SaveConvPresets(const TConvMng& presets, const std::filesystem::path& file) {
  SaveStreamAtomically(file, [&](TObjectStream& stream) { stream.Put(presets); });
}

void RegisterConvClasses() {
  RegisterStreamClass<TConvInfo>();
  RegisterStreamClass<TConvMng>();
}
