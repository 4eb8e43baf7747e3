// Semicolon-separated job files as jobs: the article a file names, strip
// jobs cut into markers of the widths the lines give, and the file a job is
// written back as.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

class TArcMng;
class TArticolo;
class TBaseField;
class TTrPrj;

// The article whose code equals code (ASCII case ignored): the archive's
// entries first, in order, then the custom articles under programFolder.
// None when no entry matches. A damaged article file raises the stream
// error.
std::unique_ptr<TArticolo> FindArticleForCsv(const TArcMng& archive, const std::filesystem::path& programFolder,
                                             const std::string& code);

// The first input field without parent of the job's field list, appending
// plates while the list runs out. None when the job has no plate or a plate
// appended adds no such field (nor would any later one).
TBaseField* FirstStripField(TTrPrj& job);

enum class TCsvStripResult { Applied, TooLong };
// Cuts the job's strip fields into one marker per row copy, each as long as
// its row's StripWidth in millimetres (0 = the whole strip); a marker that
// does not fit in what is left of a strip starts the next one. TooLong,
// with the rows left as they were, when a width exceeds the strip or is
// negative; TooLong too when the strips run out.
TCsvStripResult ApplyCsvStrips(TTrPrj& job);

// The file's text in UTF-8: one line per input field the generator filled,
// in the field list's order, with CR LF line ends; each text read in the
// script it is written in.
std::string CsvJobText(TTrPrj& job);
