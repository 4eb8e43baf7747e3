#include "core/dxf/DxfReader.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

#include "core/stream/StreamErrors.h"

namespace {

// Shown again after each message or prompt, so the progress bar returns once the prompt is
// dismissed.
const char kReading[] = "Reading DXF file...";

// A negative line number means no location applies; whole-section failures pass -1. For example,
// ("Invalid Integer conversion", 42) gives the message, a CR LF, and "Error occured at or near
// line number 42".
std::string WithLine(const std::string& message, int32_t lineNumber) {
  if (lineNumber < 0) return message;
  return message + "\r\nError occured at or near line number " + std::to_string(lineNumber);
}

// Optional leading spaces, an optional sign, then the number and nothing
// else: decimal digits for integers, "." and an exponent for reals.
template <class T>
bool ParseNumber(const std::string& text, T& value) {
  // std::from_chars accepts neither leading blanks nor a '+', so both are stepped over first; only
  // spaces are skipped, not tabs. " +12" parses as 12, "-3" as -3, while "12 " fails because
  // from_chars stops before the trailing space.
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  if (i < text.size() && text[i] == '+') ++i;
  // An empty or all-space value fails here rather than reaching from_chars.
  if (i >= text.size()) return false;
  const char* begin = text.data() + i;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(begin, end, value);
  // A value out of range for T and any unparsed trailing character both count as failure.
  return result.ec == std::errc() && result.ptr == end;
}

bool ParseInteger(const std::string& text, int32_t& value) { return ParseNumber(text, value); }

bool ParseDouble(const std::string& text, double& value) { return ParseNumber(text, value); }

bool IsZeroPoint(const Point3D& p) { return SamePoint3D(p, Origin3D); }

// Only x and y are checked. A corner that equals the origin counts as unusable, so a drawing whose
// $EXTMIN is exactly (0,0,0) is still rescanned.
bool UsableExtents(const Point3D& min, const Point3D& max) {
  const bool finite = std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(max.x) && std::isfinite(max.y);
  return finite && !IsZeroPoint(min) && !IsZeroPoint(max) && min.x <= max.x && min.y <= max.y;
}

}  // namespace

DXF_read_exception::DXF_read_exception(const std::string& message, int32_t lineNumber)
    : std::runtime_error(WithLine(message, lineNumber)) {}

// ---- set-up and primitives --------------------------------------------------

DXF_Reader::DXF_Reader(const std::filesystem::path& fileName, TDxfReaderUi& ui) : ui_(ui), buffer_(kBlockSize) {
  file_ = std::fopen(fileName.c_str(), "rb");
  if (file_ == nullptr) {
    throw EFOpenError(FormatText("Cannot open file \"%s\". %s", fileName.c_str(), std::strerror(errno)));
  }
  std::error_code error;
  const auto size = std::filesystem::file_size(fileName, error);
  ui_.SetProgressPosition(0);
  ui_.SetProgressMax(error ? 0 : static_cast<int>(size / kBlockSize));
}

DXF_Reader::~DXF_Reader() {
  if (file_ != nullptr) std::fclose(file_);
}

bool DXF_Reader::FillBuffer() {
  // The block's file offset is taken before reading, so MarkPosition can turn a position inside
  // the buffer into an absolute offset.
  blockStart_ = std::ftell(file_);
  bytesInBlock_ = static_cast<int>(std::fread(buffer_.data(), 1, kBlockSize, file_));
  positionInBlock_ = 0;
  status_ = bytesInBlock_ > 0 ? 0 : -1;
  // The bar is stepped even for the final empty read at end of file.
  ui_.StepProgress();
  return status_ == 0;
}

// Collects bytes up to the next LF, refilling the buffer as needed. Text after the last LF is
// lost, because running out of input returns false. Characters past kMaxLine are still consumed
// but not kept. lineCount_ rises on every call, so it names the line just read.
bool DXF_Reader::ReadLine() {
  currentLine_.clear();
  ++lineCount_;
  bool pendingCr = false;
  for (;;) {
    if (positionInBlock_ >= bytesInBlock_ && !FillBuffer()) return false;
    const char c = static_cast<char>(buffer_[static_cast<size_t>(positionInBlock_++)]);
    if (c == '\n') return status_ == 0;
    if (pendingCr) pendingCr = false;  // a CR not followed by LF is dropped
    if (c == '\r') {
      pendingCr = true;
      continue;
    }
    if (currentLine_.size() < static_cast<size_t>(kMaxLine)) currentLine_.push_back(c);
  }
}

