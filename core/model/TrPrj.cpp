/*
 * Holds a job's plates, articles and shared attribute pool, streams them, and forwards view, zoom
 * and hit-test calls to the current plate. Store turns each sub-article's copy into an article
 * index before writing, and LinkLoadedParts turns those indexes back into pointers after Load.
 * Load assigns the header values as it reads them, but keeps the pool, plates and articles in
 * locals until the last value is read. The paint box and tab control are bound from outside, and
 * TTabHold defers tab rebuilding and the tab index until the last hold ends.
 */
#include "core/model/TrPrj.h"

#include <utility>

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/stream/ObjectStream.h"
#include "platform/codepage/CodePage.h"

namespace {

// Language-table text of a new job's name, which gets JobCounter appended.
constexpr int32_t kTextNewJobName = 6372;
// Starting room of the plate and article collections and of the selection.
constexpr int32_t kInitialPlateRoom = 20;
constexpr int32_t kInitialArticleRoom = 20;
constexpr size_t kInitialSelectionRoom = 100;

// Clears the selected mark of each strip field and of the special field of one slot.
void ClearMarksOfSlot(TAnchorPoint& anchor) {
  if (anchor.Fields) {
    for (int32_t f = 0; f < anchor.Fields->Count(); ++f) anchor.StripField(f)->SetSelected(0);
  }
  if (anchor.Special) anchor.Special->SetSelected(0);
}

}  // namespace

// The code page follows the current language; the generator and the field interface are tied to
// this job from the start.
TTrPrj::TTrPrj()
    : Name(LangText(kTextNewJobName) + std::to_string(JobCounter)),
      NameCodePage(CodePageOfLanguage(CurrentLanguage)),
      Plates(std::make_unique<TCollection>(kInitialPlateRoom)),
      Articles(std::make_unique<TCollection>(kInitialArticleRoom)),
      Generator(std::make_unique<TGenMng>(this)),
      FieldAccess(std::make_unique<TFieldInterface>(this)) {
  Selection.reserve(kInitialSelectionRoom);
}

TTrPrj::~TTrPrj() {
  // Fields first (they refer to the articles and the pool), then the
  // articles, then the pool they share.
  FieldAccess.reset();
  Selection.clear();
  FieldOrder.clear();
  // Plates go before Articles, since their slots are linked to articles by LinkArticles.
  Plates.reset();
  Articles.reset();
  SharedPool.reset();
}

// An entry without a copy keeps whatever SubIndex it already had, so the stored index is refreshed
// only for entries that have a copy.
void TTrPrj::Store(TObjectStream& stream) const {
  for (int32_t i = 0; i < ArticleCount(); ++i) {
    const TArticolo& article = *Article(i);
    for (int32_t s = 0; s < article.SubArticles->Count(); ++s) {
      TArticolo* entry = article.SubArticle(s);
      if (entry->SubCopy != nullptr) entry->SubIndex = IndexOfArticle(entry->SubCopy);
    }
  }
  stream.WriteI32(Version);
  stream.WriteI32(Reserved);
  stream.WriteStr(Name);
  stream.WriteStr(Notes);
  stream.WriteStr(ArticleList);
  for (const std::string& text : ReservedTexts) stream.WriteStr(text);
  // Presence byte of the pool, read back by Load with ReadBool.
  stream.WriteU8(SharedPool ? 1 : 0);
  if (SharedPool) stream.Put(*SharedPool);
  stream.Put(*Plates);
  stream.WriteI32(CurrentPlateIndex);
  stream.Put(*Articles);
  stream.WriteU8(SelectionMode);
  // Storing clears Modified even though the method is const.
  Modified = false;
}

void TTrPrj::Load(TObjectStream& stream) {
  Version = stream.ReadI32();
  Reserved = stream.ReadI32();
  Name = stream.ReadStr();
  // The code page is not stored; it is taken from the current language on each load.
  NameCodePage = CodePageOfLanguage(CurrentLanguage);
  Notes = stream.ReadStr();
  ArticleList = stream.ReadStr();
  for (std::string& text : ReservedTexts) text = stream.ReadStr();
  // A zero presence byte leaves the pool null.
  std::unique_ptr<TAttrMng> pool;
  if (stream.ReadBool()) pool = stream.GetAs<TAttrMng>();
  // Reads follow Store's order: pool, plates, current plate index, articles, selection mode.
  std::unique_ptr<TCollection> plates = GetListOf<TPiastra>(stream);
  const int32_t currentPlate = stream.ReadI32();
  std::unique_ptr<TCollection> articles = GetListOf<TArticolo>(stream);
  const uint8_t selectionMode = stream.ReadU8();

  // The parts replace the job's only when all of them were read; fields go
  // before the articles and the pool they refer to.
  FieldAccess = std::make_unique<TFieldInterface>(this);
  Selection.clear();
  ForgetFieldOrder();
  RangeStart = nullptr;
  Focus = nullptr;
  Plates = std::move(plates);
  Articles = std::move(articles);
  SharedPool = std::move(pool);
  CurrentPlateIndex = currentPlate;
  SelectionMode = selectionMode;
  // The loaded job is bound to no window and no selection callbacks until they are set again, for
  // example by BindPaintBox and BindTabControl.
  PaintBox = nullptr;
  TabControl = nullptr;
  OnSelectionChange = nullptr;
  OnBeforeSelect = nullptr;
  // Runs only after Plates, Articles and SharedPool hold the loaded parts, since it reads all
  // three.
  LinkLoadedParts();
  Modified = false;
  ComboIndex = 0;
  FilePath.clear();
  FromCsv = false;
  HasCustomStrips = false;
  // A fresh generator tied to this job replaces the old one last.
  Generator = std::make_unique<TGenMng>(this);
}

