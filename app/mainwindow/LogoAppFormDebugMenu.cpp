// The main window's developer commands, in the menu "Debug" that is never
// shown: articles built from the test drawings of "DXFTest2", kept in
// DevArticle, edited, saved, loaded and placed on the current job; test
// plates; the mouse modes; the plotter-font preview; the language switch.
#include <QAction>
#include <QDockWidget>
#include <QFileDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>

#include "app/mainwindow/DxfWindowUi.h"
#include "app/widgets/ErrorBox.h"
#include "app/articleeditor/FormEditField.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/JobBuild.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/MessageBoxFlags.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/QtFileFilter.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrState.h"
#include "core/dxf/DxfTemplates.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/DamagedFile.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/canvas/PainterCanvas.h"
#include "platform/canvas/ScreenCaps.h"
#include "platform/paths/StoredPath.h"
#include "platform/print/PlotterCanvas.h"
#include "platform/print/PrinterObject.h"

namespace {

// The test drawing of each "Crea Articolo" item and the code of the article
// it makes; the fourth drawing serves "Edit direct".
struct TTestDrawing {
  const char* Item;
  const char* File;
  const char* Code;
};
constexpr TTestDrawing kArticleDrawings[] = {
    {"MenuDebugCreaArt1", "DXFTest2\\StripDT3.dxf", "DT-3"},
    {"MenuDebugCreaArt2", "DXFTest2\\StripDT2H.dxf", "DT-2H"},
    {"MenuDebugCreaArt3", "DXFTest2\\StripDT5V.dxf", "DT-5V"},
};
constexpr char kEditDirectDrawing[] = "DXFTest2\\EditDirect.dxf";

// The article of a test drawing of the program folder; none when the
// drawing is missing.
std::unique_ptr<TArticolo> ArticleFromTestDrawing(const char* drawing) {
  const auto file = ConfinedStoredPath(ProgramFolder(), drawing);
  if (!file) return nullptr;
  return ArticleFromDxf(*file, ScreenCaps(), ProgramDxfReaderUi(), ProgramDxfTemplateUi());
}

// The device values of a printer object: a plotter's from its paper, a
// printer's from its queue (a printer without queue is taken as a PDF page).
DeviceCaps PrinterObjectCaps(const TPrinterObject& printer) {
  if (printer.Technology() == kTechnologyPlotter) return PlotterCanvas::CapsFor(printer.DeviceMode().Settings());
  QPrinter device(QPrinter::HighResolution);
  if (printer.QueueExists()) {
    printer.ConfigurePrinter(device);
  } else {
    device.setOutputFormat(QPrinter::PdfFormat);
  }
  return PainterCanvas::CapsOf(device, Technology::RasterPrinter);
}

QWidget* HostOf(QWidget* form, QDockWidget* dock) {
  if (form == nullptr) return nullptr;
  return dock != nullptr && dock->widget() == form ? static_cast<QWidget*>(dock) : form;
}

}  // namespace