// A pushed-back pair is returned once, with its value already in currentLine_. Blank lines before
// a code line are skipped, but not before its value line. End of input or a code that is not an
// integer yields -2. For example, the lines "  0" and "SECTION" give 0, with "SECTION" left in
// currentLine_.
int32_t DXF_Reader::NextGroupCode() {
  if (pushedBack_) {
    pushedBack_ = false;
    return currentCode_;
  }
  do {
    if (!ReadLine()) return currentCode_ = -2;
  } while (currentLine_.empty());
  int32_t code = 0;
  if (!ParseInteger(currentLine_, code)) return currentCode_ = -2;
  if (!ReadLine()) return currentCode_ = -2;
  return currentCode_ = code;
}

// Both parse currentLine_, the value of the last group read. lineCount_ is then the value's line,
// which the exception reports.
double DXF_Reader::ValueDouble() const {
  double value = 0;
  if (!ParseDouble(currentLine_, value)) throw DXF_read_exception("Invalid Floating point conversion", lineCount_);
  return value;
}

int32_t DXF_Reader::ValueInteger() const {
  int32_t value = 0;
  if (!ParseInteger(currentLine_, value)) throw DXF_read_exception("Invalid Integer conversion", lineCount_);
  return value;
}

// Any negative code, including the -2 end marker, returns false and so ends the caller's loop.
bool DXF_Reader::ReadPair(int32_t& code, std::string& text) {
  code = NextGroupCode();
  text = ValueText();
  return code >= 0;
}

// Only one pair can be pending; a second PushBack before the next read replaces the first.
// lineCount_ is not rewound.
void DXF_Reader::PushBack(int32_t code, const std::string& text) {
  currentCode_ = code;
  currentLine_ = text;
  pushedBack_ = true;
}

// The absolute file offset of the next unread byte.
void DXF_Reader::MarkPosition() { mark_ = blockStart_ + positionInBlock_; }

// Emptying the buffer makes the next ReadLine refill from the mark.
void DXF_Reader::GoToMark() {
  std::fseek(file_, mark_, SEEK_SET);
  blockStart_ = mark_;
  bytesInBlock_ = 0;
  positionInBlock_ = 0;
}

// An exact, case-sensitive match; the first layer with that name wins.
int DXF_Reader::LayerIndex(const std::string& name) const {
  for (size_t i = 0; i < layers_.size(); ++i) {
    if (layers_[i]->Name == name) return static_cast<int>(i);
  }
  return -1;
}

// Layers are only appended, so returned indices stay valid as more are added, and the unique_ptrs
// keep each DXF_Layer at a fixed address while the vector grows.
int DXF_Reader::FindOrCreateLayer(const std::string& name) {
  const int index = LayerIndex(name);
  if (index >= 0) return index;
  layers_.push_back(std::make_unique<DXF_Layer>(name));
  return static_cast<int>(layers_.size()) - 1;
}

// Records every ignored name, duplicates included, when the caller supplied a list.
void DXF_Reader::Skip(const std::string& name) {
  if (skipped_ != nullptr) skipped_->push_back(name);
}

// The first layer holding a "Block_" list. ReadBlockDefinition puts every block in layer "0", but
// all layers are searched.
Entity_List* DXF_Reader::BlockList() const {
  for (const auto& layer : layers_) {
    if (Entity_List* list = layer->ListNamed("Block_")) return list;
  }
  return nullptr;
}

// ---- sections -----------------------------------------------------------------

bool DXF_Reader::FindSection(const std::string& name) {
  // Scans 0 groups for SECTION, recording other names such as ENDSEC as skipped. The first section
  // found decides the result, so sections must come in order. For a file without TABLES,
  // FindSection("TABLES") meets SECTION/BLOCKS and returns false, and ReadFile rewinds to the mark
  // so BLOCKS is found on the next search.
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    if (text != "SECTION") {
      Skip(text);
      continue;
    }
    if (!ReadPair(code, text)) return false;
    if (code == 2) return text == name;
    Skip(text);
  }
  return false;
}

