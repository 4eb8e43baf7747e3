/*
 * Keeps generator-row options as entries of key, value and terminator laid end to end in one
 * string, and streams a row's fields in and out. Every typed setter goes through
 * SetGeneratorOption. That function cuts out the key's old entry before appending the new one, so
 * setting a key again replaces its entry instead of adding a second. Load and Store must read and
 * write the fields in the same order, because the stream carries no names.
 */
#include "core/generator/GenRec.h"

#include <algorithm>

#include "core/stream/ObjectStream.h"

namespace {

// An entry's terminator is looked for only this far after its key.
constexpr size_t kOptionSearchLength = 5000;

}  // namespace

std::string GetGeneratorOption(std::string_view key, std::string_view options, std::string_view defaultValue) {
  const size_t at = options.find(key);
  // An empty key would be found at position 0, so it is refused on its own.
  if (key.empty() || at == std::string_view::npos) return std::string(defaultValue);
  // Example: options "^^0001-1^|^" with key "^^0001-" gives at 0 and after "1^|^". end is then 1,
  // and the value is "1".
  const std::string_view after = options.substr(at + key.size(), kOptionSearchLength);
  const size_t end = after.find(kGenOptionTerminator);
  if (end == std::string_view::npos) return std::string(defaultValue);
  return std::string(after.substr(0, end));
}

void SetGeneratorOption(std::string_view key, std::string& options, std::string_view value) {
  const size_t at = key.empty() ? std::string::npos : options.find(key);
  if (at != std::string::npos) {
    const std::string_view entry = std::string_view(options).substr(at, kOptionSearchLength);
    const size_t end = entry.find(kGenOptionTerminator);
    if (end == std::string_view::npos) return;
    // end counts from the key's start, so key, value and terminator go together; for
    // "^^0001-1^|^", end is 8 and 11 characters are erased.
    options.erase(at, end + kGenOptionTerminator.size());
  }
  // An empty value only deletes the entry; SetRowCharset uses this to drop a row's character set.
  if (value.empty()) return;
  options.append(key);
  options.append(value);
  options.append(kGenOptionTerminator);
}

// Any stored value other than "0", such as "2", reads as true.
bool TGenRec::GetBoolOption(std::string_view key) const { return GetGeneratorOption(key, Options, "0") != "0"; }

void TGenRec::SetBoolOption(std::string_view key, bool value) { SetGeneratorOption(key, Options, value ? "1" : "0"); }

void TGenRec::SetIntOption(std::string_view key, int32_t value) {
  SetGeneratorOption(key, Options, std::to_string(value));
}

void TGenRec::ClearParts() {
  for (std::string* part : {&Prefix, &Counter1From, &Counter1To, &Middle, &Counter2From, &Counter2To, &Suffix}) {
    part->clear();
  }
}

bool TGenRec::AllPartsEmpty() const {
  return Prefix.empty() && Counter1From.empty() && Counter1To.empty() && Middle.empty() && Counter2From.empty() &&
         Counter2To.empty() && Suffix.empty();
}

void TGenRec::Load(TObjectStream& stream) {
  Reserved = stream.ReadI32();
  Marked = stream.ReadBool();
  for (std::string* text : {&Options, &Group, &Head1, &Head2, &Prefix, &Counter1From, &Counter1To, &Middle,
                            &Counter2From, &Counter2To, &Suffix}) {
    *text = stream.ReadStr();
  }
  Step = stream.ReadDouble();
  Reference = stream.ReadStr();
  Copies = stream.ReadI32();
  StartText = stream.ReadStr();
  EndText = stream.ReadStr();
  Numbering = stream.ReadStr();
  // The fields must come in the same order as in Store.
  for (int32_t* value : {&Spare1, &Spare2, &StripWidth, &FirstField, &FieldsWalked}) *value = stream.ReadI32();
  ParseError = stream.ReadBool();
}

void TGenRec::Store(TObjectStream& stream) const {
  stream.WriteI32(Reserved);
  stream.WriteBool(Marked);
  for (const std::string* text : {&Options, &Group, &Head1, &Head2, &Prefix, &Counter1From, &Counter1To, &Middle,
                                  &Counter2From, &Counter2To, &Suffix}) {
    stream.WriteStr(*text);
  }
  stream.WriteDouble(Step);
  stream.WriteStr(Reference);
  stream.WriteI32(Copies);
  stream.WriteStr(StartText);
  stream.WriteStr(EndText);
  stream.WriteStr(Numbering);
  for (int32_t value : {Spare1, Spare2, StripWidth, FirstField, FieldsWalked}) stream.WriteI32(value);
  stream.WriteBool(ParseError);
}
