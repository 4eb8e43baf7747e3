// The catalogue's preview of the selected row: the article's picture and
// its technical data.
#include <QLabel>
#include <QPixmap>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>

#include "app/catalogue/FormChooseOne.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArchivePicture.h"
#include "core/model/Articolo.h"
#include "core/stream/StreamErrors.h"
#include "platform/image/JpegImage.h"
#include "platform/paths/StoredPath.h"

#include <fstream>
#include <iterator>

namespace {

// Reads the whole file as raw bytes, so an empty file gives an empty string; a file that cannot be
// opened raises EFOpenError, which ShowPicture does not catch.
std::string ReadPictureBytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw EFOpenError("Cannot open file " + file.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Inserts text at the cursor in bold or normal weight; the cursor moves past what it inserts, so
// successive calls append in order.
void Write(QTextCursor& cursor, const QString& text, bool bold) {
  QTextCharFormat format;
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  cursor.insertText(text, format);
}

}  // namespace

// An archive article shows its own picture (or the archive's fallback); a
// row without an archive article shows the plain fallback.
void TFormChooseOne::ShowPicture(const TInfoArticolo&, const TArticolo* article) {
  // The path is stored before the read, so PictureFile() names the file just tried even when
  // reading it throws.
  pictureFile_ = article != nullptr ? ArchivePictureFile(ProgramFolder(), article->PictureName)
                                    : NoPictureFile(ProgramFolder());
  previewImg_->clear();
  // The bytes are decoded as JPEG whatever the file's extension.
  const QImage image = DecodeJpeg(ReadPictureBytes(pictureFile_));
  previewImg_->setPixmap(QPixmap::fromImage(image));
}

// Rebuilds the text from scratch on each call: a bold heading, then the code, then one bold label
// and plain value per technical line.
void TFormChooseOne::ShowTechnicalData(const TInfoArticolo& entry, const TArticolo* article) {
  richEdit1_->clear();
  QTextCursor cursor(richEdit1_->document());
  Write(cursor, "TECHNICAL DATA\n\n", true);
  Write(cursor, "Code: ", true);
  Write(cursor, UiString(entry.ArticleCode) + "\n", false);
  // A row without an archive article shows only the heading and its code.
  if (article == nullptr) return;
  for (const TTechnicalLine& line : TCatalogue::TechnicalLines(article->TechData)) {
    // The label's bytes are read as Latin-1, while the value goes through UiString.
    Write(cursor, QString::fromLatin1(line.first.c_str()), true);
    Write(cursor, UiString(line.second) + "\n", false);
  }
}
