// Running the generator: parsing a row into its parts and writing the texts
// of all rows into the job's fields in the field access order.
#include <algorithm>
#include <charconv>
#include <map>
#include <cmath>
#include <memory>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/generator/CharTable.h"
#include "core/generator/CopiesLimit.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/generator/GenTextFunctions.h"
#include "core/generator/RangeParser.h"
#include "core/generator/SequenceEngine.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FieldInterface.h"
#include "core/model/JobFile.h"
#include "core/model/MarkerScript.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "platform/codepage/CodePage.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int kStepDigits = 10;

// The step in general format with 10 significant digits ("1", "-1", "0.5").
std::string StepText(double step) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof(buffer), step, std::chars_format::general, kStepDigits);
  return TrimGeneratorText(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// A part for the library: an empty part is passed as the null address.
const char* PartArg(const std::string& part) { return part.empty() ? nullptr : part.c_str(); }

bool SameHead(const std::string& a, const std::string& b) { return AsciiUpperCase(a) == AsciiUpperCase(b); }

// Forgets the parsed row when the parse ends, also by an exception.
struct TParseRowScope {
  ~TParseRowScope() { GenParseRow = nullptr; }
};

}  // namespace

// Parsing ---------------------------------------------------------------------

void TGenMng::ParseRow(TGenRec& row) {
  row.ClearParts();
  GenParseRow = &row;
  GenParseIndex = 0;
  GenDirection = 1;
  TParseRowScope scope;
  std::string start = row.StartText;
  std::string end = row.EndText;
  if (start == end) {
    row.Prefix = start;
    row.ParseError = false;
    return;
  }
  if (end.empty()) end = start;
  if (start.empty()) {
    row.ParseError = false;
    row.Step = std::fabs(row.Step) * GenDirection;
    return;
  }
  EscapeDotsForStep(start, end, row.Step);
  // Entered rows pair a set UseNewGen with the built-in parser; a row parsed
  // again here takes the other one.
  if (UseNewGen != 0) {
    INP_ORE(start.c_str(), end.c_str(), GenTextBuffer, &GenParseCallback);
  } else {
    ParseGeneratorRange(start, end, row, CharTable);
  }
  if (row.AllPartsEmpty()) {
    row.ParseError = true;
    return;
  }
  row.ParseError = false;
  row.Step = std::fabs(row.Step) * GenDirection;
}

// Running ---------------------------------------------------------------------

bool TGenMng::IsWritableInput(const TBaseField& field) {
  if (field.Kind != fkInput || field.Editable == 0) return false;
  const TAttrField* set = field.AttrSet();
  return set == nullptr || set->Kind() != akPicture;
}

TFieldInterface& TGenMng::Fields() const {
  if (Job == nullptr) throw EGeneratorRunError("The generator belongs to no job");
  return Job->FieldList();
}

// Whether the first plate, which every appended plate copies, offers a
// field to write into; asked once per run, as the run writes texts only.
bool TGenMng::FirstPlateWritable() {
  if (firstPlateWritable_ < 0) {
    TFieldInterface firstPlate;
    firstPlate.AddPlateFields(*Job->Plate(0));
    bool writable = false;
    for (int32_t i = 0; i < firstPlate.Count() && !writable; ++i) writable = IsWritableInput(*firstPlate.Field(i));
    firstPlateWritable_ = writable ? 1 : 0;
  }
  return firstPlateWritable_ != 0;
}

void TGenMng::ResetRunState() {
  firstPlateWritable_ = -1;
  RunFieldIndex = 0;
  RunRow = nullptr;
  RunRowIndex = 0;
  HeadCount = 0;
  FirstFieldPending = true;
  RunWalked = 0;
}

// The file the rows are kept in: the job's generator file, the
// semicolon-separated file a job was opened from, or, for a job never saved,
// its name.
std::filesystem::path TGenMng::SourceFile() const {
  if (Job == nullptr) return {};
  if (Job->FilePath.empty()) return Job->Name;
  if (Job->FromCsv) return Job->FilePath;
  return GeneratorFileName(Job->FilePath);
}

void TGenMng::CheckCopies() const {
  for (int32_t i = 0; i < RowCount(); ++i) {
    const int32_t copies = Row(i)->Copies;
    if (copies > kMaxGeneratorCopies) {
      throw ECopiesOverLimit(SourceFile(), TCopiesPlace::GeneratorRow, i + 1, std::to_string(copies));
    }
  }
}

