// Reading the first worksheet of an Excel 97-2003 workbook (FreeXL).
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// A workbook that cannot be read; Code is FreeXL's error code.
class EXlsError : public std::runtime_error {
 public:
  EXlsError(const std::string& message, int code) : std::runtime_error(message), Code(code) {}
  int Code;
};

// Every row of the first worksheet, at most maxColumns cells each, as UTF-8
// texts: numbers written shortest with "." (12, 2.5), dates and times as the
// reader gives them, blank cells empty.
std::vector<std::vector<std::string>> ReadFirstWorksheet(const std::filesystem::path& file, size_t maxColumns);
