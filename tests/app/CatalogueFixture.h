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

// Starts the program in the current program folder and waits for the
// catalogue of the main window's first paint, which is cancelled unless the
// test handles it; answers whether the prompt came.
bool StartMainWindow(bool handleFirstCatalogue = false);

}  // namespace app_test
