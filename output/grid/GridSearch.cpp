/*
 * Builds one regular expression from the search text and options, then uses it to test a cell,
 * replace the first hit, or walk a model cell by cell. FindFrom tests the start cell and then
 * hands over to FindNext. FindNext asks Step for each next in-scope cell and tests that cell's
 * display text with Match. The walk stops at the edge of the grid and does not wrap round.
 */
#include "output/grid/GridSearch.h"

#include "output/grid/GenGridModel.h"

TGridSearch::TGridSearch(const QString& text, const TGridSearchOptions& options) : text_(text), options_(options) {
  // Wildcard text becomes an unanchored pattern, so it can hit anywhere in a cell. Otherwise the
  // text is escaped and matched literally, so "a.b" finds only those three characters.
  QString pattern = options.Wildcards
                        ? QRegularExpression::wildcardToRegularExpression(text, QRegularExpression::UnanchoredWildcardConversion)
                        : QRegularExpression::escape(text);
  if (options.WholeWords) pattern = "\\b(?:" + pattern + ")\\b";
  // This wraps the pattern after the word boundaries, giving ^(?:\b(?:text)\b) when both options
  // are on. A whole-word hit must then also start the cell.
  if (options.FromFirstCharacter) pattern = "^(?:" + pattern + ")";
  regex_.setPattern(pattern);
  // setPatternOptions replaces the options, so case-sensitive searches keep the defaults.
  if (!options.CaseSensitive) regex_.setPatternOptions(QRegularExpression::CaseInsensitiveOption);
}

std::optional<std::pair<qsizetype, qsizetype>> TGridSearch::Match(const QString& cell) const {
  if (!Valid()) return std::nullopt;
  const QRegularExpressionMatch match = regex_.match(cell);
  // An empty hit, such as a wildcard that can match nothing, counts as no match. A find therefore
  // never stops on a cell just for a zero-length hit.
  if (!match.hasMatch() || match.capturedLength() == 0) return std::nullopt;
  return std::make_pair(match.capturedStart(), match.capturedLength());
}

QString TGridSearch::Replace(const QString& cell, const QString& with) const {
  const auto match = Match(cell);
  if (!match) return cell;
  QString result = cell;
  // Only the first hit changes. "abcabc" searched for "bc" and replaced with "X" gives "aXabc".
  result.replace(match->first, match->second, with);
  return result;
}

bool TGridSearch::InScope(TGridCellPos pos, TGridCellPos origin) const {
  switch (options_.Within) {
    case TGridSearchOptions::CurrentColumn: return pos.Column == origin.Column;
    case TGridSearchOptions::CurrentRow: return pos.Row == origin.Row;
    default: return true;
  }
}

// One cell further in the walk: by rows across each row, by columns down
// each column.
std::optional<TGridCellPos> TGridSearch::Step(const TGenGridModel& model, TGridCellPos pos, TGridCellPos origin) const {
  const int rows = model.rowCount();
  const int columns = model.columnCount();
  for (;;) {
    // With 3 columns, by rows, (0,2) moves to (1,0). With 4 rows, backward by columns, (0,2) moves
    // to (3,1). Out-of-scope cells are skipped, not stopped at.
    switch (options_.Walk) {
      case TGridSearchOptions::ForwardByRows:
        if (++pos.Column >= columns) pos = {pos.Row + 1, 0};
        break;
      case TGridSearchOptions::BackwardByRows:
        if (--pos.Column < 0) pos = {pos.Row - 1, columns - 1};
        break;
      case TGridSearchOptions::ForwardByColumns:
        if (++pos.Row >= rows) pos = {0, pos.Column + 1};
        break;
      case TGridSearchOptions::BackwardByColumns:
        if (--pos.Row < 0) pos = {rows - 1, pos.Column - 1};
        break;
    }
    // Leaving the grid ends the walk. For example, forward by rows from the bottom-right cell
    // gives (rows,0), which is outside.
    if (pos.Row < 0 || pos.Row >= rows || pos.Column < 0 || pos.Column >= columns) return std::nullopt;
    if (InScope(pos, origin)) return pos;
  }
}

std::optional<TGridCellPos> TGridSearch::FindNext(const TGenGridModel& model, TGridCellPos from) const {
  if (!Valid()) return std::nullopt;
  // Scope is always judged against the starting cell, never against the previous step.
  for (std::optional<TGridCellPos> pos = Step(model, from, from); pos; pos = Step(model, *pos, from)) {
    if (Match(model.data(model.index(pos->Row, pos->Column), Qt::DisplayRole).toString())) return pos;
  }
  return std::nullopt;
}

std::optional<TGridCellPos> TGridSearch::FindFrom(const TGenGridModel& model, TGridCellPos from) const {
  if (!Valid() || from.Row < 0 || from.Row >= model.rowCount()) return std::nullopt;
  if (Match(model.data(model.index(from.Row, from.Column), Qt::DisplayRole).toString())) return from;
  return FindNext(model, from);
}
