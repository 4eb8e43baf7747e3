// What the name edits of the custom-article dialogs take: digits, the ASCII
// letters, optionally "_", and the characters that are codes 128 to 255 in
// the current language's code page. Anything else, typed, pasted or
// dropped, is dropped with a beep. Optionally letters a to z are turned to
// upper case first. Only what an edit inserts is filtered: the text it held
// before (an offered name) stays as it is.
#pragma once

#include <QValidator>

class TNameValidator : public QValidator {
 public:
  struct TRules {
    bool UpperCase = false;   // a to z become A to Z
    bool Filter = true;       // refuse the characters not listed above
    bool Underscore = false;  // "_" is accepted
  };

  TNameValidator(QObject* parent, TRules rules) : QValidator(parent), rules_(rules) {}
  State validate(QString& input, int& position) const override;
  // The text the edit is about to be given as a whole, kept as it is.
  void Preset(const QString& text) { last_ = text; }

  // Whether character c is accepted by rules.
  static bool Accepted(QChar c, const TRules& rules);

 private:
  TRules rules_;
  mutable QString last_;
};

// An edit whose text is stored in a fixed code page (a description in its
// own language): characters the code page cannot hold are dropped with a
// beep, so that nothing typed is lost when the text is stored.
class TCodePageValidator : public QValidator {
 public:
  TCodePageValidator(QObject* parent, int codePage) : QValidator(parent), codePage_(codePage) {}
  State validate(QString& input, int& position) const override;

 private:
  int codePage_;
};