bool DXF_Reader::ReadFile() {
  // Always returns true: a read error goes to the user through ui_, and the extents are still
  // settled afterwards.
  ui_.ShowThinkingBar(kReading);
  try {
    struct Optional {
      const char* name;
      bool (DXF_Reader::*read)();
      const char* message;
    };
    const Optional sections[] = {
        {"HEADER", &DXF_Reader::ReadHeader, "No Header or invalid Header section in DXF file"},
        {"TABLES", &DXF_Reader::ReadTables, "No Layers or invalid Tables section in DXF file"},
        {"BLOCKS", &DXF_Reader::ReadBlocks, "No Blocks or invalid Blocks section in DXF file"},
    };
    for (const Optional& section : sections) {
      // Marking before each search lets a missing or broken optional section be undone by
      // rewinding.
      MarkPosition();
      if (!FindSection(section.name) || !(this->*section.read)()) {
        ui_.ShowThinking(section.message);
        ui_.Wait(1500);
        GoToMark();
      }
    }
    // ENTITIES is searched from after the last section read, or from the rewound mark.
    MarkPosition();
    ui_.ShowThinkingBar(kReading);
    if (!FindSection("ENTITIES") || !ReadEntities()) {
      throw DXF_read_exception("No Entities or invalid Entities section in DXF file", -1);
    }
  } catch (const DXF_read_exception& e) {
    ui_.HideThinking();
    ui_.ReadErrorBox(e.what());
  }
  // Header extents that are missing, non-finite, inverted or at the origin trigger a scan of the
  // layers.
  if (!UsableExtents(minExtent_, maxExtent_)) {
    ui_.ShowThinking("File contained no Max/Min extents. Scanning...");
    ui_.Wait(1500);
    ScanExtents();
  }
  ui_.HideThinking();
  return true;
}

void DXF_Reader::ScanExtents() {
  // Extents that are not numbers or lie inverted carry no information.
  if (!std::isfinite(minExtent_.x + minExtent_.y + minExtent_.z + maxExtent_.x + maxExtent_.y + maxExtent_.z) ||
      minExtent_.x > maxExtent_.x || minExtent_.y > maxExtent_.y) {
    minExtent_ = Origin3D;
    maxExtent_ = Origin3D;
  }
  // Otherwise the header values are kept as the starting extents, and each layer grows them; note
  // that max is passed before min.
  for (const auto& layer : layers_) layer->GrowExtents(maxExtent_, minExtent_);
}

// Only $EXTMAX and $EXTMIN are read; every other header variable is passed over until ENDSEC.
bool DXF_Reader::ReadHeader() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code == 0 && text == "ENDSEC") return true;
    if (code != 9) continue;
    if (text == "$EXTMAX" && !ReadHeaderPoint(maxExtent_)) return false;
    if (text == "$EXTMIN" && !ReadHeaderPoint(minExtent_)) return false;
  }
  return false;
}

// Skips to the first code 10 and reads x from it; the pair after it is taken as y without checking
// its code, and z is not read.
bool DXF_Reader::ReadHeaderPoint(Point3D& p) {
  int32_t code = 0;
  std::string text;
  do {
    if (!ReadPair(code, text)) return false;
  } while (code != 10);
  p.x = ValueDouble();
  if (!ReadPair(code, text)) return false;
  p.y = ValueDouble();
  return true;
}

// After each TABLE the name from its code 2 picks a reader; every reader consumes its table
// through ENDTAB.
bool DXF_Reader::ReadTables() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    if (text == "ENDSEC") return true;
    if (text != "TABLE") continue;
    if (!ReadPair(code, text)) return false;
    if (code != 2) continue;
    bool read = true;
    if (text == "LAYER") {
      read = ReadLayerTable();
    } else if (text == "VPORT") {
      read = SkipViewportTable();
    } else {
      Skip(text);
      read = SkipTable();
    }
    if (!read) return false;
  }
  return false;
}

bool DXF_Reader::SkipTable() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code == 0 && text == "ENDTAB") return true;
  }
  return false;
}

// Each entry whose 0 LAYER is directly followed by a code 2 starts a new layer, appended without
// looking for an existing one of that name. A group 62 sets the colour number of the most recent
// layer; one before any layer is ignored.
bool DXF_Reader::ReadLayerTable() {
  int32_t code = 0;
  std::string text;
  DXF_Layer* current = nullptr;
  while (ReadPair(code, text)) {
    if (code == 0) {
      if (text == "ENDTAB") return true;
      if (text != "LAYER") {
        Skip(text);
        continue;
      }
      if (!ReadPair(code, text)) return false;
      if (code == 2) {
        layers_.push_back(std::make_unique<DXF_Layer>(text));
        current = layers_.back().get();
      }
      continue;
    }
    if (code == 62 && current != nullptr) current->ColourNumber = ValueInteger();
  }
  return false;
}