void TGenMng::Run() {
  CheckCopies();
  RunPending = false;
  GenActiveGenerator = this;
  ResetRunState();
  struct TEndRun {
    TGenMng& generator;
    ~TEndRun() { generator.RunRow = nullptr; }
  } endRun{*this};
  Fields();
  // The tab bar follows the plates the run appends and deletes once, at its end.
  const TTrPrj::TTabHold tabHold(*Job);
  bool inserted = false;
  for (int32_t i = 0; i < RowCount(); ++i) {
    HeadCount = 0;
    FirstFieldPending = true;
    RunWalked = 0;
    RunRow = Row(i);
    RunRowIndex = i;
    // Taken before the row's run moves its first field.
    runCharset_ = RowCharset(*RunRow);
    if (runCharset_ < 0) {
      const TBaseField* marker = RowMarker(*this, RunRow);
      runCharset_ = marker != nullptr ? TMarkerScript::CharsetOf(*marker) : -1;
    }
    GenerateRow(*RunRow);
    FillTrailingReference();
    RunRow->FieldsWalked = RunWalked;
    if (InsertFillerRow(i)) inserted = true;
  }
  if (inserted) BindGrid(grid_);
  TakeRunScripts();
  int32_t last = RunFieldIndex;
  ClearRemainingFields();
  DeleteSurplusPlates();
  const int32_t count = Fields().Count();
  if (last > count - 1) last = count - 1;
  SelectField(last);
}

void TGenMng::GenerateRow(TGenRec& row) {
  const std::string step = StepText(row.Step);
  if (row.AllPartsEmpty()) {
    for (int32_t k = 0; k < row.Copies; ++k) FeedText(std::string_view());
  } else if (UseNewGen != 0) {
    GenerateSequence(row.Prefix, row.Counter1From, row.Counter1To, row.Middle, row.Counter2From, row.Counter2To,
                     row.Suffix, step, row.Numbering, row.Copies, row.GetBoolOption(kGenOptionInvertLeftRight),
                     row.GetBoolOption(kGenOptionSwap), CharTable);
  } else {
    ORE_ATO(PartArg(row.Prefix), PartArg(row.Counter1From), PartArg(row.Counter1To), PartArg(row.Middle),
            PartArg(row.Counter2From), PartArg(row.Counter2To), PartArg(row.Suffix), PartArg(step),
            PartArg(row.Numbering), row.Copies, GenTextBuffer, &GenOutputCallback);
  }
}

// A reference field right after the row's last text takes this row's
// reference, not the next row's.
void TGenMng::FillTrailingReference() {
  TFieldInterface& fields = Fields();
  if (RunFieldIndex >= fields.Count()) return;
  TBaseField* field = fields.Field(RunFieldIndex);
  if (field->Kind != fkReference) return;
  field->SetText(RunRow->Reference);
  NoteFieldScript(*field, RunRow->Reference);
  HeadCount = 0;
  field->GenRow = RunRowIndex;
  ++RunFieldIndex;
  ++RunWalked;
}

// With AutoGroupRows, a row followed by one of other heads gets a row of
// empty texts for the fields left before the next header field, so that the
// next row starts at that header.
bool TGenMng::InsertFillerRow(int32_t index) {
  if (!AutoGroupRows || index + 1 >= RowCount()) return false;
  const TGenRec& row = *Row(index);
  const TGenRec& next = *Row(index + 1);
  if (SameHead(row.Head1, next.Head1) && SameHead(row.Head2, next.Head2)) return false;
  const int32_t count = WritableInputsUpToHeader();
  if (count <= 0) return false;
  auto filler = std::make_unique<TGenRec>();
  filler->Head1 = row.Head1;
  filler->Head2 = row.Head2;
  filler->Numbering = row.Numbering;
  filler->Copies = count;
  Rows->InsertAt(index + 1, filler.release());
  return true;
}

// Counts the fields a text is written into (those are what a filler row's
// copies use up) from RunFieldIndex to the next header field; 0 when no
// header field follows.
int32_t TGenMng::WritableInputsUpToHeader() const {
  TFieldInterface& fields = Fields();
  const int32_t end = fields.Count();
  int32_t count = 0;
  for (int32_t i = RunFieldIndex; i < end; ++i) {
    const TBaseField& field = *fields.Field(i);
    if (field.Kind == fkHeader) return count;
    if (IsWritableInput(field)) ++count;
  }
  return 0;
}

