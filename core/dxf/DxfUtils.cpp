/*
 * Provides 3D vector and 4x4 matrix helpers for the DXF code, plus number, point and boolean text.
 * Matrices act on row vectors: TransformPoint multiplies the point as a row by the matrix, with
 * the translation in the fourth row. As a result, MultiplyMatrix(a, b) applies a first and then b.
 * CombineMatrices returns either argument unchanged or a pointer to one static scratch matrix. The
 * next combining call overwrites that scratch matrix, so a combined result must be used or copied
 * before combining again.
 */
#include "core/dxf/DxfUtils.h"

#include <cmath>
#include <charconv>
#include <stdexcept>

const Matrix4x4 IdentityMatrix = {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

Point3D MakePoint3D(double x, double y, double z) { return Point3D{x, y, z}; }

// Exact comparison with no tolerance: -0 equals 0, and a NaN component never compares equal.
bool SamePoint3D(const Point3D& a, const Point3D& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

Point3D SubPoint3D(const Point3D& a, const Point3D& b) { return Point3D{a.x - b.x, a.y - b.y, a.z - b.z}; }

Point3D AddPoint3D(const Point3D& a, const Point3D& b) { return Point3D{a.x + b.x, a.y + b.y, a.z + b.z}; }

// Components near 1e200 overflow the squared sum to infinity and also throw, even though the
// vector itself is finite.
Point3D NormalizeVector(const Point3D& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0 || !std::isfinite(length)) throw EDxfZeroDivide();
  return Point3D{v.x / length, v.y / length, v.z / length};
}

// Ignores z.
double PlanarDistance(const Point3D& a, const Point3D& b) { return std::sqrt(PlanarDistanceSqr(a, b)); }

double PlanarDistanceSqr(const Point3D& a, const Point3D& b) {
  const double dx = a.x - b.x;
  const double dy = a.y - b.y;
  return dx * dx + dy * dy;
}

Point3D CrossProduct(const Point3D& a, const Point3D& b) {
  return Point3D{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// c and s are taken as given, not from an angle; with c 0 and s 1, TransformPoint maps (1, 0, 0)
// to (0, -1, 0).
Matrix4x4 RotationZMatrix(double c, double s) {
  Matrix4x4 m = IdentityMatrix;
  m[0][0] = c;
  m[0][1] = -s;
  m[1][0] = s;
  m[1][1] = c;
  return m;
}

Matrix4x4 ScaleMatrix(const Point3D& s) {
  Matrix4x4 m = IdentityMatrix;
  m[0][0] = s.x;
  m[1][1] = s.y;
  m[2][2] = s.z;
  return m;
}

// The fourth row holds the translation, matching TransformPoint.
Matrix4x4 TranslationMatrix(const Point3D& t) {
  Matrix4x4 m = IdentityMatrix;
  m[3][0] = t.x;
  m[3][1] = t.y;
  m[3][2] = t.z;
  return m;
}

// Each axis becomes a row, so TransformPoint maps (1, 0, 0) to x, (0, 1, 0) to y and (0, 0, 1) to
// z.
Matrix4x4 AxesMatrix(const Point3D& x, const Point3D& y, const Point3D& z) {
  Matrix4x4 m = IdentityMatrix;
  const Point3D rows[3] = {x, y, z};
  for (int i = 0; i < 3; ++i) {
    m[i][0] = rows[i].x;
    m[i][1] = rows[i].y;
    m[i][2] = rows[i].z;
    m[i][3] = 0;
  }
  return m;
}

Matrix4x4 MultiplyMatrix(const Matrix4x4& a, const Matrix4x4& b) {
  const Matrix4x4 x = a;
  const Matrix4x4 y = b;
  Matrix4x4 c{};
  for (int i = 0; i < 4; ++i) {
    // Row i of a times column j of b.
    for (int j = 0; j < 4; ++j) c[i][j] = x[i][0] * y[0][j] + x[i][1] * y[1][j] + x[i][2] * y[2][j] + x[i][3] * y[3][j];
  }
  return c;
}

const Matrix4x4* CombineMatrices(const Matrix4x4* own, const Matrix4x4* outer) {
  // Shared by every call, so the pointer returned for two non-null arguments stays valid only
  // until the next such call.
  static Matrix4x4 scratch;
  if (own == nullptr) return outer;
  if (outer == nullptr) return own;
  scratch = MultiplyMatrix(*own, *outer);
  return &scratch;
}

Point3D TransformPoint(const Point3D& p, const Matrix4x4* m) {
  // Null stands for identity. The fourth column is ignored, so there is no perspective divide.
  if (m == nullptr) return p;
  const Matrix4x4& a = *m;
  return Point3D{p.x * a[0][0] + p.y * a[1][0] + p.z * a[2][0] + a[3][0],
                 p.x * a[0][1] + p.y * a[1][1] + p.z * a[2][1] + a[3][1],
                 p.x * a[0][2] + p.y * a[1][2] + p.z * a[2][2] + a[3][2]};
}

void GrowMax(Point3D& max, const Point3D& p) {
  // Component by component, so the result may not be any one of the points; a NaN component never
  // replaces a value.
  if (p.x > max.x) max.x = p.x;
  if (p.y > max.y) max.y = p.y;
  if (p.z > max.z) max.z = p.z;
}

void GrowMin(Point3D& min, const Point3D& p) {
  if (p.x < min.x) min.x = p.x;
  if (p.y < min.y) min.y = p.y;
  if (p.z < min.z) min.z = p.z;
}

// Returns b when the two are equal or when a is NaN.
double MinDouble(double a, double b) { return a < b ? a : b; }

namespace {

// Fixed notation limited to 7 significant digits, like the class library's
// FloatToStrF(ffFixed, 7, decimals): large values keep their integer digits.
std::string Fixed(double x, int decimals) {
  if (!std::isfinite(x)) return std::isnan(x) ? "NAN" : (x > 0 ? "INF" : "-INF");
  const double magnitude = std::fabs(x);
  // Magnitudes below 1 count as one integer digit. Example: 1234.5678 has 4 digits, so 3 places
  // give "1234.568". 123456.7 gets 1 place, and 12345678 would get -1 places, clamped to 0.
  const int integerDigits = magnitude < 1 ? 1 : static_cast<int>(std::floor(std::log10(magnitude))) + 1;
  int places = 7 - integerDigits;
  if (places > decimals) places = decimals;
  if (places < 0) places = 0;
  // Large enough for the largest double in fixed notation with no decimals: about 309 digits and a
  // sign.
  char buffer[400];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, places);
  return std::string(buffer, result.ptr);
}

}  // namespace

std::string FloatText(double x) { return Fixed(x, 3); }

std::string PointText(const Point3D& p) {
  // Each coordinate gets at most two decimals, fewer when it has more than five integer digits.
  return "(" + Fixed(p.x, 2) + ", " + Fixed(p.y, 2) + ", " + Fixed(p.z, 2) + ")";
}

std::string BoolText(bool b) { return b ? "TRUE" : "FALSE"; }
