/*
 * Builds and runs the save-article dialog and resolves where a custom article file lives under the
 * Customs folder. SetFileName must come before SetArticle, which lists the family folders found on
 * disk, selects the article's family and fills the code, file name and descriptions. OK runs
 * ValidateArticleSave and, only when it passes, WriteIntoArticle, then closes with 1. Cancel asks
 * first and closes with 2. Families are shown upper case and mapped back to the folder's real name
 * ignoring case whenever a path is built.
 */
#include "app/catalogue/FormSaveArt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <stdexcept>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FlagPictures.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/FreeText.h"
#include "app/catalogue/FormNewFam.h"
#include "app/widgets/NameValidator.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/CaptionWidths.h"
#include "app/widgets/UiText.h"
#include "core/archive/CatalogueEntries.h"
#include "core/archive/FindFile.h"
#include "core/model/Articolo.h"
#include "core/model/Descr.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace fs = std::filesystem;

namespace {

// Input limits: file name 10 characters, code 15, each description 30.
constexpr int kFileNameMax = 10;
constexpr int kCodeMax = 15;
constexpr int kDescriptionMax = 30;
// The object names of the eight description edits, in language order; index i belongs to language
// i + 1.
constexpr const char* kDescriptionEdits[] = {"EDescIT", "EDescEN", "EDescFR", "EDescSP",
                                             "EDescTE", "EDescRU", "EDescPL", "EDescCZ"};
constexpr int32_t kTextQuestionCaption = 1000;
constexpr int32_t kTextErrorCaption = 1001;
constexpr int32_t kStopFlags = 16;
// Yes and No, No as default, question icon.
constexpr int32_t kQuestionFlags = 292;
constexpr int32_t kAnswerYes = 6;

fs::path CustomsFolder(const fs::path& programFolder) {
  // Uses the real spelling of the Customs folder when one matches ignoring case, else the name as
  // given.
  return programFolder / FindNameIgnoringCase(programFolder, kCustomsFolder).value_or(kCustomsFolder);
}

// The names of the entries of folder that TFindFile finds with options, in
// its order.
std::vector<std::string> FoundNames(const fs::path& folder, const std::string& filter, TAttrOptions options) {
  TFindFile finder;
  finder.Directory = folder.string();
  finder.Filter = filter;
  finder.Attributes = options;
  finder.Execute();
  std::vector<std::string> names;
  // Only the last path component is kept, so the names are bare file or folder names.
  for (const std::string& file : finder.Files()) names.push_back(fs::path(file).filename().string());
  return names;
}

TDescr* Description(const TArticolo& article, int index) {
  // Null when the article has no description list or fewer than index + 1 descriptions.
  if (!article.Descriptions || index >= article.Descriptions->Count()) return nullptr;
  return article.Descriptions->ItemAs<TDescr>(index);
}

// Without blanks and control characters at both ends.
QString Trim(const QString& text) {
  // Blank means any code up to the space character or any Unicode space; for example "  AB\t"
  // becomes "AB".
  const auto blank = [](QChar c) { return c.unicode() <= ' ' || c.isSpace(); };
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.mid(first, last - first);
}

// Letters a to z turned to upper case, every other character kept.
QString AsciiUpper(const QString& text) { return QString::fromStdString(AsciiUpperCase(text.toStdString())); }

// A name of the file system (UTF-8) as the dialog lists it.
QString DiskName(const std::string& name) { return QString::fromStdString(name); }

}  // namespace

fs::path CustomArticlePath(const fs::path& programFolder, const QString& family, const QString& fileName) {
  // Family and file name are joined with a backslash into a stored form such as "PORTE\P1.art"
  // from " PORTE " and "P1"; ConfinedStoredPath resolves it inside Customs or gives nothing, which
  // raises here.
  const std::string stored = Trim(family).toStdString() + "\\" + Trim(fileName).toStdString() + ".art";
  const std::optional<fs::path> path = ConfinedStoredPath(CustomsFolder(programFolder), stored);
  if (!path) throw std::runtime_error("The custom article name \"" + stored + "\" is not valid.");
  return *path;
}

