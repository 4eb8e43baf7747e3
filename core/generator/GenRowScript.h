// The script of a generator row's texts. A row's texts (start and end text,
// group, heads, reference) are 8-bit in one code page: that of the markers
// it fills, or, when it was entered in another script the markers' face
// offers, that script's, which the row keeps in its option string; the run
// then gives the markers it writes that script.
#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

class TBaseField;
class TGenMng;
class TGenRec;

// Option key of the character set a row's texts are written in.
inline constexpr std::string_view kGenOptionCharset = "^^0003-";

// The character set the row's texts are written in; -1 when the row keeps
// none (its texts are in the script of the markers it fills).
int RowCharset(const TGenRec& row);
// -1 removes the row's own character set.
void SetRowCharset(TGenRec& row, int charset);

// The marker whose script and face a row's texts go by: the input field the
// row first filled, else the job's first input field; none without either.
TBaseField* RowMarker(const TGenMng& generator, const TGenRec* row);
// The code page of the row's texts: its own script's, else that of
// RowMarker, else the current language's. row may be none (a new row).
int RowTextCodePage(const TGenMng& generator, const TGenRec* row);

// How texts typed in Unicode enter a row.
struct TRowTextPlan {
  // The characters no script of the markers' face holds; empty when the
  // texts can be written.
  QString Refused;
  // The character set the row takes (-1: it keeps the code page it has).
  int Charset = -1;
  // The code page the texts are written in.
  int CodePage = 1252;
  bool Ok() const { return Refused.isEmpty(); }
};
// The plan for texts that go into row (none: a new row): the row's code page
// when it holds them all, else the first script of RowMarker's face that
// does.
TRowTextPlan PlanRowTexts(TGenMng& generator, const TGenRec* row, const std::vector<QString>& texts);
// The plan for texts read from a file as Unicode into a new row (no row
// filled yet): as PlanRowTexts.
inline TRowTextPlan PlanNewRowTexts(TGenMng& generator, const std::vector<QString>& texts) {
  return PlanRowTexts(generator, nullptr, texts);
}
// Writes all of row's texts and parts (UTF-8) in the plan's code page and gives the
// row the plan's character set.
void EncodeRowTexts(TGenRec& row, const TRowTextPlan& plan);
// Rewrites row's texts and parts from codePage into UTF-8 (for
// EncodeRowTexts).
void DecodeRowTexts(TGenRec& row, int codePage);
// Rewrites row's texts and parts from the code page they are in into charset's, and
// gives the row that character set; false (and nothing changed) when that
// code page cannot hold them.
bool MoveRowToCharset(TGenMng& generator, TGenRec& row, int charset);
// The row's text fields, in a fixed order (start, end, group, head 1,
// head 2, reference).
std::vector<std::string*> RowTexts(TGenRec& row);
