/*
 * Reads and writes printer device files through TObjectStream: the queue's names, optionally the
 * device technology, then the settings block as a length and its bytes. The plain and N variants
 * differ only in the technology field, so a file must be read with the variant that wrote it.
 * Loading builds the whole record first and hands it to the printer object only at the end.
 */
#include "app/widgets/DeviceFile.h"

#include <cstdio>
#include <system_error>

#include "core/settings/DamagedFile.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"

namespace {

struct DeviceRecord {
  std::string device;
  std::string driver;
  std::string port;
  int32_t technology = 0;
  std::string mode;
};

// Errors, such as an unreadable folder, count as a missing file.
bool FileExists(const std::filesystem::path& fileName) {
  std::error_code ec;
  return std::filesystem::is_regular_file(fileName, ec);
}

void Save(const std::filesystem::path& fileName, const TPrinterObject& printer, bool withTechnology) {
  // The record is serialised into memory first, so the file is only touched once the whole record
  // is built; WriteFileAtomically then replaces it in one step.
  std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
  stream->WriteStr(printer.Device());
  stream->WriteStr(printer.Driver());
  stream->WriteStr(printer.Port());
  if (withTechnology) stream->WriteI32(printer.Technology());
  const std::string& mode = printer.DeviceMode().Bytes();
  stream->WriteI32(static_cast<int32_t>(mode.size()));
  stream->Write(mode.data(), static_cast<int32_t>(mode.size()));
  std::string bytes(static_cast<size_t>(stream->Size()), '\0');
  stream->SetPos(0);
  stream->Read(bytes.data(), static_cast<int32_t>(bytes.size()));
  WriteFileAtomically(fileName, bytes);
}

DeviceRecord ReadNames(TObjectStream& stream, bool withTechnology) {
  DeviceRecord record;
  record.device = stream.ReadStr();
  record.driver = stream.ReadStr();
  record.port = stream.ReadStr();
  if (withTechnology) record.technology = stream.ReadI32();
  return record;
}

// The settings size is checked against the bytes that follow before the
// block is allocated.
void Load(const std::filesystem::path& fileName, TPrinterObject& printer, bool withTechnology) {
  if (!FileExists(fileName)) {
    printer.SetDefault();
    return;
  }
  DeviceRecord record = ReadCheckedFile(fileName, TFileKind::Device, [&] {
    TObjectStream stream(fileName, fmOpenRead);
    DeviceRecord read = ReadNames(stream, withTechnology);
    const int32_t size = stream.ReadI32();
    stream.CheckCount(size, 1);
    read.mode.assign(static_cast<size_t>(size), '\0');
    stream.Read(read.mode.data(), size);
    return read;
  });
  // This line is reached only after every read has succeeded, so a stream error thrown inside the
  // lambda never gets this far and the printer is left as it was.
  printer.SetPrinter(record.device, record.driver, record.port, TDeviceMode(std::move(record.mode)));
}

}  // namespace

std::string DeviceFileNName(int32_t number) {
  char digits[16];
  // %02d pads to two digits, e.g. 7 gives "07"; larger numbers keep all their digits, and 16 bytes
  // hold any int32.
  std::snprintf(digits, sizeof digits, "%02d", number);
  return std::string("PRNDef") + digits + ".cfg";
}

void SaveDeviceFile(const std::filesystem::path& fileName, const TPrinterObject& printer) {
  Save(fileName, printer, false);
}

void LoadDeviceFile(const std::filesystem::path& fileName, TPrinterObject& printer) { Load(fileName, printer, false); }

void SaveDeviceFileN(const std::filesystem::path& fileName, const TPrinterObject& printer) {
  Save(fileName, printer, true);
}

void LoadDeviceFileN(const std::filesystem::path& fileName, TPrinterObject& printer) { Load(fileName, printer, true); }

bool ReadDeviceInfoN(const std::filesystem::path& fileName, std::string& device, std::string& driver,
                     std::string& port, int32_t& technology) {
  if (!FileExists(fileName)) return false;
  const DeviceRecord record = ReadCheckedFile(fileName, TFileKind::Device, [&] {
    TObjectStream stream(fileName, fmOpenRead);
    // Reading stops after the technology; the settings block is never read.
    return ReadNames(stream, true);
  });
  device = record.device;
  driver = record.driver;
  port = record.port;
  technology = record.technology;
  return true;
}

void DeleteDeviceFileN(const std::filesystem::path& fileName) {
  std::error_code ec;
  // remove reports no error for a missing file, so only a real failure throws.
  std::filesystem::remove(fileName, ec);
  if (ec) throw std::filesystem::filesystem_error("Cannot delete file", fileName, ec);
}

std::filesystem::path ProgramDeviceFilePath(const std::string& name) {
  // When no confined stored path is found, the name is joined to the program folder as given.
  return ConfinedStoredPath(ProgramFolder(), name).value_or(ProgramFolder() / name);
}
