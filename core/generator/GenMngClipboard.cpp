// Group and head lists of the generator rows, and copying rows through the
// clipboard: the clipboard carries only the path of the clipboard file, the
// rows travel in that file.
#include <algorithm>
#include <filesystem>
#include <string>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/settings/Beep.h"
#include "platform/clipboard/ClipboardAccess.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr size_t kClipboardBlockSize = 256;

// An empty text counts as blank, as does one made only of bytes up to 32. A byte of 128 or above
// is never blank.
bool IsBlankAfterTrim(const std::string& text) {
  return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

// A collection that refers to rows it does not own; it lets them go when it
// ends, so that they are never freed through it.
class TBorrowedRows {
 public:
  TCollection List;
  ~TBorrowedRows() { List.Clear(); }
};

}  // namespace

// Answers nothing when there are no rows. Otherwise it collects the non-blank texts, sorted and
// compared ignoring ASCII case, each spelled as in the first row that holds it. Rows holding only
// blank texts give an empty list, not nothing.
std::optional<TTextList> TGenMng::DistinctTexts(std::string TGenRec::*member) const {
  if (RowCount() == 0) return std::nullopt;
  TTextList list;
  for (int32_t i = 0; i < RowCount(); ++i) {
    const std::string& text = Row(i)->*member;
    if (IsBlankAfterTrim(text)) continue;
    // The binary search keeps the list sorted as it grows. A text equal to one already present,
    // such as "a" after "A", is skipped.
    const auto at = std::lower_bound(list.begin(), list.end(), text, [](const std::string& a, const std::string& b) {
      return CompareIgnoringAsciiCase(a, b) < 0;
    });
    if (at != list.end() && CompareIgnoringAsciiCase(*at, text) == 0) continue;
    list.insert(at, text);
  }
  return list;
}

// Unlike the head lists, an empty group list is returned as an empty list.
std::optional<TTextList> TGenMng::GroupList() const { return DistinctTexts(&TGenRec::Group); }

std::optional<TTextList> TGenMng::Head1List() const {
  std::optional<TTextList> list = DistinctTexts(&TGenRec::Head1);
  // An empty list is turned into nothing, so blank heads give the same answer as no rows.
  if (list && list->empty()) return std::nullopt;
  return list;
}

std::optional<TTextList> TGenMng::Head2List() const {
  std::optional<TTextList> list = DistinctTexts(&TGenRec::Head2);
  if (list && list->empty()) return std::nullopt;
  return list;
}

void TGenMng::CopyMarkedRows() {
  TClipboard& clipboard = ProgramClipboard();
  // The clipboard is emptied first, so it ends empty when there is no grid, no row or no current
  // row.
  clipboard.Clear();
  if (grid_ == nullptr || RowCount() == 0 || CurrentRow() == nullptr) return;
  {
    TBorrowedRows marked;
    for (int32_t i = 0; i < RowCount(); ++i) {
      if (Row(i)->Marked) marked.List.Insert(Row(i));
    }
    // Only marked rows are saved; with none marked, an empty collection is saved. The borrowed
    // list lets go of the rows when the braces close, and Rows still owns them.
    SaveStreamAtomically(ClipboardFileName, [&](TObjectStream& stream) { stream.Put(marked.List); });
  }
  // The path travels in a zero-padded block of 256 bytes. A longer path is cut to 255 bytes, so
  // the block always ends in a zero byte.
  std::string block(kClipboardBlockSize, '\0');
  std::copy_n(ClipboardFileName.begin(), std::min(ClipboardFileName.size(), kClipboardBlockSize - 1),
              block.begin());
  clipboard.SetData(ClipboardFormatGen, block);
}

void TGenMng::PasteRows() {
  // The marks are cleared even when nothing ends up being pasted.
  ClearMarks();
  const std::optional<std::string> block = ProgramClipboard().GetData(ClipboardFormatGen);
  if (!block) {
    MessageBeep(kBeepDefault);
    return;
  }
  // The path runs up to the first zero byte. It serves only to check that a file exists; the rows
  // are read from ClipboardFileName.
  const std::string path = block->substr(0, block->find('\0'));
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    MessageBeep(kBeepDefault);
    return;
  }
  std::unique_ptr<TCollection> pasted;
  {
    TObjectStream stream(ClipboardFileName, fmOpenRead);
    pasted = stream.GetAs<TCollection>();
  }
  // The item check comes before any row is moved.
  pasted->CheckItemsAre<TGenRec>();
  for (int32_t i = 0; i < pasted->Count(); ++i) {
    // Each row is appended to Rows and its slot in pasted is emptied, so clearing and freeing
    // pasted leaves the row with Rows alone.
    Rows->Insert(pasted->Items(i));
    pasted->SetItem(i, nullptr);
  }
  pasted->Clear();
  // Binding the same grid again sets its line count to the new number of rows.
  if (grid_ != nullptr) BindGrid(grid_);
  RepaintGrid();
}
