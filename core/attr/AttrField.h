// An attribute set: everything that decides how a marker field's content
// looks (text, picture or barcode; font; alignment; borders; margins; ...).
// Fields refer to a set of their pool by id; many fields share one set.
#pragma once

#include <array>
#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/attr/FontDesc.h"
#include "core/stream/StreamableObject.h"
#include "platform/canvas/Canvas.h"
#include "platform/canvas/LogFont.h"

class QImage;
class TBaseField;
class TWmfMetafile;
class TTextLayout;

// What a set shows.
enum TAttrKind : uint8_t {
  akText = 0,
  akPicture = 1,
  akBarcode = 2,
};

// The editable properties, each with a pair of flags (same, changed) that
// mean something only on a pool's scratch set.
enum TAttrProp : uint8_t {
  apKind,
  apFaceName,
  apSize,
  apCharset,
  apColor,
  apStyle,
  apCharWidth,
  apAngle,
  apHorzAlign,
  apVertAlign,
  apHorzSpacing,
  apVertSpacing,
  apStrokeSteps,
  apMinSize,
  apAutoReduce,
  apWordWrap,
  apVertical,
  apReserved20,
  apReserved21,  // has a pair that nothing reads
  apPicturePath,
  apPictureLeft,
  apPictureTop,
  apPictureWidth,
  apPictureHeight,
  apMirrorH,
  apMirrorV,
  apReserved29,
  apPictureBound,
  apBorderLeft,
  apBorderTop,
  apBorderRight,
  apBorderBottom,
  apBorderColor,
  apBorderWidth,
  apMarginLeft,
  apMarginTop,
  apMarginRight,
  apMarginBottom,
  apReserved41,
  apReserved42,
  apBarcodeFile,
  apBarcodeRotation,
  apCount
};

// Field rectangle in model units (0.01 mm): left, top, width, height.
struct TModelRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Width = 0;
  int32_t Height = 0;
};

class TAttrField : public TStreamableObject {
 public:
  static constexpr int32_t kVersion = 2;

  TAttrField();
  ~TAttrField() override;
  TAttrField(const TAttrField&) = delete;
  TAttrField& operator=(const TAttrField&) = delete;

  uint16_t StreamCode() const override { return 1000; }
  void Load(TObjectStream& stream) override;
  void Store(TObjectStream& stream) const override;

  // Properties with a setter of their own.
  uint8_t Kind() const { return kind_; }
  // Any kind but picture drops the picture and empties the picture path.
  void SetKind(uint8_t kind);
  int32_t Angle() const { return angle_; }
  // Brought into 0..3600 inclusive by whole turns (3600 stays 3600).
  void SetAngle(int32_t tenths);
  uint8_t HorzAlign() const { return horzAlign_; }
  void SetHorzAlign(uint8_t value) { horzAlign_ = value; }
  uint8_t VertAlign() const { return vertAlign_; }
  void SetVertAlign(uint8_t value) { vertAlign_ = value; }
  int32_t HorzSpacing() const { return horzSpacing_; }
  void SetHorzSpacing(int32_t value) { horzSpacing_ = value; }
  int32_t VertSpacing() const { return vertSpacing_; }
  void SetVertSpacing(int32_t value) { vertSpacing_ = value; }
  const std::string& PicturePath() const { return picturePath_; }
  // Stores the path and, unless SuspendPictureLoading is set, loads the picture.
  void SetPicturePath(const std::string& path);

  // Loads or drops the picture of a picture set.
  void LoadPicture();
  // Whether a picture is loaded.
  bool HasPicture() const;
  const QImage* Picture() const { return picture_.get(); }
  // The metafile of a ".WMF" picture, or nullptr.
  const TWmfMetafile* Metafile() const { return metafile_.get(); }
  // Loads a metafile picture: placeable (its frame rectangle removed) or
  // standard; anything else leaves the set without metafile.
  void LoadWmf(const std::filesystem::path& path);
  static bool IsPlaceableWmf(const std::filesystem::path& path);
  static bool IsStandardWmf(const std::filesystem::path& path);
  // Clears the rectangle records that frame the placeable bounding box.
  void RemoveFrameRect();
  // Tells the user the picture file is missing and empties path.
  void ReportMissingPicture(std::filesystem::path& path);
  // The content drawings of picture and barcode sets, with the drawing
  // state of Draw already set.
  void DrawPicture(Canvas& canvas);
  void DrawMetafile(Canvas& canvas);
  void DrawBarcode(Canvas& canvas);

  // Flag pairs.
  bool Same(TAttrProp p) const { return same_[p] != 0; }
  bool Changed(TAttrProp p) const { return changed_[p] != 0; }
  void SetSame(TAttrProp p, bool value) { same_[p] = value ? 1 : 0; }
  void SetChanged(TAttrProp p, bool value) { changed_[p] = value ? 1 : 0; }
  // Every pair to same 1, changed 0.
  void ResetFlags();

  // Multi-field edit state, managed by the pool.
  bool InEdit() const { return inEdit_; }
  void SetInEdit(bool value) { inEdit_ = value; }
  std::vector<TBaseField*>& EditList() { return editList_; }
  const std::vector<TBaseField*>& EditList() const { return editList_; }

  // Draws the field's content (fills, borders, cross-out, text) in rect
  // (model units) on canvas, whose logical units are device pixels. Clears
  // overflow, and sets it when the text does not fit.
  void Draw(Canvas& canvas, const TModelRect& rect, long double zoom, uint8_t deviceMode, uint8_t outputMode,
            uint16_t flags, uint8_t& overflow);
  // Whether Draw with flags leaves anything on the device for text: a fill,
  // a border, the cross-out, a picture, a barcode (not one that cannot be
  // made of text) or characters.
  bool Prints(const std::string& text, uint16_t flags) const;
  // The text the next Draw shows.
  std::string DrawingText;

