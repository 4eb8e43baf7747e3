// The open jobs: the set of jobs the program holds, the current one, the
// binding of every job to the main window's plate view, tab bar and job
// combo box, and the view and selection commands forwarded to the current
// job.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "core/model/JobView.h"
#include "core/model/TrPrj.h"
#include "core/stream/Collection.h"

class TTrProjects : public TStreamableObject {
 public:
  using TChangeJob = std::function<void(TTrPrj* job)>;

  TTrProjects();
  ~TTrProjects() override;
  TTrProjects(const TTrProjects&) = delete;
  TTrProjects& operator=(const TTrProjects&) = delete;

  // Set management.
  void BindComboBox(TJobComboBox* comboBox);
  // Takes job over, lists and binds it and makes it current.
  void Add(std::unique_ptr<TTrPrj> job);
  // Index -1 or a valid index of Jobs (any other raises the list error).
  void SetCurrent(int32_t index);
  TTrPrj* Current() const;
  int32_t Count() const { return Jobs->Count(); }
  TTrPrj* Job(int32_t index) const { return Jobs->ItemAs<TTrPrj>(index); }
  int32_t IndexOf(const TTrPrj* job) const { return Jobs->IndexOf(job); }
  void UpdateJobCaption(TTrPrj* job);
  void CloseJob(TTrPrj* job);
  void Remove(TTrPrj* job);
  void RefreshComboBox();
  void ComboBoxChange();

  // Forwarded to the current job.
  void SelectNextField();
  void SelectAll();
  void SelectToFirst();
  void SelectToLast();
  void SelectMarkersByParity(bool even);
  void SelectMarkersBySide(bool right);
  void SelectMarkersAndRefsBySide(bool right);
  void SelectStripsByParity(bool even);
  std::optional<TTextList> GroupList() const;
  std::optional<TTextList> Head1List() const;
  std::optional<TTextList> Head2List() const;
  void SelectByGroups(const TTextList& groups);
  void SelectByHead1(const TTextList& texts);
  void SelectByHead2(const TTextList& texts);
  void InvertOrder();
  void PaintCurrentPlate();
  void SelectPlate(TPiastra* plate);
  TAnchorPoint* AnchorAt(const TPoint& devicePoint) const;
  TAnchorPoint* NearestAnchor(const TPoint& dragPoint, const TPoint& grabOffset, const TAnchorPoint* anchor,
                              TPoint& offset) const;
  bool CanPlace(const TAnchorPoint& anchor, const TArticolo* article) const;
  void SetZoom(long double zoom);
  void ZoomToRect(const TRect& deviceRect);
  void ZoomToWidth();
  void ZoomToFit();
  void ZoomBack();
  void ZoomStandard();
  void AlignZoomOfPlates();
  long double CurrentZoom() const;
  void ScrollToOrigin();
  void ResetView();

  std::unique_ptr<TCollection> Jobs;  // of TTrPrj, owned
  int32_t CurrentIndex = -1;
  TJobPaintBox* PaintBox = nullptr;
  TJobTabControl* TabControl = nullptr;
  TJobComboBox* ComboBox = nullptr;
  TChangeJob OnChangeJob;
  bool Updating = false;

 private:
  // Runs change with Updating set, so that the combo box's own change
  // notification is ignored meanwhile.
  void WhileUpdating(const std::function<void()>& change);
  void ReselectCurrentPlate();
};
