/*
 * Filters what edits insert. TNameValidator compares the new text with the text it last saw,
 * checks only the differing middle against its rules, and keeps the caret on the same character.
 * TCodePageValidator keeps each character that survives a round trip through the code page. Both
 * beep when they drop anything and always answer Acceptable.
 */
#include "app/widgets/NameValidator.h"

#include "app/widgets/UiText.h"
#include "core/settings/Beep.h"
#include "platform/codepage/CodePage.h"

namespace {

// A character the current language's code page holds as one code from 128
// to 255.
bool UpperCodePage(QChar c) {
  // A character counts only if it converts to one byte and that byte converts back to the same
  // character.
  const std::string byte = ModelText(QString(c));
  return byte.size() == 1 && static_cast<unsigned char>(byte[0]) >= 128 && UiString(byte) == QString(c);
}

}  // namespace

bool TNameValidator::Accepted(QChar c, const TRules& rules) {
  const char16_t u = c.unicode();
  if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z')) return true;
  if (u == '_') return rules.Underscore;
  return u >= 128 && UpperCodePage(c);
}

QValidator::State TNameValidator::validate(QString& input, int& position) const {
  // The inserted part lies between what the text shares with the text
  // before at its start and at its end.
  qsizetype prefix = 0;
  while (prefix < input.size() && prefix < last_.size() && input[prefix] == last_[prefix]) ++prefix;
  // The suffix is bounded by what is left after the prefix, so the two never overlap: last_ "AB"
  // and input "AxB" give prefix 1 and suffix 1, so "x" is the inserted part.
  qsizetype suffix = 0;
  while (suffix < input.size() - prefix && suffix < last_.size() - prefix &&
         input[input.size() - 1 - suffix] == last_[last_.size() - 1 - suffix]) {
    ++suffix;
  }
  QString kept = input.left(prefix);
  int keptPosition = position;
  bool refused = false;
  for (qsizetype i = prefix; i < input.size() - suffix; ++i) {
    QChar c = input[i];
    if (rules_.UpperCase && c.unicode() >= 'a' && c.unicode() <= 'z') c = QChar(c.unicode() - 'a' + 'A');
    if (rules_.Filter && !Accepted(c, rules_)) {
      refused = true;
      if (i < position) --keptPosition;
      continue;
    }
    kept += c;
  }
  if (refused) MessageBeep(kBeepDefault);
  input = kept + input.right(suffix);
  position = keptPosition;
  last_ = input;
  return Acceptable;
}

QValidator::State TCodePageValidator::validate(QString& input, int& position) const {
  QString kept;
  int keptPosition = position;
  for (int i = 0; i < input.size(); ++i) {
    const QString c(input[i]);
    if (ToQString(FromQString(c, codePage_), codePage_) == c) {
      kept += c;
    } else if (i < position) {
      --keptPosition;
    }
  }
  if (kept.size() != input.size()) MessageBeep(kBeepDefault);
  input = kept;
  position = keptPosition;
  return Acceptable;
}
