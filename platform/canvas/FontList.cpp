#include "platform/canvas/FontList.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <mutex>
#include <optional>

#include "platform/canvas/FontFiles.h"
#include "platform/canvas/SfntFaceInfo.h"
#include "platform/text/AsciiCase.h"

namespace {

struct RangeScript {
  int bit;
  int charset;
  const char* name;
};

constexpr RangeScript kRangeScripts[] = {
    {0, 0, "Western"}, {1, 238, "Central European"}, {2, 204, "Cyrillic"}, {3, 161, "Greek"},
    {4, 162, "Turkish"}, {5, 177, "Hebrew"},         {6, 178, "Arabic"},   {7, 186, "Baltic"},
    {8, 163, "Vietnamese"}, {31, kSymbolCharset, "Symbol"},
};

// One face of a family as fontconfig lists it.
struct FaceEntry {
  std::string file;
  int index = 0;
  int weight = 0;
  int slant = 0;
  bool outline = true;
  bool fixed = false;
};

std::string PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

int PatternInteger(FcPattern* pattern, const char* object, int fallback) {
  int value = fallback;
  FcPatternGetInteger(pattern, object, 0, &value);
  return value;
}

// Closeness of a face to the regular upright style: 0 is the regular face.
int RegularDistance(const FaceEntry& face) {
  return std::abs(face.weight - FC_WEIGHT_REGULAR) + (face.slant != FC_SLANT_ROMAN ? 1000 : 0);
}

// The scripts of a face whose file FreeType opens: from its OS/2 table,
// Symbol for a symbol cmap, none for a face without either.
std::vector<TFontScript> ScriptsOfFaceByFreeType(const FaceEntry& face) {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    return FT_Init_FreeType(&created) == 0 ? created : nullptr;
  }();
  std::vector<TFontScript> scripts;
  FT_Face ftFace = nullptr;
  if (library != nullptr && FT_New_Face(library, face.file.c_str(), face.index, &ftFace) == 0) {
    if (FT_Select_Charmap(ftFace, FT_ENCODING_MS_SYMBOL) == 0) {
      scripts.push_back({kSymbolCharset, "Symbol"});
    } else if (const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ftFace, FT_SFNT_OS2));
               os2 != nullptr && os2->version >= 1) {
      scripts = ScriptsOfCodePageRange(static_cast<uint32_t>(os2->ulCodePageRange1));
    }
    FT_Done_Face(ftFace);
  }
  return scripts;
}

// The scripts a face covers: from its OS/2 table, Symbol for a symbol cmap,
// Western for a face without either. The tables are read from the file
// itself where it is a plain TrueType/OpenType file (a list of fifty
// families would otherwise open fifty faces with FreeType), and by FreeType
// otherwise.
std::vector<TFontScript> ScriptsOfFace(const FaceEntry& face) {
  std::vector<TFontScript> scripts;
  if (const std::optional<TSfntFaceInfo> info = ReadSfntFaceInfo(face.file, face.index)) {
    if (info->SymbolCharMap) {
      scripts.push_back({kSymbolCharset, "Symbol"});
    } else if (info->HasOs2 && info->Os2Version >= 1) {
      scripts = ScriptsOfCodePageRange(info->CodePageRange1);
    }
  } else {
    scripts = ScriptsOfFaceByFreeType(face);
  }
  if (scripts.empty()) scripts.push_back({0, "Western"});
  return scripts;
}