// The first entry named *ACTIVE skips the rest of the table; the names of other entries are
// recorded as skipped.
bool DXF_Reader::SkipViewportTable() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    if (text == "ENDTAB") return true;
    if (text != "VPORT") {
      Skip(text);
      continue;
    }
    if (!ReadPair(code, text)) return false;
    if (code != 2) continue;
    if (text == "*ACTIVE") return SkipTable();
    Skip(text);
  }
  return false;
}

bool DXF_Reader::ReadBlocks() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    if (text == "ENDSEC") return true;
    if (text == "BLOCK" && !ReadBlockDefinition()) return false;
  }
  return false;
}

// The block's name comes from group 2 and its base point from group 10 of its header. The block
// always goes into layer "0", whatever its own group 8 says, though that layer is still created.
// Its entities up to ENDBLK go into the block's own list, not into a layer.
bool DXF_Reader::ReadBlockDefinition() {
  int headerLayer = -1;
  std::unique_ptr<abstract_entity> header;
  try {
    header = ReadEntityHeader(headerLayer);
  } catch (const EDxfZeroDivide&) {
    // A block has no extrusion of its own: a zero one changes nothing.
    header.reset();
    return false;
  }
  // Layer "0" is created even when the header cannot be read.
  DXF_Layer& layer0 = *layers_[static_cast<size_t>(FindOrCreateLayer("0"))];
  if (!header) return false;
  auto* block = static_cast<Block_*>(
      layer0.AddEntity(std::make_unique<Block_>(header->name, header->p1)));
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    int layerIndex = -1;
    std::unique_ptr<DXF_Entity> entity;
    try {
      if (ReadEntity(text, "ENDBLK", layerIndex, entity)) return true;
    } catch (const EDxfZeroDivide& e) {
      // Dropped like a zero extrusion among the drawing's own entities.
      ui_.PlainMessage(e.what());
      continue;
    }
    // An unrecognised name leaves entity empty, so nothing is added.
    if (entity) block->Entities->Add(std::move(entity));
  }
  return false;
}

// A false result from ReadEntityGuarded means the entity was dropped; scanning continues at the
// next 0 group.
bool DXF_Reader::ReadEntities() {
  int32_t code = 0;
  std::string text;
  while (ReadPair(code, text)) {
    if (code != 0) continue;
    bool ended = false;
    if (!ReadEntityGuarded(text, ended)) continue;
    if (ended) return true;
  }
  return false;
}

// Returns true when the entity was read or skipped, and sets ended at ENDSEC. If the user declines
// to continue after a DXF error, the abort is thrown up to ReadFile; other exceptions are shown
// and the entity is dropped. Only an entity with a layer index is added to that layer.
bool DXF_Reader::ReadEntityGuarded(const std::string& name, bool& ended) {
  try {
    int layerIndex = -1;
    std::unique_ptr<DXF_Entity> entity;
    ended = ReadEntity(name, "ENDSEC", layerIndex, entity);
    if (entity && layerIndex >= 0) layers_[static_cast<size_t>(layerIndex)]->AddEntity(std::move(entity));
    return true;
  } catch (const DXF_read_exception& e) {
    ui_.HideThinking();
    if (!ui_.AskContinue(e.what())) throw DXF_read_exception("User aborted", -1);
    ui_.ShowThinkingBar(kReading);
  } catch (const std::exception& e) {
    ui_.PlainMessage(e.what());
  }
  return false;
}

// ---- entities -----------------------------------------------------------------

