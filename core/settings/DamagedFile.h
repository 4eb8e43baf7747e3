// The message for a file that the program could open but not read: it names
// the file and says, in the user's language, that the file is damaged or is
// not a file of the kind expected. Every reader of a stored file reports a
// damaged file through it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>

#include "core/stream/StreamErrors.h"

// The kinds of file the program reads; each value is the number of the
// language text that names the kind.
enum class TFileKind : int32_t {
  Job = 6841,
  Generator = 6842,
  JobOrder = 6843,
  BarcodeFormat = 6844,
  CustomArticle = 6845,
  Device = 6846,
  Language = 6847,
  Settings = 6848,
  Spool = 6849,
  CsvJob = 6850,
  Workbook = 6851,
  ConvPresets = 6860,
  Archive = 6863,
  AttributePresets = 6864,
};

// The file's full name on one line and, on the next, "The file is damaged or
// is not a <kind> file." in the loaded language (English when no texts are
// loaded). UTF-8, ready for display.
std::string DamagedFileMessage(const std::filesystem::path& file, TFileKind kind);
// The second line of that message alone.
std::string DamagedFileText(TFileKind kind);
// The loaded language text of number as UTF-8, ready for display; english
// when no texts are loaded or the number is missing.
std::string LangTextUtf8(int32_t number, const std::string& english);
// A message about file in the damaged-file message's form: the file's full
// name on one line, text (UTF-8) on the next.
std::string NamedFileMessage(const std::filesystem::path& file, const std::string& text);

// A file that was opened but could not be read as a file of its kind; the
// message is DamagedFileMessage's.
class EDamagedFile : public EStreamError {
 public:
  EDamagedFile(const std::filesystem::path& file, TFileKind kind)
      : EStreamError(DamagedFileMessage(file, kind)), File(file), Kind(kind) {}
  std::filesystem::path File;
  TFileKind Kind;
};

// Runs read, which reads file; a failure that means the bytes could not be
// read as a file of that kind (a short read, an unknown or wrong object, a
// count or size that does not fit) becomes EDamagedFile. A file that cannot
// be opened keeps its own error, and so does every other failure (a refused
// version, for one).
template <class Read>
auto ReadCheckedFile(const std::filesystem::path& file, TFileKind kind, Read&& read) -> decltype(read()) {
  try {
    return read();
  } catch (const EDamagedFile&) {
    throw;
  } catch (const EFOpenError&) {
    throw;
  } catch (const EFCreateError&) {
    throw;
  } catch (const EStreamError&) {
    throw EDamagedFile(file, kind);
  } catch (const EListError&) {
    throw EDamagedFile(file, kind);
  } catch (const std::bad_alloc&) {
    throw EDamagedFile(file, kind);
  } catch (const std::length_error&) {
    throw EDamagedFile(file, kind);
  } catch (const std::out_of_range&) {
    throw EDamagedFile(file, kind);
  }
}
