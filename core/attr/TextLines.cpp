/*
 * Splits a field's text into lines in three ways: at CR LF pairs, one character per line for
 * vertical text, or by word wrapping against measured widths. WrapWords hands the proportional
 * case to WordWrapper, which walks the text once. While it walks, it keeps the line being built,
 * that line's width, and where the last fitting blank stood, both in the text and in the line.
 * When a character does not fit, the line breaks at that blank or the word is cut.
 */
#include "core/attr/TextLines.h"

#include <cstdlib>

namespace {

constexpr char kCr = '\r';
constexpr char kLf = '\n';
constexpr char kBlank = ' ';

}  // namespace

// Empty text gives no lines. "ab\r\n\r\ncd" gives "ab", "" and "cd", while "ab\r\n" gives only
// "ab".
TTextLines SplitLines(const std::string& text) {
  TTextLines lines;
  size_t start = 0;
  for (;;) {
    const size_t at = text.find("\r\n", start);
    if (at == std::string::npos) break;
    lines.push_back(text.substr(start, at - start));
    start = at + 2;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// "a\r\nb" gives "a", "" and "b". A CR without a following LF becomes a line of its own one
// character.
TTextLines SplitVertical(const std::string& text) {
  TTextLines lines;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == kCr && i + 1 < text.size() && text[i + 1] == kLf) {
      lines.emplace_back();
      i += 2;
    } else {
      lines.emplace_back(1, text[i]);
      ++i;
    }
  }
  return lines;
}

namespace {

class WordWrapper {
 public:
  WordWrapper(const std::string& text, int width, const TCharWidths& widths)
      : text_(text), width_(width), widths_(widths) {}

  // The last partial line is added only when it is not empty, so text ending right after a line
  // break gets no empty last line.
  TTextLines Run(bool& dropped) {
    dropped = false;
    while (i_ < text_.size() && text_[i_] != '\0') Step(dropped);
    if (!line_.empty()) lines_.push_back(line_);
    return std::move(lines_);
  }

 private:
  // The current line is pushed even when empty, so two line breaks in a row give an empty line.
  // The blank positions are reset so a later break can only go back to a blank of the new line.
  void NewLine() {
    lines_.push_back(line_);
    line_.clear();
    cw_ = 0;
    blankInText_ = std::string::npos;
    blankInLine_ = std::string::npos;
  }

  // Skips a CR and the character after it when one stands at the position.
  void SkipLineBreakAt() {
    if (i_ < text_.size() && text_[i_] == kCr) i_ += 2;
  }

  void Step(bool& dropped) {
    const char c = text_[i_];
    if (c == kCr) {
      NewLine();
      i_ += 2;
      return;
    }
    const AbcWidths w = widths_(static_cast<uint8_t>(c));
    // At the start of a line a negative a-width (overhang to the left) counts as well. With an
    // empty line, a = -2 and advance 10, nw is 12.
    int nw = cw_ + w.Advance();
    if (line_.empty() && w.a < 0) nw += std::abs(w.a);
    if (nw <= width_) {
      if (c == kBlank) {
        blankInText_ = i_;
        blankInLine_ = line_.size();
      }
      line_.push_back(c);
      cw_ = nw;
      ++i_;
      return;
    }
    // A blank that does not fit ends the line, and any further blanks and one following line break
    // are skipped so the next line does not begin with them.
    if (c == kBlank) {
      NewLine();
      while (i_ < text_.size() && text_[i_] == kBlank) ++i_;
      SkipLineBreakAt();
      return;
    }
    // Breaking back to the blank re-reads the word on the new line. If "ab cd" fits but "ab cde"
    // does not, the line at 'e' is cut to "ab" and reading resumes at 'c'. A blank at text
    // position 0 is never used as a break point.
    if (blankInLine_ != std::string::npos && blankInText_ != 0) {
      // The word moves to the next line; the blank belongs to neither.
      const size_t resume = blankInText_ + 1;
      line_.resize(blankInLine_);
      NewLine();
      i_ = resume;
      return;
    }
    // A word longer than the line: its first characters stay, the rest goes.
    line_.push_back(c);
    NewLine();
    ++i_;
    while (i_ < text_.size() && text_[i_] != kBlank && text_[i_] != kCr) {
      if (text_[i_] == '\0') return;
      dropped = true;
      ++i_;
    }
    if (i_ >= text_.size()) return;
    // The line break right after a cut word is consumed, so it adds no empty line.
    if (text_[i_] == kCr) {
      i_ += 2;
    } else {
      ++i_;
      SkipLineBreakAt();
    }
  }

  const std::string& text_;
  int width_;
  const TCharWidths& widths_;
  TTextLines lines_;
  std::string line_;
  int cw_ = 0;
  size_t i_ = 0;
  size_t blankInText_ = std::string::npos;
  size_t blankInLine_ = std::string::npos;
};

}  // namespace

TTextLines WrapWords(const std::string& text, int width, int pitch, const TCharWidths& widths, bool& dropped) {
  dropped = false;
  // With a pitch the whole text stays one line, not even split at CR LF pairs.
  if (pitch != 0) return TTextLines{text};
  return WordWrapper(text, width, widths).Run(dropped);
}
