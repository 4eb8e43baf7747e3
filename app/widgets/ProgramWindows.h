// The program-wide windows: created by the program block in a fixed order,
// each a single instance reached through its instance variable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/widgets/ProgramWindow.h"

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
extern TProgramWindow<TFormDebug> FormDebug;
extern TProgramWindow<TFormCodecs> FormCodecs;
extern TProgramWindow<TFormFieldsOrder> FormFieldsOrder;
extern TProgramWindow<TFormBorders> FormBorders;
extern TProgramWindow<TFormSearchArt> FormSearchArt;
extern TProgramWindow<TFormNewFam> FormNewFam;
extern TProgramWindow<TFormSavePrj> FormSavePrj;
extern TProgramWindow<TFormPrintAbo> FormPrintAbo;
extern TProgramWindow<TFormSpool> FormSpool;
extern TProgramWindow<TFormPrint> FormPrint;
extern TProgramWindow<TFormSplashBitmap> FormSplashBitmap;
extern TProgramWindow<TFormDestDir> FormDestDir;
extern TProgramWindow<TFormSearchReplace> FormSearchReplace;
extern TProgramWindow<TFormSearchGenRec> FormSearchGenRec;
extern TProgramWindow<TFormPrintPrj> FormPrintPrj;
extern TProgramWindow<TFormMessageBox> FormMessageBox;
extern TProgramWindow<TFormSaveCommessa> FormSaveCommessa;
extern TProgramWindow<TFormGridGen> FormGridGen;
extern TProgramWindow<TFormGridOptions> FormGridOptions;
extern TProgramWindow<TAboutBox> AboutBox;

// Creates the 23 windows in their order, the main window first (its
// creation runs the start-up sequence with the program's arguments). The
// main window and its tool windows are made at once; the windows it does not
// show at the start are made at their first use or by
// MakePendingProgramWindows, in their order.
void CreateProgramWindows(const std::vector<std::string>& arguments);

// Makes the windows not made yet, in their order (the main window calls it
// once it has painted).
void MakePendingProgramWindows();

// Frees the main window with every window it owns and clears the instance
// variables.
void FreeProgramWindows();

// The main window's current language; the loaded language before the main
// window exists.
int32_t MainWindowLanguage();
