// The most copies one generator row may ask for. The generator grid's copies
// cell takes six digits; the imports of semicolon-separated jobs and of
// workbooks refuse a file that asks for more, and a run refuses a row that
// does (a stored generator file may hold any 32-bit number), so that no file
// makes the generator write texts without end.
#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

inline constexpr int32_t kMaxGeneratorCopies = 999999;

// Where the copies were asked for; each value is the number of the language
// text that says so (%1 the line or row from 1, %2 the copies as written).
enum class TCopiesPlace : int32_t {
  CsvLine = 6857,
  WorkbookRow = 6858,
  GeneratorRow = 6859,
};

// A file or generator row asks for more than kMaxGeneratorCopies copies. The
// message names the file (or the unsaved job) on one line and, on the next,
// the line or row and its copies, in the user's language (UTF-8).
class ECopiesOverLimit : public std::runtime_error {
 public:
  ECopiesOverLimit(const std::filesystem::path& file, TCopiesPlace place, int64_t number, std::string_view copies);
};