TFormSaveArt::TFormSaveArt(QWidget* owner) : QDialog(owner) {
  setObjectName("FormSaveArt");
  setWindowTitle("Salva articolo");
  // With only the title hint, the window has no close button of its own, so it closes through OK
  // or Cancel.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildFamilyRow());
  listFiles_ = new QListWidget(this);
  listFiles_->setObjectName("ListFiles");
  // Double-clicking an existing file takes its name; Preset comes first so the validator lets that
  // name stand as it is.
  connect(listFiles_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    fileNameValidator_->Preset(item->text());
    eFileName_->setText(item->text());
  });
  layout->addWidget(listFiles_, 1);
  layout->addWidget(BuildCodeRow());
  layout->addWidget(BuildDescriptions());
  ckStartJob_ = new QCheckBox(this);
  ckStartJob_->setObjectName("CKStartJob");
  ckStartJob_->setChecked(true);
  layout->addWidget(ckStartJob_);
  layout->addWidget(BuildButtons());
}

QWidget* TFormSaveArt::BuildFamilyRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  lFam_ = new QLabel(row);
  lFam_->setObjectName("LFam");
  cbFam_ = new QComboBox(row);
  cbFam_->setObjectName("CBFam");
  cbFam_->setEditable(false);
  // Picking another family lists that family's article files.
  connect(cbFam_, &QComboBox::currentIndexChanged, this, [this] { ListFamilyFiles(); });
  btnNewFam_ = new QPushButton(row);
  btnNewFam_->setObjectName("BtnNewFam");
  btnNewFam_->setAutoDefault(false);
  connect(btnNewFam_, &QPushButton::clicked, this, [this] { BtnNewFamClick(); });
  layout->addWidget(lFam_);
  layout->addWidget(cbFam_, 1);
  layout->addWidget(btnNewFam_);
  return row;
}

QWidget* TFormSaveArt::BuildCodeRow() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  lNewCod_ = new QLabel(row);
  lNewCod_->setObjectName("LNewCod");
  eFileName_ = new QLineEdit(row);
  eFileName_->setObjectName("EFileName");
  // The validator's settings allow the underscore and keep the case as typed.
  eFileName_->setMaxLength(kFileNameMax);
  fileNameValidator_ = new TNameValidator(eFileName_, {.UpperCase = false, .Filter = true, .Underscore = true});
  eFileName_->setValidator(fileNameValidator_);
  lCod_ = new QLabel(row);
  lCod_->setObjectName("LCod");
  // The code label and edit are hidden, although ValidateArticleSave still requires the code edit
  // not to be blank.
  lCod_->setVisible(false);
  eCodArt_ = new QLineEdit(row);
  eCodArt_->setObjectName("ECodArt");
  eCodArt_->setMaxLength(kCodeMax);
  eCodArt_->setVisible(false);
  layout->addWidget(lNewCod_);
  layout->addWidget(eFileName_, 1);
  layout->addWidget(lCod_);
  layout->addWidget(eCodArt_);
  return row;
}

QWidget* TFormSaveArt::BuildDescriptions() {
  auto* panel = new QWidget(this);
  auto* grid = new QGridLayout(panel);
  grid->setContentsMargins(0, 0, 0, 0);
  lNewDesc_ = new QLabel(panel);
  lNewDesc_->setObjectName("LNewDesc");
  grid->addWidget(lNewDesc_, 0, 0, 1, 2);
  QFont arial("Arial");
  arial.setPixelSize(13);
  for (int i = 0; i < kLanguages; ++i) {
    auto* flag = new QLabel(panel);
    // The flag and the validator's code page both use the language number i + 1.
    flag->setPixmap(FlagPicture(i + 1, 22, 14));
    QLineEdit* edit = new QLineEdit(panel);
    edit->setObjectName(kDescriptionEdits[i]);
    edit->setMaxLength(kDescriptionMax);
    edit->setFont(arial);
    edit->setValidator(new TCodePageValidator(edit, CodePageOfLanguage(i + 1)));
    eDesc_[static_cast<size_t>(i)] = edit;
    grid->addWidget(flag, i + 1, 0);
    grid->addWidget(edit, i + 1, 1);
  }
  return panel;
}

QWidget* TFormSaveArt::BuildButtons() {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  btnOk_ = new QPushButton(row);
  btnOk_->setObjectName("BtnOk");
  btnOk_->setDefault(true);
  btnCancel_ = new QPushButton(row);
  btnCancel_->setObjectName("BtnCancel");
  btnCancel_->setAutoDefault(false);
  connect(btnOk_, &QPushButton::clicked, this, [this] {
    accepted_ = true;
    accepted_ = ValidateArticleSave();
    if (!accepted_) return;
    WriteIntoArticle();
    QDialog::done(1);
  });
  connect(btnCancel_, &QPushButton::clicked, this, [this] { reject(); });
  layout->addStretch(1);
  layout->addWidget(btnOk_);
  layout->addWidget(btnCancel_);
  return row;
}

