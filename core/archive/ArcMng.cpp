/*
 * Opens the article archive and reads objects from it by their stored positions. Open reads the
 * version, the title and the three catalogue lists into locals. It checks every stored position
 * against the file size, and only then replaces the reader's fields, so a refused file leaves them
 * as they were. Each later read opens Path again through ReadObjectAt, which checks the offset
 * against the file's size at that moment.
 */
#include "core/archive/ArcMng.h"

#include <optional>
#include <system_error>

#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

// The smallest position an object can have: the version comes first.
constexpr int32_t kFirstObjectOffset = 4;
// An object needs at least its registration code.
constexpr int32_t kCodeSize = 2;

// A valid position runs from 4, just after the version, up to the size minus 2, so that the
// registration code fits; in a 100-byte file, 4 to 98 pass.
bool OffsetInFile(int32_t offset, int32_t fileSize) {
  return offset >= kFirstObjectOffset && offset <= fileSize - kCodeSize;
}

[[noreturn]] void BadOffset(const std::string& what, const std::string& name, int32_t offset) {
  throw EReadError(FormatText("Invalid archive position %d of %s %s", offset, what.c_str(), name.c_str()));
}

// The existing file that fileName names, its last component matched
// ignoring ASCII case; std::nullopt when there is none.
std::optional<std::filesystem::path> ExistingFile(const std::filesystem::path& fileName) {
  // A name with no last component, such as one ending in a separator, finds nothing.
  if (fileName.filename().empty()) return std::nullopt;
  std::error_code ec;
  if (std::filesystem::exists(fileName, ec)) return fileName;
  // When the exact name does not exist, the folder is searched for the last component ignoring
  // ASCII case. A name without a folder searches the current folder, and the result keeps that
  // relative form.
  const std::filesystem::path folder = fileName.has_parent_path() ? fileName.parent_path() : ".";
  std::optional<std::string> found = FindNameIgnoringCase(folder, fileName.filename().string());
  if (!found) return std::nullopt;
  return fileName.has_parent_path() ? folder / *found : std::filesystem::path(*found);
}

// Refuses entries whose stored positions cannot hold an object of the file.
void CheckOffsets(const TCollection& plates, const TCollection& articles, int32_t fileSize) {
  for (int32_t i = 0; i < plates.Count(); ++i) {
    const auto* plate = plates.ItemAs<TInfoPiastra>(i);
    if (!OffsetInFile(plate->Offset, fileSize)) BadOffset("plate", plate->Name, plate->Offset);
  }
  for (int32_t i = 0; i < articles.Count(); ++i) {
    const auto* article = articles.ItemAs<TInfoArticolo>(i);
    // Offset 0 marks an article that has no record, so it is allowed here; plates have no such
    // case.
    if (article->Offset != 0 && !OffsetInFile(article->Offset, fileSize)) {
      BadOffset("article", article->ArticleCode, article->Offset);
    }
  }
}

}  // namespace

bool TArcMng::Open(const std::filesystem::path& fileName) {
  std::optional<std::filesystem::path> file = ExistingFile(fileName);
  if (!file) return false;
  // Path must be set before reading because the lambda reads from it. An exception restores the
  // old value, but a false return for a wrong version keeps the new name.
  const std::filesystem::path previousPath = Path;
  Path = *file;
  try {
    return ReadCheckedFile(Path, TFileKind::Archive, [&] {
      TObjectStream stream(Path, fmOpenRead);
      if (stream.ReadI32() != kArchiveVersion) return false;
      std::string title = stream.ReadStr();
      std::unique_ptr<TCollection> families = GetListOf<TInfoFamiglia>(stream);
      std::unique_ptr<TCollection> plates = GetListOf<TInfoPiastra>(stream);
      std::unique_ptr<TCollection> articles = GetListOf<TInfoArticolo>(stream);
      CheckOffsets(*plates, *articles, stream.Size());
      Title = std::move(title);
      Families = std::move(families);
      PlateInfos = std::move(plates);
      ArticleInfos = std::move(articles);
      return true;
    });
  } catch (...) {
    Path = previousPath;
    throw;
  }
}

template <class T>
std::unique_ptr<T> TArcMng::ReadObjectAt(int32_t offset) const {
  return ReadCheckedFile(Path, TFileKind::Archive, [&] {
    TObjectStream stream(Path, fmOpenRead);
    if (!OffsetInFile(offset, stream.Size())) {
      throw EReadError(FormatText("Invalid archive position %d", offset));
    }
    stream.SetPos(offset);
    return stream.GetAs<T>();
  });
}

std::unique_ptr<TArticolo> TArcMng::LoadArticolo(const TInfoArticolo& info) const {
  // Offset 0 returns null before any file access; CheckOffsets let that value through for this
  // case.
  if (Path.empty() || info.Offset == 0) return nullptr;
  std::unique_ptr<TArticolo> article = ReadObjectAt<TArticolo>(info.Offset);
  article->ApplyDefaults();
  return article;
}

std::unique_ptr<TPiastra> TArcMng::LoadPlateCollection(const std::string& plateName) const {
  const TInfoPiastra* entry = FindPlate(plateName);
  if (entry == nullptr || Path.empty()) return nullptr;
  return ReadObjectAt<TPiastra>(entry->Offset);
}

TInfoPiastra* TArcMng::FindPlate(const std::string& plateName) const {
  if (!PlateInfos) return nullptr;
  for (int32_t i = 0; i < PlateInfos->Count(); ++i) {
    TInfoPiastra* plate = PlateInfo(i);
    // The scan is linear, so when two entries share a name the one listed first wins.
    if (EqualsIgnoringAsciiCase(plate->Name, plateName)) return plate;
  }
  return nullptr;
}
