// Inverting the order of the selected markers within their strips: the
// first selected marker of a strip takes what the last one held, and so on;
// each marker's reference travels with it.
#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/FieldContentCopy.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/stream/ObjectStream.h"

namespace {

TBaseField* TopLevel(TBaseField* field) { return field->Parent != nullptr ? field->Parent : field; }

// A selected marker of a strip: the index of its field in the strip and of
// the reference field right after it (-1 when none follows).
struct TStripMarker {
  int32_t Marker;
  int32_t Reference;
};

std::vector<TStripMarker> MarkersOf(const TAnchorPoint& anchor, const std::vector<TBaseField*>& tops) {
  std::vector<TStripMarker> markers;
  const int32_t count = anchor.Fields ? anchor.Fields->Count() : 0;
  for (int32_t i = 0; i < count; ++i) {
    if (std::find(tops.begin(), tops.end(), anchor.StripField(i)) == tops.end()) continue;
    const bool referenced = i + 1 < count && anchor.StripField(i + 1)->Kind == fkReference;
    markers.push_back({i, referenced ? i + 1 : -1});
  }
  return markers;
}

// The marker field and its sub-fields: every field whose text the inversion
// of that marker changes.
void ForMarkerFields(TBaseField* marker, const std::function<void(TBaseField*)>& act) {
  act(marker);
  for (int32_t c = 0; c < marker->ChildCount(); ++c) act(marker->Child(c));
}

}  // namespace

void TTrPrj::InvertOrder() {
  if (Selection.empty()) return;
  const std::vector<TBaseField*> selected = Selection;
  std::vector<TAnchorPoint*> anchors;
  std::vector<TBaseField*> tops;
  for (TBaseField* field : selected) {
    TAnchorPoint* anchor = TopLevel(field)->Anchor;
    if (anchor != nullptr && std::find(anchors.begin(), anchors.end(), anchor) == anchors.end()) {
      anchors.push_back(anchor);
    }
    if (field->Kind != fkInput) continue;
    if (std::find(tops.begin(), tops.end(), TopLevel(field)) == tops.end()) tops.push_back(TopLevel(field));
  }
  // Every field that changes gets a row of its own first, so that giving it
  // its new text afterwards leaves the rows of its neighbours alone.
  const auto keepInStep = [this](TBaseField* field) { KeepGeneratorInStep(field); };
  for (TBaseField* top : tops) ForMarkerFields(top, keepInStep);
  for (TAnchorPoint* anchor : anchors) InvertStrip(*anchor, tops);
}

void TTrPrj::InvertStrip(TAnchorPoint& anchor, const std::vector<TBaseField*>& tops) {
  const std::vector<TStripMarker> markers = MarkersOf(anchor, tops);
  if (markers.empty()) return;
  // What the strip held before any change.
  std::unique_ptr<TAnchorPoint> before = DeepCopy(anchor);
  before->Plate = anchor.Plate;
  before->SetArticle(anchor.Article);
  const size_t last = markers.size() - 1;
  for (size_t k = 0; k < markers.size(); ++k) {
    const TStripMarker& from = markers[last - k];
    const TStripMarker& to = markers[k];
    CopyFieldContent(*before->StripField(from.Marker), *anchor.StripField(to.Marker));
    if (to.Reference < 0) continue;
    TBaseField& reference = *anchor.StripField(to.Reference);
    if (from.Reference >= 0) {
      CopyFieldContent(*before->StripField(from.Reference), reference);
    } else {
      // The marker that moved here has no reference of its own.
      reference.Text.clear();
    }
  }
  const auto keepInStep = [this](TBaseField* field) { KeepGeneratorInStep(field); };
  for (const TStripMarker& marker : markers) ForMarkerFields(anchor.StripField(marker.Marker), keepInStep);
  if (!Generator) return;
  // Each marker's row carries the reference that now follows the marker.
  for (const TStripMarker& marker : markers) {
    if (marker.Reference < 0) continue;
    const std::string& text = anchor.StripField(marker.Reference)->Text;
    ForMarkerFields(anchor.StripField(marker.Marker), [&](TBaseField* field) {
      if (field->GenRow >= 0 && field->GenRow < Generator->RowCount()) Generator->Row(field->GenRow)->Reference = text;
    });
  }
}

void TTrProjects::InvertOrder() {
  if (TTrPrj* job = Current()) job->InvertOrder();
}
