#include "output/print/PrintPrepServices.h"

#include "app/lib/FormMessageBox.h"
#include "app/lib/MessageBoxFlags.h"
#include "app/lib/UiText.h"
#include "core/model/Articolo.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"

namespace {

// The catalogue's choosing dialog and the main window's job list join the
// program with the jobs and catalogue part; until then these commands say
// so instead of doing nothing.
constexpr char kCatalogueMissing[] = "The article catalogue is not available in this version of the program.";
constexpr char kJobListMissing[] = "The new job cannot be added to the open jobs in this version of the program.";

TCatalogueChoice ChooseFromCatalogue(QWidget* owner) {
  AskUser(QString::fromLatin1(kCatalogueMissing), UiText(1000), MB_OK | MB_ICONINFORMATION, owner);
  return {};
}

bool AddToOpenJobs(std::unique_ptr<TTrPrj>&) {
  AskUser(QString::fromLatin1(kJobListMissing), UiText(1000), MB_OK | MB_ICONINFORMATION);
  return false;
}

}  // namespace

TPrintPrepServices TPrintPrepServices::Program() {
  TPrintPrepServices services;
  services.ChooseArticle = ChooseFromCatalogue;
  services.AddNewJob = AddToOpenJobs;
  return services;
}
