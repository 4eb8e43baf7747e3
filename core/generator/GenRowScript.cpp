/*
 * Tracks which code page a generator row's 8-bit texts are written in and converts them between
 * code pages. A row may keep its own character set as an option entry. Otherwise its code page
 * follows RowMarker, which is the input field it first filled or the job's first input field, and
 * falls back to the current language when there is no marker. PlanRowTexts picks a code page for
 * incoming Unicode texts. EncodeRowTexts and DecodeRowTexts convert the six texts and seven parts
 * together, and MoveRowToCharset changes them only when every one fits the target.
 */
#include "core/generator/GenRowScript.h"

#include <string>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/MarkerScript.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/codepage/TextScript.h"

namespace {

// Null entries are skipped; returns null when the list holds no input field.
TBaseField* FirstInputField(TFieldInterface& fields) {
  for (int32_t i = 0; i < fields.Count(); ++i) {
    TBaseField* field = fields.Field(i);
    if (field != nullptr && field->Kind == fkInput) return field;
  }
  return nullptr;
}

QString Joined(const std::vector<QString>& texts) {
  QString joined;
  for (const QString& text : texts) joined += text;
  return joined;
}

}  // namespace

int RowCharset(const TGenRec& row) {
  // Text that does not parse or falls outside 0..255 counts as no character set, the same as an
  // absent entry.
  const std::string value = GetGeneratorOption(kGenOptionCharset, row.Options, "");
  if (value.empty()) return -1;
  try {
    const int charset = std::stoi(value);
    return charset >= 0 && charset <= 255 ? charset : -1;
  } catch (const std::exception&) {
    return -1;
  }
}

void SetRowCharset(TGenRec& row, int charset) {
  // A negative charset becomes an empty value, which SetGeneratorOption takes as removing the
  // entry.
  SetGeneratorOption(kGenOptionCharset, row.Options, charset >= 0 ? std::to_string(charset) : std::string());
}

TBaseField* RowMarker(const TGenMng& generator, const TGenRec* row) {
  if (generator.Job == nullptr || generator.Job->PlateCount() == 0) return nullptr;
  TFieldInterface& fields = generator.Job->FieldList();
  // FirstField may be -1 or out of range, and it must still name an input field before it is used;
  // otherwise the job's first input field stands in.
  if (row != nullptr && row->FirstField >= 0 && row->FirstField < fields.Count()) {
    TBaseField* field = fields.Field(row->FirstField);
    if (field != nullptr && field->Kind == fkInput) return field;
  }
  return FirstInputField(fields);
}

int RowTextCodePage(const TGenMng& generator, const TGenRec* row) {
  // The row's own character set comes before the marker's script.
  if (row != nullptr && RowCharset(*row) >= 0) return CodePageOfCharset(RowCharset(*row));
  const TBaseField* marker = RowMarker(generator, row);
  return marker != nullptr ? FieldTextCodePage(*marker) : CodePageOfLanguage(CurrentLanguage);
}

TRowTextPlan PlanRowTexts(TGenMng& generator, const TGenRec* row, const std::vector<QString>& texts) {
  TRowTextPlan plan;
  plan.CodePage = RowTextCodePage(generator, row);
  const QString joined = Joined(texts);
  // One check covers all the texts. When the current code page holds every character, the plan
  // keeps it and Charset stays -1.
  if (TTextScript::Holds(joined, plan.CodePage)) return plan;
  const TBaseField* marker = RowMarker(generator, row);
  const std::optional<int> charset =
      marker != nullptr ? TTextScript::CharsetHolding(joined, TMarkerScript::OfferedCharsets(*marker)) : std::nullopt;
  // Without a marker no other script is tried, and Refused lists what the current code page cannot
  // hold, so Ok() is false.
  if (!charset) {
    plan.Refused = marker != nullptr ? TMarkerScript::RefusedCharacters(joined, *marker)
                                     : TTextScript::Unheld(joined, plan.CodePage);
    return plan;
  }
  plan.Charset = *charset;
  plan.CodePage = CodePageOfCharset(*charset);
  return plan;
}

std::vector<std::string*> RowTexts(TGenRec& row) {
  return {&row.StartText, &row.EndText, &row.Group, &row.Head1, &row.Head2, &row.Reference};
}

namespace {

// The texts and the seven parts parsed from them.
std::vector<std::string*> RowTextsAndParts(TGenRec& row) {
  // The six texts come first and the parts after them; MoveRowToCharset relies on this fixed order
  // when writing back.
  std::vector<std::string*> all = RowTexts(row);
  for (std::string* part : {&row.Prefix, &row.Counter1From, &row.Counter1To, &row.Middle, &row.Counter2From,
                            &row.Counter2To, &row.Suffix}) {
    all.push_back(part);
  }
  return all;
}

}  // namespace

void EncodeRowTexts(TGenRec& row, const TRowTextPlan& plan) {
  // The parts are converted with the texts, so they stay in the same code page as the texts they
  // were parsed from without a new parse.
  for (std::string* text : RowTextsAndParts(row)) *text = EncodeCodePage(*text, plan.CodePage);
  if (plan.Charset >= 0) SetRowCharset(row, plan.Charset);
}

void DecodeRowTexts(TGenRec& row, int codePage) {
  for (std::string* text : RowTextsAndParts(row)) *text = DecodeCodePage(*text, codePage);
}

bool MoveRowToCharset(TGenMng& generator, TGenRec& row, int charset) {
  const int from = RowTextCodePage(generator, &row);
  const int to = CodePageOfCharset(charset);
  std::vector<std::string> moved;
  // Each text is converted into a separate list first. A text the target code page cannot hold
  // returns false before anything in the row is written.
  for (std::string* text : RowTextsAndParts(row)) {
    const std::optional<std::string> bytes = TTextScript::Encode(ToQString(*text, from), to);
    if (!bytes) return false;
    moved.push_back(*bytes);
  }
  std::vector<std::string*> texts = RowTextsAndParts(row);
  // Same order as the first RowTextsAndParts call, so moved[i] goes back to the text it came from.
  for (size_t i = 0; i < texts.size(); ++i) *texts[i] = moved[i];
  // This is set only after every text has moved, so RowTextCodePage matches the bytes now stored.
  SetRowCharset(row, charset);
  return true;
}
