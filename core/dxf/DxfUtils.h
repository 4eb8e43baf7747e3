// Point, vector and matrix arithmetic for DXF drawings, and the short number
// texts used when describing or writing entities. All arithmetic is double.
//
// Points are rows: a point P is transformed as (P.x, P.y, P.z, 1) times the
// matrix, so the translation sits in the fourth row and A x B applies A first.
#pragma once

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct Point3D {
  double x = 0;
  double y = 0;
  double z = 0;
};

using Matrix4x4 = std::array<std::array<double, 4>, 4>;

inline constexpr Point3D Origin3D{0, 0, 0};
inline constexpr Point3D YAxis3D{0, 1, 0};
inline constexpr Point3D ZAxis3D{0, 0, 1};
extern const Matrix4x4 IdentityMatrix;

// Raised where a vector of length 0 would have to be normalised.
struct EDxfZeroDivide : std::runtime_error {
  EDxfZeroDivide() : std::runtime_error("Floating point division by zero") {}
};

Point3D MakePoint3D(double x, double y, double z);
bool SamePoint3D(const Point3D& a, const Point3D& b);
Point3D SubPoint3D(const Point3D& a, const Point3D& b);
Point3D AddPoint3D(const Point3D& a, const Point3D& b);
Point3D NormalizeVector(const Point3D& v);
double PlanarDistance(const Point3D& a, const Point3D& b);
double PlanarDistanceSqr(const Point3D& a, const Point3D& b);
Point3D CrossProduct(const Point3D& a, const Point3D& b);

Matrix4x4 RotationZMatrix(double c, double s);
Matrix4x4 ScaleMatrix(const Point3D& s);
Matrix4x4 TranslationMatrix(const Point3D& t);
Matrix4x4 AxesMatrix(const Point3D& x, const Point3D& y, const Point3D& z);
Matrix4x4 MultiplyMatrix(const Matrix4x4& a, const Matrix4x4& b);
// Outer when own is null, own when outer is null, else own x outer written
// into one shared scratch matrix whose address is returned (valid until the
// next call that multiplies).
const Matrix4x4* CombineMatrices(const Matrix4x4* own, const Matrix4x4* outer);
// The point as a row (x, y, z, 1) times m; the point itself when m is null.
Point3D TransformPoint(const Point3D& p, const Matrix4x4* m);

void GrowMax(Point3D& max, const Point3D& p);
void GrowMin(Point3D& min, const Point3D& p);
double MinDouble(double a, double b);

// Fixed notation with "." and the given number of decimals (7 significant digits).
std::string FloatText(double x);
std::string PointText(const Point3D& p);
std::string BoolText(bool b);
