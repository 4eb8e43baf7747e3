// Writes the article archive: the version, the title and the three catalogue
// lists, followed by every article record and every plate template at the
// positions their catalogue entries give.
#pragma once

#include <filesystem>

#include "catalogue/CatalogueSource.h"

void WriteArchive(const TCatalogueSource& src, const std::filesystem::path& file);
