// The in-memory model of a DXF drawing: entities, the lists that hold them
// per class, and layers. Entities draw themselves on a canvas through a
// point-mapping callback that the caller supplies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/dxf/DxfUtils.h"

class Canvas;
class Entity_List;
class DXF_Layer;

// A device point as the mapping callback returns it.
struct DxfDevicePoint {
  int32_t x = 0;
  int32_t y = 0;
};

// Maps a drawing point, to be transformed by the matrix (or by none), onto
// the device.
using MapPointFn = std::function<DxfDevicePoint(const Point3D&, const Matrix4x4*)>;

// Colours as $00BBGGRR values, indexed by colour number mod 13.
extern const uint32_t ColourTable[13];
// The table index of a colour number; numbers below 0 (a layer switched off)
// use their magnitude.
int ColourIndex(int32_t colourNumber);

// A plain failure of the entity model ("Block reference X not found", ...).
struct EDxfEntityError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class DXF_Entity {
 public:
  DXF_Entity() = default;
  DXF_Entity(const DXF_Entity&) = delete;
  DXF_Entity& operator=(const DXF_Entity&) = delete;
  virtual ~DXF_Entity() = default;

  virtual void SetOCS(const Point3D& axis);
  virtual void SetBlockList(Entity_List* list);
  virtual void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) = 0;
  virtual void DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) = 0;
  void SetColourNumber(int32_t n);
  void SetColour(uint32_t c);
  virtual void Translate(const Point3D& offset) = 0;
  virtual void Quantize(uint8_t axes, double factor) = 0;
  virtual int PointCount() const { return 1; }
  virtual int SegmentCount() const { return 0; }
  virtual int OpenCount() const { return 0; }
  virtual int ClosedCount() const { return 0; }
  virtual std::string DXFName() const;
  void WritePoint(std::ostream& out, int code, const Point3D& p) const;
  virtual void WriteDXF(std::ostream& out, const std::string& layerName) const;
  virtual std::string Describe() const;
  virtual void GrowExtents(Point3D& max, Point3D& min) const = 0;
  virtual double DistanceSqr(const Point3D& p) const = 0;
  virtual Point3D ClosestPoint(const Point3D& p) const = 0;
  virtual bool Contains(const Point3D&) const { return false; }
  virtual bool MovePoint(const Point3D&, const Point3D&) { return false; }
  // The class name, for example "Point_"; entity lists are named after it.
  virtual std::string ClassName() const = 0;

  uint32_t Colour = 0;
  int32_t ColourNumber = 0;
  std::unique_ptr<Matrix4x4> OCSMatrix;
  Point3D OCSAxis;

 protected:
  void WriteHeader(std::ostream& out, const std::string& layerName) const;
  // Sets the pen (and for texts the font) colour before drawing.
  void ApplyColour(Canvas& canvas) const;
};

class Point_ : public DXF_Entity {
 public:
  Point_() = default;
  Point_(const Point3D& axis, const Point3D& point, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void Translate(const Point3D& offset) override;
  void Quantize(uint8_t axes, double factor) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D& max, Point3D& min) const override;
  double DistanceSqr(const Point3D& p) const override;
  Point3D ClosestPoint(const Point3D& p) const override;
  bool MovePoint(const Point3D& from, const Point3D& to) override;
  std::string ClassName() const override { return "Point_"; }

  Point3D P1;
};

class Text_ : public Point_ {
 public:
  Text_() = default;
  Text_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& text, double height,
        int32_t colour, int32_t hAlign);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Text_"; }

  double Height = 0;
  std::string Text;
  Point3D AlignPoint;
  int32_t HAlign = 0;

 protected:
  void DrawString(Canvas& canvas, const MapPointFn& map, const std::string& text);
};

class Attrib_ : public Text_ {
 public:
  Attrib_() = default;
  Attrib_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& tag,
          const std::string& value, int32_t flags, int32_t hAlign, double height, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Attrib_"; }

