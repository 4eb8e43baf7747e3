/*
 * Builds spool file names from a time stamp and finds one that is not yet taken in the spool
 * folder.
 */
#include "core/spool/SpoolFileName.h"

#include <QLocale>
#include <optional>
#include <system_error>

#include "core/settings/GlobalSettings.h"
#include "platform/paths/StoredPath.h"

namespace {

constexpr char kSpoolExtension[] = ".spl";
constexpr char kDefaultSpoolFolder[] = "Spool";

}  // namespace

std::string SpoolFileStem(const QDateTime& time) {
  // The C locale keeps the digits and format the same whatever the user's locale is.
  return QLocale::c().toString(time, QStringLiteral("yyyyMMddhhmmsszzz")).toStdString();
}

std::filesystem::path FreeSpoolFileName(const std::filesystem::path& folder, const QDateTime& time) {
  // Each try moves the time one millisecond on, so the loop ends at the first free name.
  for (QDateTime candidate = time;; candidate = candidate.addMSecs(1)) {
    std::filesystem::path name = folder / (SpoolFileStem(candidate) + kSpoolExtension);
    std::error_code error;
    // A name that cannot be checked is taken: writing it reports the fault.
    if (!std::filesystem::exists(name, error) || error) return name;
  }
}

std::filesystem::path NewSpoolFileName() {
  const std::optional<std::filesystem::path> folder = ConfinedStoredPath(ProgramFolder(), SpoolFolderSetting);
  // When the stored setting yields no folder, the Spool folder under the program folder is used.
  return FreeSpoolFileName(folder ? *folder : ProgramFolder() / kDefaultSpoolFolder, QDateTime::currentDateTime());
}
