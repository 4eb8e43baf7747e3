#include "app/lib/ProgramWindows.h"

#include "app/lib/AboutBox.h"
#include "app/lib/FormMessageBox.h"
#include "app/lib/FormSplashBitmap.h"
#include "app/lib/LogoAppForm.h"
#include "app/lib/ProgramForms.h"
#include "app/lib/ThinkingBox.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "platform/keyboard/KeyboardLayouts.h"

TLogoAppForm* LogoAppForm = nullptr;
TFormProp* FormProp = nullptr;
TFormGen* FormGen = nullptr;
TFormDebug* FormDebug = nullptr;
TFormCodecs* FormCodecs = nullptr;
TFormFieldsOrder* FormFieldsOrder = nullptr;
TFormBorders* FormBorders = nullptr;
TFormSearchArt* FormSearchArt = nullptr;
TFormNewFam* FormNewFam = nullptr;
TFormSavePrj* FormSavePrj = nullptr;
TFormPrintAbo* FormPrintAbo = nullptr;
TFormSpool* FormSpool = nullptr;
TFormPrint* FormPrint = nullptr;
TFormSplashBitmap* FormSplashBitmap = nullptr;
TFormDestDir* FormDestDir = nullptr;
TFormSearchReplace* FormSearchReplace = nullptr;
TFormSearchGenRec* FormSearchGenRec = nullptr;
TFormPrintPrj* FormPrintPrj = nullptr;
TFormMessageBox* FormMessageBox = nullptr;
TFormSaveCommessa* FormSaveCommessa = nullptr;
TFormGridGen* FormGridGen = nullptr;
TFormGridOptions* FormGridOptions = nullptr;
TAboutBox* AboutBox = nullptr;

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
  FormDebug = new TFormDebug(owner);
  FormCodecs = new TFormCodecs(owner);
  FormFieldsOrder = new TFormFieldsOrder(owner);
  FormBorders = new TFormBorders(owner);
  FormSearchArt = new TFormSearchArt(owner);
  FormNewFam = new TFormNewFam(owner);
  FormSavePrj = new TFormSavePrj(owner);
  FormPrintAbo = new TFormPrintAbo(owner);
  FormSpool = new TFormSpool(owner);
  FormPrint = new TFormPrint(owner);
  // Never shown: it frees itself when its timer fires.
  FormSplashBitmap = new TFormSplashBitmap(owner);
  FormDestDir = new TFormDestDir(owner);
  FormSearchReplace = new TFormSearchReplace(owner);
  FormSearchGenRec = new TFormSearchGenRec(owner);
  FormPrintPrj = new TFormPrintPrj(owner);
  FormMessageBox = new TFormMessageBox(owner);
  FormSaveCommessa = new TFormSaveCommessa(owner);
  // The grid has no parent: the main window is disabled while it is open,
  // and a disabled parent would disable the grid with it.
  FormGridGen = new TFormGridGen();
  FormGridOptions = new TFormGridOptions(FormGridGen);
  AboutBox = new TAboutBox(owner);
}

void FreeProgramWindows() {
  // Windows that were docked are owned by their dock and go with the main
  // window too.
  delete LogoAppForm;
  LogoAppForm = nullptr;
  // The grid's options dialog goes with it.
  delete FormGridGen;
  FormProp = nullptr;
  FormGen = nullptr;
  FormDebug = nullptr;
  FormCodecs = nullptr;
  FormFieldsOrder = nullptr;
  FormBorders = nullptr;
  FormSearchArt = nullptr;
  FormNewFam = nullptr;
  FormSavePrj = nullptr;
  FormPrintAbo = nullptr;
  FormSpool = nullptr;
  FormPrint = nullptr;
  FormSplashBitmap = nullptr;
  FormDestDir = nullptr;
  FormSearchReplace = nullptr;
  FormSearchGenRec = nullptr;
  FormPrintPrj = nullptr;
  FormMessageBox = nullptr;
  FormSaveCommessa = nullptr;
  FormGridGen = nullptr;
  FormGridOptions = nullptr;
  AboutBox = nullptr;
  delete Thinking_box;
  Thinking_box = nullptr;
}

int32_t MainWindowLanguage() { return LogoAppForm != nullptr ? LogoAppForm->Language() : CurrentLanguage; }
