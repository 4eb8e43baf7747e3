/*
 * Opens FreeType faces from font files and keeps one FontFace per file and face index alive as
 * long as any shared pointer holds it, through a registry of weak pointers that Open consults and
 * the destructor clears. The constructor reads the hhea and OS/2 table values once, and falls back
 * to the face's generic fields or to fixed fractions of the em when a table is missing or gives
 * zero. Glyph queries load the glyph unscaled and unhinted into the face's single glyph slot, so
 * each query overwrites the outline the previous one loaded.
 */
#include "platform/canvas/FontFace.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <utility>

#include FT_TRUETYPE_TABLES_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

namespace {

// The one FreeType library of the program; the drawing runs on one thread.
FT_Library Library() {
  // The holder frees the library at program exit; a failed init leaves nullptr, and Open then
  // returns nullptr.
  struct Holder {
    FT_Library library = nullptr;
    Holder() {
      if (FT_Init_FreeType(&library) != 0) library = nullptr;
    }
    ~Holder() {
      if (library) FT_Done_FreeType(library);
    }
  };
  static Holder holder;
  return holder.library;
}

// Weak pointers, so the registry never keeps a face alive by itself; the key is file plus face
// index.
std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>>& OpenFaces() {
  static std::map<std::pair<std::string, int>, std::weak_ptr<FontFace>> faces;
  return faces;
}

}  // namespace

std::shared_ptr<FontFace> FontFace::Open(const std::string& file, int index) {
  auto key = std::make_pair(file, index);
  auto& faces = OpenFaces();
  if (auto it = faces.find(key); it != faces.end()) {
    // An expired entry fails to lock, falls through, and is replaced by the newly opened face
    // below.
    if (auto face = it->second.lock()) return face;
  }
  FT_Library library = Library();
  if (!library) return nullptr;
  FT_Face ftFace = nullptr;
  if (FT_New_Face(library, file.c_str(), index, &ftFace) != 0) return nullptr;
  // Bitmap-only faces are refused because the metrics and outlines below work in scalable font
  // units.
  if (!FT_IS_SCALABLE(ftFace)) {
    FT_Done_Face(ftFace);
    return nullptr;
  }
  // When FreeType selected no charmap, the first one is taken so that GlyphIndex can still map
  // codes.
  if (!ftFace->charmap && ftFace->num_charmaps > 0) FT_Set_Charmap(ftFace, ftFace->charmaps[0]);
  // The constructor is private, so the shared pointer is built from new rather than make_shared.
  std::shared_ptr<FontFace> face(new FontFace(file, index, ftFace));
  faces[key] = face;
  return face;
}

FontFace::FontFace(std::string file, int index, FT_Face face)
    : file_(std::move(file)), index_(index), face_(face) {
  unitsPerEm_ = face_->units_per_EM > 0 ? face_->units_per_EM : 2048;
  auto* hhea = static_cast<TT_HoriHeader*>(FT_Get_Sfnt_Table(face_, FT_SFNT_HHEA));
  auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face_, FT_SFNT_OS2));
  if (hhea) {
    hheaAscent_ = hhea->Ascender;
    // Table descenders are negative below the baseline; negating stores them as positive
    // distances.
    hheaDescent_ = -hhea->Descender;
    lineGap_ = hhea->Line_Gap;
    maxAdvance_ = hhea->advance_Width_Max;
  } else {
    hheaAscent_ = face_->ascender;
    hheaDescent_ = -face_->descender;
    maxAdvance_ = face_->max_advance_width;
  }
  // FreeType reports a missing OS/2 table with version 0xFFFF.
  if (os2 && os2->version != 0xFFFF) {
    winAscent_ = os2->usWinAscent;
    winDescent_ = os2->usWinDescent;
    avgCharWidth_ = os2->xAvgCharWidth;
  } else {
    winAscent_ = hheaAscent_;
    winDescent_ = hheaDescent_;
    // Half the widest advance stands in for the average, e.g. 2000 units gives 1000.
    avgCharWidth_ = maxAdvance_ / 2;
  }
  underlinePosition_ = face_->underline_position;
  underlineThickness_ = std::max<int>(1, face_->underline_thickness);
  if (os2 && os2->version != 0xFFFF && os2->yStrikeoutSize > 0) {
    strikeoutPosition_ = os2->yStrikeoutPosition;
    strikeoutThickness_ = os2->yStrikeoutSize;
  } else {
    // Strike-out at a quarter of the em, e.g. 512 for an em of 2048.
    strikeoutPosition_ = unitsPerEm_ / 4;
    strikeoutThickness_ = underlineThickness_;
  }
  // With no usable vertical extent, the em is split 4:1, e.g. ascent 1638 and descent 409 for
  // 2048.
  if (winAscent_ + winDescent_ <= 0) {
    winAscent_ = unitsPerEm_ * 4 / 5;
    winDescent_ = unitsPerEm_ / 5;
  }
}

FontFace::~FontFace() {
  OpenFaces().erase(std::make_pair(file_, index_));
  FT_Done_Face(face_);
}

std::string FontFace::FamilyName() const { return face_->family_name ? face_->family_name : ""; }

bool FontFace::FixedPitch() const { return FT_IS_FIXED_WIDTH(face_); }

uint32_t FontFace::GlyphIndex(char32_t ch) const { return FT_Get_Char_Index(face_, ch); }

bool FontFace::LoadUnscaled(uint32_t glyph) const {
  return FT_Load_Glyph(face_, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) == 0;
}

int FontFace::AdvanceUnits(uint32_t glyph) const {
  FT_Fixed advance = 0;
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &advance) != 0) return 0;
  return static_cast<int>(advance);
}

FontFace::Box FontFace::GlyphBox(uint32_t glyph) const {
  Box box;
  if (!LoadUnscaled(glyph)) return box;
  const FT_Outline& outline = face_->glyph->outline;
  // A glyph with no points, such as a space, keeps the box marked empty.
  if (face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE || outline.n_points == 0) return box;
  FT_BBox cbox;
  FT_Outline_Get_CBox(&outline, &cbox);
  box.xMin = cbox.xMin;
  box.yMin = cbox.yMin;
  box.xMax = cbox.xMax;
  box.yMax = cbox.yMax;
  box.empty = false;
  return box;
}

std::vector<OutlineContour> FontFace::GlyphContours(uint32_t glyph) const {
  std::vector<OutlineContour> contours;
  if (!LoadUnscaled(glyph) || face_->glyph->format != FT_GLYPH_FORMAT_OUTLINE) return contours;
  const FT_Outline& outline = face_->glyph->outline;
  int first = 0;
  // contours[c] is the index of that contour's last point; the next contour starts right after it.
  for (int c = 0; c < outline.n_contours; ++c) {
    int last = outline.contours[c];
    OutlineContour contour;
    for (int i = first; i <= last && i < outline.n_points; ++i) {
      // TrueType faces have on-curve and quadratic control points only;
      // a cubic control point of another face kind is taken as on the curve.
      bool conic = FT_CURVE_TAG(outline.tags[i]) == FT_CURVE_TAG_CONIC;
      contour.push_back(OutlinePoint{outline.points[i].x, outline.points[i].y, !conic});
    }
    contours.push_back(std::move(contour));
    first = last + 1;
  }
  return contours;
}
