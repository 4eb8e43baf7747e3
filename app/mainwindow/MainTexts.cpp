/*
 * Two constant tables pair the object name of each main-window menu and action with a language
 * text number for its caption and a second number for its hint, where 0 means no hint. Every menu
 * row has hint 0, and only some actions have one. The two new-job menus take their captions from
 * the header's named constants instead of literal numbers. Each table is followed by its row
 * count, which the compiler works out from the array's size. Readers can then walk indexes 0 to
 * count minus one, and adding or removing a row needs no second edit.
 */
#include "app/mainwindow/MainTexts.h"

const TMainText kMainMenuTexts[] = {
    {"MenuFile", 6000, 0},         {"MenuEdit", 6001, 0},          {"MenuStrumenti", 6002, 0},
    {"FileNewItem", 6010, 0},      {"MenuLingua", 6079, 0},        {"MenuSelSpecial", 6077, 0},
    {"MenuPasteAttr", 6078, 0},    {"MenuZeroPrinter", 6080, 0},   {"MenuZeroPlotter", 6081, 0},
    {"MenuConvASCII", 6082, 0},    {"MenuAnalisi", 6395, 0},       {"MenuImpLav", 6083, 0},
    {"MenuExpLav", 6084, 0},       {"MenuArtCust", 6085, 0},       {"MenuDelCustArt", 6086, 0},
    {"MenuOptions", 6087, 0},      {"MenuOpenCommessa", 6649, 0},  {"MenuSaveCommessa", 6650, 0},
    {"MenuSaveCommessaAs", 6651, 0}, {"MenuCloseCommessa", 6682, 0}, {"MenuZoomWidth", 6069, 0},
    {"MenuZoomEntire", 6070, 0},   {"MenuZoomCopy", 6071, 0},      {"MenuZoomStd", 6072, 0},
    {"MenuZoomZero", 6073, 0},     {"MenuNewDouble", kTextNewDoubleJob, 0}, {"MenuNewPluri", kTextNewMultiJob, 0},
};
// The whole array's size divided by one row's size gives the row count, 27 here. The cast to int
// turns the size_t quotient into the declared type.
const int kMainMenuTextCount = static_cast<int>(sizeof kMainMenuTexts / sizeof kMainMenuTexts[0]);

const TMainText kMainActionTexts[] = {
    {"FileOpen1", 6014, 6015},     {"FileSave1", 6016, 6017},      {"FileSaveAs1", 6018, 0},
    {"FileExit1", 6019, 0},        {"PrinterSetup", 6020, 0},      {"PlotterSetup", 6021, 0},
    {"AClosePrj", 6022, 6023},     {"AMakePrintFiles", 6024, 6025}, {"AShowSpooler", 6026, 6027},
    {"EditCutLav", 6028, 6029},    {"EditCopyLav", 6030, 6031},    {"EditPasteLav", 6032, 6033},
    {"EditSearch", 6034, 6035},    {"AShowGen", 6036, 6037},       {"AShowProps", 6038, 6039},
    {"AZoomIn", 6040, 6041},       {"AZoomOut", 6042, 6043},       {"AZoomTrack", 6044, 6045},
    {"AUnZoom", 6046, 6047},       {"ASelModeAll", 6048, 0},       {"ASelModeType", 6049, 0},
    {"ASelTessEven", 6050, 0},     {"ASelTessOdd", 6051, 0},       {"ASelLischeEven", 6052, 0},
    {"ASelLischeOdd", 6053, 0},    {"ASelToFirst", 6054, 0},       {"ASelToLast", 6055, 0},
    {"ASelTessRight", 6056, 0},    {"ASelTessRefRight", 6448, 0},  {"ASelTessLeft", 6057, 0},
    {"ASelTessRefLeft", 6449, 0},  {"ASelAll", 6058, 0},           {"ASelGroup", 6059, 0},
    {"AInvertiOrdine", 6060, 0},   {"ACopyRecGen", 6473, 6475},    {"APasteRecGen", 6474, 6476},
    {"ASelTesta1", 6477, 0},       {"ASelTesta2", 6478, 0},        {"AItaliano", 6061, 0},
    {"AInglese", 6062, 0},         {"AFrancese", 6063, 0},         {"ASpagnolo", 6064, 0},
    {"ATedesco", 6065, 0},         {"ARusso", 6635, 0},            {"APolacco", 6734, 0},
    {"HelpAbout1", 6089, 0},       {"ActFastArt", 6432, 0},
};
// The same count for the action table works out to 47 rows. Each row's hint may be 0, so users
// must test it before looking up a text.
const int kMainActionTextCount = static_cast<int>(sizeof kMainActionTexts / sizeof kMainActionTexts[0]);