bool DXF_Reader::ReadEntityData(abstract_entity& d) {
  // Extrusion starts as (0,0,1), the DXF default, while all other fields keep their values, which
  // matters where a caller reuses the record. Unlisted codes are ignored, and a repeated code
  // overwrites the earlier value.
  d.extrusion = Point3D{0, 0, 1};
  for (;;) {
    const int32_t code = NextGroupCode();
    if (code < 0) return false;
    if (code == 0) break;
    switch (code) {
      case 10: d.p1.x = ValueDouble(); break;
      case 20: d.p1.y = ValueDouble(); break;
      case 30: d.p1.z = ValueDouble(); break;
      case 11: d.p2.x = ValueDouble(); break;
      case 21: d.p2.y = ValueDouble(); break;
      case 31: d.p2.z = ValueDouble(); break;
      case 12: d.p3.x = ValueDouble(); break;
      case 22: d.p3.y = ValueDouble(); break;
      case 32: d.p3.z = ValueDouble(); break;
      case 13: d.p4.x = ValueDouble(); break;
      case 23: d.p4.y = ValueDouble(); break;
      case 33: d.p4.z = ValueDouble(); break;
      case 40: d.heightOrRadius = ValueDouble(); break;
      case 50: d.angle1 = ValueDouble(); break;
      case 51: d.angle2 = ValueDouble(); break;
      case 41: d.scale.x = ValueDouble(); break;
      case 42: d.scale.y = ValueDouble(); break;
      case 43: d.scale.z = ValueDouble(); break;
      case 39: d.thickness = ValueDouble(); break;
      case 62: d.colour = ValueInteger(); break;
      case 70: d.flags = ValueInteger(); break;
      case 71: d.int71 = ValueInteger(); break;
      case 72: d.int72 = ValueInteger(); break;
      case 73: d.int73 = ValueInteger(); break;
      case 74: d.int74 = ValueInteger(); break;
      case 66: d.attributesFollow = ValueInteger(); break;
      case 2: d.name = ValueText(); break;
      case 1: d.text = ValueText(); break;
      case 3: d.prompt = ValueText(); break;
      case 8: d.layer = ValueText(); break;
      case 38: d.elevation = ValueDouble(); break;
      case 210: d.extrusion.x = ValueDouble(); break;
      case 220: d.extrusion.y = ValueDouble(); break;
      case 230: d.extrusion.z = ValueDouble(); break;
      default: break;
    }
  }
  // The 0 group that ended the entity is handed back, with the next name in currentLine_, for the
  // caller's loop to read.
  PushBack(0, currentLine_);
  d.extrusion = NormalizeVector(d.extrusion);
  return true;
}

// The entity's group 8 layer is created on first mention.
std::unique_ptr<abstract_entity> DXF_Reader::ReadEntityHeader(int& layerIndex) {
  auto data = std::make_unique<abstract_entity>();
  if (!ReadEntityData(*data)) return nullptr;
  layerIndex = FindOrCreateLayer(data->layer);
  return data;
}

// Returns true only at endName. A known entity that fails to read throws with the current line,
// and any other name is recorded as skipped; both of those cases return false.
bool DXF_Reader::ReadEntity(const std::string& name, const std::string& endName, int& layerIndex,
                            std::unique_ptr<DXF_Entity>& entity) {
  entity.reset();
  static const char* const kNames[] = {"POINT", "INSERT", "TEXT", "LINE", "POLYLINE", "3DFACE",
                                       "SOLID", "CIRCLE", "ARC", "ATTDEF", "ATTRIB"};
  for (const char* known : kNames) {
    if (name != known) continue;
    bool read = false;
    if (name == "INSERT") {
      read = ReadInsert(layerIndex, entity);
    } else if (name == "POLYLINE") {
      read = ReadPolyline(layerIndex, entity);
    } else {
      read = ReadSimpleEntity(name, layerIndex, entity);
    }
    if (!read) throw DXF_read_exception("Error reading " + name + " entity", lineCount_);
    return false;
  }
  if (name == endName) return true;
  Skip(name);
  return false;
}

