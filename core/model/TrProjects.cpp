/*
 * Keeps the open jobs in an owned collection, remembers which one is current and keeps the job
 * combo box in step with both. Add and SetCurrent push changes out to the tab control, the combo
 * box and the OnChangeJob callback. ComboBoxChange carries the user's pick back in. Every change
 * the code itself makes to the combo box runs inside WhileUpdating, whose Updating flag makes
 * ComboBoxChange ignore it instead of echoing it back. The view and selection commands act on
 * Current() and do nothing when no job is current.
 */
#include "core/model/TrProjects.h"

#include <utility>

namespace {

constexpr int32_t kInitialJobRoom = 10;

}  // namespace

TTrProjects::TTrProjects() : Jobs(std::make_unique<TCollection>(kInitialJobRoom)) {}

TTrProjects::~TTrProjects() {
  // The change handler set in BindComboBox captures this, so it is cleared here to keep a combo
  // box that outlives the set from calling into a destroyed object.
  if (ComboBox != nullptr) ComboBox->SetOnChange(nullptr);
}

void TTrProjects::WhileUpdating(const std::function<void()>& change) {
  // The earlier value is restored rather than false, so a nested call leaves the outer one still
  // marked as updating.
  const bool was = Updating;
  Updating = true;
  try {
    change();
  } catch (...) {
    // On an exception the flag is restored before rethrowing, so later user picks in the combo box
    // are not ignored for good.
    Updating = was;
    throw;
  }
  Updating = was;
}

void TTrProjects::BindComboBox(TJobComboBox* comboBox) {
  ComboBox = comboBox;
  if (ComboBox != nullptr) ComboBox->SetOnChange([this] { ComboBoxChange(); });
}

void TTrProjects::Add(std::unique_ptr<TTrPrj> job) {
  TTrPrj* added = job.get();
  // Insert returns the job's position in Jobs, which SetCurrent uses below.
  const int32_t index = Jobs->Insert(job.release());
  if (ComboBox != nullptr) {
    // AddItem's returned position is stored as the job's ComboIndex, which SetCurrent later
    // selects.
    WhileUpdating([&] { added->ComboIndex = ComboBox->AddItem(added->Name, added); });
  }
  added->BindPaintBox(PaintBox);
  added->BindTabControl(TabControl);
  SetCurrent(index);
}

void TTrProjects::SetCurrent(int32_t index) {
  CurrentIndex = index;
  // Index -1 means no current job: the tab control is hidden, the combo box shows nothing and the
  // callback receives null.
  if (index < 0) {
    if (TabControl != nullptr) {
      TabControl->SetTag(nullptr);
      TabControl->SetVisible(false);
    }
    if (ComboBox != nullptr) WhileUpdating([&] { ComboBox->SetItemIndex(-1); });
    if (OnChangeJob) OnChangeJob(nullptr);
    return;
  }
  TTrPrj* job = Jobs->ItemAs<TTrPrj>(index);
  if (TabControl != nullptr) TabControl->SetTag(job);
  job->Activate();
  if (ComboBox != nullptr) WhileUpdating([&] { ComboBox->SetItemIndex(job->ComboIndex); });
  if (OnChangeJob) OnChangeJob(job);
}

TTrPrj* TTrProjects::Current() const {
  // Checking the range makes a stale CurrentIndex yield null instead of a list error.
  if (CurrentIndex < 0 || CurrentIndex >= Count()) return nullptr;
  return Job(CurrentIndex);
}

void TTrProjects::ComboBoxChange() {
  if (Updating || ComboBox == nullptr) return;
  const int32_t item = ComboBox->ItemIndex();
  if (item < 0) return;
  // The job is found through the pointer stored with the item, not through the item's position,
  // and a job no longer in Jobs is ignored.
  const int32_t index = IndexOf(ComboBox->ItemJob(item));
  if (index >= 0) SetCurrent(index);
}

void TTrProjects::UpdateJobCaption(TTrPrj* job) {
  if (ComboBox == nullptr) return;
  const int32_t index = IndexOf(job);
  // The caption changes only when the combo box holds this same job at the job's index in Jobs;
  // otherwise the two lists differ and nothing is touched.
  if (index < 0 || index >= ComboBox->ItemCount() || ComboBox->ItemJob(index) != job) return;
  WhileUpdating([&] {
    // The selection is read before the rename and set again afterwards when it was this item.
    const int32_t selected = ComboBox->ItemIndex();
    ComboBox->SetItemText(index, job->Name);
    if (selected == index) ComboBox->SetItemIndex(index);
  });
}

void TTrProjects::CloseJob(TTrPrj* job) {
  const int32_t index = IndexOf(job);
  if (index < 0) return;
  if (TabControl != nullptr && TabControl->Tag() == job) TabControl->SetTag(nullptr);
  Jobs->RemoveAndFree(job);
  // Pack closes the gap, so every later job's index drops by one; RefreshComboBox then renumbers
  // every ComboIndex to match.
  Jobs->Pack();
  RefreshComboBox();
  if (index == CurrentIndex) {
    SetCurrent(-1);
  } else if (index < CurrentIndex) {
    // For example, with the current job at index 3, closing index 1 moves it to 2.
    --CurrentIndex;  // the current job stays current
  }
}

// Unlike CloseJob, this neither rebuilds the combo box nor adjusts CurrentIndex.
void TTrProjects::Remove(TTrPrj* job) {
  if (IndexOf(job) < 0) return;
  if (TabControl != nullptr && TabControl->Tag() == job) TabControl->SetTag(nullptr);
  Jobs->RemoveAndFree(job);
  Jobs->Pack();
}

