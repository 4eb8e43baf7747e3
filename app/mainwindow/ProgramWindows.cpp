#include "app/widgets/ProgramWindows.h"

#include "app/mainwindow/AboutBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/mainwindow/FormSplashBitmap.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ThinkingBox.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/keyboard/KeyboardLayouts.h"

TLogoAppForm* LogoAppForm = nullptr;
TFormProp* FormProp = nullptr;
TFormGen* FormGen = nullptr;
TProgramWindow<TFormDebug> FormDebug;
TProgramWindow<TFormCodecs> FormCodecs;
TProgramWindow<TFormFieldsOrder> FormFieldsOrder;
TProgramWindow<TFormBorders> FormBorders;
TProgramWindow<TFormSearchArt> FormSearchArt;
TProgramWindow<TFormNewFam> FormNewFam;
TProgramWindow<TFormSavePrj> FormSavePrj;
TProgramWindow<TFormPrintAbo> FormPrintAbo;
TProgramWindow<TFormSpool> FormSpool;
TProgramWindow<TFormPrint> FormPrint;
TProgramWindow<TFormSplashBitmap> FormSplashBitmap;
TProgramWindow<TFormDestDir> FormDestDir;
TProgramWindow<TFormSearchReplace> FormSearchReplace;
TProgramWindow<TFormSearchGenRec> FormSearchGenRec;
TProgramWindow<TFormPrintPrj> FormPrintPrj;
TProgramWindow<TFormMessageBox> FormMessageBox;
TProgramWindow<TFormSaveCommessa> FormSaveCommessa;
TProgramWindow<TFormGridGen> FormGridGen;
TProgramWindow<TFormGridOptions> FormGridOptions;
TProgramWindow<TAboutBox> AboutBox;

namespace {

// Runs f on each window made at its first use, in the windows' order.
template <class F>
void ForEachLaterWindow(F f) {
  f(FormDebug);
  f(FormCodecs);
  f(FormFieldsOrder);
  f(FormBorders);
  f(FormSearchArt);
  f(FormNewFam);
  f(FormSavePrj);
  f(FormPrintAbo);
  f(FormSpool);
  f(FormPrint);
  f(FormSplashBitmap);
  f(FormDestDir);
  f(FormSearchReplace);
  f(FormSearchGenRec);
  f(FormPrintPrj);
  f(FormMessageBox);
  f(FormSaveCommessa);
  f(FormGridGen);
  f(FormGridOptions);
  f(AboutBox);
}

// The window made with the main window as its owner when first used.
template <class T>
void MakeOwnedLater(TProgramWindow<T>& window) {
  window.MakeLater([] { return new T(LogoAppForm); });
}

}  // namespace

void CreateProgramWindows(const std::vector<std::string>& arguments) {
  // The installed keyboard layouts are listed before the first window.
  SetKeyboardBackend(MakeKeyboardBackend([] { return CodePageOfLanguage(CurrentLanguage); }));
  KeyboardLocales();
  // The DXF reader's progress box has no owner and lasts until the end.
  Thinking_box = new TThinking_box();
  LogoAppForm = new TLogoAppForm(arguments);
  QWidget* owner = LogoAppForm;
  FormProp = new TFormProp(owner);
  FormGen = new TFormGen(owner);
  MakeOwnedLater(FormDebug);
  MakeOwnedLater(FormCodecs);
  MakeOwnedLater(FormFieldsOrder);
  MakeOwnedLater(FormBorders);
  MakeOwnedLater(FormSearchArt);
  MakeOwnedLater(FormNewFam);
  MakeOwnedLater(FormSavePrj);
  MakeOwnedLater(FormPrintAbo);
  FormSpool.MakeLater([] {
    auto* window = new TFormSpool(LogoAppForm);
    LogoAppForm->SpoolWindowMade(*window);
    return window;
  });
  MakeOwnedLater(FormPrint);
  // Never shown: it frees itself when its timer fires.
  MakeOwnedLater(FormSplashBitmap);
  MakeOwnedLater(FormDestDir);
  MakeOwnedLater(FormSearchReplace);
  MakeOwnedLater(FormSearchGenRec);
  MakeOwnedLater(FormPrintPrj);
  MakeOwnedLater(FormMessageBox);
  MakeOwnedLater(FormSaveCommessa);
  // The grid has no parent: the main window is disabled while it is open,
  // and a disabled parent would disable the grid with it.
  FormGridGen.MakeLater([] { return new TFormGridGen(); });
  FormGridOptions.MakeLater([] { return new TFormGridOptions(FormGridGen); });
  MakeOwnedLater(AboutBox);
}

void MakePendingProgramWindows() {
  ForEachLaterWindow([](const auto& window) { window.Get(); });
}

void FreeProgramWindows() {
  // Windows not made by now are not made while the others go.
  ForEachLaterWindow([](auto& window) { window.DropPending(); });
  // Windows that were docked are owned by their dock and go with the main
  // window too.
  delete LogoAppForm;
  LogoAppForm = nullptr;
  // The grid's options dialog goes with it.
  delete FormGridGen.IfMade();
  FormProp = nullptr;
  FormGen = nullptr;
  ForEachLaterWindow([](auto& window) { window = nullptr; });
  delete Thinking_box;
  Thinking_box = nullptr;
}

int32_t MainWindowLanguage() { return LogoAppForm != nullptr ? LogoAppForm->Language() : CurrentLanguage; }
