// Reading and writing a job file (".tlv") with its generator file (".TGN"
// beside it, same name).
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class TTrPrj;

// A job file the program refuses to open: not a job, or of another version.
// Caption and message are the texts of the refusal's message box.
class EJobFileRefused : public std::runtime_error {
 public:
  EJobFileRefused(std::string caption, const std::string& message)
      : std::runtime_error(message), Caption(std::move(caption)) {}
  std::string Caption;
};

// The generator file of a job file: the same name with the extension
// ".TGN"; an existing file whose extension differs only in case is used.
std::filesystem::path GeneratorFileName(const std::filesystem::path& jobFile);

// Whether fileName is named as a job file or a generator file (".tlv",
// ".TGN", in any case): the hidden files their saves leave are handled when
// the pair is opened or saved, by the pair's own rule.
bool IsJobPairFile(const std::filesystem::path& fileName);

// Writes the job and its generator to new temporary files beside fileName,
// then puts both in place, the generator file first, and then their folder
// on disk; a failure before the renames leaves the old pair as it was, and
// a job file that cannot be renamed takes the new generator file back.
// Where even that fails, the old generator file stays kept beside the pair
// for the next open to put back, and the message says so. A failed sync of
// the folder after both renames is reported and the new pair stays. An
// interrupted save of the same pair is mended first (the old generator file
// put back where the save was cut between its renames; when that cannot be
// done, nothing is saved) and the temporary files it left behind are
// removed. On success the job's FilePath becomes fileName; on failure the
// job is as it was, its modified flag included.
void SaveJobFile(TTrPrj& job, const std::filesystem::path& fileName);

// Called by SaveJobFile once both new files are on disk and before either
// is put in place; tests end the program there. Empty in the program.
extern std::function<void()> JobFilesWrittenSeam;
// Called by SaveJobFile between putting the new generator file and the new
// job file in place; tests end the program there. Empty in the program.
extern std::function<void()> JobGeneratorReplacedSeam;

// Reads a job and its generator. A file that is not a job of version 2000
// raises EJobFileRefused; a damaged file raises the stream error and a
// missing generator file the file-open error. Only a complete job is
// returned. An interrupted save of the pair is mended first, as SaveJobFile
// does (a generator file that cannot be put back raises the failed save's
// error naming it), and the hidden files it left are removed (not those of
// a save still running).
std::unique_ptr<TTrPrj> OpenJobFile(const std::filesystem::path& fileName);

class TAttrMng;

// The attribute pool stored at the start of a job file, or nullptr when the
// job stores none. Code and version are not tested; a damaged file raises
// the stream error.
std::unique_ptr<TAttrMng> ReadJobPool(const std::filesystem::path& fileName);

// Reads a whole job without its generator and without loading pictures; its
// FilePath becomes fileName. Another version than 2000 raises
// EJobFileRefused, a file that is no job or is damaged the stream error.
std::unique_ptr<TTrPrj> ReadJobFile(const std::filesystem::path& fileName);

// Writes the job object alone to its FilePath through a temporary file.
void WriteJobFile(const TTrPrj& job);