  // Fills logFont for dc's resolution, the drawing zoom and size (points);
  // keeps the device height, the line height and the maker-face flag.
  void BuildLogFont(const Canvas& dc, LogFont& logFont, int32_t size);
  // Makes the font of the working size for dc (from GlobalFontCache when it
  // exists).
  void BuildFont(const Canvas& dc);
  // Whether characters are drawn as line strokes on canvas.
  bool UseStrokes(const Canvas& canvas) const;
  // Draws character ch with its baseline-left point at (x, y) on canvas; dc
  // is the measuring device context, which holds the set's font.
  void DrawChar(Canvas& canvas, const Canvas& dc, int x, int y, uint8_t ch);
  void DrawStrokeChar(Canvas& canvas, const Canvas& dc, int x, int y, uint8_t ch);
  // Lays the drawing text out in textBox (device units) and draws it.
  void LayoutText(Canvas& canvas, const CanvasRect& textBox, uint8_t& overflow);

  // The drawing state left by the last drawing.
  int32_t WorkingSize() const { return draw_.workingSize; }
  int32_t DeviceFontHeight() const { return draw_.deviceHeight; }
  int32_t LineHeight() const { return draw_.lineHeight; }
  bool MakerFace() const { return draw_.makerFace; }
  uint8_t EffectiveHorzAlign() const { return draw_.effHorz; }
  uint8_t EffectiveVertAlign() const { return draw_.effVert; }
  const FontHandle& DrawFont() const { return draw_.font; }
  const CanvasRect& DeviceFieldRect() const { return draw_.fieldRect; }
  uint16_t DrawFlagsInUse() const { return draw_.flags; }

  // Properties written directly by the pool, the drawing and the editors.
  std::string Name;  // stored and compared, never set by the program
  TFontDesc Font;
  long double CharWidth = 0.0L;  // points; 0 = the face's natural width
  int32_t StrokeSteps = 2;
  int32_t MinSize = 0;  // points
  uint8_t AutoReduce = 0;
  uint8_t WordWrap = 0;
  uint8_t Vertical = 0;
  uint8_t Reserved20 = 0;
  uint8_t Reserved21 = 0;  // always written as 0
  int32_t PictureLeft = 0;
  int32_t PictureTop = 0;
  int32_t PictureWidth = 0;
  int32_t PictureHeight = 0;
  uint8_t MirrorH = 0;
  uint8_t MirrorV = 0;
  uint8_t Reserved29 = 0;
  uint8_t PictureBound = 1;
  uint8_t BorderLeft = 0;
  uint8_t BorderTop = 0;
  uint8_t BorderRight = 0;
  uint8_t BorderBottom = 0;
  int32_t BorderColor = 255;
  int32_t BorderWidth = 0;
  int32_t MarginLeft = 0;
  int32_t MarginTop = 0;
  int32_t MarginRight = 0;
  int32_t MarginBottom = 0;
  uint8_t Reserved41 = 0;
  uint8_t Reserved42 = 0;
  int32_t RefCount = 0;
  int32_t Id = 0;
  std::string BarcodeFile;
  int32_t BarcodeRotation = 0;

 private:
  friend class TTextLayout;

  void FreePicture();
  // Whether DrawBarcode of text leaves anything: the symbol, or the crossed
  // box of a format file that cannot be read.
  bool BarcodePrints(const std::string& text) const;
  void SetEffectiveAlignments();
  void DrawBorders(Canvas& canvas);

  // Transient state of one drawing.
  struct DrawState {
    long double zoom = 1.0L;
    TModelRect rect;
    uint8_t deviceMode = 0;
    uint8_t outputMode = 0;
    uint16_t flags = 0;
    int32_t workingSize = 0;  // points
    FontHandle font;
    int32_t deviceHeight = 0;  // LOGFONT height, device units (negative: em height)
    int32_t lineHeight = 0;    // 0.01 mm
    bool makerFace = false;
    uint8_t effHorz = 0;
    uint8_t effVert = 0;
    CanvasRect fieldRect;
    CanvasRect textBox;
    bool measureOnScreen = false;
  };
  DrawState draw_;

  int32_t version_ = kVersion;
  uint8_t kind_ = akText;
  int32_t angle_ = 0;
  uint8_t horzAlign_ = 1;
  uint8_t vertAlign_ = 1;
  int32_t horzSpacing_ = 0;
  int32_t vertSpacing_ = 0;
  std::string picturePath_;
  std::unique_ptr<QImage> picture_;
  // What the picture was loaded from: only bitmaps, JPEG and GIF pictures
  // are drawn (icons and enhanced metafiles are loaded but not drawn).
  enum class PictureFormat : uint8_t { Bitmap, Jpeg, Gif, Icon, EnhMetafile, Other };
  PictureFormat pictureFormat_ = PictureFormat::Other;
  std::unique_ptr<TWmfMetafile> metafile_;
  std::array<int16_t, 4> boundingBox_{};  // left, top, right, bottom of a placeable metafile
  friend const QImage* GetPictureBitmap(const TAttrField& field);

  std::array<uint8_t, apCount> same_{};
  std::array<uint8_t, apCount> changed_{};
  bool inEdit_ = false;
  std::vector<TBaseField*> editList_;
};

// The bitmap of a set's picture when it holds a bitmap, a JPEG or a GIF
// picture; otherwise nullptr.
const QImage* GetPictureBitmap(const TAttrField& field);
