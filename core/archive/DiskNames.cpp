#include "core/archive/DiskNames.h"

#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

std::string NameFromDisk(std::string_view utf8Name) {
  return EncodeCodePage(utf8Name, CodePageOfLanguage(CurrentLanguage));
}

std::string NameToDisk(std::string_view name) { return DecodeCodePage(name, CodePageOfLanguage(CurrentLanguage)); }
