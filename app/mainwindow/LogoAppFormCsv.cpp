// The main window's semicolon-separated job files (opening one as a new job,
// writing a job back in that layout) and the generator grid's round trip.
#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/JobBuild.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/PrivateMessage.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/generator/GenMng.h"
#include "core/model/Articolo.h"
#include "core/model/JobName.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/DamagedFile.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/settings/StringDotComma.h"
#include "output/csv/CsvJob.h"
#include "output/csv/CsvLines.h"
#include "output/csv/CsvRows.h"
#include "output/csv/CsvScripts.h"
#include "output/csv/TextNumbers.h"
#include "output/generator/GenDrawGrid.h"
#include "platform/paths/AtomicFile.h"
#include "platform/paths/StoredPath.h"

namespace fs = std::filesystem;

namespace {

constexpr int32_t kTextShortLine = 6469;
constexpr int32_t kTextNoCode = 6470;
constexpr int32_t kTextNoArticle = 6471;
constexpr int32_t kTextStripTooLong = 6472;
constexpr int32_t kCaptionError = 1001;

void ShowCsvError(const std::string& text, QWidget* owner) {
  AskUser(UiString(text), UiText(kCaptionError), MB_OK | MB_ICONSTOP, owner);
}

// A line with too few values: the text under the file's name, as a damaged
// file is named.
void ShowShortLine(const std::string& fileName, QWidget* owner) {
  AskUser(QString::fromStdString(fileName) + "\n" + UiText(kTextShortLine), UiText(kCaptionError), MB_OK | MB_ICONSTOP,
          owner);
}

// The article the first line names, or none after its message.
std::unique_ptr<TArticolo> CsvArticle(const TArcMng& archive, const std::string& fileName,
                                      const std::string& firstLine, QWidget* owner) {
  TStringDotComma values;
  values.SplitText(firstLine);
  if (values.Count() < kCsvFirstLineValues) {
    ShowShortLine(fileName, owner);
    return nullptr;
  }
  const std::string code = TrimText(values[6]);
  if (code.empty()) {
    ShowCsvError(LangText(kTextNoCode), owner);
    return nullptr;
  }
  std::unique_ptr<TArticolo> article = FindArticleForCsv(archive, ProgramFolder(), code);
  if (!article) ShowCsvError(LangText(kTextNoArticle) + "\r\n" + code, owner);
  return article;
}

// The bytes of a CSV job. It is text: an empty file, or one holding control
// characters other than tabs and line ends, is reported as damaged.
std::string ReadCsvJobBytes(const std::string& fileName) {
  std::string bytes = ReadFileBytes(fileName);
  const auto control = [](char c) {
    return static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\r' && c != '\n';
  };
  if (bytes.empty() || std::any_of(bytes.begin(), bytes.end(), control)) {
    throw EDamagedFile(fileName, TFileKind::CsvJob);
  }
  return bytes;
}

}  // namespace

void TLogoAppForm::OpenCsvJob(const std::string& fileName) {
  std::error_code error;
  if (arcMng_ == nullptr || !fs::is_regular_file(fileName, error)) return;
  if (ShowJobOfFile(fileName)) return;
  std::unique_ptr<TArticolo> article;
  std::string text;
  bool utf8 = false;
  try {
    // The lines as the characters they hold; the first one names the
    // article, whose code is kept in the language's code page.
    text = FileUnicodeText(ReadCsvJobBytes(fileName), utf8);
    const std::vector<std::string> firstLines = SplitTextLines(text);
    if (firstLines.empty()) throw EDamagedFile(fileName, TFileKind::CsvJob);
    CheckCsvCopies(firstLines, fileName);
    article = CsvArticle(*arcMng_, fileName, LanguageText(firstLines.front()), this);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  if (!article) return;
  std::unique_ptr<TPiastra> plate = arcMng_->LoadPlateCollection(article->PlateName);
  if (!plate) return;
  auto newJob = std::make_unique<TTrPrj>();
  newJob->FromCsv = true;
  newJob->FilePath = fileName;
  newJob->Modified = false;
  SetJobName(*newJob, QString::fromStdString(fs::path(fileName).filename().string()));
  TTrPrj* job = BuildJob(*projects_, std::move(newJob), std::move(article), std::move(plate));
  ResetJobView();
  const std::vector<std::string> lines = SplitTextLines(text);
  job->CsvUtf8 = utf8;
  int32_t position = -1;
  if (!ReadCsvGeneratorLines(lines, position, *job)) ShowShortLine(fileName, this);
  if (!CsvRowsInScripts(*job)) return;
  try {
    if (job->HasCustomStrips && ApplyCsvStrips(*job) == TCsvStripResult::TooLong) {
      ShowCsvError(LangText(kTextStripTooLong), this);
    }
    job->Generator->Run();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  ShowToolWindows();
  UpdateCaption();
  ResetJobView();
  ++JobCounter;
  job->SelectFirstInputField();
  PostPrivateMessage(FormProp, UM_PROPS_FOCUS_TEXT);
  Post(UM_AUTO_GEN_GRID);
}

// A job whose texts hold no script any more: it is closed after the
// message, as if it was never opened.
bool TLogoAppForm::CsvRowsInScripts(TTrPrj& job) {
  const QString refused = WriteRowsInScripts(*job.Generator, 0, job.Generator->RowCount());
  if (refused.isEmpty()) return true;
  TellUnheldCharacters(refused, this);
  projects_->CloseJob(&job);
  if (projects_->Count() == 0) {
    HideToolWindows();
  } else {
    projects_->SetCurrent(0);
  }
  ResetJobView();
  return false;
}

void TLogoAppForm::SaveCsvJob(TTrPrj& job, const std::string& fileName) {
  WriteFileAtomically(fileName, CsvJobFileBytes(CsvJobText(job), job.CsvUtf8));
  job.FilePath = fileName;
  job.Modified = false;
  projects_->UpdateJobCaption(&job);
}

void TLogoAppForm::AShowGenGridExecute() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr || FormGridGen == nullptr) return;
  if (FormGen != nullptr) FormGen->SetEditMode(TGenWindowState::emBrowse);
  showMinimized();
  setEnabled(false);
  FormGridGen->SetGenMng(job->Generator.get());
  FormGridGen->show();
  FormGridGen->raise();
  FormGridGen->activateWindow();
}

// A run that fails (a row asking for too many copies) is shown; the rows
// stay pending.
void TLogoAppForm::RefreshGenerator() {
  if (FormGen == nullptr) return;
  FormGen->Grid()->Repaint();
  try {
    FormGen->RunGenerator();
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}
