// The settings file, read item by item into the program-wide settings as at
// start-up; the record built from what was read reads back to itself.
#include "app/widgets/SettingsFile.h"
#include "core/settings/GlobalSettings.h"
#include "fuzz/support/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  ResetGlobalSettings();
  fuzz::WriteInput(SettingsFileName().filename().string(), fuzz::Bytes(data, size));
  if (SettingsFileName().parent_path() != fuzz::Folder()) fuzz::Finding("settings file outside the program folder");
  if (!fuzz::Reads([] { LoadSettingsFile(); })) return 0;
  const std::string first = BuildSettingsRecord();
  ApplySettingsRecord(first);
  fuzz::RequireSame(first, BuildSettingsRecord(), "settings file");
  return 0;
}
