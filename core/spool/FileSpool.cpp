/*
 * Reads and writes a spool file and hands out its pages. Load reads the header, index, pool and
 * articles but leaves the pages in the file. LoadPlate later reads those pages one at a time, at
 * the offsets the index holds. Store writes the header, then every page of Plates, and then writes
 * the index a second time in place once the page offsets are known. Pages made in memory by
 * AddPlateCopy, AddPage and PageAt reach the spool's article list through LinkPage, and the
 * articles use the spool's Pool, so the pool and articles must outlive the pages. RewriteIndex
 * updates only the index of a file already on disk.
 */
#include "core/spool/FileSpool.h"

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/DamagedFile.h"
#include "core/spool/FieldIntSpool.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"

namespace {

// Initial capacity given to the collection that BuildIndex creates.
constexpr int32_t kIndexCapacity = 10;

// Used wherever Articles or Index is missing, so pages and streams always get a collection; being
// static, it outlives every spool.
const TCollection& EmptyList() {
  static const TCollection empty;
  return empty;
}

}  // namespace

TFileSpool::TFileSpool() = default;

// Pages refer to the articles and the articles to the pool: free in that order.
TFileSpool::~TFileSpool() {
  // FieldAccess was given a pointer to this spool in Create, so it is freed first.
  FieldAccess.reset();
  plates_.reset();
  Articles.reset();
  Pool.reset();
  Index.reset();
}

// FieldAccess gets a raw pointer back to the spool that owns it; the spool lives on the heap, so
// the pointer stays valid when the unique_ptr is moved.
std::unique_ptr<TFileSpool> TFileSpool::Create() {
  auto spool = std::make_unique<TFileSpool>();
  spool->FieldAccess = std::make_unique<TFieldIntSpool>(spool.get());
  return spool;
}

// The index, pool and articles are read into locals and type-checked first, and the members are
// replaced only after every read succeeded; a failing stream leaves the old collections in place,
// though the strings read before the failure are already overwritten.
void TFileSpool::Load(TObjectStream& stream) {
  Version = stream.ReadI32();
  std::unique_ptr<TCollection> index = stream.GetAs<TCollection>();
  index->CheckItemsAre<TFilePiastraIdx>();
  JobName = stream.ReadStr();
  JobDescription = stream.ReadStr();
  ArticleList = stream.ReadStr();
  Reserved1 = stream.ReadStr();
  Reserved2 = stream.ReadStr();
  OutputTypeText = stream.ReadStr();
  // The type is decoded from the stored letters, so "SV" gives 4.
  OutputType = OutputTypeFromText(OutputTypeText);
  SubfieldsOnlyText = stream.ReadStr();
  stream.ReadI32();  // reserved, not used
  std::unique_ptr<TAttrMng> pool = stream.GetAs<TAttrMng>();
  std::unique_ptr<TCollection> articles = stream.GetAs<TCollection>();
  articles->CheckItemsAre<TArticolo>();
  // Pages of the previous content point at the old articles, so they are dropped; pages of this
  // file are read later through LoadPlate.
  plates_.reset();
  Articles = std::move(articles);
  Pool = std::move(pool);
  Index = std::move(index);
  // Each article is pointed at the pool read with it, and each index entry at this spool.
  for (int32_t i = 0; i < Articles->Count(); ++i) Articles->ItemAs<TArticolo>(i)->SetSharedPool(Pool.get());
  for (int32_t i = 0; i < Index->Count(); ++i) Entry(i)->Owner = this;
}

void TFileSpool::Store(TObjectStream& stream) const {
  // A spool without an index writes an empty one, so Load always finds a collection at this
  // position.
  const TCollection emptyIndex;
  const TCollection& index = Index ? *Index : emptyIndex;
  stream.WriteI32(Version);
  // Remembered so the index can be written here again once the page offsets are known.
  const int32_t indexPosition = stream.GetPos();
  stream.Put(index);
  stream.WriteStr(JobName);
  stream.WriteStr(JobDescription);
  stream.WriteStr(ArticleList);
  stream.WriteStr(Reserved1);
  stream.WriteStr(Reserved2);
  // OutputTypeText is mutable, so this const method can refresh the stored text from OutputType.
  OutputTypeText = OutputTypeToText(OutputType);
  stream.WriteStr(OutputTypeText);
  stream.WriteStr(SubfieldsOnlyText);
  stream.WriteI32(Reserved);
  // Load expects a pool and then an article list, so empty ones are written when either is
  // missing.
  if (Pool) {
    stream.Put(*Pool);
  } else {
    stream.Put(TAttrMng());
  }
  stream.Put(Articles ? *Articles : EmptyList());
  // Entry i records the offset of page i, so the index needs an entry for every page; BuildIndex
  // makes one per page.
  TCollection& pages = Plates();
  for (int32_t i = 0; i < pages.Count(); ++i) {
    index.ItemAs<TFilePiastraIdx>(i)->Offset = stream.GetPos();
    stream.Put(*pages.Items(i));
  }
  // Only the fixed-width offsets changed, so the index has the same size.
  const int32_t end = stream.GetPos();
  stream.SetPos(indexPosition);
  stream.Put(index);
  stream.SetPos(end);
}

TCollection& TFileSpool::Plates() const {
  // Created on first use; mutable, so const methods such as Store can get the page list, empty or
  // not.
  if (!plates_) plates_ = std::make_unique<TCollection>();
  return *plates_;
}

