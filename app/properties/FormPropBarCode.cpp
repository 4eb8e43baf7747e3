// The properties window's Barcode page (the format and rotation of the
// selected fields, the barcode format editor's runs) and its borders
// button.
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <algorithm>
#include <filesystem>
#include <vector>

#include "app/widgets/ErrorBox.h"
#include "app/properties/FormBorders.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/properties/FormProp.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int32_t kRotations[4] = {0, 900, 1800, 2700};

// The list's name of a format file: the file name cut where its own
// extension first occurs ("a.brc.brc" lists as "a").
QString FormatName(const std::string& path) {
  const std::string name = std::filesystem::path(path).filename().string();
  const size_t dot = name.rfind('.');
  if (dot == std::string::npos) return UiString(name);
  const std::string extension = name.substr(dot);
  return UiString(name.substr(0, name.find(extension)));
}

}  // namespace

QWidget* TFormProp::BuildBarCodePage() {
  sheetBarCode_ = new QWidget(this);
  sheetBarCode_->setObjectName("SheetBarCode");
  auto* grid = new QGridLayout(sheetBarCode_);
  grid->setContentsMargins(4, 4, 4, 4);
  grid->setSpacing(3);
  lBarCode_ = new QLabel("Bar Code", sheetBarCode_);
  lBarCode_->setObjectName("LBarCode");
  brcList_ = new QComboBox(sheetBarCode_);
  brcList_->setObjectName("BRCList");
  btnNewBarCode_ = new QPushButton("Nuovo", sheetBarCode_);
  btnNewBarCode_->setObjectName("BtnNewBarCode");
  btnModBarCode_ = new QPushButton("Modifica", sheetBarCode_);
  btnModBarCode_->setObjectName("BtnModBarCode");
  for (QPushButton* b : {btnNewBarCode_, btnModBarCode_}) b->setAutoDefault(false);
  lRotation_ = new QLabel("Rotazione:", sheetBarCode_);
  lRotation_->setObjectName("LRotation");
  brcRotList_ = new QComboBox(sheetBarCode_);
  brcRotList_->setObjectName("BRCRotList");
  brcRotList_->addItems({"0", "90", "180", "270"});
  lText1_ = new QLabel("Testo:", sheetBarCode_);
  lText1_->setObjectName("LText1");
  eText1_ = new TPropTextBox(sheetBarCode_);
  eText1_->setObjectName("EText1");
  grid->addWidget(lBarCode_, 0, 0, 1, 2);
  grid->addWidget(brcList_, 1, 0, 1, 2);
  grid->addWidget(btnNewBarCode_, 2, 0);
  grid->addWidget(btnModBarCode_, 2, 1);
  grid->addWidget(lRotation_, 3, 0);
  grid->addWidget(brcRotList_, 3, 1);
  grid->addWidget(lText1_, 4, 0, 1, 2);
  grid->addWidget(eText1_, 5, 0, 1, 2);
  grid->setRowStretch(6, 1);
  return sheetBarCode_;
}

void TFormProp::ApplyBarCodeTexts() {
  brcRotList_->setToolTip(UiText(6489));
  lRotation_->setText(UiText(6490));
  btnNewBarCode_->setText(UiText(6491));
  btnNewBarCode_->setToolTip(UiText(6492));
  btnModBarCode_->setText(UiText(6493));
  btnModBarCode_->setToolTip(UiText(6494));
}

void TFormProp::ListBarCodeFiles() {
  TPropEditor::TUpdating updating(editor_);
  const std::filesystem::path folder =
      ConfinedStoredPath(ProgramFolder(), "BarCodes").value_or(ProgramFolder() / "BarCodes");
  FindBRC.Directory = folder.string();
  FindBRC.Filter = "*.brc";
  FindBRC.Execute();
  brcList_->clear();
  struct TItem {
    QString Text;
    int Index;
  };
  std::vector<TItem> items;
  const std::vector<std::string>& files = FindBRC.Files();
  for (size_t i = 0; i < files.size(); ++i) items.push_back({FormatName(files[i]), static_cast<int>(i)});
  std::stable_sort(items.begin(), items.end(), [](const TItem& a, const TItem& b) {
    return QString::compare(a.Text, b.Text, Qt::CaseInsensitive) < 0;
  });
  for (const TItem& item : items) brcList_->addItem(item.Text, item.Index);
  brcList_->setCurrentIndex(-1);
}