// Every face fontconfig knows (the program's added files included), by
// family name.
std::map<std::string, std::vector<FaceEntry>> FacesByFamily() {
  std::map<std::string, std::vector<FaceEntry>> families;
  if (FcInit() != FcTrue) return families;
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects =
      FcObjectSetBuild(FC_FAMILY, FC_FILE, FC_INDEX, FC_WEIGHT, FC_SLANT, FC_OUTLINE, FC_SPACING, nullptr);
  FcFontSet* set = FcFontList(nullptr, pattern, objects);
  for (int i = 0; set != nullptr && i < set->nfont; ++i) {
    FcPattern* font = set->fonts[i];
    const std::string family = PatternString(font, FC_FAMILY);
    FaceEntry face;
    face.file = PatternString(font, FC_FILE);
    if (family.empty() || face.file.empty()) continue;
    face.index = PatternInteger(font, FC_INDEX, 0);
    face.weight = PatternInteger(font, FC_WEIGHT, FC_WEIGHT_REGULAR);
    face.slant = PatternInteger(font, FC_SLANT, FC_SLANT_ROMAN);
    FcBool outline = FcTrue;
    FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
    face.outline = outline == FcTrue;
    face.fixed = PatternInteger(font, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    families[family].push_back(face);
  }
  if (set != nullptr) FcFontSetDestroy(set);
  FcObjectSetDestroy(objects);
  FcPatternDestroy(pattern);
  return families;
}

TFontFamily FamilyOf(const std::string& name, const std::vector<FaceEntry>& faces) {
  const FaceEntry& regular = *std::min_element(faces.begin(), faces.end(), [](const auto& a, const auto& b) {
    return RegularDistance(a) < RegularDistance(b);
  });
  TFontFamily family;
  family.Name = name;
  family.TypeBits = regular.outline ? kTrueTypeFontType : kRasterFontType;
  family.FixedPitch = regular.fixed;
  family.Scripts = ScriptsOfFace(regular);
  return family;
}

bool SameName(const std::string& a, const std::string& b) { return AsciiUpperCase(a) == AsciiUpperCase(b); }

// What the families are read from: fontconfig's configuration, the number
// of system faces and the program's added files. The list is read again
// only when one of them changes.
std::string FontSetKey() {
  FcConfig* config = FcConfigGetCurrent();
  std::string key = std::to_string(reinterpret_cast<uintptr_t>(config));
  for (FcSetName name : {FcSetSystem, FcSetApplication}) {
    FcFontSet* set = FcConfigGetFonts(config, name);
    key += '|' + std::to_string(set != nullptr ? set->nfont : -1);
    for (int i = 0; name == FcSetApplication && set != nullptr && i < set->nfont; ++i) {
      key += '|' + PatternString(set->fonts[i], FC_FILE) + '#' + std::to_string(PatternInteger(set->fonts[i], FC_INDEX, 0));
    }
  }
  return key;
}

std::vector<TFontFamily> ReadFontFamilies();

}  // namespace

std::vector<TFontScript> ScriptsOfCodePageRange(uint32_t range) {
  std::vector<TFontScript> scripts;
  for (const RangeScript& entry : kRangeScripts) {
    if ((range >> entry.bit) & 1u) scripts.push_back({entry.charset, entry.name});
  }
  return scripts;
}

// Reading the families opens a face of each; the combo boxes ask for them at
// every selection change, so the list is kept while the fonts stay the same.
std::vector<TFontFamily> FontFamilies() {
  static std::mutex guard;
  static std::string readKey;
  static std::vector<TFontFamily> families;
  const std::lock_guard<std::mutex> lock(guard);
  if (FcInit() != FcTrue) return ReadFontFamilies();
  std::string key = FontSetKey();
  if (key != readKey || families.empty()) {
    families = ReadFontFamilies();
    readKey = std::move(key);
  }
  return families;
}

namespace {

std::vector<TFontFamily> ReadFontFamilies() {
  const auto faces = FacesByFamily();
  std::vector<TFontFamily> families;
  for (const auto& [name, list] : faces) families.push_back(FamilyOf(name, list));
  // Stored jobs name faces the system may lack; they are listed under their
  // own name with what their stand-in covers.
  for (const char* alias : {"Arial", "Verdana"}) {
    auto has = [&](const std::string& name) {
      return std::any_of(families.begin(), families.end(), [&](const auto& f) { return SameName(f.Name, name); });
    };
    const std::string target = FaceAlias(alias);
    auto it = faces.find(target);
    if (has(alias) || it == faces.end()) continue;
    TFontFamily family = FamilyOf(alias, it->second);
    family.TypeBits = kTrueTypeFontType;
    families.push_back(std::move(family));
  }
  std::sort(families.begin(), families.end(), [](const TFontFamily& a, const TFontFamily& b) {
    return AsciiUpperCase(a.Name) < AsciiUpperCase(b.Name);
  });
  return families;
}

}  // namespace

TFontFamily FindFontFamily(const std::string& name) {
  for (TFontFamily& family : FontFamilies()) {
    if (SameName(family.Name, name)) return family;
  }
  return {};
}
