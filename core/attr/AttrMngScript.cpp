// Whether a set of another script may stand in for a copied set: the texts
// its fields show are 8-bit in the copied set's script, and the held set
// draws them in its own.
#include <algorithm>
#include <string>
#include <vector>

#include "core/attr/AttrMng.h"
#include "platform/canvas/LogFont.h"
#include "platform/codepage/CodePage.h"

namespace {

bool IsPlainAscii(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool TAttrMng::ReadAlike(const TAttrField& held, const TAttrField& set, const std::vector<std::string>& texts) {
  const int written = set.Font.Charset, shown = held.Font.Charset;
  if (written == shown) return true;
  // A symbol font draws its own glyphs for the upper bytes whatever a code
  // page says of them.
  const bool symbol = written == kSymbolCharset || shown == kSymbolCharset;
  const int writtenPage = CodePageOfCharset(written), shownPage = CodePageOfCharset(shown);
  return std::all_of(texts.begin(), texts.end(), [&](const std::string& text) {
    if (IsPlainAscii(text)) return true;
    if (symbol) return false;
    return writtenPage == shownPage || DecodeCodePage(text, writtenPage) == DecodeCodePage(text, shownPage);
  });
}
