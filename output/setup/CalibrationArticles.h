// The calibration articles the printer centring window offers: read from
// "Calinfo.txt" in the program folder, one article a line, each with its
// start and length in millimetres and one name per language.
#pragma once

#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

constexpr char kCalibrationArticleFile[] = "Calinfo.txt";

struct TInfoCal {
  float Start = 0.0f;   // millimetres
  float Length = 0.0f;  // millimetres
  std::string Text;     // names separated by "|", in language order
};

struct TCalibrationArticles {
  std::vector<TInfoCal> X;
  std::vector<TInfoCal> Y;
};

// Reads the file: a line beginning ";" is a comment and an empty line is
// skipped; any other line is the axis letter ("X" for the X list, any other
// letter for Y, upper-cased), start and length with "." decimals separated
// by blanks, and the trimmed rest as the text. A missing file gives two
// empty lists; a number that does not read, or that the calibration page
// cannot place (not finite, or a start, length or end beyond the page's
// 32-bit hundredths of a millimetre), raises std::runtime_error naming the
// file and the line.
TCalibrationArticles ReadCalibrationArticles(const std::filesystem::path& file);

// The names of a text, in language order.
std::vector<std::string> SplitLanguageTexts(const std::string& text);

// The name shown for language (1 to 8): the name at that position when
// there are at least two names and enough of them, else the first (empty
// without names), decoded in the code page of the language it belongs to.
QString CalibrationDisplayName(const std::string& text, int32_t language);
