// Cutting, copying and pasting fields of a job through the clipboard: the
// fields travel, with the job's attribute pool, in the clipboard file; the
// clipboard carries only that file's path.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/MarkerScript.h"
#include "core/model/TrPrj.h"
#include "core/settings/Beep.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/codepage/CodePage.h"

namespace {

constexpr size_t kClipboardBlockSize = 256;
constexpr uint16_t kPasteAttributes = 1;

// A collection that refers to fields it does not own; it lets them go when
// it ends, so that they are never freed through it.
class TBorrowedFields {
 public:
  TCollection List;
  ~TBorrowedFields() { List.Clear(); }
};

int32_t IndexIn(const std::vector<TBaseField*>& order, const TBaseField* field) {
  const auto it = std::find(order.begin(), order.end(), field);
  return it == order.end() ? -1 : static_cast<int32_t>(it - order.begin());
}

bool IsHeader(const TBaseField* field) { return field->Kind == fkHeader; }

// Whether the field stands for its sub-fields (a colour-code field does not).
bool StandsForChildren(const TBaseField& field) { return field.HasChildren() && field.ColourCode == 0; }

// The run of header fields that precedes field in order: the nearest header
// at or before field while the fields belong to field's article, taken back
// to the first of the headers adjoining it, with the headers that follow
// that first one directly. Empty when there is none.
std::vector<TBaseField*> HeaderRunBefore(const std::vector<TBaseField*>& order, const TBaseField* field) {
  int32_t at = IndexIn(order, field);
  while (at >= 0 && order[static_cast<size_t>(at)]->Article == field->Article &&
         !IsHeader(order[static_cast<size_t>(at)])) {
    --at;
  }
  if (at < 0 || order[static_cast<size_t>(at)]->Article != field->Article) return {};
  while (at > 0 && IsHeader(order[static_cast<size_t>(at - 1)])) --at;
  std::vector<TBaseField*> run;
  for (size_t i = static_cast<size_t>(at); i < order.size() && IsHeader(order[i]); ++i) run.push_back(order[i]);
  return run;
}

// The first reference field after field in order while the fields belong to
// field's article, or none.
TBaseField* ReferenceAfter(const std::vector<TBaseField*>& order, const TBaseField* field) {
  const int32_t at = IndexIn(order, field);
  if (at < 0) return nullptr;
  for (size_t i = static_cast<size_t>(at) + 1; i < order.size() && order[i]->Article == field->Article; ++i) {
    if (order[i]->Kind == fkReference) return order[i];
  }
  return nullptr;
}

void AppendOnce(std::vector<TBaseField*>& list, TBaseField* field) {
  if (std::find(list.begin(), list.end(), field) == list.end()) list.push_back(field);
}

// The leaf fields of the pasted fields: those without sub-fields, and the
// sub-fields of the others.
template <class Visit>
void ForEachPastedLeaf(TCollection& fields, Visit visit) {
  for (int32_t i = 0; i < fields.Count(); ++i) {
    TBaseField* field = fields.ItemAs<TBaseField>(i);
    if (!field->HasChildren()) {
      visit(*field);
      continue;
    }
    for (int32_t j = 0; j < field->ChildCount(); ++j) {
      if (!field->Child(j)->HasChildren()) visit(*field->Child(j));
    }
  }
}

void ClearRemapMarks(TCollection& fields) {
  for (int32_t i = 0; i < fields.Count(); ++i) {
    TBaseField* field = fields.ItemAs<TBaseField>(i);
    field->RemapMark = 0;
    for (int32_t j = 0; j < field->ChildCount(); ++j) field->Child(j)->RemapMark = 0;
  }
}

// The 256-byte clipboard block: the path, cut to 255 bytes, zero-terminated.
std::string PathBlock(const std::string& path) {
  std::string block(kClipboardBlockSize, '\0');
  std::copy_n(path.begin(), std::min(path.size(), kClipboardBlockSize - 1), block.begin());
  return block;
}

// The character set each pasted field's text is written in, read from the
// pasted pool before its sets are merged into the job's (the merge may give
// a field an equal set of another script).
std::map<const TBaseField*, int> PastedCharsets(const TAttrMng& pool, TCollection& fields) {
  std::map<const TBaseField*, int> charsets;
  for (int32_t i = 0; i < fields.Count(); ++i) {
    const TBaseField* field = fields.ItemAs<TBaseField>(i);
    if (const TAttrField* set = pool.Find(field->AttrId)) charsets[field] = set->Font.Charset;
  }
  return charsets;
}

// A target that took a pasted text of another script takes that script, so
// that its letters stay the pasted ones.
void KeepPastedScript(const std::map<const TBaseField*, int>& charsets, const TBaseField& source, TBaseField& target) {
  const auto it = charsets.find(&source);
  const bool ascii = std::all_of(target.Text.begin(), target.Text.end(),
                                 [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  if (it == charsets.end() || ascii || target.Article == nullptr || target.Article->Pool() == nullptr) return;
  if (CodePageOfCharset(TMarkerScript::CharsetOf(target)) == CodePageOfCharset(it->second)) return;
  TMarkerScript::TakeScript(*target.Article->Pool(), {&target}, it->second);
}

// Writes the pasted fields into the job's fields in access order, from the
// first target on, keeping header, marker and reference fields in step.
class TPasteWalk {
 public:
  TPasteWalk(TTrPrj& job, TCollection& fields, int32_t firstTarget, bool hasRefs, bool hasHeads,
             const std::map<const TBaseField*, int>& charsets)
      : job_(job), fields_(fields), charsets_(charsets), k_(firstTarget), hasRefs_(hasRefs), hasHeads_(hasHeads) {}

  void Run() {
    TBaseField* target = nullptr;
    if (!FetchTarget(target)) return;
    while (i_ < fields_.Count()) {
      if (i_ == 0 && hasHeads_ && IsHeader(Source(0)) && !PrefillHeaders(target)) return;
      TBaseField* source = Source(i_);
      if (StandsForChildren(*source)) {
        if (++i_ >= fields_.Count()) return;
        source = Source(i_);
      }
      sourceAgain_ = false;
      targetAgain_ = false;
      PasteOne(*source, *target);
      if (!sourceAgain_) {
        ++i_;
        grewWithoutPasting_ = false;
      }
      if (!targetAgain_) {
        ++k_;
        // The next target is only fetched when something is left to paste,
        // so a paste that ends on the last field does not grow the job.
        if (i_ < fields_.Count() && !FetchTarget(target)) return;
      }
    }
  }

 private:
  TBaseField* Source(int32_t index) const { return fields_.ItemAs<TBaseField>(index); }

  // Fills the header run before target from the pasted headers at the start;
  // false when no pasted field is left after it. A target inside the run
  // moves to the field after it, so the headers just filled are not filled
  // again from the remembered texts.
  bool PrefillHeaders(TBaseField*& target) {
    targetHeads_ = 0;
    h1_.clear();
    h2_.clear();
    const std::vector<TBaseField*> run = HeaderRunBefore(job_.FieldOrder, target);
    for (TBaseField* head : run) {
      if (i_ < fields_.Count() && IsHeader(Source(i_))) {
        head->SetText(Source(i_)->Text);
        ++i_;
      } else {
        head->SetText("");
      }
      if (targetHeads_ == 0) {
        h1_ = head->Text;
        targetHeads_ = 1;
      } else {
        h2_ = head->Text;
      }
    }
    if (i_ >= fields_.Count()) return false;
    const auto inRun = std::find(run.begin(), run.end(), target);
    if (inRun != run.end()) {
      k_ += static_cast<int32_t>(run.end() - inRun);
      return FetchTarget(target);
    }
    return true;
  }

  // The target at k_, appending a copy of the first plate when k_ lies past
  // the job's fields. Every appended plate has the same fields, so when a
  // whole appended plate took nothing of the pasted fields (a job without
  // fields of their kind), no later one would: the paste stops there
  // instead of appending plates without end.
  bool FetchTarget(TBaseField*& target) {
    if (k_ >= job_.FieldList().Count()) {
      if (grewWithoutPasting_) return false;
      grewWithoutPasting_ = true;
    }
    target = job_.FieldList().Field(k_);
    return true;
  }

  void PasteOne(TBaseField& source, TBaseField& target) {
    switch (source.Kind) {
      case fkInput:
        sourceHeads_ = 0;
        PasteInput(source, target);
        break;
      case fkReference:
        sourceHeads_ = 0;
        PasteReference(source, target);
        break;
      case fkHeader:
        PasteHeader(source, target);
        break;
      default:
        break;
    }
  }

  void PasteInput(TBaseField& source, TBaseField& target) {
    switch (target.Kind) {
      case fkInput:
        if ((PasteOptions & kPasteAttributes) != 0) target.AttrId = source.AttrId;
        target.SetText(source.Text);
        KeepPastedScript(charsets_, source, target);
        targetHeads_ = 0;
        job_.KeepGeneratorInStep(&target);
        break;
      case fkReference:
        // The marker waits for the next input field; from here on the
        // job's references are no longer overwritten.
        sourceAgain_ = true;
        targetHeads_ = 0;
        hasRefs_ = false;
        break;
      case fkHeader:
        sourceAgain_ = true;
        FillHeader(target);
        break;
      default:
        break;
    }
  }

  void PasteReference(const TBaseField& source, TBaseField& target) {
    switch (target.Kind) {
      case fkInput:
        targetAgain_ = true;
        targetHeads_ = 0;
        hasRefs_ = false;
        break;
      case fkReference:
        if (hasRefs_) {
          target.SetText(source.Text);
          KeepPastedScript(charsets_, source, target);
        }
        targetHeads_ = 0;
        break;
      case fkHeader:
        targetAgain_ = true;
        break;
      default:
        break;
    }
  }

  void PasteHeader(const TBaseField& source, TBaseField& target) {
    (sourceHeads_ == 0 ? h1_ : h2_) = source.Text;
    ++sourceHeads_;
    switch (target.Kind) {
      case fkInput:
      case fkReference:
        targetAgain_ = true;
        targetHeads_ = 0;
        break;
      case fkHeader:
        FillHeader(target);
        break;
      default:
        break;
    }
  }

  // A header is filled only when a marker follows in the pasted fields.
  void FillHeader(TBaseField& target) {
    if (!InputFollows()) return;
    if (targetHeads_ == 0) {
      target.SetText(h1_);
      targetHeads_ = 1;
    } else {
      target.SetText(h2_);
    }
  }

  bool InputFollows() const {
    for (int32_t j = sourceAgain_ ? i_ : i_ + 1; j < fields_.Count(); ++j) {
      if (Source(j)->Kind == fkInput) return true;
    }
    return false;
  }

  TTrPrj& job_;
  TCollection& fields_;
  const std::map<const TBaseField*, int>& charsets_;
  int32_t i_ = 0;
  int32_t k_;
  bool hasRefs_;
  bool hasHeads_;
  bool sourceAgain_ = false;
  bool targetAgain_ = false;
  bool grewWithoutPasting_ = false;
  int32_t sourceHeads_ = 0;
  int32_t targetHeads_ = 0;
  std::string h1_;
  std::string h2_;
};

}  // namespace

bool TTrPrj::HasReferenceFields() const {
  for (int32_t i = 0; i < ArticleCount(); ++i) {
    if (Article(i)->Refs->Count() > 0) return true;
  }
  return false;
}

bool TTrPrj::HasHeaderFields() const {
  for (int32_t i = 0; i < ArticleCount(); ++i) {
    if (Article(i)->Heads->Count() > 0) return true;
  }
  return false;
}

std::vector<TBaseField*> TTrPrj::CollectCopyFields() {
  BuildFieldList();
  const bool hasRefs = HasReferenceFields();
  const bool hasHeads = HasHeaderFields();
  std::vector<TBaseField*> list;
  for (TBaseField* field : Selection) {
    if (hasHeads) {
      for (TBaseField* head : HeaderRunBefore(FieldOrder, field)) AppendOnce(list, head);
    }
    if (field->Kind == fkInput) {
      if (StandsForChildren(*field)) {
        for (int32_t j = 0; j < field->ChildCount(); ++j) AppendOnce(list, field->Child(j));
      } else {
        AppendOnce(list, field);
      }
      if (hasRefs) {
        if (TBaseField* reference = ReferenceAfter(FieldOrder, field)) AppendOnce(list, reference);
      }
    } else if (field->Kind == fkReference || field->Kind == fkHeader) {
      AppendOnce(list, field);
    }
  }
  return list;
}

void TTrPrj::CopySelection() {
  TClipboard& clipboard = ProgramClipboard();
  clipboard.Clear();
  if (Selection.empty()) {
    MessageBeep(kBeepDefault);
    return;
  }
  const std::vector<TBaseField*> fields = CollectCopyFields();
  {
    TBorrowedFields copied;
    for (TBaseField* field : fields) copied.List.Insert(field);
    const TAttrMng emptyPool;
    SaveStreamAtomically(ClipboardFileName, [&](TObjectStream& stream) {
      stream.Put(SharedPool ? *SharedPool : emptyPool);
      stream.Put(copied.List);
    });
  }
  clipboard.SetData(ClipboardFormatJob, PathBlock(ClipboardFileName));
}

void TTrPrj::CutSelection() {
  CopySelection();
  for (TBaseField* field : Selection) {
    field->SetText("");
    KeepGeneratorInStep(field);
    RedrawField(field);
  }
}

void TTrPrj::PasteSelection() {
  TClipboard& clipboard = ProgramClipboard();
  if (Selection.empty() || !clipboard.HasFormat(ClipboardFormatJob)) {
    MessageBeep(kBeepDefault);
    return;
  }
  const std::optional<std::string> block = clipboard.GetData(ClipboardFormatJob);
  const std::string path = block ? block->substr(0, block->find('\0')) : std::string();
  // The path on the clipboard only tells that a copy was made; what is read
  // is always this program's own clipboard file.
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    MessageBeep(kBeepDefault);
    return;
  }
  std::unique_ptr<TAttrMng> pool;
  std::unique_ptr<TCollection> fields;
  {
    TObjectStream stream(ClipboardFileName, fmOpenRead);
    pool = stream.GetAs<TAttrMng>();
    fields = stream.GetAs<TCollection>();
  }
  fields->CheckItemsAre<TBaseField>();
  PasteFields(std::move(pool), std::move(fields));
}

void TTrPrj::MergePastedPool(std::unique_ptr<TAttrMng> pool, TCollection& fields) {
  ClearRemapMarks(fields);
  std::vector<TBaseField*> leaves;
  ForEachPastedLeaf(fields, [&leaves](TBaseField& field) { leaves.push_back(&field); });
  InternSetsFor(pool->TakeSets(), leaves);
}

void TTrPrj::PasteFields(std::unique_ptr<TAttrMng> pool, std::unique_ptr<TCollection> fields) {
  TFieldInterface& access = FieldList();
  // A first selected field outside the access order (a field selected as a
  // whole for its sub-fields, a special field) gives the walk no place to
  // start: nothing is pasted.
  const TBaseField* first = Selection.empty() ? nullptr : Selection.front();
  int32_t firstTarget = -1;
  for (int32_t k = 0; k < access.Count() && firstTarget < 0; ++k) {
    if (access.Field(k) == first) firstTarget = k;
  }
  if (firstTarget < 0) return;
  const std::map<const TBaseField*, int> charsets =
      pool ? PastedCharsets(*pool, *fields) : std::map<const TBaseField*, int>{};
  if ((PasteOptions & kPasteAttributes) != 0 && SharedPool) MergePastedPool(std::move(pool), *fields);
  pool.reset();
  const bool hasRefs = HasReferenceFields();
  const bool hasHeads = HasHeaderFields();
  BuildFieldList();
  // The tab bar follows the plates a long paste appends once, at its end.
  const TTabHold tabHold(*this);
  TPasteWalk(*this, *fields, firstTarget, hasRefs, hasHeads, charsets).Run();
}

void TTrPrj::CopyGeneratorRows() {
  if (Generator) Generator->CopyMarkedRows();
}

void TTrPrj::PasteGeneratorRows() {
  if (Generator) Generator->PasteRows();
}