  std::string Value;
  bool Visible = false;
};

class Attdef_ : public Attrib_ {
 public:
  Attdef_() = default;
  Attdef_(const Point3D& axis, const Point3D& insertion, const Point3D& align, const std::string& tag,
          const std::string& value, const std::string& prompt, int32_t flags, int32_t hAlign, double height,
          int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Attdef_"; }

  std::string Prompt;
};

class Block_;

class Insert_ : public Point_ {
 public:
  static constexpr int kMaxAttribs = 16;

  // Takes over the attributes; more than 16 raise EDxfEntityError.
  Insert_(const Point3D& axis, const Point3D& insertion, const Point3D& scale, double rotationDegrees, int32_t colour,
          std::vector<std::unique_ptr<Attrib_>> attributes, const std::string& blockName);
  void SetOCS(const Point3D& axis) override;
  void SetBlockList(Entity_List* list) override;
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Insert_"; }

  int32_t AttribCount() const { return static_cast<int32_t>(Attribs.size()); }

  std::vector<std::unique_ptr<Attrib_>> Attribs;
  std::string BlockName;
  Point3D Scale;
  double Rotation = 0;
  Block_* Block = nullptr;
  Entity_List* BlockList = nullptr;
};

class Line_ : public Point_ {
 public:
  Line_(const Point3D& start, const Point3D& end, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void Translate(const Point3D& offset) override;
  void Quantize(uint8_t axes, double factor) override;
  int PointCount() const override { return 2; }
  int SegmentCount() const override { return 1; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D& max, Point3D& min) const override;
  double DistanceSqr(const Point3D& p) const override;
  Point3D ClosestPoint(const Point3D& p) const override;
  bool MovePoint(const Point3D& from, const Point3D& to) override;
  std::string ClassName() const override { return "Line_"; }

  Point3D P2;
};

class Circle_ : public Point_ {
 public:
  Circle_(const Point3D& axis, const Point3D& centre, double radius, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D& max, Point3D& min) const override;
  bool Contains(const Point3D& p) const override;
  std::string ClassName() const override { return "Circle_"; }

  double Radius = 0;
};

class Arc_ : public Circle_ {
 public:
  Arc_(const Point3D& axis, const Point3D& centre, double radius, double startDegrees, double endDegrees,
       int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D& max, Point3D& min) const override;
  bool Contains(const Point3D&) const override { return false; }
  std::string ClassName() const override { return "Arc_"; }

  double Angle1 = 0;
  double Angle2 = 0;
};

class Polyline_ : public DXF_Entity {
 public:
  Polyline_(const Point3D& axis, const std::vector<Point3D>& vertices, int32_t colour, bool closed);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void Translate(const Point3D& offset) override;
  void Quantize(uint8_t axes, double factor) override;
  int PointCount() const override { return VertexCount(); }
  int SegmentCount() const override { return VertexCount(); }
  int OpenCount() const override { return Closed ? 0 : 1; }
  int ClosedCount() const override { return Closed ? 1 : 0; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D& max, Point3D& min) const override;
  double DistanceSqr(const Point3D& p) const override;
  Point3D ClosestPoint(const Point3D& p) const override;
  bool Contains(const Point3D& p) const override;
  bool MovePoint(const Point3D& from, const Point3D& to) override;
  std::string ClassName() const override { return "Polyline_"; }

  int32_t VertexCount() const { return static_cast<int32_t>(Vertices.size()); }

  bool Closed = false;
  std::vector<Point3D> Vertices;

