/*
 * Turns a DXF drawing into a plate or article template. Both conversions build a TTemplateDrawing,
 * which reads the file, sizes an enhanced metafile canvas from the drawing's extents and sets the
 * globals DxfMinX and DxfMaxY. BoxOf, TConverter::Convert and the TEXT placement then use those
 * globals to map drawing coordinates (y up) to model hundredths counted down from the top-left
 * corner. Walk visits every entity: SOLIDs of agreed colours become anchors or fields, TEXTs
 * inside a field number it, and the rest is drawn into the canvas, which Finish turns into outline
 * bytes. Because the globals are shared, two conversions must not overlap.
 */
#include "core/dxf/DxfTemplates.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/dxf/DxfReader.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/EmfBytes.h"
#include "core/model/Outline.h"
#include "core/model/Piastra.h"
#include "core/settings/DeviceCapsMetrics.h"
#include "core/settings/Units.h"
#include "platform/metafile/MetafileCanvas.h"
#include "platform/text/AsciiCase.h"

// Written by the TTemplateDrawing constructor and read by BoxOf, Convert and the TEXT placement,
// so they always hold the latest drawing's values.
double DxfMinX = 0;
double DxfMaxY = 0;

namespace {

// Colour values matched exactly against an entity's Colour; any other value falls to the default
// case in AddSolidToArticle and is ignored by PlateFromDxf.
constexpr uint32_t kBlack = 0x000000;
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kLime = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kYellow = 0x00FFFF;
constexpr uint32_t kPurple = 0x800080;

struct TModelRect {
  int32_t left, top, width, height;
};

// The rectangle of a SOLID from its first three vertices (the DXF corners
// 10, 11 and 13 of a rectangle), in model units from the drawing's top-left.
struct TSolidBox {
  // ax and bx come from vertices 0 and 1, ay and by from vertices 0 and 2, already in model
  // hundredths; corners given the other way round give a negative width or height.
  double ax, bx, ay, by;
  // Width and height are the rounded difference, not the difference of rounded ends: ax 100.4 and
  // bx 300.6 give left 100 and width 200, from 200.2.
  TModelRect AsRect() const {
    return TModelRect{RoundToI32(ax), RoundToI32(ay), RoundToI32(bx - ax), RoundToI32(by - ay)};
  }
  TPoint Centre() const { return TPoint{RoundToI32(ax + (bx - ax) / 2), RoundToI32(ay + (by - ay) / 2)}; }
  // Used by AnchorOf as the anchor's mark size.
  int32_t HalfWidth() const { return RoundToI32((bx - ax) / 2); }
};

// A missing vertex repeats the one before, and an empty list uses Origin3D, so a single-vertex
// SOLID gives a zero-sized box instead of reading past the end. Example: DxfMinX 10, DxfMaxY 50,
// v0 (12, 40), v1.x 15 and v2.y 30 give ax 200, bx 500, ay 1000 and by 2000.
TSolidBox BoxOf(const Solid_& solid) {
  const auto& v = solid.Vertices;
  const Point3D v0 = v.size() > 0 ? v[0] : Origin3D;
  const Point3D v1 = v.size() > 1 ? v[1] : v0;
  const Point3D v2 = v.size() > 2 ? v[2] : v1;
  return TSolidBox{(v0.x - DxfMinX) * 100, (v1.x - DxfMinX) * 100, (DxfMaxY - v0.y) * 100, (DxfMaxY - v2.y) * 100};
}

// The drawing read, the picture being recorded and the converter: what both
// conversions share.
class TTemplateDrawing {
 public:
  TTemplateDrawing(const std::filesystem::path& fileName, const DeviceCaps& device, TDxfReaderUi& ui)
      : converter_(device) {
    // skipped_ is passed by address and lives as long as this object; nothing here reads it.
    dxf_ = DXF_Object::CreateFromFile(fileName, &skipped_, ui);
    Point3D max;
    Point3D min;
    dxf_->GetExtMax(max);
    dxf_->GetExtMin(min);
    canvas_ = MetafileCanvas::CreateEmf(device, PictureSize(max.x - min.x), PictureSize(max.y - min.y));
    // Set before any Draw or BoxOf call, since both read these globals.
    DxfMinX = min.x;
    DxfMaxY = max.y;
    // Keeps the canvas's current font settings when it has a font and changes only the face name;
    // otherwise starts from a default LogFont.
    LogFont font = canvas_->Font() ? canvas_->Font()->GetLogFont() : LogFont();
    font.SetFaceName("FF_ROMAN");
    canvas_->SelectFont(CanvasFont::Create(font));
    canvas_->SelectPen(LogPen{kPenSolid, 1, kBlack});
    // A null brush, so closed shapes are outlined but not filled.
    canvas_->SelectBrush(LogBrush{kBrushNull, kBlack, 0});
  }

