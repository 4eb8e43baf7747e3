// Plate and article templates drawn with a drawing program: a DXF drawing
// becomes a plate whose anchor slots are its yellow SOLID rectangles, or an
// article whose fields, origin and solid outline come from SOLIDs of agreed
// colours, numbered by TEXTs inside the fields. Everything else becomes the
// template's outline picture.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/dxf/DxfEntities.h"
#include "core/dxf/DxfReaderUi.h"
#include "platform/canvas/CanvasTypes.h"

class TArticolo;
class TPiastra;

// The drawing's minimum x and maximum y extents, set by each conversion
// before it draws.
extern double DxfMinX;
extern double DxfMaxY;

// Maps drawing millimetres (y up) to model hundredths (y down from the
// drawing's top-left corner) and then onto the reference device.
class TConverter {
 public:
  explicit TConverter(const DeviceCaps& dc) : DC(dc) {}
  DxfDevicePoint Convert(const Point3D& p, const Matrix4x4* m) const;

  DeviceCaps DC;
};

// What the conversions need of the windows besides the reader's boxes: the
// two warnings of the TEXT rule (caption "Errore", OK) and the clipboard.
struct TDxfTemplateUi {
  std::function<void(const std::string& text, const std::string& caption)> Warn;
  // Receives the article's outline picture as enhanced metafile bytes.
  std::function<void(const std::string& emf)> PutOnClipboard;
};

// A new plate template drawn for the printer described by printer; none
// when the file does not exist.
std::unique_ptr<TPiastra> PlateFromDxf(const std::filesystem::path& fileName, const DeviceCaps& printer,
                                       TDxfReaderUi& readerUi);
// A new article template drawn for the screen described by screen; none
// when the file does not exist. Its outline also goes to the clipboard.
std::unique_ptr<TArticolo> ArticleFromDxf(const std::filesystem::path& fileName, const DeviceCaps& screen,
                                          TDxfReaderUi& readerUi, const TDxfTemplateUi& ui);

// Numbers a plate's slots by rows (within 0.1 mm, in the order first met)
// and columns (by x); answers the number of rows and of slots in the last row.
void NumberAnchorSlots(TPiastra& plate, int32_t& rows, int32_t& columnsInLastRow);