 protected:
  // For the subclasses: vertices kept exactly as given, no closing rule.
  struct KeepAll {};
  Polyline_(KeepAll, const Point3D& axis, const std::vector<Point3D>& vertices, int32_t colour, bool closed);
  std::vector<DxfDevicePoint> MapVertices(const Matrix4x4* matrix, const MapPointFn& map) const;
  void WriteVertices(std::ostream& out, const std::string& layerName, int vertexFlags) const;
};

class Face3D_ : public Polyline_ {
 public:
  Face3D_(const std::vector<Point3D>& corners, int32_t colour, bool closed);
  std::string DXFName() const override { return "3DFACE"; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string ClassName() const override { return "Face3D_"; }
};

class Solid_ : public Face3D_ {
 public:
  Solid_(const Point3D& axis, const std::vector<Point3D>& corners, int32_t colour, double thickness);
  std::string DXFName() const override { return "SOLID"; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Solid_"; }

  double Thickness = 0;
};

class Polygon_mesh_ : public Polyline_ {
 public:
  Polygon_mesh_(const std::vector<Point3D>& vertices, int32_t m, int32_t n, int32_t flags, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  std::string DXFName() const override { return "POLYLINE"; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Polygon_mesh_"; }

  int32_t M = 0;
  int32_t N = 0;
  bool ClosedM = false;
  bool ClosedN = false;
};

class Polyface_mesh_ : public Polyline_ {
 public:
  using Face = std::array<int32_t, 4>;
  // Faces naming a vertex past the vertices raise EDxfEntityError.
  Polyface_mesh_(const std::vector<Point3D>& vertices, const std::vector<Face>& faces, int32_t colour);
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  std::string DXFName() const override { return "POLYLINE"; }
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  std::string ClassName() const override { return "Polyface_mesh_"; }

  int32_t FaceCount() const { return static_cast<int32_t>(Faces.size()); }

  std::vector<Face> Faces;
};

class Block_ : public DXF_Entity {
 public:
  Block_(const std::string& name, const Point3D& basePoint);
  ~Block_() override;
  void SetBlockList(Entity_List* list) override;
  void Draw(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void DrawVertices(Canvas& canvas, const Matrix4x4* matrix, const MapPointFn& map) override;
  void Translate(const Point3D& offset) override;
  void Quantize(uint8_t axes, double factor) override;
  void WriteDXF(std::ostream& out, const std::string& layerName) const override;
  std::string Describe() const override;
  void GrowExtents(Point3D&, Point3D&) const override {}
  double DistanceSqr(const Point3D&) const override { return 1e9; }
  Point3D ClosestPoint(const Point3D&) const override { return Point3D{1e9, 1e9, 1e9}; }
  std::string ClassName() const override { return "Block_"; }

  std::string Name;
  Point3D BasePoint;
  std::unique_ptr<Entity_List> Entities;

 private:
  // Guards against a block that inserts itself, directly or through others.
  bool linking_ = false;
  bool drawing_ = false;
};

class Entity_List {
 public:
  explicit Entity_List(const std::string& name);
  void Add(std::unique_ptr<DXF_Entity> entity);
  void GrowExtents(Point3D& max, Point3D& min) const;

  std::string Name;
  DXF_Layer* Layer = nullptr;
  std::vector<std::unique_ptr<DXF_Entity>> Entities;
};

class DXF_Layer {
 public:
  explicit DXF_Layer(const std::string& name);
  ~DXF_Layer();
  DXF_Layer(const DXF_Layer&) = delete;
  DXF_Layer& operator=(const DXF_Layer&) = delete;

  // Adds the entity to the list of its class, creating that list on first use;
  // colour numbers 0 and 256 take the layer's colour number.
  DXF_Entity* AddEntity(std::unique_ptr<DXF_Entity> entity);
  int EntityListCount() const { return static_cast<int>(ClassNames.size()); }
  void GrowExtents(Point3D& max, Point3D& min) const;
  // The list named name, or nullptr.
  Entity_List* ListNamed(const std::string& name) const;

  std::string Name;
  int32_t ColourNumber = 0;
  std::vector<std::string> ClassNames;
  std::vector<std::unique_ptr<Entity_List>> EntityLists;
};