  // Calls visit for every entity, layer by layer and list by list.
  template <class Visit>
  void Walk(Visit visit) {
    for (const auto& layer : dxf_->Layers) {
      for (const auto& list : layer->EntityLists) {
        for (const auto& entity : list->Entities) visit(*entity);
      }
    }
  }

  void Draw(DXF_Entity& entity) {
    // No outer matrix; every point goes through converter_.
    entity.Draw(*canvas_, nullptr,
                [this](const Point3D& p, const Matrix4x4* m) { return converter_.Convert(p, m); });
  }

  // Call after all drawing; the recorded bytes are copied into a string owned by the returned
  // TEmfBytes.
  std::unique_ptr<TEmfBytes> Finish() {
    const TEnhMetafile picture = canvas_->FinishEmf();
    const auto& bytes = picture.Bytes();
    return std::make_unique<TEmfBytes>(std::string(bytes.begin(), bytes.end()));
  }

 private:
  // Whole millimetres in hundredths; extents that are not numbers, or too
  // large for a picture frame, size nothing.
  static int PictureSize(double extent) {
    // Integer division happens before the conversion to double, so the later multiplication by 100
    // fits an int: 21474836 times 100 is 2147483600. An extent of 12.4 gives 1200.
    constexpr double kLargest = std::numeric_limits<int>::max() / 100;
    if (!std::isfinite(extent) || extent <= 0 || extent > kLargest) return 0;
    return RoundToI32(extent) * 100;
  }

