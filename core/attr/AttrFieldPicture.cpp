// Loading the picture of a picture set.
#include <QImage>
#include <QImageReader>
#include <QString>
#include <filesystem>

#include "core/attr/AttrField.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

// The file a stored picture path names: the path itself, else the file of the
// same name in the program folder's "Pictures" folder.
std::filesystem::path FindPictureFile(const std::string& stored) {
  std::error_code ec;
  const std::filesystem::path direct = FreeStoredPath(ProgramFolder(), stored);
  if (std::filesystem::is_regular_file(direct, ec)) return direct;
  const size_t cut = stored.find_last_of("\\/:");
  const std::string fileName = cut == std::string::npos ? stored : stored.substr(cut + 1);
  if (fileName.empty()) return {};
  const auto inPictures = ConfinedStoredPath(ProgramFolder(), "Pictures\\" + fileName);
  if (inPictures && std::filesystem::is_regular_file(*inPictures, ec)) return *inPictures;
  return {};
}

}  // namespace

void TAttrField::LoadPicture() {
  if (kind_ != akPicture) return;
  FreePicture();
  if (picturePath_.empty()) return;
  const std::filesystem::path file = FindPictureFile(picturePath_);
  if (file.empty()) return;
  if (AsciiUpperCase(file.extension().string()) == ".WMF") return;  // metafiles: not loaded as images
  picture_ = std::make_unique<QImage>();
  QImageReader reader(QString::fromStdString(file.string()));
  reader.read(picture_.get());
}
