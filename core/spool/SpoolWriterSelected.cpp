// The selected-strip and selected-marker modes: an output cursor that moves
// from strip to strip (and field to field) over the pages, appending pages
// as it runs past the last one.
#include <algorithm>
#include <string>

#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolWriter.h"
#include "core/spool/StripCopy.h"

// Cursor ----------------------------------------------------------------------

TAnchorPoint& TSpoolWriter::CursorSlot() { return *spool_->PageAt(cursor_.Page)->Anchor(cursor_.Slot); }

// Null while the cursor is before the first field (-1) or past the last one.
TBaseField* TSpoolWriter::CursorField() {
  TAnchorPoint& slot = CursorSlot();
  if (cursor_.Field < 0 || cursor_.Field >= StripFieldCount(slot)) return nullptr;
  return slot.StripField(cursor_.Field);
}

// Header fields the cursor passes fill the output slots in turn; any other field resets Pos, so
// the next run of headers starts again at slot 1, while Count and Used are kept.
void TSpoolWriter::OfferToOutputHeads(TBaseField& field) {
  if (field.Kind == fkHeader) {
    outputHeads_.Add(&field);
  } else {
    outputHeads_.Reset();
  }
}

// Every page is a copy of the first, so a cursor can only ever land where
// the first page offers a strip (or a field of the kind sought).
bool TSpoolWriter::FirstPageHasKind(uint8_t kind) const {
  // Without a match, the search loops of NextFieldOfKind would append pages without end, so they
  // stop here first.
  const TPiastra& first = *spool_->Page(0);
  for (int32_t a = 0; a < first.AnchorCount(); ++a) {
    const TAnchorPoint* slot = first.AnchorIfMade(a);
    if (slot == nullptr) continue;
    for (int32_t f = 0; f < StripFieldCount(*slot); ++f) {
      if (slot->StripField(f)->Kind == kind) return true;
    }
  }
  return false;
}

bool TSpoolWriter::StartPosition() {
  TPiastra& first = *spool_->Page(0);
  // With no strips at all, nothing can be placed.
  if (first.StripCount() == 0) return false;
  cursor_ = TCursor{};
  if (selection_.FirstStripNo >= 1) {
    // FirstStripNo is capped at the strips present, so with 3 strips a value of 5 selects the
    // third; StripAnchorIndex turns the strip number into a slot index.
    cursor_.Slot = first.StripAnchorIndex(std::min(first.StripCount(), selection_.FirstStripNo));
  }
  // "The first slot" may be empty: placing starts at the first strip then.
  if (!SlotHoldsStrip(first, cursor_.Slot)) {
    // Set to -1 so that NextStrip's first increment lands on slot 0.
    cursor_.Slot = -1;
    NextStrip();
  }
  if (selection_.FirstMarkerNo >= 1) {
    TAnchorPoint& slot = CursorSlot();
    // The wanted marker is capped at the number of fields the article defines.
    const int32_t templates = slot.Article->Fields ? slot.Article->Fields->Count() : 0;
    const int32_t wanted = std::min(templates, selection_.FirstMarkerNo);
    int32_t inputs = 0;
    for (int32_t f = 0; f < StripFieldCount(slot); ++f) {
      TBaseField& field = *slot.StripField(f);
      // Headers before the start field are recorded, so the first marker can write them.
      OfferToOutputHeads(field);
      if (field.Kind == fkInput && ++inputs == wanted) {
        cursor_.Field = f;
        return true;
      }
    }
    // With too few input fields, Field becomes inputs - 1: that is 1 when two inputs were found,
    // and -1 when none were.
    cursor_.Field = inputs - 1;
  }
  return true;
}

bool TSpoolWriter::NextStrip() {
  // Every page copies page 0, so when page 0 has a strip the loop below always ends, appending
  // pages as it runs past the last one.
  if (spool_->Page(0)->StripCount() == 0) return false;
  for (;;) {
    TPiastra& page = *spool_->PageAt(cursor_.Page);
    ++cursor_.Slot;
    if (cursor_.Slot >= page.AnchorCount()) {
      // Past the last slot, the search goes on from slot 0 of the next page, which PageAt appends
      // if needed.
      ++cursor_.Page;
      cursor_.Slot = -1;
      continue;
    }
    if (SlotHoldsStrip(page, cursor_.Slot)) return true;
  }
}