TPiastra* TFileSpool::Page(int32_t index) const { return Plates().ItemAs<TPiastra>(index); }

void TFileSpool::LinkPage(TPiastra& page) const {
  // The page gets the spool's article list, or the static empty list, so its pointer is never
  // null; the page must not be used after Articles is replaced by Load or freed.
  const TCollection& articles = Articles ? *Articles : EmptyList();
  page.SpoolArticles = &articles;
  page.LinkArticles(articles);
}

TPiastra* TFileSpool::AddPlateCopy(const TPiastra& plate) {
  // The spool takes the page's output type, so it ends up with the type of the page added last.
  std::unique_ptr<TPiastra> page = plate.CopyWithoutFields();
  OutputType = page->OutputType;
  LinkPage(*page);
  // Fields are made only for anchors that exist and name an article; other anchors stay without
  // fields.
  for (int32_t a = 0; a < page->AnchorCount(); ++a) {
    TAnchorPoint* anchor = page->AnchorIfMade(a);
    if (anchor != nullptr && anchor->Article != nullptr) anchor->CreateFields();
  }
  TPiastra* added = page.get();
  Plates().Insert(page.release());
  // Every field made above starts hidden; later steps of the preparation decide which are shown.
  for (int32_t a = 0; a < added->AnchorCount(); ++a) {
    const TAnchorPoint* anchor = added->AnchorIfMade(a);
    if (anchor == nullptr || anchor->Article == nullptr || !anchor->Fields) continue;
    for (int32_t f = 0; f < anchor->Fields->Count(); ++f) anchor->StripField(f)->Visible = 0;
  }
  return added;
}

// Page 0 must exist; every appended page is a copy of it, so all pages share its slots.
TPiastra* TFileSpool::AddPage() { return AddPlateCopy(*Page(0)); }

TPiastra* TFileSpool::PageAt(int32_t n) {
  // Any other n, whether negative or far past the end, appends exactly one page: with 3 pages,
  // PageAt(5) returns the new page 3.
  if (n >= 0 && n < Plates().Count()) return Page(n);
  return AddPage();
}

void TFileSpool::BuildIndex() {
  auto index = std::make_unique<TCollection>(kIndexCapacity);
  // The language labels are looked up once for all pages.
  const TRangeLabels labels = RangeLabels();
  // Offsets are not set here; Store fills them in when the file is written.
  for (int32_t i = 0; i < Plates().Count(); ++i) {
    auto entry = std::make_unique<TFilePiastraIdx>();
    entry->PlateName = Page(i)->Name;
    entry->RangeText = RangeText(*Page(i), labels);
    index->Insert(entry.release());
  }
  // Replaces and frees any earlier index.
  Index = std::move(index);
}

// Index must exist; EntryCount gives 0 when it does not.
TFilePiastraIdx* TFileSpool::Entry(int32_t index) const { return Index->ItemAs<TFilePiastraIdx>(index); }

int32_t TFileSpool::EntryCount() const { return Index ? Index->Count() : 0; }

// A page that cannot be read (a spool file cut short, damaged bytes) is
// told under the file's name, as a damaged file is; a file that cannot be
// opened keeps its own error.
std::unique_ptr<TPiastra> TFileSpool::LoadPlate(const TFilePiastraIdx& entry) const {
  // A spool that was not read from a file has no Path and yields no page.
  if (Path.empty()) return nullptr;
  const std::filesystem::path file(Path);
  // Opened outside the try, so an error while opening reaches the caller unchanged.
  TObjectStream stream(file, fmOpenRead);
  std::unique_ptr<TPiastra> page;
  try {
    // An offset outside the file is damage, not a page.
    if (entry.Offset < 0 || entry.Offset >= stream.Size()) {
      throw EReadError(FormatText("Page offset %d outside the spool file", entry.Offset));
    }
    stream.SetPos(entry.Offset);
    // A stream or list error raised while reading is turned into EReadError below.
    page = stream.GetAs<TPiastra>();
  } catch (const EStreamError& error) {
    throw EReadError(NamedFileMessage(file, error.what()));
  } catch (const EListError& error) {
    throw EReadError(NamedFileMessage(file, error.what()));
  }
  // The returned page refers to this spool's articles, so the caller's page must not outlive them.
  LinkPage(*page);
  return page;
}

void TFileSpool::RewriteIndex() const {
  if (Path.empty()) return;
  TObjectStream stream(std::filesystem::path(Path), fmOpenReadWrite);
  // Skips the 16-bit registration code and the Version at the start of the file, which leaves the
  // stream where Store wrote the index.
  stream.ReadU16();
  stream.ReadI32();
  // Overwrites the stored index in place; the bytes after it stay intact only while the index
  // keeps its stored size.
  stream.Put(Index ? *Index : EmptyList());
}

bool TFileSpool::AllPrinted() const {
  // An empty index counts as all printed.
  for (int32_t i = 0; i < EntryCount(); ++i) {
    if (Entry(i)->Printed == 0) return false;
  }
  return true;
}

void SaveSpoolFile(const TFileSpool& spool, const std::filesystem::path& fileName) {
  // The spool is the first object put on the new stream, so the positions Store records are
  // positions in the file.
  SaveStreamAtomically(fileName, [&spool](TObjectStream& stream) { stream.Put(spool); });
}
