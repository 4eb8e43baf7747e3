// Loading the picture of a picture set.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/attr/AttrField.h"
#include "core/attr/CoreMessages.h"
#include "core/settings/LangTable.h"
#include "platform/image/JpegImage.h"
#include "platform/metafile/EnhMetafile.h"
#include "platform/metafile/WmfMetafile.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int kCaptionText = 1001;
constexpr int kMissingPictureText = 6385;
constexpr size_t kStandardHeaderSize = 18;
// Bitmaps and GIF pictures compress runs of pixels; no such file describes
// more pixels than this per byte.
constexpr uint64_t kMaxPixelsPerByte = 4096;
// The GIF header with its logical screen, and how far its blocks are
// searched for the first image.
constexpr size_t kGifHeaderSize = 13;
constexpr size_t kGifScanBytes = 1 << 20;

// Up to count bytes from the start of file.
std::string ReadHead(const std::filesystem::path& path, size_t count) {
  std::ifstream in(path, std::ios::binary);
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  bytes.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

std::string ReadWhole(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return {};
  return ReadHead(path, static_cast<size_t>(size));
}

uint64_t FileBytes(const std::filesystem::path& path) {
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  return ec ? 0 : size;
}

uint32_t LittleEndian16(const std::string& bytes, size_t at) {
  return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
         static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8;
}

// The canvas a GIF decoder fills before it can tell its size: the logical
// screen, grown to hold the first image. Zero for bytes that are no GIF.
uint64_t GifCanvasPixels(const std::string& bytes) {
  if (bytes.size() < kGifHeaderSize || bytes.compare(0, 3, "GIF") != 0) return 0;
  uint64_t width = LittleEndian16(bytes, 6);
  uint64_t height = LittleEndian16(bytes, 8);
  const auto flags = static_cast<uint8_t>(bytes[10]);
  size_t at = kGifHeaderSize + ((flags & 0x80) != 0 ? size_t{3} << ((flags & 7) + 1) : 0);
  while (at + 1 < bytes.size()) {
    const auto block = static_cast<uint8_t>(bytes[at]);
    if (block == 0x2C) {
      if (at + 9 > bytes.size()) break;
      width = std::max<uint64_t>(width, LittleEndian16(bytes, at + 1) + LittleEndian16(bytes, at + 5));
      height = std::max<uint64_t>(height, LittleEndian16(bytes, at + 3) + LittleEndian16(bytes, at + 7));
      break;
    }
    if (block != 0x21) break;
    at += 2;  // extension introducer and label, then sub-blocks up to an empty one
    while (at < bytes.size() && bytes[at] != 0) at += 1 + static_cast<uint8_t>(bytes[at]);
    ++at;
  }
  return width * height;
}

// Reads a bitmap, GIF or icon file; a damaged file, or one whose stated size
// could not come from its bytes, gives an empty image. A GIF is measured
// before the decoder sees it, since the decoder fills its whole canvas
// before it answers the size.
QImage ReadImage(const std::filesystem::path& path) {
  if (GifCanvasPixels(ReadHead(path, kGifScanBytes)) > FileBytes(path) * kMaxPixelsPerByte) return {};
  QImageReader reader(QString::fromStdString(path.string()));
  const QSize size = reader.size();
  if (!size.isValid()) return {};
  const uint64_t pixels = static_cast<uint64_t>(size.width()) * static_cast<uint64_t>(size.height());
  if (pixels > FileBytes(path) * kMaxPixelsPerByte) return {};
  QImage image;
  if (!reader.read(&image)) return {};
  return image;
}

}  // namespace

void TAttrField::LoadPicture() {
  if (kind_ != akPicture) return;
  FreePicture();
  if (picturePath_.empty()) return;
  std::filesystem::path file = FindStoredFile(picturePath_, "Pictures");
  if (file.empty()) {
    ReportMissingPicture(file);
    return;
  }
  const std::string extension = AsciiUpperCase(file.extension().string());
  if (extension == ".WMF") {
    LoadWmf(file);
    return;
  }
  picture_ = std::make_unique<QImage>();
  if (extension == ".JPG" || extension == ".JPEG") {
    pictureFormat_ = PictureFormat::Jpeg;
    try {
      *picture_ = DecodeJpeg(ReadWhole(file));
    } catch (const EJpegError&) {
      // a damaged picture stays empty and draws nothing
    }
  } else if (extension == ".EMF") {
    pictureFormat_ = PictureFormat::EnhMetafile;
    try {
      TEnhMetafile::LoadFromFile(file);
    } catch (const EMetafileError&) {
    }
  } else {
    if (extension == ".BMP" || extension == ".DIB") pictureFormat_ = PictureFormat::Bitmap;
    else if (extension == ".GIF") pictureFormat_ = PictureFormat::Gif;
    else if (extension == ".ICO") pictureFormat_ = PictureFormat::Icon;
    *picture_ = ReadImage(file);
  }
}

void TAttrField::ReportMissingPicture(std::filesystem::path& path) {
  CoreMessages().ShowMessage(kCaptionText, LangText(kMissingPictureText) + picturePath_);
  path.clear();
}

bool TAttrField::IsPlaceableWmf(const std::filesystem::path& path) {
  const std::string head = ReadHead(path, wmf::kPlaceableSize);
  return head.size() == wmf::kPlaceableSize && TWmfMetafile::LooksPlaceable(head);
}

bool TAttrField::IsStandardWmf(const std::filesystem::path& path) {
  const std::string head = ReadHead(path, kStandardHeaderSize);
  return head.size() == kStandardHeaderSize && TWmfMetafile::LooksStandard(head);
}

void TAttrField::LoadWmf(const std::filesystem::path& path) {
  boundingBox_ = {};
  metafile_.reset();
  try {
    if (IsPlaceableWmf(path)) {
      // The whole file is read: the metafile's stated size must lie within it.
      auto metafile = std::make_unique<TWmfMetafile>(TWmfMetafile::FromBytes(ReadWhole(path)));
      const wmf::TPlaceableHeader& box = *metafile->Placeable();
      boundingBox_ = {box.left, box.top, box.right, box.bottom};
      metafile_ = std::move(metafile);
      RemoveFrameRect();
    } else if (IsStandardWmf(path)) {
      metafile_ = std::make_unique<TWmfMetafile>(TWmfMetafile::LoadFromFile(path));
    }
  } catch (const EMetafileError&) {
    metafile_.reset();  // a damaged metafile draws nothing
  }
}

void TAttrField::RemoveFrameRect() {
  if (!metafile_) return;
  wmf::TPlaceableHeader box;
  box.left = boundingBox_[0];
  box.top = boundingBox_[1];
  box.right = boundingBox_[2];
  box.bottom = boundingBox_[3];
  ClearFrameRectangles(*metafile_, box);
}

const QImage* GetPictureBitmap(const TAttrField& field) {
  using Format = TAttrField::PictureFormat;
  if (!field.picture_) return nullptr;
  switch (field.pictureFormat_) {
    case Format::Bitmap:
    case Format::Jpeg:
    case Format::Gif: return field.picture_.get();
    default: return nullptr;
  }
}
