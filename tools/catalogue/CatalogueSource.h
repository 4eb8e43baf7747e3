// The readable description of the default article catalogue (UTF-8 text):
// the archive's title, the families, the plate templates and the articles.
//
//   # a comment line
//   title = <text>
//   [family <code>]      filter = <tag>;  IT = <short name> | <level 1>><level 2>><level 3>
//   [plate <name>]       card = <width> <height>;  grid = <columns> <rows> <left> <top> <column step> <row step>
//                        mark = <half width of a slot mark>
//   [article <code>]     family, name, kind (C or M), plate, picture, tech (five items separated by "|"),
//                        tags = <count> <width> <height> <pitch>, carrier, header, special, hole, ref,
//                        lines, font.input/.ref/.header/.special = <face> <points> <tenths of a degree>,
//                        angle, zoom, number, IT = <description>
//
// Sizes are in hundredths of a millimetre. Every family and article gives a
// text for each of the eight languages, keyed IT EN FR SP DE RU PL CZ.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Articolo.h"

constexpr int kCatalogueLanguages = 8;

class ECatalogueSource : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct TFamilySpec {
  std::string code;
  std::string filterTag;
  std::array<std::string, kCatalogueLanguages> shortNames;
  std::array<std::string, kCatalogueLanguages> paths;  // "level 1>level 2>level 3"
  int line = 0;
};

struct TPlateSpec {
  std::string name;
  int32_t width = 0;
  int32_t height = 0;
  int32_t columns = 0;
  int32_t rows = 0;
  int32_t left = 0;
  int32_t top = 0;
  int32_t columnStep = 0;
  int32_t rowStep = 0;
  int32_t mark = 100;
  int line = 0;
};

struct TArticleSpec {
  std::string code;
  std::string family;
  std::string name;
  std::string kind;
  std::string plate;
  std::string picture;
  std::string tech;
  int32_t tagCount = 0;
  int32_t tagWidth = 0;
  int32_t tagHeight = 0;
  int32_t pitch = 0;
  int32_t carrier = 0;  // height of the bar under the tags that joins them
  int32_t header = 0;   // height of a header band above the tags
  int32_t special = 0;  // width of a tab after the last tag holding the special field
  int32_t hole = 0;     // diameter of a tie hole at the left of each tag
  int32_t ref = 0;      // width of the reference field at the right of each input field
  int32_t lines = 1;    // input fields per tag, one above the other
  std::array<TDefaultFont, TArticolo::kKindCount> fonts;
  int32_t angle = 0;
  int32_t zoom = 100;
  int32_t number = 0;
  std::array<std::string, kCatalogueLanguages> descriptions;
  int line = 0;
};

struct TCatalogueSource {
  std::string title;
  std::vector<TFamilySpec> families;
  std::vector<TPlateSpec> plates;
  std::vector<TArticleSpec> articles;

  const TPlateSpec* FindPlate(const std::string& name) const;
  const TFamilySpec* FindFamily(const std::string& code) const;
};

// Reads and checks a description; raises ECatalogueSource with the file name
// and line of the first fault.
TCatalogueSource ReadCatalogueSource(const std::filesystem::path& file);
