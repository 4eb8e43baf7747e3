/*
 * Collects every caption of the design_caption namespace into one list, which the check that all
 * other texts follow the language compares against.
 */
#include "core/settings/DesignCaptions.h"

const std::vector<std::string_view>& DesignOnlyCaptions() {
  using namespace design_caption;
  // A function-local static built once on the first call. Each string_view points into a constexpr
  // array with static storage, so the returned reference and its views stay valid for the whole
  // run.
  static const std::vector<std::string_view> captions = {
      kShowGenGrid,    kItalian,         kEnglish,        kFrench,        kSpanish,        kGerman,
      kRussian,        kPolish,          kCzech,          kChooseLanguage, kPrintDebug,    kPlotDebug,
      kPrintingJob,    kPrintingPlate,   kBrowse,         kJobOrderFilter, kTextFilesFilter, kAllFilesFilter,
      kNumberingHeading, kGridCaption,   kWorkbookFilter, kNumberingTitle, kInvertTitle,   kSwapTitle,
      kBoxOk,          kBoxCancel,       kBoxYes,         kBoxNo,         kKeyboardLock,   kBarCodeLabel,
      kColourCodes,    kCharacters,      kCodeList,       kAdd,           kRemove,         kTagTestPrint,
      kTagTestOk,      kPrintOnPrinter,  kPrintOnPlotter, kSetupPrinter,  kSetupPlotter,   kOffsetX,
      kOffsetY,        kFontPrecision,   kCentring,       kDelete,        kSelectionMenu,
  };
  return captions;
}
