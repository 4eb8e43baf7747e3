/*
 * Implements the line codec. JoinText quotes an item only when it needs quoting, and SplitText
 * reverses this, turning doubled quotes back into one.
 */
#include "core/settings/StringDotComma.h"

namespace {

// Codes 1 to 32: control characters and the blank.
bool IsSkippable(unsigned char c) { return c >= 1 && c <= 32; }

}  // namespace

void TStringDotComma::JoinText(std::string& text) const {
  text.clear();
  // A single empty item would otherwise join to an empty text, which SplitText reads back as no
  // items. The two quotes keep it as one item.
  if (items_.size() == 1 && items_[0].empty()) {
    text = "\"\"";
    return;
  }
  for (const std::string& item : items_) {
    bool quote = false;
    for (const char ch : item) {
      const auto c = static_cast<unsigned char>(ch);
      // SplitText skips codes 1 to 32 before an item, so an item holding a blank or control
      // character is quoted to survive the round trip.
      if (c < 32 || c == ' ' || c == '"' || ch == delimiter_) {
        quote = true;
        break;
      }
    }
    if (quote) {
      text += '"';
      for (const char ch : item) {
        if (ch == '"') text += '"';
        text += ch;
      }
      text += '"';
    } else {
      text += item;
    }
    text += delimiter_;
  }
  // Removes the delimiter after the last item. With no items the text stays empty.
  if (!text.empty()) text.pop_back();
}

std::string TStringDotComma::JoinText() const {
  std::string text;
  JoinText(text);
  return text;
}

void TStringDotComma::SplitText(std::string_view text) {
  items_.clear();
  // A character 0 ends the text, as it ends the line it came from.
  const size_t zero = text.find('\0');
  if (zero != std::string_view::npos) text = text.substr(0, zero);
  size_t pos = 0;
  const auto skip = [&] {
    while (pos < text.size() && IsSkippable(static_cast<unsigned char>(text[pos]))) ++pos;
  };
  skip();
  while (pos < text.size()) {
    std::string item;
    if (text[pos] == '"') {
      ++pos;
      while (pos < text.size()) {
        if (text[pos] == '"') {
          // A doubled quote inside quotes is one literal quote: "a""b" gives a"b.
          if (pos + 1 < text.size() && text[pos + 1] == '"') {
            item += '"';
            pos += 2;
            continue;
          }
          ++pos;  // past the closing quote
          break;
        }
        item += text[pos++];
      }
    } else {
      // An unquoted item stops at the delimiter or any code below 32, so a blank inside it stays:
      // "ab ;c" gives "ab " and "c".
      while (pos < text.size() && static_cast<unsigned char>(text[pos]) >= 32 && text[pos] != delimiter_) {
        item += text[pos++];
      }
    }
    items_.push_back(std::move(item));
    skip();
    // Text after a closing quote that is neither skippable nor the delimiter starts the next item
    // directly: "a"b gives a and b.
    if (pos < text.size() && text[pos] == delimiter_) {
      ++pos;
      skip();
    }
  }
}
