/*
 * Turns a job and a print selection into a filled spool object. Build first runs StartSpool, which
 * copies the job's texts, pool and articles and makes page 0 from the job's first plate.
 * PlaceByMode then fills pages by plate range, or through the selected-strip and selected-marker
 * placement, and afterwards runs Finish, which decides which fields show and numbers the strips.
 * BuildIndex comes last. Whenever placement runs past the last page, a new page is appended as a
 * copy of page 0.
 */
#include "core/spool/SpoolWriter.h"

#include <string>

#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "core/spool/FileSpool.h"
#include "core/spool/StripCopy.h"
#include "core/spool/WriteSpoolFile.h"
#include "core/stream/ObjectStream.h"

namespace {

constexpr int32_t kTextNoPlatesToPrint = 6417;
constexpr char kSubfieldsOnlyMark[] = "A";

// A field prints when it is selected, holds a text (a field without
// sub-fields) or has a sub-field, at any depth, that prints.
bool HasContent(const TBaseField& field) {
  if (field.Selected != 0) return true;
  if (!field.HasChildren()) return !field.Text.empty();
  for (int32_t c = 0; c < field.ChildCount(); ++c) {
    if (HasContent(*field.Child(c))) return true;
  }
  return false;
}

// Only the direct sub-fields take the field's visibility; deeper ones keep their own.
void ShowWithChildren(TBaseField& field, bool visible) {
  field.Visible = visible ? 1 : 0;
  for (int32_t c = 0; c < field.ChildCount(); ++c) field.Child(c)->Visible = field.Visible;
}

}  // namespace

// The selection is copied, so the caller's copy may change after construction.
TSpoolWriter::TSpoolWriter(TTrPrj& job, const TPrintSelection& selection) : job_(job), selection_(selection) {}

TSpoolWriter::~TSpoolWriter() = default;

std::unique_ptr<TFileSpool> TSpoolWriter::Build() {
  StartSpool();
  PlaceByMode();
  spool_->BuildIndex();
  return std::move(spool_);
}

void TSpoolWriter::StartSpool() {
  if (job_.PlateCount() == 0) throw EPrintPreparationError(LangText(kTextNoPlatesToPrint));
  // Refreshed before it is copied into the spool.
  job_.UpdateArticleList();
  spool_ = TFileSpool::Create();
  spool_->JobName = job_.Name;
  spool_->JobDescription = job_.Notes;
  spool_->ArticleList = job_.ArticleList;
  spool_->SubfieldsOnlyText = selection_.SelectedSubfieldsOnly ? kSubfieldsOnlyMark : "";
  // A job without articles has no pool yet: its spool file gets an empty one.
  spool_->Pool = job_.SharedPool ? DeepCopy(*job_.SharedPool) : std::make_unique<TAttrMng>();
  // The articles are deep copies pointed at the copied pool, so the spool does not share them with
  // the job.
  spool_->Articles = DeepCopy(*job_.Articles);
  for (int32_t i = 0; i < spool_->Articles->Count(); ++i) {
    spool_->Articles->ItemAs<TArticolo>(i)->SetSharedPool(spool_->Pool.get());
  }
  // Page 0 exists from here on; with Repeat of 0 or less it stays the only page, with no strip
  // copied onto it.
  spool_->AddPlateCopy(*job_.Plate(0));
}

void TSpoolWriter::PlaceByMode() {
  switch (selection_.Mode) {
    case pmAllPlates:
      PlateRange(0, job_.PlateCount() - 1);
      break;
    case pmPlateRange:
      // The window counts plates from 1.
      PlateRange(selection_.FromPlate - 1, selection_.ToPlate - 1);
      break;
    case pmSelectedStrips:
      SelectedStrips();
      break;
    case pmSelectedMarkers:
      SelectedMarkers();
      break;
    // An unknown mode also skips Finish, so the single page keeps its fields hidden.
    default:
      return;
  }
  Finish();
}

void TSpoolWriter::PlateRange(int32_t first, int32_t last) {
  int32_t page = 0;
  // Grouped: each plate Repeat times in a row, so plates A and B with Repeat 2 give pages A A B B;
  // otherwise the pages are A B A B.
  if (selection_.Grouped) {
    for (int32_t p = first; p <= last; ++p) {
      for (int32_t r = 0; r < selection_.Repeat; ++r) CopyPlate(*job_.Plate(p), *spool_->PageAt(page++));
    }
    return;
  }
  for (int32_t r = 0; r < selection_.Repeat; ++r) {
    for (int32_t p = first; p <= last; ++p) CopyPlate(*job_.Plate(p), *spool_->PageAt(page++));
  }
}

void TSpoolWriter::CopyPlate(const TPiastra& plate, TPiastra& page) {
  // Only slots present on both sides are copied, and only when the plate's slot holds a strip.
  for (int32_t i = 0; i < plate.AnchorCount() && i < page.AnchorCount(); ++i) {
    const TAnchorPoint* source = plate.AnchorIfMade(i);
    if (source != nullptr && HoldsStrip(*source)) CopyStrip(*source, *page.Anchor(i));
  }
}

void TSpoolWriter::Finish() {
  // Numbers run on across pages: strips with a printing field get 1, 2, 3 in page and slot order.
  int32_t counter = 0;
  for (int32_t p = 0; p < spool_->Plates().Count(); ++p) {
    TPiastra& page = *spool_->Page(p);
    for (int32_t a = 0; a < page.AnchorCount(); ++a) {
      TAnchorPoint* made = page.AnchorIfMade(a);
      if (made == nullptr || !HoldsStrip(*made)) continue;
      TAnchorPoint& slot = *made;
      bool content = false;
      // Reset for each strip, so the first reference of a strip always keeps its text.
      std::string previousReference;
      for (int32_t f = 0; f < StripFieldCount(slot); ++f) {
        TBaseField& field = *slot.StripField(f);
        if (field.Kind == fkReference) {
          // A repeated reference is blanked, and with no text it is hidden below unless it is
          // selected or has printing sub-fields; previousReference keeps the last text that was
          // kept.
          if (selection_.RefOnlyWhenChanged && field.Text == previousReference) {
            field.SetText("");
          } else {
            previousReference = field.Text;
          }
        }
        if (field.Kind != fkReference && field.Kind != fkInput) continue;
        const bool prints = HasContent(field);
        ShowWithChildren(field, prints);
        content = content || prints;
      }
      if (content && selection_.ProgressiveNumbering) {
        ++counter;
        // A strip without a Special field still uses up a number.
        if (slot.Special) slot.Special->SetText(std::to_string(counter));
      }
    }
  }
}