// Null only stores the pointer and leaves the widgets as they were.
void TFormSaveArt::SetArticle(TArticolo* article) {
  article_ = article;
  if (article == nullptr) return;
  // Cleared on each new article, so Accepted() reports only this use.
  accepted_ = false;
  ListFamilies();
  SelectFamily(UiString(article->Family));
  eCodArt_->setText(UiString(article->Code));
  // The offered name stays as it is, whatever it holds.
  fileNameValidator_->Preset(fileName_);
  eFileName_->setText(fileName_);
  for (int i = 0; i < kLanguages; ++i) {
    const TDescr* description = Description(*article, i);
    const int codePage = CodePageOfLanguage(i + 1);
    // Each description is decoded with its own language's code page; a language the article has no
    // description for shows an empty edit.
    eDesc_[static_cast<size_t>(i)]->setText(description ? ToQString(description->Text, codePage) : QString());
  }
}

QStringList TFormSaveArt::Families() const {
  QStringList families;
  for (int i = 0; i < cbFam_->count(); ++i) families << cbFam_->itemText(i);
  return families;
}

void TFormSaveArt::ListFamilies() {
  // Blocking signals keeps each addItem, which may make the first item current, from relisting
  // files.
  const QSignalBlocker blocker(cbFam_);
  cbFam_->clear();
  const fs::path customs = CustomsFolder(ProgramFolder());
  for (const std::string& name : FoundNames(customs, "*.*", {ffReadOnly, ffDirectory, ffArchive})) {
    cbFam_->addItem(DiskName(AsciiUpperCase(name)));
  }
  // No family is chosen after a reload; SelectFamily picks one.
  cbFam_->setCurrentIndex(-1);
}

void TFormSaveArt::SelectFamily(const QString& family) {
  const QString upper = AsciiUpper(family);
  int found = -1;
  for (int i = 0; i < cbFam_->count(); ++i) {
    // No break: with duplicate names, the last match wins; with none, found stays -1 and no family
    // is selected.
    if (cbFam_->itemText(i) == upper) found = i;
  }
  {
    const QSignalBlocker blocker(cbFam_);
    cbFam_->setCurrentIndex(found);
  }
  // Called directly, because the change signal was blocked while the index was set.
  ListFamilyFiles();
}

fs::path TFormSaveArt::FamilyFolder() const {
  const fs::path customs = CustomsFolder(ProgramFolder());
  const std::string disk = FamilyText().toStdString();
  // The combo box shows upper case, so the folder is found again ignoring case; for example
  // "PORTE" maps to a folder named "Porte", and an unmatched name is used as it stands.
  return customs / FindNameIgnoringCase(customs, disk).value_or(disk);
}

void TFormSaveArt::ListFamilyFiles() {
  listFiles_->clear();
  // With no family selected, or a blank one, the list stays empty.
  if (cbFam_->currentIndex() < 0 || FamilyText().isEmpty()) return;
  for (const std::string& name : FoundNames(FamilyFolder(), "*.art", {ffReadOnly, ffArchive})) {
    listFiles_->addItem(DiskName(fs::path(name).stem().string()));
  }
}

QString TFormSaveArt::FamilyText() const {
  return cbFam_->currentIndex() < 0 ? QString() : Trim(cbFam_->currentText());
}

QString TFormSaveArt::FileNameText() const { return Trim(eFileName_->text()); }

fs::path TFormSaveArt::ArticlePath() const { return CustomArticlePath(ProgramFolder(), FamilyText(), FileNameText()); }

void TFormSaveArt::BtnNewFamClick() {
  // FormNewFam is the program-wide dialog; without it, or unless it ends with 1, nothing changes.
  if (FormNewFam == nullptr) return;
  FormNewFam->SetFamilies(Families());
  if (FormNewFam->exec() != 1) return;
  const QString name = AsciiUpper(FormNewFam->ENewFam()->text());
  if (name.isEmpty()) return;
  if (!Families().contains(name)) {
    std::error_code error;
    const fs::path folder = CustomsFolder(ProgramFolder()) / name.toStdString();
    // create_directory returns false also for a folder that already exists; that case passes
    // is_directory, and only a real failure shows the error.
    if (!fs::create_directory(folder, error) && !fs::is_directory(folder)) {
      ShowErrorBox(QString::fromStdString(folder.string() + ": " + error.message()));
      return;
    }
    // The families are reread from disk so the new folder appears in the combo box.
    ListFamilies();
  }
  // This also selects a family that was already listed under that name.
  SelectFamily(name);
}

