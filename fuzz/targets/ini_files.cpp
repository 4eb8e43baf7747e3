// INI files: the program's own keys as start-up reads them, every section
// and key, and a job order (".cms") read from the same bytes. A file read and
// written as it stands reads and writes back to the same bytes; so does a
// job order.
#include "app/widgets/MainIni.h"
#include "core/model/Commessa.h"
#include "fuzz/support/FileRoundTrip.h"
#include "platform/ini/IniFile.h"

namespace {

void ReadEverything(const TIniFile& ini) {
  ReadLanguageKey(ini);
  ReadDockingKeys(ini);
  ReadProgramSwitches(ini);
  ReadRecentFiles(ini);
  ReadWindowPlacement(ini);
  for (const std::string& section : ini.ReadSections()) {
    for (const std::string& key : ini.ReadSection(section)) ini.ReadInteger(section, key, 0);
    ini.ReadSectionValues(section);
  }
}

void CheckIniRoundTrip(const std::filesystem::path& file) {
  const std::filesystem::path first = fuzz::Folder() / "first.ini";
  const std::filesystem::path second = fuzz::Folder() / "second.ini";
  std::filesystem::copy_file(file, first, std::filesystem::copy_options::overwrite_existing);
  TIniFile(first).UpdateFile();
  std::filesystem::copy_file(first, second, std::filesystem::copy_options::overwrite_existing);
  TIniFile(second).UpdateFile();
  fuzz::RequireSame(fuzz::ReadBytes(first), fuzz::ReadBytes(second), "INI file");
}

void CheckJobOrder(const std::filesystem::path& file) {
  TCommessa order;
  if (!fuzz::Reads([&] { order.LoadFromFile(file); })) return;
  for (size_t i = 0; i < order.JobFiles.size(); ++i) order.JobFilePath(i);
  fuzz::RequireFileRoundTrip(
      order, "order.cms", [](TCommessa& o, const std::filesystem::path& to) { o.SaveToFile(to); },
      [](const std::filesystem::path& from) {
        auto again = std::make_unique<TCommessa>();
        again->LoadFromFile(from);
        return again;
      });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  const std::filesystem::path file = fuzz::WriteInput("input.ini", fuzz::Bytes(data, size));
  TIniFile ini(file);
  ReadEverything(ini);
  if (fuzz::Reads([&] { AddRecentFileToIni(file, "C:\\Jobs\\a.tlv"); })) ReadEverything(TIniFile(file));
  fuzz::WriteInput("input.ini", fuzz::Bytes(data, size));
  CheckIniRoundTrip(file);
  CheckJobOrder(file);
  return 0;
}
