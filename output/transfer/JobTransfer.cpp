#include "output/transfer/JobTransfer.h"

#include <algorithm>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "app/widgets/FormMessageBox.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/JobFile.h"
#include "core/model/TrPrj.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kTextQuestion = 1000;
constexpr int32_t kTextError = 1001;
constexpr int32_t kTextSameFolder = 3106;
constexpr int32_t kTextFileNotFound = 3107;
constexpr int32_t kTextFileExists = 5004;
constexpr int32_t kTextOverwrite = 5005;
constexpr uint8_t kKindPicture = 1;
constexpr uint8_t kKindBarcode = 2;

void TellError(const TAskOperator& ask, const QString& text) { ask(text, UiText(kTextError), MB_ICONSTOP); }

bool AskOverwrite(const TAskOperator& ask, const std::string& name) {
  const QString text = UiText(kTextFileExists) + " " + QString::fromStdString(name) + " " + UiText(kTextOverwrite);
  return ask(text, UiText(kTextQuestion), MB_YESNO | MB_ICONQUESTION) == static_cast<int32_t>(BoxResult::Yes);
}

std::string WithTrailingSeparator(std::string folder) {
  if (folder.empty() || (folder.back() != '/' && folder.back() != '\\')) folder += '/';
  return folder;
}

// The folder part of a file name with its trailing separator, and the name.
struct TSplitName {
  std::string Folder;
  std::string Name;
};

TSplitName SplitFileName(const std::string& fileName) {
  const size_t separator = fileName.find_last_of("/\\");
  if (separator == std::string::npos) return {"", fileName};
  return {fileName.substr(0, separator + 1), fileName.substr(separator + 1)};
}

// False, after telling the operator, when the job's folder and the
// destination are the same folder (compared as exact text).
bool DistinctFolders(const TSplitName& source, const std::string& destination, const TAskOperator& ask) {
  if (source.Folder != destination) return true;
  TellError(ask, UiText(kTextSameFolder));
  return false;
}

bool CopyGenerator(const TSplitName& job, const std::string& destination, const TAskOperator& ask) {
  const fs::path generator = GeneratorFileName(fs::path(job.Folder + job.Name));
  return CopyFileOrReport(generator.filename().string(), job.Folder, destination, ask);
}

// The stored file of a barcode or picture set, with the program folder's
// sub-folder where it belongs; an empty path for other kinds.
struct TSetFile {
  std::string Stored;
  const char* Folder = nullptr;
};

TSetFile SetFile(const TAttrField& set) {
  if (set.Kind() == kKindBarcode) return {set.BarcodeFile, "BarCodes"};
  if (set.Kind() == kKindPicture) return {set.PicturePath(), "Pictures"};
  return {};
}

std::string StoredFileName(const std::string& stored) {
  const size_t separator = stored.find_last_of("/\\");
  return separator == std::string::npos ? stored : stored.substr(separator + 1);
}

bool ExportSetFile(const TSetFile& file, const std::string& destination, const TAskOperator& ask) {
  const fs::path found = FindStoredFile(file.Stored, file.Folder);
  if (found.empty()) {
    TellError(ask, UiText(kTextFileNotFound) + QString::fromStdString(StoredFileName(file.Stored)));
    return false;
  }
  return CopyFileOrReport(found.filename().string(), found.parent_path(), destination, ask);
}

// Copies source over target as every save writes a file: the copy takes
// target's place only once it is whole and on disk, and a cut copy leaves
// only a hidden file, which the next copy of that name takes away (a job or
// generator file's are left to the job's own recovery at its opening).
// Raises std::runtime_error naming the file that could not be read or
// written and the reason.
void CopyThroughReplacement(const fs::path& source, const fs::path& target) {
  if (!IsJobPairFile(target)) RemoveStaleReplacements(target);
  CopyFileAtomically(source, target);
}

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// The names already copied for one imported job.
class TCopiedNames {
 public:
  bool Contains(const std::string& name) const {
    return std::any_of(names_.begin(), names_.end(), [&](const std::string& n) { return SameNameIgnoringCase(n, name); });
  }
  void Add(const std::string& name) {
    if (!Contains(name)) names_.push_back(name);
  }

