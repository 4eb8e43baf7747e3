// A list of 8-bit texts that turns one line into its items and back, with
// ";" between items and double quotes around items that need them. The
// semicolon-separated job files are read and written line by line with it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class TStringDotComma {
 public:
  TStringDotComma() = default;

  char Delimiter() const { return delimiter_; }
  int Count() const { return static_cast<int>(items_.size()); }
  const std::string& operator[](int index) const { return items_.at(static_cast<size_t>(index)); }
  const std::vector<std::string>& Items() const { return items_; }
  void Add(std::string item) { items_.push_back(std::move(item)); }
  void Clear() { items_.clear(); }

  // The items joined into one line. An item holding a character below 32, a
  // blank, a double quote or the delimiter is quoted, inner quotes doubled.
  // One empty item gives two double quotes; no items give an empty text.
  void JoinText(std::string& text) const;
  std::string JoinText() const;

  // Replaces the items with those of one line. Blanks and control characters
  // before an item and after a delimiter are skipped; a trailing delimiter
  // adds no item; a quoted item without its closing quote runs to the end.
  void SplitText(std::string_view text);

 private:
  const char delimiter_ = ';';
  std::vector<std::string> items_;
};
