#include "platform/canvas/FontFiles.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <vector>

#include "platform/text/AsciiCase.h"

namespace {

std::vector<std::string>& AddedFiles() {
  static std::vector<std::string> files;
  return files;
}

using ResolveKey = std::tuple<std::string, int, bool>;
std::map<ResolveKey, std::optional<ResolvedFace>>& ResolveCache() {
  static std::map<ResolveKey, std::optional<ResolvedFace>> cache;
  return cache;
}

bool EnsureFontconfig() {
  static bool ready = FcInit() == FcTrue;
  return ready;
}

bool AddToFontconfig(const std::string& file) {
  return FcConfigAppFontAddFile(FcConfigGetCurrent(), reinterpret_cast<const FcChar8*>(file.c_str())) == FcTrue;
}

}  // namespace

std::string FaceAlias(const std::string& faceName) {
  std::string upper = AsciiUpperCase(faceName);
  if (upper == "ARIAL") return "Liberation Sans";
  if (upper == "VERDANA" || upper == "MS SANS SERIF" || upper == "MS SAN SERIF") return "DejaVu Sans";
  if (faceName.empty()) return "sans-serif";
  return faceName;
}

bool AddFontFile(const std::filesystem::path& file) {
  std::error_code error;
  if (!EnsureFontconfig() || !std::filesystem::is_regular_file(file, error)) return false;
  std::string name = std::filesystem::absolute(file, error).lexically_normal().string();
  auto& files = AddedFiles();
  if (std::find(files.begin(), files.end(), name) != files.end()) return true;
  if (!AddToFontconfig(name)) return false;
  files.push_back(name);
  ResolveCache().clear();
  return true;
}

bool RemoveFontFile(const std::filesystem::path& file) {
  std::error_code error;
  std::string name = std::filesystem::absolute(file, error).lexically_normal().string();
  auto& files = AddedFiles();
  auto it = std::find(files.begin(), files.end(), name);
  if (it == files.end()) return false;
  files.erase(it);
  // fontconfig removes application fonts only all at once: clear them and
  // add back the ones that stay.
  FcConfigAppFontClear(FcConfigGetCurrent());
  for (const auto& other : files) AddToFontconfig(other);
  ResolveCache().clear();
  return true;
}

std::optional<ResolvedFace> ResolveFace(const std::string& faceName, int weight, bool italic) {
  if (!EnsureFontconfig()) return std::nullopt;
  ResolveKey key{AsciiUpperCase(faceName), weight, italic};
  auto& cache = ResolveCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;

  FcPattern* pattern = FcPatternCreate();
  std::string family = FaceAlias(faceName);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight > 0 ? weight : 400));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::optional<ResolvedFace> resolved;
  if (match) {
    FcChar8* path = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
      FcPatternGetInteger(match, FC_INDEX, 0, &index);
      resolved = ResolvedFace{reinterpret_cast<const char*>(path), index};
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  cache[key] = resolved;
  return resolved;
}

// fontconfig loses a few bytes while it parses its configuration files, and
// libcups while it builds the page size cache of a driver queue for Qt's
// printer support, out of reach of the program; the leak checker of
// sanitized builds is told so. Weak, so that another part of the program may
// supply a longer list.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:_ppdCacheCreateWithPPD\n";
}