// Tells an error of the check; its answer is always no.
bool TFormSaveArt::Tell(int32_t text, QWidget* focus) {
  AskUser(UiText(text), UiText(kTextErrorCaption), kStopFlags, this);
  if (focus != nullptr) focus->setFocus();
  return false;
}

// The family and the file name become the article's family and code, free
// texts in the window language's code page: a family folder made in another
// window language may name characters this one cannot hold.
bool TFormSaveArt::ValidateArticleSave() {
  // The checks run in order: code, family, file name, code-page fit, then overwrite; the first one
  // that fails tells its text and focuses the matching widget.
  if (Trim(eCodArt_->text()).isEmpty()) return Tell(6321, nullptr);
  if (FamilyText().isEmpty()) return Tell(6322, cbFam_);
  if (FileNameText().isEmpty()) return Tell(6323, eFileName_);
  if (!TFreeText::Check({FamilyText(), FileNameText()}, this)) {
    (TFreeText::Bytes(FamilyText()) ? static_cast<QWidget*>(eFileName_) : cbFam_)->setFocus();
    return false;
  }
  // ArticlePath may raise std::runtime_error for a name that would leave Customs.
  if (!fs::exists(ArticlePath())) return true;
  const QString question = UiText(6324) + " " + FamilyText() + "\\" + FileNameText() + "\n" + UiText(6325);
  // An existing file is replaced only when the user answers yes; otherwise the file name gets the
  // focus for another name.
  if (AskUser(question, UiText(kTextQuestionCaption), kQuestionFlags, this) == kAnswerYes) return true;
  eFileName_->setFocus();
  return false;
}

void TFormSaveArt::WriteIntoArticle() {
  if (article_ == nullptr) return;
  // ValidateArticleSave made sure the code page holds both.
  article_->Code = TFreeText::Bytes(FileNameText()).value_or(article_->Code);
  article_->Family = TFreeText::Bytes(cbFam_->currentText()).value_or(article_->Family);
  for (int i = 0; i < kLanguages; ++i) {
    TDescr* description = Description(*article_, i);
    // A language the article has no description for is skipped, so text typed in that edit is not
    // written.
    if (description == nullptr) continue;
    // Descriptions are trimmed with QString::trimmed and encoded in their own language's code
    // page.
    description->Text = FromQString(eDesc_[static_cast<size_t>(i)]->text().trimmed(), CodePageOfLanguage(i + 1));
  }
}

void TFormSaveArt::reject() {
  // Cancel and Escape both ask first; a yes ends the dialog with 2, any other answer keeps it
  // open.
  if (AskUser(UiText(6320), UiText(kTextQuestionCaption), kQuestionFlags, this) == kAnswerYes) QDialog::done(2);
}

void TFormSaveArt::ApplyTexts() {
  // The caption is empty for a language whose title bars are to stay empty.
  setWindowTitle(TitleBarsEmpty(CurrentLanguage) ? QString() : UiText(6312));
  lFam_->setText(UiText(6313));
  lNewCod_->setText(UiText(6314));
  lCod_->setText(UiText(6315));
  lNewDesc_->setText(UiText(6316));
  ckStartJob_->setText(UiText(6317));
  btnNewFam_->setText(UiText(6318));
  btnNewFam_->setToolTip(UiText(6319));
  btnOk_->setText(UiText(1501));
  btnCancel_->setText(UiText(1500));
}

void TFormSaveArt::showEvent(QShowEvent* event) {
  setFont(LanguageFont());
  // The description edits keep Arial 13 px whatever font the window language sets.
  for (QLineEdit* edit : eDesc_) {
    QFont arial("Arial");
    arial.setPixelSize(13);
    edit->setFont(arial);
  }
  ApplyTexts();
  // The minimum width fits the caption of text 6312 in every language.
  setMinimumWidth(TitleBarWidth(font(), UiTextsOfEveryLanguage({6312}).front()));
  SetBackground(this, kWindowColour);
  QDialog::showEvent(event);
}
