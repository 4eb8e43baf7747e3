// The row editor of the generator window as values: confirming a typed row
// (parse, check, add or insert), re-parsing a row, the changes of modify
// mode on the marked rows, and the editor's contents for a row.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class TGenRec;
class TGenWindowState;

// What the editor's fields hold. Texts are bytes of the model (line breaks
// as CR LF); a blank spin box is an empty optional.
struct TGenEditorValues {
  std::string StartText;
  std::string EndText;
  std::optional<int32_t> Copies = 1;
  std::optional<double> Step = 1.0;
  std::string Group;
  int32_t NumberingItem = 0;  // 0 "D", 1 "O", 2 "H", -1 none
  bool InvertLeftRight = false;
  bool Swap = false;
  std::string Head1;
  std::string Head2;
  std::string Reference;
  // Shown by ShowRow: the row's parse failed.
  bool Error = false;
  // The code page the texts are written in (0: the rows' own) and the
  // script a row takes with them (-1: none).
  int CodePage = 0;
  int Charset = -1;
};

// The editor fields whose changes modify mode writes into the marked rows.
enum class TGenEditorField {
  StartText,
  EndText,
  Copies,
  Step,
  Group,
  Numbering,
  InvertLeftRight,
  Swap,
  Head1,
  Head2,
  Reference
};

enum class TGenConfirmResult {
  Ignored,    // browse or modify mode
  Refused,    // the range was not recognised (the message was shown)
  Added,      // the row went into the generator
  Discarded,  // no generator bound
};

class TGenRowEditorLogic {
 public:
  explicit TGenRowEditorLogic(TGenWindowState& state) : state_(state) {}

  TGenConfirmResult ConfirmRow(const TGenEditorValues& values);
  // Parses row again from its texts with the library; true when it failed.
  static bool ReparseRow(TGenRec& row);
  // Writes the change of field into every marked row in modify mode.
  // Answers none when nothing was changed; otherwise, for the start and end
  // texts, whether any row failed its parse (false for the other fields).
  std::optional<bool> ApplyChange(TGenEditorField field, const TGenEditorValues& values);

  static TGenEditorValues ShowRow(const TGenRec& row);
  // Empty fields; the check boxes keep what current holds.
  static TGenEditorValues ClearEditor(const TGenEditorValues& current);

  // "D", "O" or "H" for a numbering item (no item: "D") and back.
  static std::string NumberingOfItem(int32_t item);
  static int32_t ItemOfNumbering(const std::string& numbering);

 private:
  void AddRow(std::unique_ptr<TGenRec> row);
  bool ChangeRow(TGenRec& row, TGenEditorField field, const TGenEditorValues& values);
  void TakeCodePage(TGenRec& row, const TGenEditorValues& values);

  TGenWindowState& state_;
};
