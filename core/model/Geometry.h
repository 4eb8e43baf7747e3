// Points and rectangles of the marker model, in hundredths of a millimetre
// (or device pixels after conversion). A rectangle's right and bottom edges
// lie outside it.
#pragma once

#include <algorithm>
#include <cstdint>

// A 64-bit intermediate brought into the 32-bit range of model values
// (sums of hostile stored values must not wrap).
inline int32_t ClampToI32(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  friend bool operator==(const TRect&, const TRect&) = default;

  int32_t Width() const { return ClampToI32(int64_t{Right} - Left); }
  int32_t Height() const { return ClampToI32(int64_t{Bottom} - Top); }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  // Left and top inclusive, right and bottom exclusive.
  bool Contains(const TPoint& p) const { return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom; }
};

// The common part of two rectangles (empty when they only touch or are apart).
inline TRect IntersectRects(const TRect& a, const TRect& b) {
  return TRect{std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
               std::min(a.Bottom, b.Bottom)};
}

// True when the common part of two rectangles is not empty.
inline bool RectsIntersect(const TRect& a, const TRect& b) { return !IntersectRects(a, b).IsEmpty(); }
