// The article editor's barcode formats and the dialogs it runs: the
// barcode format editor, the borders dialog and the field order dialog.
#include <QComboBox>
#include <algorithm>
#include <utility>
#include <vector>

#include "app/lib/FormEditField.h"
#include "app/lib/FormMessageBox.h"
#include "app/lib/PageValues.h"
#include "app/lib/StretchHandle.h"
#include "app/lib/UiText.h"
#include "core/archive/FindFile.h"
#include "core/attr/AttrField.h"
#include "core/model/BaseField.h"
#include "platform/paths/StoredPath.h"

namespace {

// The barcode formats are the files matching this mask in the BarCodes folder under the program
// folder.
constexpr char kBarcodeFolder[] = "BarCodes";
constexpr char kBarcodeMask[] = "*.brc";
constexpr int32_t kInformationCaption = 1002;
constexpr int32_t kInformationOk = 64;

// Until the dialog's own window is part of the program, its command says
// so instead of doing nothing.
void NotAvailableYet(QWidget* owner) {
  AskUser(QStringLiteral("This dialog is not available yet."), UiText(kInformationCaption), kInformationOk, owner);
}

}  // namespace

void TFormEditField::FillBarcodeList() {
  // Guarded so that refilling the list does not write a format to the selection through
  // BRCListChange.
  TUpdatingGuard guard(updating_);
  TFindFile find;
  find.Directory = (ProgramFolder() / kBarcodeFolder).string();
  find.Filter = kBarcodeMask;
  find.Execute();
  barcodeFiles_ = find.Files();
  // A sorted list: entries in alphabetical order, letter case ignored.
  std::vector<std::pair<QString, int>> entries;
  for (size_t i = 0; i < barcodeFiles_.size(); ++i) {
    // Each item carries the index of its file in barcodeFiles_, not its row, because sorting
    // reorders rows; barcodeFiles_ must keep its order while these items exist.
    entries.emplace_back(QString::fromLocal8Bit(TPageValues::BarcodeEntryName(barcodeFiles_[i])), static_cast<int>(i));
  }
  // Stable, so names equal but for letter case keep the order the search found them in.
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
    return a.first.compare(b.first, Qt::CaseInsensitive) < 0;
  });
  BRCList->clear();
  for (const auto& [name, index] : entries) BRCList->addItem(name, index);
  // The refilled list shows no format until a caller selects one.
  BRCList->setCurrentIndex(-1);
}

int TFormEditField::FindBarcodeItem(const std::string& path) const {
  if (path.empty()) return -1;
  // An empty path finds no item. Otherwise the path's file index is turned into the row holding
  // it, so a file at index 3 sorted to the top gives row 0.
  const int file = TPageValues::FindBarcodeFile(barcodeFiles_, path);
  return file < 0 ? -1 : BRCList->findData(file);
}

void TFormEditField::BRCListChange() {
  if (updating_) return;
  const int entry = BRCList->currentIndex();
  // No row, or an index outside barcodeFiles_, writes an empty path, which clears the selection's
  // format.
  const int file = entry >= 0 ? BRCList->itemData(entry).toInt() : -1;
  const std::string path = file >= 0 && file < static_cast<int>(barcodeFiles_.size())
                               ? barcodeFiles_[static_cast<size_t>(file)]
                               : std::string();
  EditAttribute(apBarcodeFile, [&path](TAttrField& s) { s.BarcodeFile = path; });
}

void TFormEditField::BRCRotListChange() {
  // Unlike the format list, no row leaves the rotation as it is.
  if (updating_ || BRCRotList->currentIndex() < 0) return;
  const int32_t rotation = TPageValues::RotationOfEntry(BRCRotList->currentIndex());
  EditAttribute(apBarcodeRotation, [rotation](TAttrField& s) { s.BarcodeRotation = rotation; });
}

void TFormEditField::BtnNewBarCodeClick() { RunBarcodeEditor(std::string()); }

void TFormEditField::BtnModBarCodeClick() {
  const int entry = BRCList->currentIndex();
  // With no format chosen, modify acts as new.
  if (entry < 0) {
    RunBarcodeEditor(std::string());
    return;
  }
  const auto file = static_cast<size_t>(BRCList->itemData(entry).toInt());
  RunBarcodeEditor(file < barcodeFiles_.size() ? barcodeFiles_[file] : std::string());
}

void TFormEditField::RunBarcodeEditor(const std::string& file) {
  (void)file;
  NotAvailableYet(this);
}

// A file saved outside "BarCodes" is not in the list: the selection's
// format stays as it was.
void TFormEditField::SelectHandedBackBarcode(const std::string& file) {
  FillBarcodeList();
  const int entry = FindBarcodeItem(file);
  if (entry < 0) return;
  {
    // The row is set under the guard and the change is then applied by one explicit call. It is
    // applied once, even when the row was already current and no change signal would come.
    TUpdatingGuard guard(updating_);
    BRCList->setCurrentIndex(entry);
  }
  BRCListChange();
}

void TFormEditField::BtnBordersClick() {
  if (scratch_ == nullptr) return;
  NotAvailableYet(this);
}

void TFormEditField::BtnFieldsOrderClick() {
  if (element_ == nullptr) return;
  ReleaseSelection();
  if (element_->ChildCount() == 0) return;
  NotAvailableYet(this);
}
