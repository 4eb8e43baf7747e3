#include "app/mainwindow/MainCommandState.h"

namespace {

// Commands that bring another job into the main window or start an
// assembly: off while a job is assembled from several articles, so that
// the job under assembly stays the current one. The customise command may
// start a job with its article; deleting a custom article would leave it
// offered, dead, in the article tree window, which lists the custom
// articles read when the assembly started. "MRUItem" stands for every
// recent-files item of the File menu.
constexpr const char* kNewJobCommands[] = {"FileNewItem",    "MenuNewDouble", "MenuNewPluri",   "BtnNewLavSingle",
                                           "FileOpen1",      "MRUItem",       "CBProjects",     "MenuArtCust",
                                           "MenuDelCustArt"};

// The commands on the current job that the assembly turns off (the find,
// clipboard and selection commands have their own rules).
constexpr const char* kAssemblyOff[] = {"FileSave1",       "FileSaveAs1", "AClosePrj",  "AMakePrintFiles",
                                        "AShowGen",        "BtnShowGen",  "AShowProps", "BtnShowProps",
                                        "AShowGenGrid"};

}  // namespace

TMainCommandState::TFlags TMainCommandState::Compute(const TCommandInputs& in) {
  TFlags out;
  JobRules(in, out);
  ZoomRules(in, out);
  SelectionRules(in, out);
  EditRules(in, out);
  StripRules(in, out);
  if (in.MultiArticleMode) MultiArticleRules(in, out);
  return out;
}

void TMainCommandState::JobRules(const TCommandInputs& in, TFlags& out) {
  const bool job = in.JobCurrent;
  const bool single = !in.MultiArticleMode;
  for (const char* name : kNewJobCommands) out[name].Enabled = single;
  out["FileSave1"].Enabled = job && single;
  // A job order can always be opened; it closes the open jobs first.
  out["MenuOpenCommessa"].Enabled = true;
  for (const char* name : {"FileSaveAs1", "AClosePrj", "AMakePrintFiles", "AShowProps"}) out[name].Enabled = job;
  out["AShowGen"].Enabled = job;
  out["BtnShowGen"].Enabled = job;
  out["BtnShowGen"].Checked = in.GeneratorVisible;
  out["AShowGenGrid"].Enabled = job && in.UseNewGen;
  out["BtnShowProps"].Enabled = job;
  out["BtnShowProps"].Checked = in.PropertiesVisible;
  if (single) {
    for (const char* name : {"MenuSaveCommessa", "MenuSaveCommessaAs", "MenuCloseCommessa"}) out[name].Enabled = job;
  }
}

// Every command named here has a rule above that sets it outside the
// assembly too, so that finishing the assembly gives each its state back.
void TMainCommandState::MultiArticleRules(const TCommandInputs&, TFlags& out) {
  for (const char* name : kAssemblyOff) out[name].Enabled = false;
}

void TMainCommandState::StripRules(const TCommandInputs& in, TFlags& out) {
  out["ActFastArt"].Enabled = in.JobCurrent && in.StripFieldSelected;
}