// Re-links what the stored form holds as indexes: sub-article copies,
// the shared pool, and each slot's article.
void TTrPrj::LinkLoadedParts() {
  for (int32_t i = 0; i < ArticleCount(); ++i) {
    TArticolo& article = *Article(i);
    for (int32_t s = 0; s < article.SubArticles->Count(); ++s) {
      TArticolo* entry = article.SubArticle(s);
      // A negative SubIndex means the entry has no copy, and SubCopy is left as it is.
      if (entry->SubIndex >= 0) entry->SubCopy = Articles->ItemAs<TArticolo>(entry->SubIndex);
    }
  }
  // Every article gets the job's pool, which is null when none was stored.
  for (int32_t i = 0; i < ArticleCount(); ++i) Article(i)->SetSharedPool(SharedPool.get());
  for (int32_t p = 0; p < PlateCount(); ++p) {
    TPiastra& plate = *Plate(p);
    plate.Job = this;
    // A stored slot index beyond the articles raises EObjectStream here, after the loaded parts
    // are already in place.
    plate.LinkArticles(*Articles);
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      if (TAnchorPoint* anchor = plate.AnchorIfMade(a)) ClearMarksOfSlot(*anchor);
    }
  }
}

void TTrPrj::SetGenerator(std::unique_ptr<TGenMng> generator) {
  Generator = std::move(generator);
  // A null generator is replaced by a default one, so Generator is never null after this and its
  // Job is always this job.
  if (!Generator) Generator = std::make_unique<TGenMng>();
  Generator->Job = this;
}

TFieldInterface& TTrPrj::FieldList() {
  // The list is rebuilt lazily, so a list that stays empty after rebuilding is rebuilt again on
  // every call.
  if (FieldAccess->Count() == 0) FieldAccess->Rebuild();
  return *FieldAccess;
}

// View bindings --------------------------------------------------------------

void TTrPrj::BindPaintBox(TJobPaintBox* paintBox) {
  PaintBox = paintBox;
  // Every plate gets the same view; a null paint box unbinds all of them.
  for (int32_t p = 0; p < PlateCount(); ++p) Plate(p)->View = paintBox;
}

void TTrPrj::BindTabControl(TJobTabControl* tabControl) { TabControl = tabControl; }

// The tab control can be shared between jobs; its tag names the job it shows.
bool TTrPrj::TabsShowThisJob() const { return TabControl != nullptr && TabControl->Tag() == this; }

void TTrPrj::InvalidatePaintBox() {
  if (PaintBox != nullptr) PaintBox->Invalidate();
}

// Nothing happens while a hold is active or when the tabs show another job.
void TTrPrj::RefreshTabs() {
  if (!TabsShowThisJob() || tabHolds_ > 0) return;
  // One plate shows no tabs.
  const int32_t wanted = PlateCount() > 1 ? PlateCount() : 0;
  const int32_t shown = TabControl->TabCount();
  int32_t kept = 0;
  while (kept < shown && kept < wanted && TabControl->TabPlate(kept) == Plate(kept)) ++kept;
  // When every tab already matches, the control is not touched beyond its visibility.
  if (kept < shown || kept < wanted) {
    TabControl->BeginTabChange();
    if (kept < shown) TabControl->RemoveTabsFrom(kept);
    for (int32_t p = kept; p < wanted; ++p) TabControl->AddTab(std::to_string(p + 1), Plate(p));
    TabControl->EndTabChange();
  }
  TabControl->SetVisible(wanted > 0);
}

// Holds nest; only the count matters.
TTrPrj::TTabHold::TTabHold(TTrPrj& job) : job_(job) { ++job_.tabHolds_; }

TTrPrj::TTabHold::~TTabHold() {
  // Only the outermost hold's end refreshes the tabs and applies the tab index that
  // SetCurrentPlate saved meanwhile.
  if (--job_.tabHolds_ > 0) return;
  const int32_t index = job_.heldTabIndex_;
  job_.heldTabIndex_ = -1;
  job_.RefreshTabs();
  if (index >= 0 && job_.TabsShowThisJob()) job_.TabControl->SetTabIndex(index);
}

