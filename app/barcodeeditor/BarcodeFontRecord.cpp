/*
 * Converts between a barcode's 16-bit font record and a Qt font, going through a full LogFont in
 * both directions. Record heights are logical units at a given dpi and map to points by the factor
 * 72/dpi. The screen dpi comes from the primary screen, with 96 as the fallback.
 */
#include "app/barcodeeditor/BarcodeFontRecord.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "platform/canvas/LogFont.h"

namespace {

constexpr int kPointsPerInch = 72;
constexpr int kDefaultDpi = 96;

// The font's size in points, also for a font sized in pixels.
double PointsOf(const QFont& font, int dpi) {
  // A pixel-sized font reports no positive point size, so its pixel size is converted instead; the
  // result is 0 when neither size is set.
  if (font.pointSizeF() > 0) return font.pointSizeF();
  return font.pixelSize() > 0 ? static_cast<double>(font.pixelSize()) * kPointsPerInch / dpi : 0;
}

}  // namespace

int ScreenDotsPerInch() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return kDefaultDpi;
  const int dpi = static_cast<int>(std::nearbyint(screen->logicalDotsPerInchY()));
  return dpi > 0 ? dpi : kDefaultDpi;
}

QFont FontOfRecord(const TLogFont16& record, int dpi) {
  LogFont logFont;
  LogFont16ToLogFont(record, logFont);
  QFont font(QString::fromLatin1(logFont.FaceName()));
  // A negative record height counts like a positive one; for example, 16 at 96 dpi gives 12
  // points.
  const int height = std::abs(logFont.lfHeight);
  if (height > 0) font.setPointSizeF(static_cast<double>(height) * kPointsPerInch / dpi);
  // A weight of 0 or less leaves the face's default weight; any other value is clamped to 1
  // through 1000 and passed on as a Qt weight.
  if (logFont.lfWeight > 0) font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.lfWeight, 1, 1000)));
  font.setItalic(logFont.lfItalic != 0);
  font.setUnderline(logFont.lfUnderline != 0);
  font.setStrikeOut(logFont.lfStrikeOut != 0);
  return font;
}

void TakeFontIntoRecord(const QFont& font, int dpi, TLogFont16& record) {
  LogFont logFont;
  // Starting from the record's own contents keeps the fields this function does not set.
  LogFont16ToLogFont(record, logFont);
  logFont.SetFaceName(font.family().toLatin1().toStdString());
  logFont.lfWeight = static_cast<int32_t>(font.weight());
  logFont.lfItalic = font.italic() ? 1 : 0;
  logFont.lfUnderline = font.underline() ? 1 : 0;
  logFont.lfStrikeOut = font.strikeOut() ? 1 : 0;
  // The height is stored negative; for example, 12 points at 96 dpi gives -16.
  logFont.lfHeight = -static_cast<int32_t>(std::nearbyint(PointsOf(font, dpi) * dpi / kPointsPerInch));
  LogFontToLogFont16(logFont, record);
}

int16_t TenthsOfPoint(const QFont& font) {
  const double tenths = std::nearbyint(PointsOf(font, ScreenDotsPerInch()) * 10);
  // For example, 10.5 points gives 105; the clamp keeps the result within int16_t.
  return static_cast<int16_t>(std::clamp(tenths, 0.0, 32767.0));
}
