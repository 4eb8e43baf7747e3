/*
 * Sets up, edits and stores an attribute set. Load reads the fields in exactly the order Store
 * writes them, and the stored version decides how a record is read: version 0 takes its kind from
 * the picture flag and has no barcode fields, and only version 2 and up carry the charset. After a
 * load the flag pairs and the multi-field edit state are reset, the picture is loaded unless
 * loading is suspended, and version_ becomes kVersion, so the next Store always writes the current
 * layout. SetKind and FreePicture keep the picture state in step with the kind.
 */
#include "core/attr/AttrField.h"

#include <QImage>

#include "core/attr/AttrState.h"
#include "core/stream/ObjectStream.h"
#include "platform/metafile/WmfMetafile.h"

// The arrays start zeroed; ResetFlags then sets every same flag to 1.
TAttrField::TAttrField() { ResetFlags(); }

TAttrField::~TAttrField() = default;

void TAttrField::ResetFlags() {
  same_.fill(1);
  changed_.fill(0);
}

void TAttrField::SetKind(uint8_t kind) {
  kind_ = kind;
  // Only a picture set keeps a path and a loaded picture; SetKind(akPicture) leaves the path alone
  // and loads nothing.
  if (kind != akPicture) {
    FreePicture();
    picturePath_.clear();
  }
}

// 3601 loses one turn and becomes 1, 7200 loses one turn and becomes 3600, -1 gains one turn and
// becomes 3599, and -3600 becomes 0. int64_t keeps the arithmetic from overflowing near the
// int32_t limits.
void TAttrField::SetAngle(int32_t tenths) {
  // Whole turns at once, so a stored extreme value does not loop for long.
  int64_t value = tenths;
  if (value > 3600) {
    value -= ((value - 1) / 3600) * 3600;
  } else if (value < 0) {
    value += ((-value + 3599) / 3600) * 3600;
  }
  angle_ = static_cast<int32_t>(value);
}

void TAttrField::SetPicturePath(const std::string& path) {
  picturePath_ = path;
  // While SuspendPictureLoading is set only the path changes and any picture already loaded stays.
  if (!SuspendPictureLoading) LoadPicture();
}

void TAttrField::FreePicture() {
  picture_.reset();
  metafile_.reset();
  // Other marks that no picture is held.
  pictureFormat_ = PictureFormat::Other;
}

// A loaded metafile by itself does not count as a picture here.
bool TAttrField::HasPicture() const { return picture_ != nullptr && !picture_->isNull(); }

void TAttrField::Store(TObjectStream& s) const {
  // The version comes first because Load reads it before everything else to decide the layout.
  s.WriteI32(version_);
  s.WriteStr(Name);
  s.WriteU8(kind_);
  s.WriteStr(Font.Name);
  s.WriteI32(Font.Size);
  s.WriteI32(Font.Color);
  s.WriteU8(Font.Bold() ? 1 : 0);
  s.WriteU8(Font.Italic() ? 1 : 0);
  s.WriteExtended(CharWidth);
  s.WriteI32(angle_);
  s.WriteU8(horzAlign_);
  s.WriteU8(vertAlign_);
  s.WriteI32(horzSpacing_);
  s.WriteI32(vertSpacing_);
  s.WriteI32(StrokeSteps);
  s.WriteI32(MinSize);
  s.WriteBool(AutoReduce != 0);
  s.WriteBool(WordWrap != 0);
  s.WriteBool(Vertical != 0);
  s.WriteU8(Reserved20);
  s.WriteU8(0);  // reserved byte 21: the picture flag of the oldest records
  s.WriteStr(picturePath_);
  s.WriteI32(PictureLeft);
  s.WriteI32(PictureTop);
  s.WriteI32(PictureWidth);
  s.WriteI32(PictureHeight);
  s.WriteBool(MirrorH != 0);
  s.WriteBool(MirrorV != 0);
  s.WriteU8(Reserved29);
  s.WriteBool(PictureBound != 0);
  s.WriteBool(BorderLeft != 0);
  s.WriteBool(BorderTop != 0);
  s.WriteBool(BorderRight != 0);
  s.WriteBool(BorderBottom != 0);
  s.WriteI32(BorderColor);
  s.WriteI32(BorderWidth);
  s.WriteI32(MarginLeft);
  s.WriteI32(MarginTop);
  s.WriteI32(MarginRight);
  s.WriteI32(MarginBottom);
  s.WriteU8(Reserved41);
  s.WriteU8(Reserved42);
  s.WriteI32(RefCount);
  s.WriteI32(Id);
  s.WriteStr(BarcodeFile);
  s.WriteI32(BarcodeRotation);
  // Written as a full int32; Load keeps only the low byte.
  s.WriteI32(Font.Charset);
}