void TLogoAppForm::BuildDebugMenu() {
  QMenu* debug = AddMenu(nullptr, "MenuDebug", QStringLiteral("Debug"));
  debug->menuAction()->setVisible(false);
  auto item = [this, debug](const char* name, const QString& caption, const std::function<void()>& handler) {
    QAction* action = AddAction(debug, name, caption);
    action->setEnabled(true);
    connect(action, &QAction::triggered, this, handler);
  };
  item("MenuDebugEditDirect", "Edit direct", [this] { MenuDebugEditDirectClick(); });
  item("MenuDebugShowProp", "Show Properties Win", [this] { MenuDebugShowPropClick(); });
  item("MenuDebugShowGen", "Show Generator Win", [this] { MenuDebugShowGenClick(); });
  item("MenuDebufPlot", "Stampa su plotter", [this] { TestPrintExecute(true); });
  const std::function<void()> create[] = {[this] { MenuDebugCreaArt1Click(); }, [this] { MenuDebugCreaArt2Click(); },
                                          [this] { MenuDebugCreaArt3Click(); }};
  for (int i = 0; i < 3; ++i) {
    item(kArticleDrawings[i].Item, QStringLiteral("Crea Articolo ") + QLatin1String(kArticleDrawings[i].Code),
         create[i]);
  }
  item("MenuDebugEdit", "Edit Articolo", [this] { MenuDebugEditClick(); });
  item("MenuDebugSave", "Salva articolo", [this] { MenuDebugSaveClick(); });
  item("MenuDebugLoad", "Carica Articolo", [this] { MenuDebugLoadClick(); });
  item("MenuDebugLoadAndPlace", "Carica articolo ed aggiungilo in piastra", [this] { MenuDebugLoadAndPlaceClick(); });
  item("MenuDebugLoadAndCharge", "Carica articolo e riempi piastre", [this] { MenuDebugLoadAndChargeClick(); });
  item("MenuDebugAddFromMem", "Aggiungi in piastra l'articolo in memoria", [this] { MenuDebugAddFromMemClick(); });
  item("MenuDebugHookFields", "Aggancia gli articoli agli ancoraggi", [this] { MenuDebugHookFieldsClick(); });
  item("MenuTogglePlotterFont", "Toggle force plotter font", [this] { MenuTogglePlotterFontClick(); });
  item("MenuDebugHintFields", "Hint sui campi", [this] { MenuDebugHintFieldsClick(); });
  item("MenuDebugHintArticoli", "Hint sugli articoli", [this] { MenuDebugHintArticoliClick(); });
  item("MenuDebugHintZoom", "Hint per Zoom", [this] { MenuDebugHintZoomClick(); });
  item("MenuDebugAddPiastra", "Aggiungi piastra", [this] { MenuDebugAddPiastraClick(); });
  item("MenuDebugTestLang1", "Test DLL Lang 1", [this] { MenuDebugTestLang1Click(); });
  item("MenuDebugTestLang2", "Test DDL Lang 2", [this] { MenuDebugTestLang2Click(); });
}

void TLogoAppForm::MenuDebugEditDirectClick() {
  std::unique_ptr<TArticolo> article = ArticleFromTestDrawing(kEditDirectDrawing);
  RunArticleEditor(article.get());
}

void TLogoAppForm::MenuDebugShowPropClick() {
  if (QWidget* host = HostOf(FormProp, propDock_)) host->show();
}

void TLogoAppForm::MenuDebugShowGenClick() {
  if (QWidget* host = HostOf(FormGen, genDock_)) host->show();
}

// The article held before goes, also when the drawing is missing; a drawing
// that cannot be read keeps it.
void TLogoAppForm::CreateDevArticle(int index) {
  std::unique_ptr<TArticolo> article = ArticleFromTestDrawing(kArticleDrawings[index].File);
  if (article) article->Code = kArticleDrawings[index].Code;
  DevArticle = std::move(article);
}

void TLogoAppForm::MenuDebugCreaArt1Click() { CreateDevArticle(0); }
void TLogoAppForm::MenuDebugCreaArt2Click() { CreateDevArticle(1); }
void TLogoAppForm::MenuDebugCreaArt3Click() { CreateDevArticle(2); }

void TLogoAppForm::MenuDebugEditClick() {
  if (!DevArticle) {
    AskUser(UiText(3102), UiText(1001), MB_ICONINFORMATION, this);
    return;
  }
  RunArticleEditor(DevArticle.get());
}

QString TLogoAppForm::ChooseDevArticleFile(bool save) {
  QFileDialog dialog(this, QString(), QString::fromStdString(ProgramFolder().string()), QtFileFilter(jobFileFilter_));
  dialog.setObjectName(save ? "SaveDialog" : "OpenDialog");
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return dialog.selectedFiles().first();
}