bool TSpoolWriter::AdvanceStrip() {
  // The first placement uses the start position itself.
  if (firstPlacement_) {
    firstPlacement_ = false;
    return true;
  }
  // Unless compact, the cursor also skips one strip for each unselected source strip: a gap_ of 2
  // moves three strips and leaves two empty.
  const int32_t steps = compact_ ? 1 : gap_ + 1;
  for (int32_t i = 0; i < steps; ++i) {
    if (!NextStrip()) return false;
  }
  return true;
}

bool TSpoolWriter::NextFieldOfKind(uint8_t kind, bool newStrip) {
  if (!FirstPageHasKind(kind)) return false;
  // The field scan then starts at field 0 of the next strip.
  if (newStrip) {
    NextStrip();
    cursor_.Field = -1;
  }
  for (;;) {
    ++cursor_.Field;
    TAnchorPoint& slot = CursorSlot();
    if (cursor_.Field >= StripFieldCount(slot)) {
      // Past the last field, the scan continues in the next strip, which may append a page.
      NextStrip();
      cursor_.Field = -1;
      continue;
    }
    TBaseField& field = *slot.StripField(cursor_.Field);
    OfferToOutputHeads(field);
    if (field.Kind == kind) return true;
  }
}

bool TSpoolWriter::AtFieldOfKind(uint8_t kind) {
  const TBaseField* field = CursorField();
  return field != nullptr && field->Kind == kind;
}

bool TSpoolWriter::AdvanceField(const TBaseField& source, bool newStrip) {
  if (firstPlacement_) {
    firstPlacement_ = false;
    // The start position names a field of the strip; a marker never goes
    // onto a field of another kind (a header, or none at all).
    return AtFieldOfKind(source.Kind) || NextFieldOfKind(source.Kind, false);
  }
  // With newStrip, each step starts a new strip, so a gap_ of 1 moves two strips.
  const int32_t steps = compact_ ? 1 : gap_ + 1;
  for (int32_t i = 0; i < steps; ++i) {
    if (!NextFieldOfKind(source.Kind, newStrip)) return false;
  }
  return true;
}

// Selected strips -------------------------------------------------------------

void TSpoolWriter::SelectedStrips() {
  // With grouped repeats, the copies of one strip are placed one strip apart.
  compact_ = selection_.Compact || (selection_.Repeat > 1 && selection_.Grouped);
  if (!StartPosition()) return;
  firstPlacement_ = true;
  gap_ = 0;
  // Grouped: one pass that places each selected strip Repeat times; otherwise Repeat passes that
  // place each strip once.
  const int32_t runs = selection_.Grouped ? 1 : selection_.Repeat;
  const int32_t copies = selection_.Grouped ? selection_.Repeat : 1;
  for (int32_t run = 0; run < runs; ++run) {
    for (int32_t p = 0; p < job_.PlateCount(); ++p) {
      const TPiastra& plate = *job_.Plate(p);
      for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
        const TAnchorPoint* made = plate.AnchorIfMade(a);
        if (made == nullptr || !HoldsStrip(*made)) continue;
        const TAnchorPoint& source = *made;
        bool selected = false;
        for (int32_t f = 0; f < StripFieldCount(source) && !selected; ++f) {
          selected = MarkedOrChildMarked(*source.StripField(f));
        }
        if (!selected) {
          // Unselected strips widen the gap only when not grouped.
          if (!selection_.Grouped) ++gap_;
          continue;
        }
        for (int32_t c = 0; c < copies; ++c) {
          if (!AdvanceStrip()) return;
          gap_ = 0;
          CopyStrip(source, CursorSlot());
        }
      }
    }
  }
}

// Selected markers ------------------------------------------------------------

