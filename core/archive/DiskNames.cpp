/*
 * Decodes a model name by the current language's code page into the file system's spelling.
 */
#include "core/archive/DiskNames.h"

#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"

std::string NameToDisk(std::string_view name) { return DecodeCodePage(name, CodePageOfLanguage(CurrentLanguage)); }
