// Conversion of an older generator table (dBase III) into generator lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorivuva {

// One line per record, from the first record up to the first later record
// whose group holds "@" or the end of the table; records marked as deleted
// are skipped. The table is read from a private working copy that is removed
// before the function returns. Nothing when the table is missing, cannot be
// copied or read, or lacks one of the fields a line is made of.
std::optional<std::vector<std::string>> ConvertGenTable(const std::string& tableFile);

}  // namespace vorivuva
