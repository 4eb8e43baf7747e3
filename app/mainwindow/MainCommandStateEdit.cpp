// The rules of the plate view's zoom and selection commands and of the Edit
// menu.
#include "app/mainwindow/MainCommandState.h"

namespace {

// Enabled with a selection in the current job.
constexpr const char* kSpecialSelection[] = {"ASelToFirst",    "ASelToLast",    "ASelTessEven",  "ASelTessOdd",
                                             "ASelLischeEven", "ASelLischeOdd", "ASelTessRight", "ASelTessLeft",
                                             "ASelTessRefRight", "ASelTessRefLeft"};
// Enabled while the current job's generator has no pending run.
constexpr const char* kGroupSelection[] = {"ASelAll",    "ASelGroup",      "ASelTesta1",
                                           "ASelTesta2", "AInvertiOrdine", "EditSearch"};
// The multi-article assembly keeps these.
constexpr const char* kZoomCommands[] = {"AZoomIn",        "AZoomOut",     "AZoomTrack",  "AUnZoom",
                                         "MenuZoomWidth",  "MenuZoomEntire", "MenuZoomCopy", "MenuZoomStd",
                                         "MenuZoomZero",   "CBZoom"};

}  // namespace

void TMainCommandState::ZoomRules(const TCommandInputs& in, TFlags& out) {
  for (const char* name : kZoomCommands) out[name].Enabled = in.JobCurrent;
}

// The two modes of the menu are always enabled and show the job's mode;
// other modes (set from the hidden menu) leave both marks alone.
void TMainCommandState::SelectionRules(const TCommandInputs& in, TFlags& out) {
  const bool single = !in.MultiArticleMode && in.JobCurrent;
  for (const char* name : kSpecialSelection) out[name].Enabled = single && !in.SelectionEmpty;
  for (const char* name : kGroupSelection) out[name].Enabled = single && in.HasGenerator && !in.GeneratorPending;
  out["ASelModeAll"].Enabled = true;
  out["ASelModeType"].Enabled = true;
  if (in.JobCurrent && in.SelectionMode <= 1) {
    out["ASelModeAll"].Checked = in.SelectionMode == 0;
    out["ASelModeType"].Checked = in.SelectionMode == 1;
  }
}

// Find and replace follows the group-selection rule above.
void TMainCommandState::EditRules(const TCommandInputs& in, TFlags& out) {
  const bool single = !in.MultiArticleMode && in.JobCurrent;
  out["EditCopyLav"].Enabled = single && !in.SelectionEmpty;
  out["EditCutLav"].Enabled = single && !in.SelectionEmpty;
  out["ACopyRecGen"].Enabled = single;
  out["APasteRecGen"].Enabled = single && in.ClipboardHasGenerator;
  out["EditPasteLav"].Enabled = single && !in.SelectionEmpty && in.ClipboardHasJob;
}