  // Declared first and set in the initializer list, so it exists before the constructor body runs.
  TConverter converter_;
  std::vector<std::string> skipped_;
  std::unique_ptr<DXF_Object> dxf_;
  std::unique_ptr<MetafileCanvas> canvas_;
};

// Exact, case-sensitive match on the entity's DXF name.
bool IsSolid(const DXF_Entity& entity) { return entity.DXFName() == "SOLID"; }

std::unique_ptr<TAnchorPoint> AnchorOf(const TSolidBox& box) {
  auto anchor = std::make_unique<TAnchorPoint>();
  const TPoint centre = box.Centre();
  anchor->X = centre.X;
  anchor->Y = centre.Y;
  // Row and column start at 0; only NumberAnchorSlots, run for plates, renumbers them.
  anchor->MarkSize = box.HalfWidth();
  anchor->Column = 0;
  anchor->Row = 0;
  return anchor;
}

// ---- article fields -----------------------------------------------------------

bool Holds(const TBaseField& field, const TPoint& p) {
  // Half-open: a field at X 0 with Width 100 holds x from 0 to 99, so a point on the right or
  // bottom edge falls outside.
  return field.X <= p.X && p.X < field.X + field.Width && field.Y <= p.Y && p.Y < field.Y + field.Height;
}

// The first match in collection order wins; null items are skipped.
TBaseField* FirstHolding(const TCollection& fields, const TPoint& p) {
  for (int32_t i = 0; i < fields.Count(); ++i) {
    auto* field = fields.ItemAs<TBaseField>(i);
    if (field != nullptr && Holds(*field, p)) return field;
  }
  return nullptr;
}

// Only the first occurrence goes, so "SS12" leaves "S12", which then fails the number check.
void RemoveFirst(std::string& text, char c, bool& found) {
  const size_t at = text.find(c);
  found = at != std::string::npos;
  if (found) text.erase(at, 1);
}

// Only spaces are trimmed; text of spaces alone gives an empty string.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Takes a TEXT as the number of a field: "S" sets the left side, "D" the
// right side, "T" no side, the rest is the number.
void TakeNumber(const std::string& entityText, TBaseField& field, const TDxfTemplateUi& ui) {
  // Letters are removed in the order S, D, T, so D overrides S and any T clears the side. Example:
  // "d12" becomes "D12", then "12", giving Position 12, HasSide 1 and LeftSide 0.
  std::string t = AsciiUpperCase(Trimmed(entityText));
  bool sideSet = false;
  bool left = true;
  bool found = false;
  RemoveFirst(t, 'S', found);
  if (found) {
    sideSet = true;
    left = true;
  }
  RemoveFirst(t, 'D', found);
  if (found) {
    sideSet = true;
    left = false;
  }
  RemoveFirst(t, 'T', found);
  if (found) {
    sideSet = false;
    left = true;
  }
  // Only a warning: the header field still keeps the side.
  if (field.Kind == fkHeader && sideSet && ui.Warn) {
    ui.Warn("Errata specifica di destra o sinistra in un campo di intestazione!", "Errore");
  }
  int32_t number = 0;
  const char* begin = t.data();
  const char* end = t.data() + t.size();
  // from_chars accepts a minus sign but no plus sign, so a leading plus is skipped by hand.
  if (begin != end && *begin == '+') ++begin;
  const auto parsed = std::from_chars(begin, end, number);
  // Warns but still stores the number: "12A" stores 12, and text that does not parse at all leaves
  // number at 0.
  if (t.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
    if (ui.Warn) ui.Warn("Numero mal scritto!", "Errore");
  }
  field.Position = number;
  field.HasSide = sideSet ? 1 : 0;
  field.LeftSide = left ? 1 : 0;
}

// Exchange sort into ascending Position. It is not stable, so equal positions may change order,
// and a null entry never moves.
void SortByPosition(TCollection& fields) {
  for (int32_t i = 0; i < fields.Count(); ++i) {
    for (int32_t j = i + 1; j < fields.Count(); ++j) {
      auto* a = fields.ItemAs<TBaseField>(i);
      auto* b = fields.ItemAs<TBaseField>(j);
      if (a != nullptr && b != nullptr && b->Position < a->Position) {
        fields.SetItem(i, b);
        fields.SetItem(j, a);
      }
    }
  }
}

// Needs article.SolidOutline and the three collections to exist. A later blue or yellow SOLID
// replaces the Special field or Origin set by an earlier one.
void AddSolidToArticle(TArticolo& article, const Solid_& solid) {
  const TSolidBox box = BoxOf(solid);
  const TModelRect r = box.AsRect();
  auto field = [&](uint8_t kind) {
    auto made = std::make_unique<TBaseField>(&article, kind);
    made->X = r.left;
    made->Y = r.top;
    made->Width = r.width;
    made->Height = r.height;
    return made;
  };
  switch (solid.Colour) {
    case kBlack: article.Fields->Insert(field(fkInput).release()); break;
    case kRed: article.Heads->Insert(field(fkHeader).release()); break;
    case kLime: article.Refs->Insert(field(fkReference).release()); break;
    case kBlue: article.Special = field(fkSpecial); break;
    case kYellow: article.Origin = AnchorOf(box); break;
    case kPurple:
      article.SolidOutline->Solids->Insert(new TBaseSolid(r.left, r.top, r.width, r.height));
      break;
    default: break;
  }
}

}  // namespace

// The matrix argument is not used; the point is mapped as given. Example: DxfMinX 10 and DxfMaxY
// 50 take (12.3, 40) to model point (230, 1000) before the device mapping.
DxfDevicePoint TConverter::Convert(const Point3D& p, const Matrix4x4*) const {
  TPoint point{RoundToI32((p.x - DxfMinX) * 100), RoundToI32((DxfMaxY - p.y) * 100)};
  ModelToDeviceByPhysicalSize(TDeviceCapsMetrics(DC), point, 1.0L);
  return DxfDevicePoint{point.X, point.Y};
}

