#include "app/widgets/FixedFont.h"

QFont ProgramFixedFont(int pixelSize) {
  QFont font(QString::fromLatin1(FixedFontFamily));
  // Where the face is missing, fontconfig still picks a fixed-pitch one.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  if (pixelSize > 0) font.setPixelSize(pixelSize);
  return font;
}