void TLogoAppForm::MenuDebugSaveClick() {
  if (!DevArticle) return;
  const QString fileName = ChooseDevArticleFile(true);
  if (fileName.isEmpty()) return;
  try {
    SaveStreamAtomically(fileName.toStdString(), [this](TObjectStream& stream) { stream.Put(*DevArticle); });
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
}

// The article of a file chosen in the open dialog; none when the dialog is
// cancelled, or, after the error box, when the file holds no article.
std::unique_ptr<TArticolo> TLogoAppForm::ReadDevArticleFile() {
  const QString fileName = ChooseDevArticleFile(false);
  if (fileName.isEmpty()) return nullptr;
  try {
    const std::filesystem::path file(fileName.toStdString());
    return ReadCheckedFile(file, TFileKind::CustomArticle, [&] {
      TObjectStream stream(file, fmOpenRead);
      std::unique_ptr<TArticolo> read = stream.GetAs<TArticolo>();
      stream.CheckAtEnd();
      return read;
    });
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
  }
  return nullptr;
}

void TLogoAppForm::MenuDebugLoadClick() {
  std::unique_ptr<TArticolo> article = ReadDevArticleFile();
  if (article) DevArticle = std::move(article);
}

// The article and the job copies of its sub-articles join the job; the
// article takes the first free slot of the current plate where it fits.
void TLogoAppForm::PlaceInCurrentJob(TTrPrj& job, std::unique_ptr<TArticolo> article) {
  TArticolo* added = AddWithSubArticles(job, std::move(article));
  if (TPiastra* plate = job.CurrentPlate()) plate->PlaceArticle(added);
  paintBox_->update();
}

void TLogoAppForm::MenuDebugLoadAndPlaceClick() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return;
  std::unique_ptr<TArticolo> article = ReadDevArticleFile();
  if (article) PlaceInCurrentJob(*job, std::move(article));
}

// The sub-articles' job copies are recorded, so that filling places them
// beside every strip of the article.
void TLogoAppForm::MenuDebugLoadAndChargeClick() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return;
  std::unique_ptr<TArticolo> article = ReadDevArticleFile();
  if (!article) return;
  TArticolo* added = article.get();
  job->AddArticle(std::move(article));
  for (int32_t i = 0; i < added->SubArticles->Count(); ++i) {
    std::unique_ptr<TArticolo> copy = added->GetSubArticle(i);
    added->SubArticle(i)->SubCopy = copy.get();
    job->AddArticle(std::move(copy));
  }
  for (int32_t p = 0; p < job->PlateCount(); ++p) job->Plate(p)->FillWithArticle(*added);
  paintBox_->update();
}

// A copy goes into the job, so that the job and DevArticle each free their
// own article.
void TLogoAppForm::MenuDebugAddFromMemClick() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr || !DevArticle) return;
  PlaceInCurrentJob(*job, DeepCopy(*DevArticle));
}

void TLogoAppForm::MenuDebugHookFieldsClick() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return;
  job->CreateAllFields();
  paintBox_->update();
}

void TLogoAppForm::MenuTogglePlotterFontClick() {
  PlotterFontPreview = !PlotterFontPreview;
  paintBox_->update();
}

void TLogoAppForm::MenuDebugHintFieldsClick() { mouseMode_ = 1; }
void TLogoAppForm::MenuDebugHintArticoliClick() { mouseMode_ = 0; }
void TLogoAppForm::MenuDebugHintZoomClick() { mouseMode_ = 2; }

void TLogoAppForm::MenuDebugAddPiastraClick() {
  TTrPrj* job = projects_->Current();
  if (job == nullptr) return;
  job->AddTestPlates(1, PrinterObjectCaps(Printer()), ProgramDxfReaderUi());
}

void TLogoAppForm::MenuDebugTestLang1Click() { SetLanguage(1); }
void TLogoAppForm::MenuDebugTestLang2Click() { SetLanguage(2); }
