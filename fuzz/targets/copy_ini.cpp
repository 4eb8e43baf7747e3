// The copy utility's INI file (UTF-16 text) in its program folder, loaded as
// the utility loads it at start, and every key of it looked up anew.
#include <QString>

#include "fuzz/support/FuzzSupport.h"
#include "printercopy/lib/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::WriteInput("QTXCOPY.INI", fuzz::Bytes(data, size));
  const QString folder = QString::fromStdString(fuzz::Folder().string());
  IniTable table;
  table.ReadIniFile(folder);
  table.CopyCount();
  for (const IniEntry& entry : table.Entries()) {
    QString value;
    IniTable::GetIniString(IniTable::IniPath(folder), entry.Section, entry.Key, &value);
    IniTextToInt(value);
  }
  return 0;
}
