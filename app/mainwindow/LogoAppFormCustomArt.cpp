// The custom article commands of the Tools menu: customising an article in
// the article editor and saving it as a custom article file, and deleting
// a custom article file (with its family folder once it holds no article).
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/widgets/ErrorBox.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/archive/DiskNames.h"
#include "core/archive/FindFile.h"
#include "core/model/Articolo.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/AtomicSave.h"
#include "platform/paths/StoredPath.h"

namespace fs = std::filesystem;

namespace {

constexpr uint8_t kModeCustomise = 2;
constexpr uint8_t kModeDelete = 3;
constexpr int32_t kTextDeleteQuestion = 5003;
constexpr int32_t kTextQuestionCaption = 1000;
constexpr int32_t kAnswerYes = 6;

// The family folder of an entry under "Customs": the folder of its file, or
// for an archive entry the folder named after its family. None when that
// would not be a folder directly inside "Customs".
std::optional<fs::path> CustomFamilyFolder(const TInfoArticolo& entry) {
  const fs::path program = ProgramFolder();
  const fs::path customs = program / FindNameIgnoringCase(program, kCustomsFolder).value_or(kCustomsFolder);
  std::optional<fs::path> folder;
  if (!entry.CustomPath.empty()) {
    folder = fs::path(entry.CustomPath).parent_path();
  } else if (!entry.FamilyCode.empty()) {
    folder = ConfinedStoredPath(customs, NameToDisk(entry.FamilyCode));
  }
  if (!folder) return std::nullopt;
  std::error_code ec;
  const fs::path inside = fs::weakly_canonical(*folder, ec).parent_path();
  if (ec || inside != fs::weakly_canonical(customs, ec) || ec) return std::nullopt;
  return folder;
}

}  // namespace

void TLogoAppForm::BuildCustomArticleCommands() {
  for (const char* name : {"MenuArtCust", "MenuDelCustArt"}) Action(name)->setEnabled(true);
  ConnectAction("MenuArtCust", [this] { MenuArtCustClick(); });
  ConnectAction("MenuDelCustArt", [this] { MenuDelCustArtClick(); });
}

void TLogoAppForm::MenuArtCustClick() {
  std::unique_ptr<TArticolo> article;
  QString offeredName;
  {
    TFormChooseOne catalogue(this);
    if (!ChooseFromCatalogue(catalogue, kModeCustomise)) return;
    const TInfoArticolo& entry = *catalogue.Chosen();
    try {
      article = LoadCatalogueArticle(*arcMng_, entry);
    } catch (const std::exception& e) {
      ShowErrorBox(QString::fromLocal8Bit(e.what()));
      return;
    }
    if (!article) return;
    // A custom entry offers its own file name; the custom entries go with
    // the catalogue.
    if (!entry.CustomPath.empty()) offeredName = QString::fromStdString(fs::path(entry.CustomPath).stem().string());
  }
  try {
    RunArticleEditor(article.get());
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  SaveCustomArticle(std::move(article), offeredName);
}

// The save dialog for a customised article; with OK the article is written
// and starts a job when the dialog asks for one, else it is dropped.
void TLogoAppForm::SaveCustomArticle(std::unique_ptr<TArticolo> article, const QString& offeredName) {
  bool startJob = false;
  {
    TFormSaveArt dialog(this);
    dialog.SetFileName(offeredName);
    dialog.SetArticle(article.get());
    if (dialog.exec() != 1) return;
    try {
      const fs::path file = dialog.ArticlePath();
      SaveStreamAtomically(file, [&article](TObjectStream& stream) { stream.Put(*article); });
    } catch (const std::exception& e) {
      ShowErrorBox(QString::fromLocal8Bit(e.what()));
      return;
    }
    startJob = dialog.CKStartJob()->isChecked();
  }
  if (startJob) {
    try {
      NewJobWithArticle(std::move(article));
    } catch (const std::exception& e) {
      ShowErrorBox(QString::fromLocal8Bit(e.what()));
    }
  }
  ++JobCounter;
}

void TLogoAppForm::MenuDelCustArtClick() {
  TFormChooseOne catalogue(this);
  catalogue.SetMode(kModeDelete);
  catalogue.SetArchive(arcMng_);
  catalogue.BtnApriLavoro()->hide();
  if (catalogue.exec() != 1 || catalogue.Chosen() == nullptr) return;
  const TInfoArticolo& entry = *catalogue.Chosen();
  if (!entry.CustomPath.empty()) {
    const QString question = UiText(kTextDeleteQuestion) + " " + UiString(entry.ArticleCode);
    if (AskUser(question, UiText(kTextQuestionCaption), MB_YESNO | MB_ICONQUESTION, this) == kAnswerYes) {
      // A file that cannot be deleted stays, without a message.
      std::error_code ignored;
      fs::remove(fs::path(entry.CustomPath), ignored);
    }
  }
  RemoveEmptyCustomFamily(entry);
}

// A family folder without custom article files goes; one that still holds
// other files cannot be removed and stays.
void TLogoAppForm::RemoveEmptyCustomFamily(const TInfoArticolo& entry) {
  const std::optional<fs::path> folder = CustomFamilyFolder(entry);
  if (!folder) return;
  TFindFile findFilesFam;
  findFilesFam.Directory = folder->string();
  findFilesFam.Filter = "*.art";
  findFilesFam.Execute();
  if (!findFilesFam.Files().empty()) return;
  std::error_code ignored;
  fs::remove(*folder, ignored);
}