void TSpoolWriter::PlaceMarker(TBaseField& source) {
  // Header texts are written only when both sides have headers: the first source slot goes to
  // output slot 0, and the second to slot 1 when the output has two.
  if (sourceHeads_->Count > 0 && outputHeads_.Count > 0) {
    sourceHeads_->Rewind();
    std::string text;
    bool marked = false;
    auto write = [&](int32_t slot) {
      // A written output header keeps its text until OfferToOutputHeads records a new field in
      // that slot.
      if (outputHeads_.Used[slot]) return;
      TBaseField& head = *outputHeads_.HeadFields[slot];
      head.SetText(text);
      outputHeads_.Used[slot] = true;
      head.Visible = 1;
    };
    if (sourceHeads_->Next(text, marked)) {
      write(0);
      if (sourceHeads_->Next(text, marked) && outputHeads_.Count > 1) write(1);
    }
  }
  TBaseField* target = CursorField();
  // With no field under the cursor, nothing is copied.
  if (target == nullptr) return;
  CopyField(source, *target, selection_.SelectedSubfieldsOnly || selection_.PrintEmptyMarkers);
}

void TSpoolWriter::SelectedMarkers() {
  // The source header cache exists only in this mode.
  sourceHeads_ = std::make_unique<THeadCache>();
  compact_ = selection_.Compact || (selection_.Repeat > 1 && selection_.Grouped);
  if (!StartPosition()) return;
  firstPlacement_ = true;
  newStrip_ = false;
  const int32_t runs = selection_.Grouped ? 1 : selection_.Repeat;
  for (int32_t run = 0; run < runs; ++run) {
    // Each run starts without a gap.
    gap_ = 0;
    if (!MarkerRun()) return;
  }
}

bool TSpoolWriter::MarkerRun() {
  const int32_t copies = selection_.Grouped ? selection_.Repeat : 1;
  // The following reference is skipped only when grouped with a Repeat of 1.
  const bool takeReference = !selection_.Grouped || selection_.Repeat > 1;
  for (int32_t p = 0; p < job_.PlateCount(); ++p) {
    const TPiastra& plate = *job_.Plate(p);
    for (int32_t a = 0; a < plate.AnchorCount(); ++a) {
      const TAnchorPoint* made = plate.AnchorIfMade(a);
      if (made == nullptr) continue;
      const TAnchorPoint& source = *made;
      const int32_t count = StripFieldCount(source);
      for (int32_t f = 0; f < count; ++f) {
        TBaseField& field = *source.StripField(f);
        // Header fields collect in the source cache; the first other field closes the run and,
        // with header handling, a change since the last placed marker sends the next marker to a
        // new strip.
        if (field.Kind == fkHeader) {
          sourceHeads_->Add(field);
        } else {
          sourceHeads_->StartGroup();
          if (selection_.HeaderHandling && sourceHeads_->Changed()) newStrip_ = true;
        }
        // Only input fields are markers.
        if (field.Kind != fkInput) continue;
        if (!MarkedOrChildMarked(field)) {
          if (!selection_.Grouped) ++gap_;
          continue;
        }
        TBaseField* reference = nullptr;
        if (takeReference && f + 1 < count) {
          TBaseField* next = source.StripField(f + 1);
          // The reference must be the very next field and must itself be marked.
          if (next->Kind == fkReference && MarkedOrChildMarked(*next)) reference = next;
        }
        for (int32_t c = 0; c < copies; ++c) {
          // A failed advance ends the whole marker placement, not just this run.
          if (!AdvanceField(field, newStrip_)) return false;
          newStrip_ = false;
          // The current headers become the ones Changed compares against.
          sourceHeads_->SaveAsPrevious();
          if (!selection_.Grouped) gap_ = 0;
          PlaceMarker(field);
          if (reference == nullptr) continue;
          // The reference goes onto the next reference field, with no gap.
          if (!AdvanceField(*reference, false)) return false;
          PlaceMarker(*reference);
        }
      }
    }
  }
  return true;
}
