// The program-wide windows: created by the program block in a fixed order,
// each a single instance reached through its instance variable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TLogoAppForm;
class TFormProp;
class TFormGen;
class TFormDebug;
class TFormCodecs;
class TFormFieldsOrder;
class TFormBorders;
class TFormSearchArt;
class TFormNewFam;
class TFormSavePrj;
class TFormPrintAbo;
class TFormSpool;
class TFormPrint;
class TFormSplashBitmap;
class TFormDestDir;
class TFormSearchReplace;
class TFormSearchGenRec;
class TFormPrintPrj;
class TFormMessageBox;
class TFormSaveCommessa;
class TFormGridGen;
class TFormGridOptions;
class TAboutBox;

constexpr char kApplicationTitle[] = "Lumetrandix";

extern TLogoAppForm* LogoAppForm;
extern TFormProp* FormProp;
extern TFormGen* FormGen;
extern TFormDebug* FormDebug;
extern TFormCodecs* FormCodecs;
extern TFormFieldsOrder* FormFieldsOrder;
extern TFormBorders* FormBorders;
extern TFormSearchArt* FormSearchArt;
extern TFormNewFam* FormNewFam;
extern TFormSavePrj* FormSavePrj;
extern TFormPrintAbo* FormPrintAbo;
extern TFormSpool* FormSpool;
extern TFormPrint* FormPrint;
extern TFormSplashBitmap* FormSplashBitmap;
extern TFormDestDir* FormDestDir;
extern TFormSearchReplace* FormSearchReplace;
extern TFormSearchGenRec* FormSearchGenRec;
extern TFormPrintPrj* FormPrintPrj;
extern TFormMessageBox* FormMessageBox;
extern TFormSaveCommessa* FormSaveCommessa;
extern TFormGridGen* FormGridGen;
extern TFormGridOptions* FormGridOptions;
extern TAboutBox* AboutBox;

// Creates the 23 windows in their order, the main window first (its
// creation runs the start-up sequence with the program's arguments).
void CreateProgramWindows(const std::vector<std::string>& arguments);

// Frees the main window with every window it owns and clears the instance
// variables.
void FreeProgramWindows();

// The main window's current language; the loaded language before the main
// window exists.
int32_t MainWindowLanguage();
