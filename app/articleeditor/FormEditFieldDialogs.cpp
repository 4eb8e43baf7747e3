// The article editor's barcode formats and the dialogs it runs: the
// barcode format editor, the borders dialog and the field order dialog,
// each with the editor as its parent for the run (the main window is
// minimised meanwhile).
#include <QComboBox>
#include <exception>
#include <memory>
#include <optional>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/widgets/ErrorBox.h"
#include "app/properties/FormBorders.h"
#include "app/articleeditor/FormEditField.h"
#include "app/properties/FormFieldsOrder.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/ModalParent.h"
#include "app/articleeditor/AttrPageValues.h"
#include "app/widgets/ProgramWindows.h"
#include "app/articleeditor/StretchHandle.h"
#include "core/archive/FindFile.h"
#include "core/attr/AttrField.h"
#include "core/model/BaseField.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr char kBarcodeFolder[] = "BarCodes";
constexpr char kBarcodeMask[] = "*.brc";
}  // namespace

void TFormEditField::FillBarcodeList() {
  // The guard keeps BRCListChange from writing an attribute while the combo box is cleared and
  // refilled below.
  TUpdatingGuard guard(updating_);
  TFindFile find;
  find.Directory = (ProgramFolder() / kBarcodeFolder).string();
  find.Filter = kBarcodeMask;
  find.Execute();
  // barcodeFiles_ keeps the search order, and each combo item carries its index in that list as
  // data. The sort below therefore cannot break the link: files [b, A] show as A (data 1) and b
  // (data 0).
  barcodeFiles_ = find.Files();
  // A sorted list: entries in alphabetical order, letter case ignored.
  std::vector<std::pair<QString, int>> entries;
  for (size_t i = 0; i < barcodeFiles_.size(); ++i) {
    entries.emplace_back(QString::fromLocal8Bit(TAttrPageValues::BarcodeEntryName(barcodeFiles_[i])), static_cast<int>(i));
  }
  // stable_sort keeps names that differ only in letter case in their search order.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
  BRCList->clear();
  for (const auto& [name, index] : entries) BRCList->addItem(name, index);
  // A refill leaves no entry selected; callers choose the entry themselves.
  BRCList->setCurrentIndex(-1);
}

// Returns the combo row whose data is the index of path in barcodeFiles_. It returns -1 for an
// empty path or one that is not listed.
int TFormEditField::FindBarcodeItem(const std::string& path) const {
  if (path.empty()) return -1;
  const int file = TAttrPageValues::FindBarcodeFile(barcodeFiles_, path);
  return file < 0 ? -1 : BRCList->findData(file);
}

void TFormEditField::BRCListChange() {
  if (updating_) return;
  const int entry = BRCList->currentIndex();
  // The selected row's data is an index into barcodeFiles_. A missing or out-of-range index writes
  // an empty path, which clears the format.
  const int file = entry >= 0 ? BRCList->itemData(entry).toInt() : -1;
  const std::string path = file >= 0 && file < static_cast<int>(barcodeFiles_.size())
                               ? barcodeFiles_[static_cast<size_t>(file)]
                               : std::string();
  EditAttribute(apBarcodeFile, [&path](TAttrField& s) { s.BarcodeFile = path; });
}

void TFormEditField::BRCRotListChange() {
  if (updating_ || BRCRotList->currentIndex() < 0) return;
  const int32_t rotation = TAttrPageValues::RotationOfEntry(BRCRotList->currentIndex());
  EditAttribute(apBarcodeRotation, [rotation](TAttrField& s) { s.BarcodeRotation = rotation; });
}

// An empty name opens the editor with no format loaded.
void TFormEditField::BtnNewBarCodeClick() { RunBarcodeEditor(std::string()); }

void TFormEditField::BtnModBarCodeClick() {
  const int entry = BRCList->currentIndex();
  // With nothing selected, the editor opens empty, as for a new format.
  if (entry < 0) {
    RunBarcodeEditor(std::string());
    return;
  }
  const auto file = static_cast<size_t>(BRCList->itemData(entry).toInt());
  RunBarcodeEditor(file < barcodeFiles_.size() ? barcodeFiles_[file] : std::string());
}

// The barcode format editor frees itself when it closes; a format it
// cannot load shows the error and the editor goes unshown.
void TFormEditField::RunBarcodeEditor(const std::string& file) {
  auto editor = std::make_unique<TFormInput>(this);
  std::optional<std::string> handedBack;
  // The editor reports the name of a format it saves through this hand-back; handedBack stays
  // empty if nothing was handed back.
  editor->SetHandBack([&handedBack](const std::string& name) { handedBack = name; });
  if (!file.empty()) {
    try {
      // The format is loaded under its ASCII upper-case name.
      editor->LoadFormat(AsciiUpperCase(file));
    } catch (const std::exception& e) {
      // The editor is freed before the error box appears, so it is never shown.
      editor.reset();
      ShowErrorBox(QString::fromLocal8Bit(e.what()));
      return;
    }
  }
  // The editor frees itself on closing, so ownership is given up before exec. FormInput keeps only
  // a plain pointer to it.
  FormInput = editor.get();
  editor.release()->exec();
  // The list is refilled after every run. A handed-back name additionally becomes the selection.
  if (handedBack) {
    SelectHandedBackBarcode(*handedBack);
  } else {
    FillBarcodeList();
  }
}

// A file saved outside "BarCodes" is not in the list: the selection's
// format stays as it was.
void TFormEditField::SelectHandedBackBarcode(const std::string& file) {
  // The refill comes first, so that a newly saved file in the folder has an entry to find.
  FillBarcodeList();
  const int entry = FindBarcodeItem(file);
  if (entry < 0) return;
  {
    // Setting the row under the guard keeps any change handler quiet. The explicit call below then
    // writes the format exactly once.
    TUpdatingGuard guard(updating_);
    BRCList->setCurrentIndex(entry);
  }
  BRCListChange();
}

void TFormEditField::BtnBordersClick() {
  // Both the scratch attribute set and the shared dialog must exist.
  if (scratch_ == nullptr || FormBorders == nullptr) return;
  const TModalParent parent(FormBorders, this);
  // Each change in the dialog marks the article touched and applies the scratch set at once, so
  // the canvas follows while the dialog is still open.
  FormBorders->OnBordersChanged = [this] {
    touched_ = true;
    ApplyAndRepaint();
  };
  FormBorders->SetAttributeSet(scratch_);
  FormBorders->exec();
  // After the run the callback and the set are cleared, so the shared dialog keeps nothing of this
  // editor.
  FormBorders->OnBordersChanged = nullptr;
  FormBorders->SetAttributeSet(nullptr);
}

void TFormEditField::BtnFieldsOrderClick() {
  if (element_ == nullptr) return;
  // The selection is released even when the method then returns because the element has no
  // children or the dialog is missing.
  ReleaseSelection();
  if (element_->ChildCount() == 0 || FormFieldsOrder == nullptr) return;
  const TModalParent parent(FormFieldsOrder, this);
  FormFieldsOrder->SetHost(this);
  FormFieldsOrder->SetFields(element_->Children.get());
  FormFieldsOrder->exec();
  // The host is cleared after the run, as with the borders dialog.
  FormFieldsOrder->SetHost(nullptr);
}