// The name must be one of the known names other than INSERT and POLYLINE; any other name falls
// through to the ATTRIB branch.
bool DXF_Reader::ReadSimpleEntity(const std::string& name, int& layerIndex, std::unique_ptr<DXF_Entity>& entity) {
  std::unique_ptr<abstract_entity> d = ReadEntityHeader(layerIndex);
  if (!d) return false;
  const Point3D& n = d->extrusion;
  if (name == "POINT") {
    entity = std::make_unique<Point_>(n, d->p1, d->colour);
  } else if (name == "TEXT") {
    entity = std::make_unique<Text_>(n, d->p1, d->p2, d->text, d->heightOrRadius, d->colour, d->int72);
  } else if (name == "LINE") {
    entity = std::make_unique<Line_>(d->p1, d->p2, d->colour);
  } else if (name == "CIRCLE") {
    entity = std::make_unique<Circle_>(n, d->p1, d->heightOrRadius, d->colour);
  } else if (name == "ARC") {
    entity = std::make_unique<Arc_>(n, d->p1, d->heightOrRadius, d->angle1, d->angle2, d->colour);
  } else if (name == "3DFACE") {
    std::vector<Point3D> corners{d->p1, d->p2, d->p3};
    // A fourth corner equal to the third is dropped, leaving a triangle.
    if (!SamePoint3D(d->p4, d->p3)) corners.push_back(d->p4);
    entity = std::make_unique<Face3D_>(corners, d->colour, true);
  } else if (name == "SOLID") {
    // SOLID stores its third and fourth corners crosswise, so the outline order is p1, p2, p4, p3.
    // For the square (0,0), (1,0), (0,1), (1,1), this gives (0,0), (1,0), (1,1), (0,1).
    std::vector<Point3D> corners{d->p1, d->p2};
    if (SamePoint3D(d->p4, d->p3)) {
      corners.push_back(d->p3);
    } else {
      corners.push_back(d->p4);
      corners.push_back(d->p3);
    }
    entity = std::make_unique<Solid_>(n, corners, d->colour, d->thickness);
  } else if (name == "ATTDEF") {
    entity = std::make_unique<Attdef_>(n, d->p1, d->p2, d->name, d->text, d->prompt, d->flags, d->int72,
                                       d->heightOrRadius, d->colour);
  } else {
    entity = std::make_unique<Attrib_>(n, d->p1, d->p2, d->name, d->text, d->flags, d->int72, d->heightOrRadius,
                                       d->colour);
  }
  return true;
}

bool DXF_Reader::ReadInsert(int& layerIndex, std::unique_ptr<DXF_Entity>& entity) {
  std::unique_ptr<abstract_entity> d = ReadEntityHeader(layerIndex);
  if (!d) return false;
  std::vector<std::unique_ptr<Attrib_>> attributes;
  // Group 66 set to 1 means ATTRIB entities follow, up to SEQEND. Each header read pushes back the
  // next 0 group, whose name the loop condition then tests, and the ReadPair after the loop
  // consumes the pending 0 SEQEND. The attributes' own layers are created but not used.
  if (d->attributesFollow == 1) {
    while (currentLine_ != "SEQEND") {
      if (NextGroupCode() != 0) return false;
      if (currentLine_ != "ATTRIB") continue;
      int attribLayer = -1;
      std::unique_ptr<abstract_entity> a = ReadEntityHeader(attribLayer);
      if (!a) return false;
      attributes.push_back(std::make_unique<Attrib_>(a->extrusion, a->p1, a->p2, a->name, a->text, a->flags,
                                                     a->int72, a->heightOrRadius, a->colour));
    }
    int32_t code = 0;
    std::string text;
    ReadPair(code, text);
  }
  Point3D scale = d->scale;
  // A zero scale factor, which would flatten the block, becomes 1.
  if (scale.x == 0) scale.x = 1;
  if (scale.y == 0) scale.y = 1;
  if (scale.z == 0) scale.z = 1;
  // More than Insert_::kMaxAttribs attributes make this constructor throw EDxfEntityError, which
  // is not converted here.
  auto insert = std::make_unique<Insert_>(d->extrusion, d->p1, scale, d->angle1, d->colour, std::move(attributes),
                                          d->name);
  // Needs the BLOCKS section to have been read before ENTITIES, as ReadFile arranges; the list is
  // null if no block was read.
  Entity_List* blocks = BlockList();
  const std::string undefined =
      "Cannot reference an undefined BLOCK\r\n\r\n(File may not have been saved with BLOCKs)\r\n";
  if (blocks == nullptr) throw DXF_read_exception(undefined, lineCount_);
  try {
    insert->SetBlockList(blocks);
  } catch (const EDxfEntityError& e) {
    const std::string reason = e.what();
    // Errors whose text starts with "Block reference" become the undefined-BLOCK message; others
    // keep their own text.
    throw DXF_read_exception(reason.rfind("Block reference", 0) == 0 ? undefined : reason, lineCount_);
  }
  entity = std::move(insert);
  return true;
}