void NumberAnchorSlots(TPiastra& plate, int32_t& rows, int32_t& columnsInLastRow) {
  const int32_t n = plate.AnchorCount();
  auto slot = [&](int32_t i) { return plate.Anchor(i); };
  // Widened, so that a slot at the edge of the coordinate range compares
  // without overflow.
  auto matches = [](const TAnchorPoint& a, int32_t rowValue) {
    const int64_t y = a.Y;
    // Strict on both sides, so a slot exactly 10 hundredths away starts a new row. Example: Y
    // values 1000, 1005 and 2000 give row values 1000 and 2000.
    return y - 10 < rowValue && rowValue < y + 10;
  };
  std::vector<int32_t> rowValues;
  for (int32_t i = 0; i < n; ++i) {
    TAnchorPoint& a = *slot(i);
    bool known = false;
    for (int32_t value : rowValues) known = known || matches(a, value);
    if (!known) rowValues.push_back(a.Y);
    // Reset to -1 so that unnumbered slots can be told apart in the column pass.
    a.Column = -1;
    a.Row = -1;
  }
  int32_t start = 0;
  int32_t count = 0;
  for (size_t r = 0; r < rowValues.size(); ++r) {
    const int32_t row = static_cast<int32_t>(r) + 1;
    count = 0;
    for (int32_t i = 0; i < n; ++i) {
      // A slot matching more than one row value keeps the number of the last row that matches.
      if (matches(*slot(i), rowValues[r])) {
        slot(i)->Row = row;
        ++count;
      }
    }
    int32_t column = 0;
    for (int32_t i = start; i < n; ++i) {
      int32_t chosen = -1;
      for (int32_t j = i; j < n; ++j) {
        const TAnchorPoint& a = *slot(j);
        // Picks the leftmost slot of this row not yet numbered; with equal X the later slot wins
        // because of the <= comparison.
        if (a.Row == row && a.Column < 0 && (chosen < 0 || a.X <= slot(chosen)->X)) chosen = j;
      }
      if (chosen < 0) continue;
      // Moving the chosen slot to position i leaves the anchors grouped row by row, left to right,
      // with earlier rows before start.
      if (chosen != i) plate.SwapAnchors(i, chosen);
      slot(i)->Column = ++column;
      start = i + 1;
    }
  }
  rows = static_cast<int32_t>(rowValues.size());
  // Zero when the plate has no anchors.
  columnsInLastRow = count;
}

std::unique_ptr<TPiastra> PlateFromDxf(const std::filesystem::path& fileName, const DeviceCaps& printer,
                                       TDxfReaderUi& readerUi) {
  if (!std::filesystem::exists(fileName)) return nullptr;
  auto plate = std::make_unique<TPiastra>();
  TTemplateDrawing drawing(fileName, printer, readerUi);
  drawing.Walk([&](DXF_Entity& entity) {
    // Yellow SOLIDs become anchors and are still drawn in the outline.
    if (IsSolid(entity) && entity.Colour == kYellow) {
      auto anchor = AnchorOf(BoxOf(static_cast<const Solid_&>(entity)));
      anchor->Plate = plate.get();
      plate->AddAnchor(std::move(anchor));
    }
    drawing.Draw(entity);
  });
  // The outline is finished before numbering, which only reorders and labels the anchors.
  plate->Outline = drawing.Finish();
  NumberAnchorSlots(*plate, plate->RowCount, plate->ColumnCount);
  return plate;
}

std::unique_ptr<TArticolo> ArticleFromDxf(const std::filesystem::path& fileName, const DeviceCaps& screen,
                                          TDxfReaderUi& readerUi, const TDxfTemplateUi& ui) {
  if (!std::filesystem::exists(fileName)) return nullptr;
  auto article = std::make_unique<TArticolo>();
  // Created before the walk because purple SOLIDs are inserted into it.
  article->SolidOutline = std::make_unique<TSolidOutline>();
  TTemplateDrawing drawing(fileName, screen, readerUi);
  drawing.Walk([&](DXF_Entity& entity) {
    const std::string name = entity.DXFName();
    if (name == "TEXT") {
      const auto& text = static_cast<const Text_&>(entity);
      const TPoint p{RoundToI32((text.AlignPoint.x - DxfMinX) * 100), RoundToI32((DxfMaxY - text.AlignPoint.y) * 100)};
      // Because fields come from SOLIDs met earlier in the walk, a TEXT visited before its SOLID
      // finds no field and is drawn instead.
      TBaseField* field = FirstHolding(*article->Fields, p);
      if (field == nullptr) field = FirstHolding(*article->Refs, p);
      if (field == nullptr) field = FirstHolding(*article->Heads, p);
      if (field != nullptr) {
        TakeNumber(text.Text, *field, ui);
        // A TEXT that numbers a field is not drawn.
        return;
      }
    } else if (name == "SOLID") {
      AddSolidToArticle(*article, static_cast<const Solid_&>(entity));
      // Purple SOLIDs stay out of the outline picture; SOLIDs of any other colour are drawn.
      if (entity.Colour == kPurple) return;
    }
    drawing.Draw(entity);
  });
  // Sorting follows the walk because TEXTs set the positions.
  SortByPosition(*article->Fields);
  SortByPosition(*article->Refs);
  SortByPosition(*article->Heads);
  article->Outline = drawing.Finish();
  if (ui.PutOnClipboard) ui.PutOnClipboard(article->Outline->Bytes());
  return article;
}
