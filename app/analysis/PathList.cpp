/*
 * Reads the path list file into one path per line and writes it back as bytes. ReadPathList
 * decodes the bytes as UTF-8 or through the code page, splits them at LF and drops any CR left at
 * a line's end. PathListBytes ends every path with CR LF and writes UTF-8 when the list was read
 * so or when a path cannot survive the code page.
 */
#include "app/analysis/PathList.h"

#include <QStringList>

#include "platform/codepage/CodePage.h"
#include "platform/codepage/FileText.h"
#include "platform/paths/FileContent.h"

namespace {

// A path fits when encoding it into the code page and decoding it back gives the same text. A
// character the code page lacks comes back changed.
bool FitsCodePage(const QString& text, int codePage) { return ToQString(FromQString(text, codePage), codePage) == text; }

}  // namespace

TPathList ReadPathList(const std::filesystem::path& file, int codePage) {
  TPathList list;
  const TFileContent content = ReadFileContent(file);
  list.Error = content.Error;
  const TFileText text = DecodeFileText(content.Bytes, codePage);
  list.Utf8 = text.Utf8;
  QStringList lines = text.Text.split(QLatin1Char('\n'));
  // The line break after the last path starts no path of its own.
  if (!lines.isEmpty() && lines.constLast().isEmpty()) lines.removeLast();
  for (QString& line : lines) {
    // Dropping the CR makes CR LF and bare LF files give the same paths.
    if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    list.Paths.push_back(line);
  }
  return list;
}

std::string PathListBytes(const TPathList& list, int codePage) {
  QString text;
  bool utf8 = list.Utf8;
  for (const QString& path : list.Paths) {
    text += path + QStringLiteral("\r\n");
    if (!FitsCodePage(path, codePage)) utf8 = true;
  }
  return EncodeFileText(text, utf8, codePage);
}
