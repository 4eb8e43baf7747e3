// The main window's job analysis command.
#include <memory>

#include "app/analysis/FormAnalisi.h"
#include "app/mainwindow/LogoAppForm.h"

// Reopens the dialog after each local or network choice, setting the mode each time; any other
// result ends the loop. Each dialog is freed before the next is made.
void TLogoAppForm::MenuAnalisiClick() {
  for (;;) {
    auto form = std::make_unique<TFormAnalisi>(this);
    const int result = form->exec();
    form.reset();
    if (result == TFormAnalisi::kResultLocal) {
      AnalysisNetworkMode = false;
    } else if (result == TFormAnalisi::kResultNet) {
      AnalysisNetworkMode = true;
    } else {
      return;
    }
  }
}