void TTrPrj::Activate() {
  RefreshTabs();
  InvalidatePaintBox();
  // Reapplies the stored index, which also updates the plate's view and the tab index when the
  // tabs show this job.
  SetCurrentPlate(CurrentPlateIndex);
}

// Current plate ---------------------------------------------------------------

TPiastra* TTrPrj::Plate(int32_t index) const { return Plates->ItemAs<TPiastra>(index); }

TPiastra* TTrPrj::CurrentPlate() const {
  // Any out-of-range index, including -1, gives no current plate.
  if (CurrentPlateIndex < 0 || CurrentPlateIndex >= PlateCount()) return nullptr;
  return Plate(CurrentPlateIndex);
}

void TTrPrj::SetCurrentPlate(int32_t index) {
  // The index is stored even when it is out of range or the tabs show another job, in which case
  // nothing else happens.
  CurrentPlateIndex = index;
  TPiastra* plate = CurrentPlate();
  if (!TabsShowThisJob() || plate == nullptr) return;
  plate->UpdateView();
  if (tabHolds_ > 0) {
    heldTabIndex_ = index;
  } else {
    TabControl->SetTabIndex(index);
  }
  InvalidatePaintBox();
}

// Unlike SetCurrentPlate, this leaves the tab control alone; a plate not in this job changes
// nothing.
void TTrPrj::SelectPlate(TPiastra* plate) {
  const int32_t index = Plates->IndexOf(plate);
  if (plate == nullptr || index < 0) return;
  CurrentPlateIndex = index;
  plate->UpdateView();
  InvalidatePaintBox();
}

void TTrPrj::PaintCurrentPlate() {
  if (TPiastra* plate = CurrentPlate()) plate->Paint();
}

TAnchorPoint* TTrPrj::AnchorAt(const TPoint& devicePoint) const {
  const TPiastra* plate = CurrentPlate();
  return plate != nullptr ? plate->AnchorAt(devicePoint) : nullptr;
}

void TTrPrj::FieldAt(const TPoint& devicePoint, TBaseField*& field, TBaseField*& subField) const {
  field = nullptr;
  subField = nullptr;
  if (const TPiastra* plate = CurrentPlate()) plate->FieldAt(devicePoint, field, subField);
}

TAnchorPoint* TTrPrj::NearestAnchor(const TPoint& grabPoint, const TPoint& delta, const TAnchorPoint* anchor,
                                    TPoint& snapPoint) const {
  const TPiastra* plate = CurrentPlate();
  return plate != nullptr ? plate->NearestAnchor(grabPoint, delta, anchor, snapPoint) : nullptr;
}

bool TTrPrj::CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const {
  const TPiastra* plate = CurrentPlate();
  return plate != nullptr && plate->CanPlace(anchor, article);
}

void TTrPrj::SetZoom(long double zoom) {
  if (TPiastra* plate = CurrentPlate()) plate->SetZoom(zoom);
}

void TTrPrj::ZoomToRect(const TRect& deviceRect) {
  if (TPiastra* plate = CurrentPlate()) plate->ZoomToRect(deviceRect);
}

void TTrPrj::ZoomToWidth() {
  if (TPiastra* plate = CurrentPlate()) plate->ZoomToWidth();
}

void TTrPrj::ZoomToFit() {
  if (TPiastra* plate = CurrentPlate()) plate->ZoomToFit();
}

void TTrPrj::ZoomBack() {
  if (TPiastra* plate = CurrentPlate()) plate->ZoomBack();
}

void TTrPrj::ScrollToOrigin() {
  if (TPiastra* plate = CurrentPlate()) plate->ScrollToOrigin();
}

long double TTrPrj::CurrentZoom() const {
  const TPiastra* plate = CurrentPlate();
  // Without a current plate the zoom reads as 1.0.
  return plate != nullptr ? plate->Zoom : 1.0L;
}

void TTrPrj::ZoomStandard() {
  TPiastra* plate = CurrentPlate();
  if (plate == nullptr || ArticleCount() == 0) return;
  // StdZoom is a percentage of the first article, so 150 gives a zoom of 1.5.
  plate->SetZoom(static_cast<long double>(Article(0)->StdZoom) / 100.0L);
}

// Copies the current plate's scroll position and zoom to every other plate.
void TTrPrj::AlignZoomOfPlates() {
  const TPiastra* current = CurrentPlate();
  if (current == nullptr) return;
  for (int32_t p = 0; p < PlateCount(); ++p) {
    TPiastra* plate = Plate(p);
    if (plate != current) plate->SetView(current->ScrollX, current->ScrollY, current->Zoom);
  }
}
