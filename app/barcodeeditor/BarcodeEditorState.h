// The state of the barcode format editor, apart from its window: the type
// chosen, the stored format with its file, the working format, their
// baselines for the change check, and the rules that pick the format shown.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/barcodeeditor/BarcodePageValues.h"
#include "core/barcode/BaseCodBar.h"

class TBarcodeEditorState {
 public:
  TBarcodeEditorState();
  ~TBarcodeEditorState();

  uint16_t ChosenKind() const { return chosenKind_; }
  bool NewFormat() const { return newFormat_; }
  const std::string& FileName() const { return fileName_; }
  TBaseCodBar* Stored() const { return stored_.get(); }
  TBaseCodBar* Working() const { return working_.get(); }
  int16_t PickedSize() const { return pickedSize_; }
  void SetPickedSize(int16_t size) { pickedSize_ = size; }
  const TBarcodeBlock& StoredBaseline() const { return storedBaseline_; }
  const TBarcodeBlock& WorkingBaseline() const { return workingBaseline_; }

  // The stored format when its kind is the chosen one, else the working
  // format (which may not exist yet).
  TBaseCodBar* Current() const;

  // The type list moved to position: the barcode to show, or nullptr when
  // nothing is to be refreshed (same position, no refresh asked). Makes the
  // working format of the chosen kind when it is needed and missing.
  TBaseCodBar* ChooseType(int position);
  // The next ChooseType refreshes whatever the position.
  void RequestRefresh() { refresh_ = true; }

  // A new working format of the chosen kind from its class defaults, with
  // its baseline.
  void NewWorkingBarcode();

  // New: no stored format, no file name, no picked size.
  void StartNewFormat();
  // A load begins: the stored format is dropped first, so a failed load
  // leaves the new-format state.
  void DropStored();
  // A barcode read from or written to fileName becomes the stored format
  // with its baseline.
  void TakeStored(std::unique_ptr<TBaseCodBar> barcode, const std::string& fileName);
  // A built barcode (test print, unit switch) takes the place of the
  // working format in the new-format state, else of the stored format; no
  // baseline changes.
  TBaseCodBar* TakeBuilt(std::unique_ptr<TBaseCodBar> built);

  // Whether a barcode built at closing differs from the baseline in use;
  // the text size is first copied into that baseline, so it never counts.
  bool DiffersFromBaseline(const TBaseCodBar& built);

 private:
  uint16_t chosenKind_;
  std::unique_ptr<TBaseCodBar> stored_;
  std::string fileName_;
  bool newFormat_ = true;
  std::unique_ptr<TBaseCodBar> working_;
  TBarcodeBlock storedBaseline_;
  TBarcodeBlock workingBaseline_;
  int16_t pickedSize_ = -1;
  int lastPosition_ = -100;
  bool refresh_ = true;
};
