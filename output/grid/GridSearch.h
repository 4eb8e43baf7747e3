// Finding and replacing text in the generator grid's cells: the options of
// the find and replace dialogs and the walk from one cell to the next.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <optional>

class TGenGridModel;

struct TGridSearchOptions {
  enum Direction { BackwardByColumns, BackwardByRows, ForwardByColumns, ForwardByRows };
  enum Scope { AllCells, CurrentColumn, CurrentRow };
  Direction Walk = ForwardByColumns;
  Scope Within = AllCells;
  bool CaseSensitive = false;
  bool WholeWords = false;
  bool FromFirstCharacter = false;
  bool Wildcards = false;
};

struct TGridCellPos {
  int Row = 0;
  int Column = 0;  // 0-based model column
  bool operator==(const TGridCellPos&) const = default;
};

class TGridSearch {
 public:
  TGridSearch(const QString& text, const TGridSearchOptions& options);

  bool Valid() const { return !text_.isEmpty() && regex_.isValid(); }
  // The first match in a cell's text (start and length), if any.
  std::optional<std::pair<qsizetype, qsizetype>> Match(const QString& cell) const;
  // The next cell after from (not from itself) in the walk, within the
  // scope around from; none at the end of the walk.
  std::optional<TGridCellPos> FindNext(const TGenGridModel& model, TGridCellPos from) const;
  // The same starting at from itself.
  std::optional<TGridCellPos> FindFrom(const TGenGridModel& model, TGridCellPos from) const;
  // The cell's text with its first match replaced.
  QString Replace(const QString& cell, const QString& with) const;

 private:
  std::optional<TGridCellPos> Step(const TGenGridModel& model, TGridCellPos pos, TGridCellPos origin) const;
  bool InScope(TGridCellPos pos, TGridCellPos origin) const;

  QString text_;
  TGridSearchOptions options_;
  QRegularExpression regex_;
};