void TTrProjects::RefreshComboBox() {
  if (ComboBox == nullptr) return;
  WhileUpdating([&] {
    ComboBox->Clear();
    // Each job's ComboIndex is reset to its new position in the rebuilt list.
    for (int32_t i = 0; i < Count(); ++i) Job(i)->ComboIndex = ComboBox->AddItem(Job(i)->Name, Job(i));
  });
}

// Forwarding ------------------------------------------------------------------

void TTrProjects::ReselectCurrentPlate() {
  // The current plate is selected again after a zoom change, going through the job's own
  // SelectPlate.
  TTrPrj* job = Current();
  if (job != nullptr && job->CurrentPlate() != nullptr) job->SelectPlate(job->CurrentPlate());
}

void TTrProjects::SelectNextField() {
  if (TTrPrj* job = Current()) job->SelectNextField();
}

void TTrProjects::SelectAll() {
  if (TTrPrj* job = Current()) job->SelectAll();
}

void TTrProjects::SelectToFirst() {
  if (TTrPrj* job = Current()) job->SelectToFirst();
}

void TTrProjects::SelectToLast() {
  if (TTrPrj* job = Current()) job->SelectToLast();
}

void TTrProjects::SelectMarkersByParity(bool even) {
  if (TTrPrj* job = Current()) job->SelectMarkersByParity(even);
}

void TTrProjects::SelectMarkersBySide(bool right) {
  if (TTrPrj* job = Current()) job->SelectMarkersBySide(right);
}

void TTrProjects::SelectMarkersAndRefsBySide(bool right) {
  if (TTrPrj* job = Current()) job->SelectMarkersAndRefsBySide(right);
}

void TTrProjects::SelectStripsByParity(bool even) {
  if (TTrPrj* job = Current()) job->SelectStripsByParity(even);
}

std::optional<TTextList> TTrProjects::GroupList() const {
  const TTrPrj* job = Current();
  return job != nullptr ? job->GroupList() : std::nullopt;
}

std::optional<TTextList> TTrProjects::Head1List() const {
  const TTrPrj* job = Current();
  return job != nullptr ? job->Head1List() : std::nullopt;
}

std::optional<TTextList> TTrProjects::Head2List() const {
  const TTrPrj* job = Current();
  return job != nullptr ? job->Head2List() : std::nullopt;
}

void TTrProjects::SelectByGroups(const TTextList& groups) {
  if (TTrPrj* job = Current()) job->SelectByGroups(groups);
}

void TTrProjects::SelectByHead1(const TTextList& texts) {
  if (TTrPrj* job = Current()) job->SelectByHead1(texts);
}

void TTrProjects::SelectByHead2(const TTextList& texts) {
  if (TTrPrj* job = Current()) job->SelectByHead2(texts);
}

void TTrProjects::PaintCurrentPlate() {
  if (TTrPrj* job = Current()) job->PaintCurrentPlate();
}

void TTrProjects::SelectPlate(TPiastra* plate) {
  if (TTrPrj* job = Current()) job->SelectPlate(plate);
}

TAnchorPoint* TTrProjects::AnchorAt(const TPoint& devicePoint) const {
  const TTrPrj* job = Current();
  return job != nullptr ? job->AnchorAt(devicePoint) : nullptr;
}

TAnchorPoint* TTrProjects::NearestAnchor(const TPoint& dragPoint, const TPoint& grabOffset,
                                         const TAnchorPoint* anchor, TPoint& offset) const {
  const TTrPrj* job = Current();
  return job != nullptr ? job->NearestAnchor(dragPoint, grabOffset, anchor, offset) : nullptr;
}

bool TTrProjects::CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const {
  const TTrPrj* job = Current();
  return job != nullptr && job->CanPlace(anchor, article);
}

void TTrProjects::SetZoom(long double zoom) {
  if (TTrPrj* job = Current()) {
    job->SetZoom(zoom);
    ReselectCurrentPlate();
  }
}

void TTrProjects::ZoomToRect(const TRect& deviceRect) {
  if (TTrPrj* job = Current()) {
    job->ZoomToRect(deviceRect);
    ReselectCurrentPlate();
  }
}

void TTrProjects::ZoomToWidth() {
  if (TTrPrj* job = Current()) {
    job->ZoomToWidth();
    ReselectCurrentPlate();
  }
}

void TTrProjects::ZoomToFit() {
  if (TTrPrj* job = Current()) {
    job->ZoomToFit();
    ReselectCurrentPlate();
  }
}

void TTrProjects::ZoomBack() {
  if (TTrPrj* job = Current()) {
    job->ZoomBack();
    ReselectCurrentPlate();
  }
}

void TTrProjects::ZoomStandard() {
  if (TTrPrj* job = Current()) {
    job->ZoomStandard();
    ReselectCurrentPlate();
  }
}

void TTrProjects::AlignZoomOfPlates() {
  if (TTrPrj* job = Current()) job->AlignZoomOfPlates();
}

long double TTrProjects::CurrentZoom() const {
  const TTrPrj* job = Current();
  // With no current job the zoom reads as 1.
  return job != nullptr ? job->CurrentZoom() : 1.0L;
}

void TTrProjects::ScrollToOrigin() {
  if (TTrPrj* job = Current()) job->ScrollToOrigin();
}

// The paint box takes the plate's size at the new zoom before the view
// scrolls: the scroll range reaches the whole plate.
void TTrProjects::ResetView() {
  if (TTrPrj* job = Current()) {
    job->ZoomStandard();
    ReselectCurrentPlate();
    job->ScrollToOrigin();
  }
}
