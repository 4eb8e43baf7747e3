// The output forms of a barcode symbol: memory metafile, metafile file,
// enhanced metafile file and the clipboard.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/barcode/BaseCodBar.h"
#include "core/barcode/CanvasBarcodeSurface.h"
#include "core/barcode/Obj16.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/clipboard/PictureClipboard.h"
#include "platform/metafile/MetafileCanvas.h"
#include "platform/paths/AtomicFile.h"

namespace {

constexpr ColorRef kWhite = 0xFFFFFF;

// Logical units of 0.01 mm with y up from the bottom edge of a width x
// height picture, transparent background, white background colour.
void SetPictureCoordinates(Canvas& dc, int32_t width, int32_t height) {
  // The negative y extent makes y grow upward, and the window origin at (0, height) puts logical y
  // 0 on the bottom edge. For width 3000 and height 1500, (0,0) is the bottom left and (3000,1500)
  // the top right.
  dc.SetMapMode(kMmAnisotropic);
  dc.SetWindowExt(width, -height);
  dc.SetWindowOrg(0, height);
  dc.SetBkMode(kTransparent);
  dc.SetBkColor(kWhite);
}

// An enhanced metafile maps its logical units onto the pixels of its
// reference device, so the picture's units are mapped onto the pixels its
// frame covers there.
void SetEnhancedPictureCoordinates(Canvas& dc, int32_t width, int32_t height) {
  SetPictureCoordinates(dc, width, height);
  const DeviceCaps& caps = dc.Caps();
  // Units are 0.01 mm, so pixels = units * res / (sizeMm * 100). For width 5000 (50 mm), horzRes
  // 1920 and horzSizeMm 480, this gives 5000*1920/48000 = 200 pixels. Results below 1 become 1 so
  // an extent never reaches zero.
  const auto pixels = [](int32_t units, int res, int mm) {
    const double px = std::nearbyint(static_cast<double>(units) * res / (mm * 100.0));
    return px < 1.0 ? 1 : static_cast<int>(px);
  };
  // A device reporting no physical size keeps its viewport extent, which avoids a division by
  // zero.
  if (caps.horzSizeMm > 0 && caps.vertSizeMm > 0) {
    dc.SetViewportExt(pixels(width, caps.horzRes, caps.horzSizeMm), pixels(height, caps.vertRes, caps.vertSizeMm));
  }
}

// A file of the system's temporary folder, created empty with a unique
// name beginning "CBR", and removed when the object goes.
class TTempBarcodeFile {
 public:
  TTempBarcodeFile() {
    const char* dir = std::getenv("TMPDIR");
    std::string pattern = (dir != nullptr && *dir != '\0') ? dir : "/tmp";
    pattern += "/CBRXXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    // mkstemp replaces the X characters and creates the file. Only the name is kept, so the
    // descriptor is closed at once; an empty or unset TMPDIR falls back to /tmp.
    const int fd = mkstemp(name.data());
    if (fd < 0) throw std::runtime_error("cannot create a temporary file: " + std::string(std::strerror(errno)));
    close(fd);
    path_ = name.data();
  }
  ~TTempBarcodeFile() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::filesystem::remove(path_, ec);
  }
  TTempBarcodeFile(const TTempBarcodeFile&) = delete;
  TTempBarcodeFile& operator=(const TTempBarcodeFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void WriteAll(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Testing the stream after close also catches failures of the final flush, not only of the
  // write.
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + file.string());
  std::string bytes;
  char block[2048];
  while (in.read(block, sizeof block) || in.gcount() > 0) bytes.append(block, static_cast<size_t>(in.gcount()));
  if (in.bad()) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

}  // namespace

// Error 3 gives text 6629. kBarcodeOutputFailed is 5, and 6626 + 5 = 6631 would follow 6630, so it
// is mapped separately.
int BarcodeErrorTextNumber(int16_t error) {
  // 6627 to 6630 explain errors 1 to 4; output failures have a text of
  // their own since the number after 6630 is taken.
  if (error == kBarcodeOutputFailed) return 6791;
  return 6626 + error;
}

void TBaseCodBar::MakeMetafile(std::optional<TWmfMetafile>& metafile, int32_t& width, int32_t& height,
                               std::string_view text, int16_t& error) {
  SetText(text);
  if (!IsValidText(Text())) {
    error = kBarcodeBadText;
    return;
  }
  // Clearing BarcodeError keeps an error from an earlier output from stopping this measure and
  // drawing.
  BarcodeError = kBarcodeNoError;
  error = kBarcodeNoError;
  auto dc = MetafileCanvas::CreateWmf(ScreenCaps());
  // Measuring comes first because the coordinate mapping needs the picture's width and height.
  Measure(Text(), width, height);
  SetPictureCoordinates(*dc, width, height);
  TCanvasBarcodeSurface surface(*dc);
  Render(surface, Text());
  metafile = dc->FinishWmf();
  error = BarcodeError;
}

void TBaseCodBar::SaveWmfFile(const std::filesystem::path& fileName, bool placeable, std::string_view text,
                              int16_t& error) {
  SetText(text);
  if (!IsValidText(Text())) {
    error = kBarcodeBadText;
    return;
  }
  // Any std::exception from the temporary file, the reading back or the final write becomes
  // kBarcodeOutputFailed. An error from MakeMetafile returns with its own code.
  try {
    const TTempBarcodeFile temp;
    std::optional<TWmfMetafile> metafile;
    int32_t width = 0, height = 0;
    MakeMetafile(metafile, width, height, Text(), error);
    if (error != kBarcodeNoError) return;
    // The metafile bytes are written to the temporary file and read back, and the placeable header
    // is then put in front of them.
    WriteAll(temp.Path(), metafile->FileBytes(false));
    std::string bytes = ReadAll(temp.Path());
    if (placeable) {
      TRect16 box;
      RectToRect16(TRect32{0, 0, width, height}, box);
      wmf::TPlaceableHeader header;
      header.right = box.Right;
      header.bottom = box.Bottom;
      // One inch is 25.4 mm, which is 2540 units of 0.01 mm.
      header.unitsPerInch = 2540;
      const auto head = wmf::PlaceableBytes(header);
      bytes.insert(0, reinterpret_cast<const char*>(head.data()), head.size());
    }
    WriteFileAtomically(fileName, bytes);
  } catch (const std::exception&) {
    error = kBarcodeOutputFailed;
  }
}

bool TBaseCodBar::MeasureForOutput(std::string_view text, int16_t& error, int32_t& width, int32_t& height) {
  SetText(text);
  if (!IsValidText(Text())) {
    error = kBarcodeBadText;
    return false;
  }
  // error is preset to kBarcodeTooLarge, whatever code Measure leaves in BarcodeError. On success
  // the callers overwrite it from the drawing.
  error = kBarcodeTooLarge;
  BarcodeError = kBarcodeNoError;
  Measure(Text(), width, height);
  return !ErrorPending();
}

TEnhMetafile TBaseCodBar::RenderEnhMetafile(int32_t width, int32_t height, int16_t& error) {
  // The size from MeasureForOutput sets both the metafile's frame and the coordinate mapping onto
  // its pixels.
  auto dc = MetafileCanvas::CreateEmf(ScreenCaps(), width, height);
  SetEnhancedPictureCoordinates(*dc, width, height);
  TCanvasBarcodeSurface surface(*dc);
  Render(surface, Text());
  TEnhMetafile metafile = dc->FinishEmf();
  error = BarcodeError;
  return metafile;
}

void TBaseCodBar::SaveEmfFile(const std::filesystem::path& fileName, std::string_view text, int16_t& error) {
  int32_t width = 0, height = 0;
  if (!MeasureForOutput(text, error, width, height)) return;
  const TEnhMetafile metafile = RenderEnhMetafile(width, height, error);
  if (error != kBarcodeNoError) return;
  try {
    const std::vector<uint8_t>& bytes = metafile.Bytes();
    WriteFileAtomically(fileName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const std::exception&) {
    error = kBarcodeOutputFailed;
  }
}

int16_t TBaseCodBar::CopyMetafilePict(std::string_view text, int16_t& error) {
  int32_t width = 0, height = 0;
  if (!MeasureForOutput(text, error, width, height)) return error;
  std::optional<TWmfMetafile> metafile;
  MakeMetafile(metafile, width, height, Text(), error);
  if (error != kBarcodeNoError) return error;
  // A clipboard that cannot be filled turns an otherwise clean result into kBarcodeOutputFailed.
  if (!CopyWmfToClipboard(*metafile, width, height)) error = kBarcodeOutputFailed;
  return error;
}

int16_t TBaseCodBar::CopyEnhMetafile(std::string_view text, int16_t& error) {
  int32_t width = 0, height = 0;
  if (!MeasureForOutput(text, error, width, height)) return error;
  const TEnhMetafile metafile = RenderEnhMetafile(width, height, error);
  if (error != kBarcodeNoError) return error;
  if (!CopyEmfToClipboard(metafile)) error = kBarcodeOutputFailed;
  return error;
}
