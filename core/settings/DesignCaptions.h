// The program's design-only captions: window texts that have no numbered
// language text and so show as designed, in every language. Every caption,
// title, button, label and tooltip that has a numbered text takes it from
// the loaded language; these are the others, kept here in one list.
#pragma once

#include <string_view>
#include <vector>

namespace design_caption {

// Tooltip of the main window's generator-grid button.
inline constexpr char kShowGenGrid[] = "Mostra griglia generatore";
// Language menu items, one per language in its English name.
inline constexpr char kItalian[] = "&Italian";
inline constexpr char kEnglish[] = "&English";
inline constexpr char kFrench[] = "&French";
inline constexpr char kSpanish[] = "&Spanish";
inline constexpr char kGerman[] = "&German";
inline constexpr char kRussian[] = "Russian";
inline constexpr char kPolish[] = "Polish";
inline constexpr char kCzech[] = "Czech";
// Title of the first start's language choice.
inline constexpr char kChooseLanguage[] = "Choose your language";
// The hidden provisional print commands of the File menu, and the two lines
// of their progress window.
inline constexpr char kPrintDebug[] = "Stampa Debug";
inline constexpr char kPlotDebug[] = "Plotta Debug";
inline constexpr char kPrintingJob[] = "Lavoro:";
inline constexpr char kPrintingPlate[] = "Piastra numero:";
// The hidden selection menu of the main window.
inline constexpr char kSelectionMenu[] = "Selezione";
// Job orders: the open dialog's title and the file filter of both dialogs.
inline constexpr char kBrowse[] = "Browse";
inline constexpr char kJobOrderFilter[] = "Commesse (*.cms)";
// Text files of the conversion and the imports.
inline constexpr char kTextFilesFilter[] = "Text files (*.txt)";
inline constexpr char kAllFilesFilter[] = "All files (*.*)";
// The generator list's numbering column.
inline constexpr char kNumberingHeading[] = "8-10-16";
// The generator grid: its caption while a workbook is named ("Griglia
// generatore: <file>"), the workbook filter and the titles of columns 9 to 11.
inline constexpr char kGridCaption[] = "Griglia generatore";
inline constexpr char kWorkbookFilter[] = "File Excel (*.xls)";
inline constexpr char kNumberingTitle[] = "D/O/H";
inline constexpr char kInvertTitle[] = "==>(Y/N)";
inline constexpr char kSwapTitle[] = "Swap(Y/N)";
// The program's message box buttons.
inline constexpr char kBoxOk[] = "&Ok";
inline constexpr char kBoxCancel[] = "&Cancel";
inline constexpr char kBoxYes[] = "&Yes";
inline constexpr char kBoxNo[] = "&No";
// The properties window: the keyboard layout lock's hint and the barcode
// page's label.
inline constexpr char kKeyboardLock[] = "Blocca/Sblocca layout tastiera";
inline constexpr char kBarCodeLabel[] = "Bar Code";
// The colour codes dialog.
inline constexpr char kColourCodes[] = "Codici colore";
inline constexpr char kCharacters[] = "Caratteri:";
inline constexpr char kCodeList[] = "Elenco codici";
inline constexpr char kAdd[] = "&Aggiungi";
inline constexpr char kRemove[] = "&Elimina";
// The developer's tag test print window.
inline constexpr char kTagTestPrint[] = "Test di stampa della tessera";
inline constexpr char kTagTestOk[] = "Ok";
inline constexpr char kPrintOnPrinter[] = "Stampa su stampante";
inline constexpr char kPrintOnPlotter[] = "Stampa su plotter";
inline constexpr char kSetupPrinter[] = " Imposta stampante";
inline constexpr char kSetupPlotter[] = "Imposta plotter";
inline constexpr char kOffsetX[] = "Offset X (mm):";
inline constexpr char kOffsetY[] = "Offset Y (mm):";
inline constexpr char kFontPrecision[] = "Precisione font:";
// The multi-device set-up's buttons of each device row.
inline constexpr char kCentring[] = "Centratura";
inline constexpr char kDelete[] = "Elimina";

}  // namespace design_caption

// Every design-only caption, for the check that all other texts follow the
// language.
const std::vector<std::string_view>& DesignOnlyCaptions();