void TAttrField::Load(TObjectStream& s) {
  const int32_t version = s.ReadI32();
  Name = s.ReadStr();
  kind_ = s.ReadU8();

  // The font is reset first because only bold and italic are stored: underline, strike-out, pitch
  // and, before version 2, the charset take TFontDesc's defaults.
  Font = TFontDesc();
  Font.Name = s.ReadStr();
  Font.Size = s.ReadI32();
  Font.Color = s.ReadI32();
  if (s.ReadBool()) Font.Style |= fsBold;
  if (s.ReadBool()) Font.Style |= fsItalic;

  CharWidth = s.ReadExtended();
  angle_ = s.ReadI32();
  horzAlign_ = s.ReadU8();
  vertAlign_ = s.ReadU8();
  horzSpacing_ = s.ReadI32();
  vertSpacing_ = s.ReadI32();
  StrokeSteps = s.ReadI32();
  MinSize = s.ReadI32();
  AutoReduce = s.ReadBool();
  WordWrap = s.ReadBool();
  Vertical = s.ReadBool();
  Reserved20 = s.ReadU8();
  const uint8_t pictureFlag = s.ReadU8();
  // In version 0 records the picture flag overrides the stored kind byte: nonzero gives akPicture,
  // zero akText.
  if (version == 0) kind_ = pictureFlag != 0 ? akPicture : akText;
  Reserved21 = 0;

  picturePath_ = s.ReadStr();
  PictureLeft = s.ReadI32();
  PictureTop = s.ReadI32();
  PictureWidth = s.ReadI32();
  PictureHeight = s.ReadI32();
  MirrorH = s.ReadBool();
  MirrorV = s.ReadBool();
  Reserved29 = s.ReadU8();
  PictureBound = s.ReadBool();
  BorderLeft = s.ReadBool();
  BorderTop = s.ReadBool();
  BorderRight = s.ReadBool();
  BorderBottom = s.ReadBool();
  BorderColor = s.ReadI32();
  BorderWidth = s.ReadI32();
  MarginLeft = s.ReadI32();
  MarginTop = s.ReadI32();
  MarginRight = s.ReadI32();
  MarginBottom = s.ReadI32();
  Reserved41 = s.ReadU8();
  Reserved42 = s.ReadU8();
  RefCount = s.ReadI32();
  Id = s.ReadI32();

  // Version 0 records end with Id; their barcode fields are cleared.
  if (version == 0) {
    BarcodeFile.clear();
    BarcodeRotation = 0;
  } else {
    BarcodeFile = s.ReadStr();
    BarcodeRotation = s.ReadI32();
  }
  if (version >= 2) Font.Charset = static_cast<uint8_t>(s.ReadI32() & 0xFF);

  // A freshly loaded set is in no multi-field edit, and all its flag pairs are back to same 1,
  // changed 0.
  ResetFlags();
  inEdit_ = false;
  editList_.clear();
  if (!SuspendPictureLoading) LoadPicture();
  // From here on Store writes the current layout, including the fields an older record lacked.
  version_ = kVersion;
}
