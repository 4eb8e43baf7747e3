/*
 * Ties the preparation services to the program: choosing goes through the catalogue dialog on the
 * main window's article archive, and new jobs go to the main window's open jobs.
 */
#include "output/print/PrintPrepServices.h"

#include <QPushButton>
#include <exception>

#include "app/widgets/ErrorBox.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/widgets/MainWindowServices.h"
#include "app/widgets/ProgramWindows.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"

namespace {

// The catalogue in its choosing mode, on the program's article archive.
TCatalogueChoice ChooseFromCatalogue(QWidget* owner) {
  TCatalogueChoice choice;
  TArcMng* archive = main_window::ArcMng();
  if (archive == nullptr) return choice;
  TFormChooseOne catalogue(owner);
  catalogue.SetMode(0);
  catalogue.SetArchive(archive);
  catalogue.BtnApriLavoro()->hide();
  // No archive, a cancelled dialog or no chosen entry all give the empty choice.
  if (catalogue.exec() != 1 || catalogue.Chosen() == nullptr) return choice;
  try {
    choice.Article = LoadCatalogueArticle(*archive, *catalogue.Chosen());
    choice.PlateTemplate = archive->LoadPlateCollection(catalogue.Chosen()->PlateName);
  } catch (const std::exception& e) {
    ShowErrorBox(QString::fromLocal8Bit(e.what()));
    return {};
  }
  return choice;
}

bool AddToOpenJobs(std::unique_ptr<TTrPrj>& job) { return main_window::AddNewJob(job); }

}  // namespace

TPrintPrepServices TPrintPrepServices::Program() {
  TPrintPrepServices services;
  services.ChooseArticle = ChooseFromCatalogue;
  services.AddNewJob = AddToOpenJobs;
  return services;
}
