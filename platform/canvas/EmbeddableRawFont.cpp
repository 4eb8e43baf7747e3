#include "platform/canvas/EmbeddableRawFont.h"

#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <QStringList>
#include <cmath>
#include <map>
#include <utility>

namespace {

constexpr double kProbePixelSize = 64.0;

// True when the font file holds TrueType outlines and allows embedding
// (its OS/2 embedding flags are not "restricted" or "bitmap only").
bool Embeddable(const QRawFont& loaded) {
  if (loaded.fontTable("glyf").isEmpty() || loaded.fontTable("loca").isEmpty()) return false;
  const QByteArray os2 = loaded.fontTable("OS/2");
  if (os2.size() < 10) return true;
  const auto fsType = static_cast<unsigned>((static_cast<unsigned char>(os2[8]) << 8) | static_cast<unsigned char>(os2[9]));
  return fsType != 2 && (fsType & 0x200U) == 0;
}

// The same file, and not made bolder or slanted by the font engine (a face
// the database offers in a style its file does not have).
bool SameFile(const QRawFont& candidate, const QRawFont& loaded) {
  return candidate.isValid() && candidate.weight() == loaded.weight() && candidate.style() == loaded.style() &&
         candidate.fontTable("head") == loaded.fontTable("head") &&
         candidate.fontTable("maxp") == loaded.fontTable("maxp") && candidate.fontTable("cmap") == loaded.fontTable("cmap");
}

// The face of the font database that is made from file, at the probe size.
QRawFont DatabaseFace(const std::string& file, const QRawFont& loaded) {
  if (!Embeddable(loaded)) return QRawFont();
  const int id = QFontDatabase::addApplicationFont(QString::fromStdString(file));
  if (id < 0) return QRawFont();
  for (const QString& family : QFontDatabase::applicationFontFamilies(id)) {
    for (const QString& style : QFontDatabase::styles(family)) {
      QFont font = QFontDatabase::font(family, style, 12);
      font.setPixelSize(static_cast<int>(kProbePixelSize));
      font.setHintingPreference(QFont::PreferNoHinting);
      font.setStyleStrategy(QFont::NoFontMerging);
      QRawFont candidate = QRawFont::fromFont(font);
      if (SameFile(candidate, loaded)) return candidate;
    }
  }
  return QRawFont();
}

}  // namespace

QRawFont EmbeddableRawFont(const std::string& file, const QRawFont& loaded, double pixelSize) {
  // Per file the face found (or none), per file and size the raw font.
  static std::map<std::string, QRawFont> faces;
  static std::map<std::pair<std::string, long>, QRawFont> sized;
  if (file.empty() || !loaded.isValid() || !(pixelSize > 0)) return QRawFont();
  auto face = faces.find(file);
  if (face == faces.end()) face = faces.emplace(file, DatabaseFace(file, loaded)).first;
  if (!face->second.isValid()) return QRawFont();
  const auto key = std::make_pair(file, std::lround(pixelSize * 64));
  if (auto it = sized.find(key); it != sized.end()) return it->second;
  if (sized.size() > 64) sized.clear();
  QRawFont raw = face->second;
  raw.setPixelSize(pixelSize);
  sized[key] = raw;
  return raw;
}
