// Reader of DXF drawings in text form (sections HEADER, TABLES, BLOCKS and
// ENTITIES) into a DXF_Object of layers and entities.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dxf/DxfEntities.h"
#include "core/dxf/DxfReaderUi.h"

// A reading failure; a line number of 0 or more is appended to the message.
class DXF_read_exception : public std::runtime_error {
 public:
  DXF_read_exception(const std::string& message, int32_t lineNumber);
};

using DxfLayerList = std::vector<std::unique_ptr<DXF_Layer>>;

// The group values of one entity record.
struct abstract_entity {
  Point3D p1, p2, p3, p4;
  double heightOrRadius = 0;
  double angle1 = 0;
  double angle2 = 0;
  Point3D scale;
  double thickness = 0;
  int32_t colour = 0;
  int32_t flags = 0;
  int32_t int71 = 0, int72 = 0, int73 = 0, int74 = 0;
  int32_t attributesFollow = 0;
  std::string name;
  std::string text;
  std::string prompt;
  std::string layer;
  double elevation = 0;
  // Unlike the other points, starts as the unit z vector (0, 0, 1) rather than at zero.
  Point3D extrusion{0, 0, 1};
};

// Holds a raw file handle and a reference to the interface, so copying is deleted; otherwise two
// readers would share one handle.
class DXF_Reader {
 public:
  static constexpr int kBlockSize = 4096;
  static constexpr int kMaxLine = 255;
  static constexpr int kMaxVertices = 8192;
  static constexpr int kMaxFaces = 4096;

  DXF_Reader(const std::filesystem::path& fileName, TDxfReaderUi& ui);
  ~DXF_Reader();
  DXF_Reader(const DXF_Reader&) = delete;
  DXF_Reader& operator=(const DXF_Reader&) = delete;

  // Stores the pointer without taking ownership; the list must stay alive as long as the reader
  // may use it. Null, the default, means no list.
  void SetSkippedList(std::vector<std::string>* list) { skipped_ = list; }
  bool ReadFile();
  // Copies the stored extent into p; the reader keeps its own value.
  void MinExtent(Point3D& p) const { p = minExtent_; }
  void MaxExtent(Point3D& p) const { p = maxExtent_; }
  // Moves the layers out: the returned list owns them afterwards, so a later call cannot return
  // the same layers again.
  DxfLayerList ReleaseLayers() { return std::move(layers_); }

  // Reading primitives.
  int32_t NextGroupCode();
  // Returns a copy of the current line, so the text stays valid after further reading.
  std::string ValueText() const { return currentLine_; }
  double ValueDouble() const;
  int32_t ValueInteger() const;
  bool ReadPair(int32_t& code, std::string& text);
  void PushBack(int32_t code, const std::string& text);
  void MarkPosition();
  void GoToMark();
  int LayerIndex(const std::string& name) const;
  int32_t LineCount() const { return lineCount_; }

 private:
  bool ReadLine();
  bool FillBuffer();
  bool FindSection(const std::string& name);
  bool ReadHeader();
  bool ReadHeaderPoint(Point3D& p);
  bool ReadTables();
  bool ReadLayerTable();
  bool SkipViewportTable();
  bool SkipTable();
  bool ReadBlocks();
  bool ReadBlockDefinition();
  bool ReadEntities();
  bool ReadEntityGuarded(const std::string& name, bool& ended);
  bool ReadEntityData(abstract_entity& data);
  std::unique_ptr<abstract_entity> ReadEntityHeader(int& layerIndex);
  bool ReadEntity(const std::string& name, const std::string& endName, int& layerIndex,
                  std::unique_ptr<DXF_Entity>& entity);
  bool ReadSimpleEntity(const std::string& name, int& layerIndex, std::unique_ptr<DXF_Entity>& entity);
  bool ReadInsert(int& layerIndex, std::unique_ptr<DXF_Entity>& entity);
  bool ReadPolyline(int& layerIndex, std::unique_ptr<DXF_Entity>& entity);
  bool ReadVertices(std::vector<Point3D>& vertices, std::vector<Polyface_mesh_::Face>& faces, int form,
                    abstract_entity& record);
  Entity_List* BlockList() const;
  int FindOrCreateLayer(const std::string& name);
  void Skip(const std::string& name);
  void ScanExtents();

  std::FILE* file_ = nullptr;
  // A reference: the interface object must outlive the reader.
  TDxfReaderUi& ui_;
  int bytesInBlock_ = 0;
  int positionInBlock_ = 0;
  int32_t status_ = 0;
  // Starts at -2 before any group code has been read.
  int32_t currentCode_ = -2;
  std::vector<uint8_t> buffer_;
  int32_t lineCount_ = 0;
  std::string currentLine_;
  long blockStart_ = 0;
  long mark_ = 0;
  bool pushedBack_ = false;
  Point3D minExtent_;
  Point3D maxExtent_;
  DxfLayerList layers_;
  // Not owned; see SetSkippedList.
  std::vector<std::string>* skipped_ = nullptr;
};

// Layers owns its layers through unique_ptr. The two getters copy ExtMin and ExtMax out into the
// caller's points.
class DXF_Object {
 public:
  // Reads fileName; an opening failure raises EFOpenError and makes no object.
  static std::unique_ptr<DXF_Object> CreateFromFile(const std::filesystem::path& fileName,
                                                    std::vector<std::string>* skippedList, TDxfReaderUi& ui);
  void GetExtMin(Point3D& p) const { p = ExtMin; }
  void GetExtMax(Point3D& p) const { p = ExtMax; }

  std::string Name;
  DxfLayerList Layers;
  Point3D ExtMax;
  Point3D ExtMin;
};
