#include "core/model/JobFile.h"

#include <optional>
#include <stdexcept>
#include <string>

#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/TrPrj.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/LangTable.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/FileBackup.h"
#include "platform/paths/FileLinks.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int32_t kTextErrorCaption = 1001;
constexpr int32_t kTextOtherVersion = 3101;
constexpr int32_t kTextPairLeftSplit = 6885;
constexpr char kPairLeftSplitEnglish[] =
    "The job's earlier files could not be put back: they are kept and are put back when the job is next opened.";

[[noreturn]] void Refuse() { throw EJobFileRefused(LangText(kTextErrorCaption), LangText(kTextOtherVersion)); }

}  // namespace

std::filesystem::path GeneratorFileName(const std::filesystem::path& jobFile) {
  std::filesystem::path generator = jobFile;
  generator.replace_extension(".TGN");
  const std::optional<std::string> existing = FindNameIgnoringCase(FolderOf(generator), generator.filename().string());
  if (existing) generator.replace_filename(*existing);
  return generator;
}

bool IsJobPairFile(const std::filesystem::path& fileName) {
  const std::string extension = AsciiUpperCase(fileName.extension().string());
  return extension == ".TLV" || extension == ".TGN";
}

std::function<void()> JobFilesWrittenSeam;
std::function<void()> JobGeneratorReplacedSeam;

namespace {

void WriteJobPair(const TTrPrj& job, const std::filesystem::path& fileName) {
  const std::filesystem::path generatorName = GeneratorFileName(fileName);
  RecoverInterruptedPair(generatorName, fileName);
  RemoveStaleReplacements(fileName);
  RemoveStaleReplacements(generatorName);
  const std::unique_ptr<TFileReplacement> jobFile =
      PrepareStreamFile(fileName, [&](TObjectStream& stream) { stream.Put(job); });
  const std::unique_ptr<TFileReplacement> generatorFile =
      PrepareStreamFile(generatorName, [&](TObjectStream& stream) { stream.Put(*job.Generator); });
  if (JobFilesWrittenSeam) JobFilesWrittenSeam();
  TFileBackup oldGenerator(generatorName);
  bool generatorReplaced = false;
  try {
    generatorFile->Rename();
    generatorReplaced = true;
    if (JobGeneratorReplacedSeam) JobGeneratorReplacedSeam();
    jobFile->Rename();
  } catch (const std::exception& e) {
    if (!generatorReplaced || oldGenerator.Restore()) throw;
    // The pair stays split: the old generator file stays kept and the job
    // file's new content waiting, so that the next open puts the old
    // generator file back, and the message says so.
    oldGenerator.Leave();
    jobFile->Leave();
    throw std::runtime_error(std::string(e.what()) + "\n" + LangTextUtf8(kTextPairLeftSplit, kPairLeftSplitEnglish));
  }
  // Both renames happened: the new pair stays whatever the syncs say, and a
  // failed one is reported (the pair may not be on disk yet).
  generatorFile->SyncFolder();
  if (jobFile->Folder() != generatorFile->Folder()) jobFile->SyncFolder();
}

}  // namespace

void SaveJobFile(TTrPrj& job, const std::filesystem::path& fileName) {
  // Storing the job clears its flag; a save that fails keeps it.
  const bool modified = job.Modified;
  try {
    WriteJobPair(job, fileName);
  } catch (...) {
    job.Modified = modified;
    throw;
  }
  job.FilePath = fileName.string();
}

std::unique_ptr<TTrPrj> OpenJobFile(const std::filesystem::path& fileName) {
  // A save that ended between its two renames left the new generator file
  // beside the old job file: the old generator file comes back first. The
  // hidden files of saves that ended before their renames go, as a save
  // would take them; those of a save still running stay.
  const std::filesystem::path generatorName = GeneratorFileName(fileName);
  RecoverInterruptedPair(generatorName, fileName);
  RemoveStaleReplacements(fileName);
  RemoveStaleReplacements(generatorName);
  std::unique_ptr<TTrPrj> job = ReadCheckedFile(fileName, TFileKind::Job, [&] {
    TObjectStream stream(fileName, fmOpenRead);
    if (stream.ReadU16() != TTrPrj::RegCode()) Refuse();
    if (stream.ReadI32() != TTrPrj::kVersion) Refuse();
    stream.SetPos(0);
    std::unique_ptr<TTrPrj> read = stream.GetAs<TTrPrj>();
    stream.CheckAtEnd();
    return read;
  });
  std::unique_ptr<TGenMng> generator = ReadCheckedFile(generatorName, TFileKind::Generator, [&] {
    TObjectStream stream(generatorName, fmOpenRead);
    std::unique_ptr<TGenMng> read = stream.GetAs<TGenMng>();
    stream.CheckAtEnd();
    return read;
  });
  for (int32_t i = 0; i < generator->RowCount(); ++i) {
    if (generator->Row(i)->StripWidth != 0) job->HasCustomStrips = true;
  }
  job->SetGenerator(std::move(generator));
  job->FilePath = fileName.string();
  return job;
}

std::unique_ptr<TAttrMng> ReadJobPool(const std::filesystem::path& fileName) {
  return ReadCheckedFile(fileName, TFileKind::Job, [&]() -> std::unique_ptr<TAttrMng> {
    TObjectStream stream(fileName, fmOpenRead);
    stream.ReadU16();
    stream.ReadI32();
    stream.ReadI32();
    constexpr int kTextsBeforePool = 7;
    for (int i = 0; i < kTextsBeforePool; ++i) stream.ReadStr();
    if (!stream.ReadBool()) return nullptr;
    return stream.GetAs<TAttrMng>();
  });
}

std::unique_ptr<TTrPrj> ReadJobFile(const std::filesystem::path& fileName) {
  std::unique_ptr<TTrPrj> job = ReadCheckedFile(fileName, TFileKind::Job, [&] {
    TObjectStream stream(fileName, fmOpenRead);
    stream.ReadU16();
    if (stream.ReadI32() != TTrPrj::kVersion) Refuse();
    stream.SetPos(0);
    const PictureLoadingSuspension suspension;
    std::unique_ptr<TTrPrj> read = stream.GetAs<TTrPrj>();
    stream.CheckAtEnd();
    return read;
  });
  job->FilePath = fileName.string();
  return job;
}

void WriteJobFile(const TTrPrj& job) {
  SaveStreamAtomically(std::filesystem::path(job.FilePath), [&](TObjectStream& stream) { stream.Put(job); });
}
