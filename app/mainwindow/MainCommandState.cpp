#include "app/mainwindow/MainCommandState.h"

namespace {

// The commands of the jobs table that the multi-article assembly turns off;
// the ones without a rule of their own keep their state otherwise.
constexpr const char* kJobTableActions[] = {
    "FileNewItem",     "FileOpen1",     "FileSave1",     "FileSaveAs1",    "AClosePrj",     "AMakePrintFiles",
    "AShowSpooler",    "AShowGen",      "AShowProps",    "AShowGenGrid",   "MenuZeroPrinter", "MenuZeroPlotter",
    "MenuConvASCII",   "MenuAnalisi",   "MenuImpLav",    "MenuExpLav",     "MenuArtCust",   "MenuDelCustArt",
    "MenuOptions",     "PrinterSetup",  "PlotterSetup",  "HelpAbout1",     "BtnNewLavSingle", "CBProjects"};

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
  for (const char* name : {"FileNewItem", "FileOpen1", "BtnNewLavSingle", "CBProjects"}) out[name].Enabled = single;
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

void TMainCommandState::MultiArticleRules(const TCommandInputs&, TFlags& out) {
  for (const char* name : kJobTableActions) out[name].Enabled = false;
  out["BtnShowGen"].Enabled = false;
  out["BtnShowProps"].Enabled = false;
}

void TMainCommandState::StripRules(const TCommandInputs& in, TFlags& out) {
  out["ActFastArt"].Enabled = in.JobCurrent && in.StripFieldSelected;
}