int TFormProp::IndexOfBarCodeFile(const std::string& path) const {
  const std::string wanted = AsciiUpperCase(path);
  const std::vector<std::string>& files = FindBRC.Files();
  for (int i = 0; i < brcList_->count(); ++i) {
    const int file = brcList_->itemData(i).toInt();
    if (file >= 0 && file < static_cast<int>(files.size()) && AsciiUpperCase(files[file]) == wanted) return i;
  }
  return -1;
}

std::string TFormProp::SelectedBarCodeFile() const {
  const int index = brcList_->currentIndex();
  if (index < 0) return std::string();
  const int file = brcList_->itemData(index).toInt();
  const std::vector<std::string>& files = FindBRC.Files();
  return file >= 0 && file < static_cast<int>(files.size()) ? files[file] : std::string();
}

// A value the fields do not share shows no item; a rotation that is none
// of the four leaves the list as it is.
void TFormProp::LoadBarCodePage() {
  const TAttrField* set = editor_.EditSet();
  if (set == nullptr) return;
  brcList_->setCurrentIndex(set->Same(apBarcodeFile) ? IndexOfBarCodeFile(set->BarcodeFile) : -1);
  if (!set->Same(apBarcodeRotation)) {
    brcRotList_->setCurrentIndex(-1);
    return;
  }
  const int32_t* found = std::find(std::begin(kRotations), std::end(kRotations), set->BarcodeRotation);
  if (found != std::end(kRotations)) brcRotList_->setCurrentIndex(static_cast<int>(found - std::begin(kRotations)));
}

void TFormProp::BRCListChange() {
  const std::string path = SelectedBarCodeFile();
  editor_.Edit(apBarcodeFile, [&path](TAttrField& s) { s.BarcodeFile = path; });
}

void TFormProp::BRCRotListChange() {
  const int index = brcRotList_->currentIndex();
  if (index < 0 || index > 3) return;
  editor_.Edit(apBarcodeRotation, [index](TAttrField& s) { s.BarcodeRotation = kRotations[index]; });
}

void TFormProp::BtnNewBarCodeClick() { RunBarCodeEditor(std::string()); }

// Without a chosen format, Change is New. The listed path is passed as it
// is (another letter case would name another file here).
void TFormProp::BtnModBarCodeClick() { RunBarCodeEditor(FormatToModify()); }

// The chosen format; else the format file the selected fields share when it
// exists but the list cannot show it (a path kept as the article has it,
// relative to the program folder), found as the plate drawing finds it, so
// that Change opens that format or names the file when it is damaged.
std::string TFormProp::FormatToModify() const {
  const std::string listed = SelectedBarCodeFile();
  if (!listed.empty()) return listed;
  const TAttrField* set = editor_.EditSet();
  if (set == nullptr || !set->Same(apBarcodeFile) || set->BarcodeFile.empty()) return std::string();
  return FindStoredFile(set->BarcodeFile, "BarCodes").string();
}

// Only the name handed back by this run is applied: an editor closed
// without saving leaves the selection's format as it is, and so does a
// format saved outside "BarCodes" (it is not in the list).
void TFormProp::RunBarCodeEditor(const std::string& format) {
  LastBarCodeFile.clear();
  if (!ShowBarCodeEditor(format)) return;
  ListBarCodeFiles();
  if (LastBarCodeFile.empty()) return;
  const int index = IndexOfBarCodeFile(LastBarCodeFile);
  if (index < 0) return;
  {
    TPropEditor::TUpdating updating(editor_);
    brcList_->setCurrentIndex(index);
  }
  BRCListChange();
}

// The barcode format editor's run, with the format loaded when one is
// given: false when the format could not be loaded (the editor is freed
// unshown).
bool TFormProp::ShowBarCodeEditor(const std::string& format) {
  QPointer<TFormInput> editor = new TFormInput(this);
  FormInput = editor;
  editor->SetHandBack([this](const std::string& fileName) { LastBarCodeFile = fileName; });
  if (!format.empty()) {
    try {
      editor->LoadFormat(format);
    } catch (const std::exception& e) {
      ShowErrorBox(QString::fromLocal8Bit(e.what()));
      delete editor.data();
      return false;
    }
  }
  editor->exec();
  // The editor frees itself when it closes.
  return true;
}

void TFormProp::BtnBordersClick() {
  if (EditSet() == nullptr || FormBorders == nullptr) return;
  struct TClearCallback {
    ~TClearCallback() {
      if (FormBorders != nullptr) FormBorders->OnBordersChanged = nullptr;
    }
  } clear;
  FormBorders->OnBordersChanged = [this] { ApplyAndRedraw(); };
  FormBorders->SetAttributeSet(EditSet());
  FormBorders->exec();
}

void TFormProp::ApplyAndRedraw() { editor_.ApplyAndRedraw(); }
