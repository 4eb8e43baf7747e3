/*
 * Tracks the chosen barcode kind and two formats: a stored one tied to a file, and a working one
 * built from class defaults. Each format has a baseline block used for the change check.
 * newFormat_ decides which format a built barcode replaces and which baseline it is compared
 * against. Current and ChooseType prefer the stored format whenever its kind matches.
 */
#include "app/barcodeeditor/BarcodeEditorState.h"

#include "app/barcodeeditor/BarcodeTypes.h"

// The state starts on the first listed type; lastPosition_ of -100 and refresh_ true make the
// first ChooseType act for any position.
TBarcodeEditorState::TBarcodeEditorState() : chosenKind_(kBarcodeTypes[0].Kind) {}

TBarcodeEditorState::~TBarcodeEditorState() = default;

TBaseCodBar* TBarcodeEditorState::Current() const {
  if (stored_ && stored_->BarcodeKind() == chosenKind_) return stored_.get();
  return working_.get();
}

TBaseCodBar* TBarcodeEditorState::ChooseType(int position) {
  if (position < 0 || position >= kBarcodeTypeCount) return nullptr;
  // Repeating the current position does nothing unless RequestRefresh was called first.
  if (position == lastPosition_ && !refresh_) return nullptr;
  refresh_ = false;
  lastPosition_ = position;
  chosenKind_ = kBarcodeTypes[static_cast<size_t>(position)].Kind;
  // In the new-format state the stored format is passed over even if its kind matches.
  if (!newFormat_ && stored_ && stored_->BarcodeKind() == chosenKind_) return stored_.get();
  if (!working_ || working_->BarcodeKind() != chosenKind_) NewWorkingBarcode();
  return working_.get();
}

void TBarcodeEditorState::NewWorkingBarcode() {
  working_ = NewBarcodeOfKind(chosenKind_);
  // A kind without a creatable class leaves working_ null and keeps the old baseline.
  if (working_) workingBaseline_ = working_->Block;
}

void TBarcodeEditorState::StartNewFormat() {
  fileName_.clear();
  DropStored();
  pickedSize_ = -1;
}

void TBarcodeEditorState::DropStored() {
  newFormat_ = true;
  stored_.reset();
}

void TBarcodeEditorState::TakeStored(std::unique_ptr<TBaseCodBar> barcode, const std::string& fileName) {
  stored_ = std::move(barcode);
  // barcode is dereferenced here, so it must not be null.
  storedBaseline_ = stored_->Block;
  newFormat_ = false;
  fileName_ = fileName;
}

TBaseCodBar* TBarcodeEditorState::TakeBuilt(std::unique_ptr<TBaseCodBar> built) {
  std::unique_ptr<TBaseCodBar>& target = newFormat_ ? working_ : stored_;
  target = std::move(built);
  return target.get();
}

bool TBarcodeEditorState::DiffersFromBaseline(const TBaseCodBar& built) {
  TBarcodeBlock& baseline = newFormat_ ? workingBaseline_ : storedBaseline_;
  // The baseline itself is changed. For example, with a baseline TextSize of 80 and a built one of
  // 120, the baseline becomes 120 first, so a change of text size alone compares equal.
  baseline.TextSize = built.Block.TextSize;
  return BlockBytes(built.Block) != BlockBytes(baseline);
}
