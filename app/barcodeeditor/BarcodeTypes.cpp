/*
 * Holds the editor's table of the thirteen offered barcode types and looks rows up by kind code.
 * The row index is the position in the type list, so the list and the table must stay in the same
 * order.
 */
#include "app/barcodeeditor/BarcodeTypes.h"

#include <cstddef>

// The order here is the type list's order. PDF417 is the only row with no font label, because its
// page has no readable-line font.
const std::array<TBarcodeType, kBarcodeTypeCount> kBarcodeTypes = {{
    {6496, "EAN-8", kKindEan8, TBarcodePage::Ean, "TabSheetDescEAN8", 6520, "NameFontEan"},
    {6497, "EAN-13", kKindEan13, TBarcodePage::Ean, "TabSheetDescEAN13", 6519, "NameFontEan"},
    {6498, "UPC-A", kKindUpcA, TBarcodePage::Ean, "TabSheetDescUPCA", 6525, "NameFontEan"},
    {6499, "UPC-E", kKindUpcE, TBarcodePage::Ean, "TabSheetDescUPCE", 6526, "NameFontEan"},
    {6500, "EAN/UCC 128", kKindEanUcc, TBarcodePage::Code32, "TabSheetDescCodeEANUCC", 6530, "NameFontCode32"},
    {6501, "Code 39", kKindCode39, TBarcodePage::Code39, "TabSheetDescCODE39", 6521, "NameFontCode39"},
    {6502, "Code 39 full ASCII", kKindCode39Ascii, TBarcodePage::Code39, "TabSheetDescCode39Ascii", 6527,
     "NameFontCode39"},
    {6503, "Code 93", kKindCode93, TBarcodePage::Code32, "TabSheetDescCODE93", 6528, "NameFontCode32"},
    {6504, "Code 128", kKindCode128, TBarcodePage::Code32, "TabSheetDescCode128", 6529, "NameFontCode32"},
    {6505, "Code 32", kKindCode32, TBarcodePage::Code32, "TabSheetDescCODE32", 6522, "NameFontCode32"},
    {6506, "Interleaved 2 of 5", kKindInt25, TBarcodePage::Int25, "TabSheetDescINT25", 6523, "NameFontInt25"},
    {6507, "Codabar", kKindCodabar, TBarcodePage::Code39, "TabSheetDescCODABAR", 6524, "NameFontCode39"},
    {6592, "PDF417", kKindPdf417, TBarcodePage::Pdf417, "TabSheetDescCodePDF417", 6593, nullptr},
}};

int BarcodeTypePosition(uint16_t kind) {
  // A linear scan of the thirteen rows. The first row with the kind wins.
  for (int i = 0; i < kBarcodeTypeCount; ++i) {
    if (kBarcodeTypes[static_cast<size_t>(i)].Kind == kind) return i;
  }
  return -1;
}

const TBarcodeType& BarcodeTypeOf(uint16_t kind) {
  const int position = BarcodeTypePosition(kind);
  // A kind that is not offered gets row 0 instead of failing, so callers always receive a row.
  // BarcodeTypePosition tells the two cases apart.
  return kBarcodeTypes[static_cast<size_t>(position < 0 ? 0 : position)];
}

bool IsEanUpcKind(uint16_t kind) {
  return kind == kKindEan8 || kind == kKindEan13 || kind == kKindUpcA || kind == kKindUpcE;
}