 private:
  std::vector<std::string> names_;
};

bool ImportSetFile(TAttrField& set, const std::string& source, TCopiedNames& copied, const TAskOperator& ask) {
  const TSetFile file = SetFile(set);
  const std::string name = StoredFileName(file.Stored);
  // A name that is no file name could name a folder of the target.
  if (name.empty() || name == "." || name == "..") {
    TellError(ask, UiText(kTextFileNotFound) + QString::fromStdString(name));
    return false;
  }
  const fs::path target = ProgramFolder() / file.Folder;
  std::error_code error;
  const bool askFirst = fs::exists(target / name, error) && !copied.Contains(name);
  if (!askFirst || AskOverwrite(ask, name)) {
    if (!CopyFileOrReport(name, source, target, ask)) return false;
    copied.Add(name);
  }
  const std::string path = (target / name).string();
  if (set.Kind() == kKindBarcode) {
    set.BarcodeFile = path;
  } else {
    set.SetPicturePath(path);
  }
  return true;
}

}  // namespace

TAskOperator MessageBoxOperator() {
  return [](const QString& text, const QString& caption, int32_t flags) { return AskUser(text, caption, flags); };
}

bool CopyFileOrReport(const std::string& name, const fs::path& from, const fs::path& to, const TAskOperator& ask) {
  const fs::path source = from / name;
  const fs::path target = to / name;
  std::error_code error;
  if (fs::exists(target, error) && fs::equivalent(source, target, error)) {
    TellError(ask, UiText(kTextSameFolder));
    return false;
  }
  try {
    CopyThroughReplacement(source, target);
  } catch (const std::runtime_error& failure) {
    TellError(ask, QString::fromStdString(failure.what()));
    return false;
  }
  return true;
}

std::unique_ptr<TTrPrj> ReadJobOrReport(const fs::path& fileName, const TAskOperator& ask) {
  try {
    return ReadJobFile(fileName);
  } catch (const EJobFileRefused& refused) {
    ask(QString::fromStdString(refused.what()), QString::fromStdString(refused.Caption), MB_ICONSTOP);
    return nullptr;
  }
}

bool ExportJob(const std::string& fileName, const std::string& destination, const TAskOperator& ask) {
  const std::string target = WithTrailingSeparator(destination);
  const TSplitName job = SplitFileName(fileName);
  if (!DistinctFolders(job, target, ask)) return false;
  const std::unique_ptr<TAttrMng> pool = ReadJobPool(fs::path(fileName));
  if (!CopyFileOrReport(job.Name, job.Folder, target, ask) || !CopyGenerator(job, target, ask)) return false;
  if (!pool) return true;
  for (int32_t i = 0; i < pool->Count(); ++i) {
    const TSetFile file = SetFile(*pool->Set(i));
    if (file.Folder != nullptr && !ExportSetFile(file, target, ask)) return false;
  }
  return true;
}

bool ImportJob(const std::string& fileName, const std::string& destination, const TAskOperator& ask) {
  const std::string target = WithTrailingSeparator(destination);
  const TSplitName job = SplitFileName(fileName);
  if (!DistinctFolders(job, target, ask)) return false;
  std::error_code error;
  if (fs::exists(fs::path(target + job.Name), error) && !AskOverwrite(ask, job.Name)) return false;
  const bool copied = CopyFileOrReport(job.Name, job.Folder, target, ask);
  // Read even after a failed copy: an unreadable file ends the command with
  // its own error.
  const std::unique_ptr<TTrPrj> imported = ReadJobOrReport(fs::path(target + job.Name), ask);
  if (!copied || !imported) return false;
  if (!CopyGenerator(job, target, ask)) return false;
  TCopiedNames copiedNames;
  TAttrMng* pool = imported->SharedPool.get();
  for (int32_t i = 0; pool != nullptr && i < pool->Count(); ++i) {
    TAttrField& set = *pool->Set(i);
    if (SetFile(set).Folder != nullptr && !ImportSetFile(set, job.Folder, copiedNames, ask)) return false;
  }
  WriteJobFile(*imported);
  return true;
}
