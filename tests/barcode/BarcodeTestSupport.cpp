/*
 * Provides helpers for the barcode tests that turn a barcode object or its output into something a
 * test can compare or decode. RenderImage asks the object to measure itself, sizes an image from
 * that, maps barcode units onto it with y pointing up, and then calls Render. ModuleRow turns bars
 * recorded from a surface into a string of modules. ZintRows runs zint and converts its hex dump
 * into bit rows. ZxingRead decodes an image in process with zxing-cpp, while ZbarRead saves a PNG
 * and runs zbarimg on it. Each call that runs an outside program works in its own temporary
 * directory.
 */
#include "barcode/BarcodeTestSupport.h"

#define ZX_USE_UTF8 1
#include <ZXing/BarcodeFormat.h>
#include <ZXing/DecodeHints.h>
#include <ZXing/ReadBarcode.h>

#include "platform/canvas/PainterCanvas.h"
#include <algorithm>
#include <cmath>

#include "support/TestSupport.h"

namespace barcode_test {

namespace {

}  // namespace

// Measure reports the size in barcode units, and the pixel size is that times pixelsPerUnit,
// rounded. For example, a width of 3795 at 0.1 gives lround(379.5) = 380 pixels, and with the
// default margin of 20 on each side the image is 420 pixels wide.
QImage RenderImage(TBaseCodBar& obj, const std::string& text, double pixelsPerUnit, int margin) {
  obj.SetText(text);
  int32_t width = 0;
  int32_t height = 0;
  obj.Measure(text, width, height);
  const int pixelWidth = static_cast<int>(std::lround(width * pixelsPerUnit));
  const int pixelHeight = static_cast<int>(std::lround(height * pixelsPerUnit));
  QImage image(pixelWidth + 2 * margin, pixelHeight + 2 * margin, QImage::Format_RGB32);
  // The image has to start white, because only bars and text are drawn and the background mode
  // below leaves everything else untouched.
  image.fill(Qt::white);
  {
    // The picture's coordinates as the barcode output sets them up: origin
    // at the bottom left, y pointing up.
    PainterCanvas canvas(&image, Technology::RasterDisplay);
    canvas.SetMapMode(kMmAnisotropic);
    // With origin (0, height) and extent (width, -height), window y = height lands at the
    // viewport's top edge (margin) and y = 0 at its bottom edge (margin + pixelHeight).
    canvas.SetWindowOrg(0, height);
    canvas.SetWindowExt(width, -height);
    canvas.SetViewportOrg(margin, margin);
    canvas.SetViewportExt(pixelWidth, pixelHeight);
    canvas.SetBkMode(kTransparent);
    obj.Render(canvas, text);
  }
  // The inner braces end the canvas's lifetime before the image is returned.
  return image;
}

// A bar crosses y when y lies in the half-open span between its top and bottom, in either order.
// Bars are then placed on the grid from the leftmost one. For example, with module 33 and bars at
// 100–166 and 199–232, the first fills indexes 0–1 and the second index 3, which gives "1101".
std::string ModuleRow(const std::vector<TRecordedBar>& bars, int32_t module, int32_t y) {
  std::vector<TRecordedBar> crossing;
  for (const TRecordedBar& b : bars) {
    if (y >= std::min(b.top, b.bottom) && y < std::max(b.top, b.bottom)) crossing.push_back(b);
  }
  if (crossing.empty()) return "";
  std::sort(crossing.begin(), crossing.end(), [](auto& a, auto& b) { return a.left < b.left; });
  const int32_t origin = crossing.front().left;
  std::string row;
  for (const TRecordedBar& b : crossing) {
    // Integer division truncates, so an edge off the grid moves toward the origin instead of
    // failing.
    const auto from = static_cast<size_t>((b.left - origin) / module);
    const auto to = static_cast<size_t>((b.right - origin) / module);
    // The row only grows, and the gaps between bars are filled with '0'.
    if (row.size() < to) row.resize(to, '0');
    for (size_t i = from; i < to; ++i) row[i] = '1';
  }
  return row;
}

// The data goes through a file, so any bytes reach zint unchanged, without shell quoting. Each hex
// digit expands to four bits, most significant first. For example, the line "E 8" becomes
// "11101000", and after trimming it is "11101". Any non-hex character, such as an error message,
// discards every row.
std::vector<std::string> ZintRows(const std::string& arguments, const std::string& data) {
  testing_support::TempDir dir;
  testing_support::WriteFileBytes(dir / "in.bin", data);
  const auto result = testing_support::RunCommand("zint --dump " + arguments + " -i " +
                                                  testing_support::QuoteArg((dir / "in.bin").string()));
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < result.output.size()) {
    size_t end = result.output.find('\n', start);
    if (end == std::string::npos) end = result.output.size();
    const std::string line = result.output.substr(start, end - start);
    start = end + 1;
    std::string bits;
    for (char c : line) {
      if (c == ' ') continue;
      if (!std::isxdigit(static_cast<unsigned char>(c))) return {};  // an error message
      const int v = std::stoi(std::string(1, c), nullptr, 16);
      for (int b = 3; b >= 0; --b) bits += ((v >> b) & 1) ? '1' : '0';
    }
    while (!bits.empty() && bits.back() == '0') bits.pop_back();
    if (!bits.empty()) rows.push_back(bits);
  }
  return rows;
}

// Invalid results come back with ok false and every other field empty.
TReadResult ZxingRead(const QImage& image, const std::string& format, bool extendedCode39) {
  ZXing::DecodeHints hints;
  hints.setFormats(ZXing::BarcodeFormatsFromString(format));
  hints.setTryHarder(true);
  hints.setTryCode39ExtendedMode(extendedCode39);
  hints.setEanAddOnSymbol(ZXing::EanAddOnSymbol::Read);
  // The view points into gray's pixels, so gray must outlive ReadBarcode. bytesPerLine is passed
  // as the stride because Qt pads its scan lines.
  const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
  const ZXing::ImageView view(gray.constBits(), gray.width(), gray.height(), ZXing::ImageFormat::Lum,
                              static_cast<int>(gray.bytesPerLine()));
  const ZXing::Result result = ZXing::ReadBarcode(view, hints);
  TReadResult read;
  read.ok = result.isValid();
  if (!read.ok) return read;
  read.text = result.text();
  read.bytes.assign(result.bytes().begin(), result.bytes().end());
  read.identifier = result.symbologyIdentifier();
  read.format = ZXing::ToString(result.format());
  return read;
}

// zbarimg reads only files, so the image is saved as a PNG first. The result has its trailing CR
// and LF characters removed.
std::string ZbarRead(const QImage& image) {
  testing_support::TempDir dir;
  const std::string file = (dir / "symbol.png").string();
  image.save(QString::fromStdString(file));
  // The braces group the command, so only zbarimg's stderr is thrown away.
  const auto result = testing_support::RunCommand("{ zbarimg -q " + testing_support::QuoteArg(file) + " 2>/dev/null; }");
  std::string out = result.output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

}  // namespace barcode_test