void TGenMng::FeedText(std::string_view text) {
  if (RunRow == nullptr) return;
  TFieldInterface& fields = Fields();
  bool written = false;
  while (!written) {
    if (RunFieldIndex >= fields.Count() && Job != nullptr && Job->PlateCount() > 0 && !FirstPlateWritable()) {
      throw EGeneratorRunError("The first plate has no field the generator can write into");
    }
    TBaseField& field = *fields.Field(RunFieldIndex);
    switch (field.Kind) {
      case fkInput:
        if (IsWritableInput(field)) {
          field.SetText(UnescapeGeneratorDots(text));
          NoteFieldScript(field, text);
          field.GenGroup = RunRow->Group;
          HeadCount = 0;
          written = true;
        }
        break;
      case fkReference:
        field.SetText(RunRow->Reference);
        NoteFieldScript(field, RunRow->Reference);
        HeadCount = 0;
        break;
      case fkHeader:
        if (HeadCount == 0) field.SetText(RunRow->Head1);
        if (HeadCount == 1) field.SetText(RunRow->Head2);
        if (HeadCount < 2) NoteFieldScript(field, HeadCount == 0 ? RunRow->Head1 : RunRow->Head2);
        ++HeadCount;
        break;
      default:
        HeadCount = 0;
        break;
    }
    field.GenRow = RunRowIndex;
    if (FirstFieldPending) {
      RunRow->FirstField = RunFieldIndex;
      FirstFieldPending = false;
    }
    ++RunFieldIndex;
    ++RunWalked;
  }
}

// Scripts ---------------------------------------------------------------------

void TGenMng::NoteFieldScript(TBaseField& field, std::string_view text) {
  if (runCharset_ < 0 || field.AttrSet() == nullptr) return;
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (ascii || CodePageOfCharset(TMarkerScript::CharsetOf(field)) == CodePageOfCharset(runCharset_)) return;
  runScripts_.emplace_back(&field, runCharset_);
}

// The fields take their rows' scripts together, one pool edit per script, as
// the script box does for a selection.
void TGenMng::TakeRunScripts() {
  std::map<std::pair<TAttrMng*, int>, std::vector<TBaseField*>> groups;
  for (const auto& [field, charset] : runScripts_) {
    if (field->Article != nullptr && field->Article->Pool() != nullptr) {
      groups[{field->Article->Pool(), charset}].push_back(field);
    }
  }
  runScripts_.clear();
  for (auto& [key, fields] : groups) TMarkerScript::TakeScript(*key.first, fields, key.second);
}

// After the run -----------------------------------------------------------------

void TGenMng::ClearRemainingFields() {
  TFieldInterface& fields = Fields();
  for (int32_t i = RunFieldIndex; i < fields.Count(); ++i) {
    TBaseField& field = *fields.Field(i);
    field.SetText(std::string());
    field.GenGroup.clear();
    field.GenRow = -1;
  }
}

void TGenMng::DeleteSurplusPlates() {
  TTrPrj& job = *Job;
  TFieldInterface& fields = Fields();
  job.ClearSelection();
  --RunFieldIndex;
  if (RunFieldIndex > fields.Count() - 1) return;
  TPiastra* keep = nullptr;
  if (RunFieldIndex <= 0) {
    if (job.PlateCount() <= 1) return;
    keep = job.Plate(0);
  } else {
    const TBaseField& field = *fields.Field(RunFieldIndex);
    keep = field.Anchor != nullptr ? field.Anchor->Plate : nullptr;
  }
  // When the last plate is kept, no plate goes and the list the run
  // appended to stays the list of the job's fields: it is not built again.
  const bool lastKept = keep != nullptr && job.PlateCount() > 0 && keep == job.Plate(job.PlateCount() - 1);
  const int32_t keepIndex = lastKept ? job.PlateCount() - 1 : job.Plates->IndexOf(keep);
  if (keepIndex < 0) return;
  // Nothing may keep pointing into the plates that go.
  if (!lastKept) fields.Clear();
  job.ForgetFieldOrder();
  job.RangeStart = nullptr;
  job.Focus = nullptr;
  while (job.PlateCount() - 1 > keepIndex) job.Plates->FreeAt(job.PlateCount() - 1);
  if (job.CurrentPlateIndex >= job.PlateCount()) job.CurrentPlateIndex = keepIndex;
  if (!lastKept) fields.Rebuild();
  job.RefreshTabs();
  job.SetCurrentPlate(job.CurrentPlateIndex);
}

void TGenMng::SelectField(int32_t index) {
  TTrPrj& job = *Job;
  job.ClearSelection();
  TFieldInterface& fields = Fields();
  if (index < 0 || index >= fields.Count()) return;
  TBaseField* field = fields.Field(index);
  job.ToggleSelect(field->Parent != nullptr ? field->Parent : field, field, 0);
}
