// The generator window's imports: the two commands, their file dialogs, and
// the four readers at the list's current row.
#include <QFileDialog>
#include <QStringList>
#include <algorithm>
#include <exception>

#include "app/widgets/ErrorBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/LazyFileDialog.h"
#include "app/widgets/UiText.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRowScript.h"
#include "core/model/TrPrj.h"
#include "core/settings/StringDotComma.h"
#include "core/settings/LangTable.h"
#include "output/csv/CsvLines.h"
#include "output/csv/CsvRows.h"
#include "output/csv/CsvScripts.h"
#include "output/generator/FormGen.h"

#include "output/generator/GenDrawGrid.h"
#include "output/generator/GenImports.h"
#include "platform/codepage/CodePage.h"
#include "platform/paths/StoredPath.h"
#include "platform/text/AsciiCase.h"

namespace {

constexpr int32_t kTextBadCopies = 3109;
constexpr int32_t kTextShortCsvLine = 6469;
constexpr int32_t kCaptionError = 1001;
constexpr int32_t kFlagsStop = 0x10;
constexpr int32_t kFlagsInformation = 0x40;

std::string UpperExtension(const std::string& file) {
  return AsciiUpperCase(std::filesystem::path(file).extension().string());
}

// The file chosen in dialog, or an empty text after Cancel.
std::string ChooseFile(QFileDialog& dialog) {
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst().toStdString();
}

// The lines of a text file; an unreadable file shows why. A
// semicolon-separated file (unicode set) is read as UTF-8 lines, a code-page
// one through the window language's code page.
bool ReadLines(const std::string& file, std::vector<std::string>& lines, bool unicode = false) {
  try {
    if (!unicode) {
      lines = ReadTextLines(file);
    } else {
      bool utf8 = false;
      lines = SplitTextLines(FileUnicodeText(ReadFileBytes(file), utf8));
    }
    return true;
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return false;
  }
}

}  // namespace

void TFormGen::ImportGenerator() {
  if (state_->Generator() == nullptr) return;
  const std::string file = ChooseFile(genImportDialog_->Dialog());
  if (!file.empty()) ImportChosenFile(file, true);
}

void TFormGen::ImportText() {
  if (state_->Generator() == nullptr) return;
  const std::string file = ChooseFile(textImportDialog_->Dialog());
  if (!file.empty()) ImportChosenFile(file, false);
}

// The extension decides, not the dialog's filter.
void TFormGen::ImportChosenFile(const std::string& file, bool generatorCommand) {
  const std::string extension = UpperExtension(file);
  if (generatorCommand) {
    if (extension == ".GEN") {
      ImportGenTable(file);
    } else {
      ImportTgnFile(file);
    }
  } else if (extension == ".CSV") {
    ImportCsvRows(file);
  } else {
    ImportFixedText(file);
  }
}

int32_t TFormGen::BeginImport() {
  SetEditMode(TGenWindowState::emBrowse);
  SetModified(true);
  state_->InsertPosition = std::max(grid_->CurrentLine() - 1, 0);
  return state_->InsertPosition;
}

void TFormGen::EndImport(int32_t position) {
  state_->InsertPosition = position;
  state_->Rebind();
  grid_->Repaint();
}

// A damaged file inserts nothing, but the generator stays marked changed.
void TFormGen::ImportTgnFile(const std::string& file) {
  TGenMng* generator = state_->Generator();
  if (generator == nullptr) return;
  int32_t position = BeginImport();
  try {
    ::ImportTgnFile(file, *generator, position);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  EndImport(position);
}

void TFormGen::ImportGenTable(const std::string& file) {
  TGenMng* generator = state_->Generator();
  if (generator == nullptr) return;
  int32_t position = BeginImport();
  ::ImportGenTable(file, ProgramFolder(), *generator, position);
  EndImport(position);
}

void TFormGen::ImportFixedText(const std::string& file) {
  TGenMng* generator = state_->Generator();
  if (generator == nullptr) return;
  std::vector<std::string> lines;
  if (!ReadLines(file, lines)) return;
  if (!CheckFixedTextFile(lines)) {
    Ask(kTextBadCopies, kCaptionError, kFlagsStop);
    return;
  }
  int32_t position = BeginImport();
  const int32_t first = position;
  ImportFixedTextLines(lines, *generator, position);
  // The columns are counted in bytes: the file holds 8-bit text in the
  // window language's code page.
  for (int32_t i = first; i < position; ++i) DecodeRowTexts(*generator->Row(i), CodePageOfLanguage(CurrentLanguage));
  KeepImportedRowsInScripts(first, position);
  EndImport(position);
}

// The rows first to end - 1 just imported with UTF-8 texts are written in
// their scripts; when no script holds one of them, none is kept.
void TFormGen::KeepImportedRowsInScripts(int32_t first, int32_t& end) {
  TGenMng& generator = *state_->Generator();
  const QString refused = WriteRowsInScripts(generator, first, end);
  if (refused.isEmpty()) return;
  for (int32_t i = end - 1; i >= first; --i) generator.Rows->FreeAt(i);
  end = first;
  TellUnheldCharacters(refused, this);
}

// A line with too few values is told under the file's name, as a damaged
// file is; a line asking for too many copies imports nothing.
void TFormGen::ImportCsvRows(const std::string& file) {
  TTrPrj* job = state_->Job();
  if (job == nullptr || state_->Generator() == nullptr) return;
  std::vector<std::string> lines;
  if (!ReadLines(file, lines, true)) return;
  if (lines.empty()) return;
  const QString shortLine = QString::fromStdString(file) + "\n" + UiText(kTextShortCsvLine);
  TStringDotComma first;
  first.SplitText(lines.front());
  if (first.Count() < kCsvFirstLineValues) {
    AskUser(shortLine, UiText(kCaptionError), kFlagsInformation);
    return;
  }
  try {
    CheckCsvCopies(lines, file);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return;
  }
  int32_t position = BeginImport();
  const int32_t firstRow = position;
  const bool complete = ReadCsvGeneratorLines(lines, position, *job);
  KeepImportedRowsInScripts(firstRow, position);
  EndImport(position);
  if (!complete) AskUser(shortLine, UiText(kCaptionError), kFlagsStop);
}
