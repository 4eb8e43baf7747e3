// A program folder for the catalogue and job tests: the built default
// archive with its pictures and the language files, a "Customs" folder with
// two families, and a filter list.
#pragma once

#include <filesystem>
#include <string>

#include "support/TestSupport.h"

class TArcMng;

namespace app_test {

// Customs/MyFam: CUST-1 (group key GK1) and the damaged bad.art;
// Customs/Other: CX-A and CX-B (no group key). "luflt.dll" holds six tags
// TAG1 to TAG6 with blank lines between them.
void LayOutCatalogueFolder(const std::filesystem::path& folder);

// Writes the archive article of that code as a custom article file.
void WriteCustomArticle(const TArcMng& archive, const std::filesystem::path& file, const std::string& fromCode,
                        const std::string& code, const std::string& groupKey);

}  // namespace app_test
