// Reading the first worksheet of an Excel 97-2003 workbook. FreeXL does the
// reading in a child process of our own (the program "torlenxls" beside the
// running program), so that a damaged workbook which upsets FreeXL can only
// end that child: the reader then reports the workbook as damaged.
#pragma once

#include <chrono>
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

// FreeXL's code for a severely damaged file, also given when the reading
// child crashes, hangs or writes a report that does not check.
inline constexpr int kXlsDamagedCode = -26;
inline constexpr char kXlsReaderProgramName[] = "torlenxls";
inline constexpr std::chrono::milliseconds kXlsReadTimeout{30'000};

// Every row of the first worksheet, at most maxColumns cells each, as UTF-8
// texts: numbers written shortest with "." (12, 2.5), dates and times as the
// reader gives them, blank cells empty.
std::vector<std::vector<std::string>> ReadFirstWorksheet(const std::filesystem::path& file, size_t maxColumns);

// The reading child: kXlsReaderProgramName in the running program's folder.
std::filesystem::path XlsReaderProgram();

// ReadFirstWorksheet with the child program and the time it may take given.
std::vector<std::vector<std::string>> ReadFirstWorksheetWith(const std::filesystem::path& program,
                                                             const std::filesystem::path& file, size_t maxColumns,
                                                             std::chrono::milliseconds timeout);