bool DXF_Reader::ReadPolyline(int& layerIndex, std::unique_ptr<DXF_Entity>& entity) {
  std::unique_ptr<abstract_entity> header = ReadEntityHeader(layerIndex);
  if (!header) return false;
  // Flag 16 selects a polygon mesh and flag 64 a polyface mesh, with 16 winning when both are set;
  // for example flags 17 give 16, and flags 1 give a plain closed polyline.
  const int form = (header->flags & 16) ? 16 : ((header->flags & 64) ? 64 : 0);
  abstract_entity record;
  std::vector<Point3D> vertices;
  std::vector<Polyface_mesh_::Face> faces;
  if (!ReadVertices(vertices, faces, form, record)) return false;
  int32_t code = 0;
  std::string text;
  // Consumes the 0 SEQEND that ReadVertices leaves pushed back.
  if (!ReadPair(code, text) || code != 0) return false;
  if (vertices.empty() && faces.empty()) return false;
  if (form == 16) {
    // Returns true with no entity, so a mesh whose vertex count is not M*N is dropped without an
    // error; for example M = 3 and N = 4 need exactly 12 vertices. The product is taken in 64 bits
    // so it cannot overflow.
    if (static_cast<int64_t>(vertices.size()) != static_cast<int64_t>(header->int71) * header->int72) return true;
    entity = std::make_unique<Polygon_mesh_>(vertices, header->int71, header->int72, header->flags, header->colour);
  } else if (form == 64) {
    try {
      entity = std::make_unique<Polyface_mesh_>(vertices, faces, header->colour);
    } catch (const EDxfEntityError&) {
      return false;  // a face names a vertex the mesh does not have
    }
  } else {
    entity = std::make_unique<Polyline_>(header->extrusion, vertices, header->colour, (header->flags & 1) != 0);
  }
  return true;
}

// The loop ends once currentLine_ holds SEQEND, either from a pushed-back 0 group or from a
// ReadPair. A polyline whose header is followed directly by SEQEND reads no vertex, and the caller
// then rejects it.
bool DXF_Reader::ReadVertices(std::vector<Point3D>& vertices, std::vector<Polyface_mesh_::Face>& faces, int form,
                              abstract_entity& record) {
  int32_t code = 0;
  std::string text;
  while (currentLine_ != "SEQEND") {
    if (!ReadPair(code, text)) return false;
    if (code != 0 || text != "VERTEX") continue;
    // Only plain polylines reset the record per vertex; mesh vertices and faces keep any field a
    // previous vertex set and they did not.
    if (form == 0) record = abstract_entity();
    if (!ReadEntityData(record)) return false;
    // In a polygon mesh every VERTEX must carry flag 64.
    if (form == 16 && (record.flags & 64) == 0) return false;
    // In a polyface mesh, flag 128 without 64 marks a face record. Its 1-based indices in groups
    // 71 to 74 may be negative to mark a hidden edge, so the sign is dropped before subtracting 1.
    // For example 1, -2, 3, 0 become {0, 1, 2, -1}.
    if (form == 64 && (record.flags & 128) && !(record.flags & 64)) {
      if (faces.size() >= static_cast<size_t>(kMaxFaces)) {
        throw DXF_read_exception("Polyface mesh contained more than " + std::to_string(kMaxFaces) + " faces",
                                 lineCount_);
      }
      faces.push_back({std::abs(record.int71) - 1, std::abs(record.int72) - 1, std::abs(record.int73) - 1,
                       std::abs(record.int74) - 1});
      continue;
    }
    // Any other polyface VERTEX must have both 128 and 64, making it a mesh vertex.
    if (form == 64 && !((record.flags & 128) && (record.flags & 64))) return false;
    // These limit errors are DXF_read_exceptions, so at the drawing level the user is asked
    // whether to go on.
    if (vertices.size() >= static_cast<size_t>(kMaxVertices)) {
      throw DXF_read_exception("Polyline contained more than " + std::to_string(kMaxVertices) + " vertices",
                               lineCount_);
    }
    vertices.push_back(record.p1);
  }
  return true;
}

// ---- the drawing object -------------------------------------------------------

std::unique_ptr<DXF_Object> DXF_Object::CreateFromFile(const std::filesystem::path& fileName,
                                                       std::vector<std::string>* skippedList, TDxfReaderUi& ui) {
  // An open failure throws from here; read errors have already been shown through ui, so a drawing
  // with whatever layers were read is still returned.
  DXF_Reader reader(fileName, ui);
  reader.SetSkippedList(skippedList);
  reader.ReadFile();
  auto object = std::make_unique<DXF_Object>();
  // Only the file name part, without its directory.
  object->Name = fileName.filename().string();
  reader.MaxExtent(object->ExtMax);
  reader.MinExtent(object->ExtMin);
  object->Layers = reader.ReleaseLayers();
  return object;
}
