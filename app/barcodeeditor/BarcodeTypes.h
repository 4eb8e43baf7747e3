// The thirteen barcode types the format editor offers, in the order of its
// type list, with the page that shows their parameters and the page that
// describes them.
#pragma once

#include <array>
#include <cstdint>

// The five parameter pages.
enum class TBarcodePage { Ean, Code39, Code32, Int25, Pdf417 };

struct TBarcodeType {
  int32_t EntryText;       // language text of the list entry
  const char* Name;        // the type as the operator knows it
  uint16_t Kind;           // kind code and stream code of the class
  TBarcodePage Page;       // parameter page
  const char* DescPage;    // description page (object name)
  int32_t DescText;        // language text of the description page
  const char* FontLabel;   // label naming the readable line's font, or nullptr
};

inline constexpr int kBarcodeTypeCount = 13;
extern const std::array<TBarcodeType, kBarcodeTypeCount> kBarcodeTypes;

// The list position of a kind; -1 for a kind the editor does not offer.
int BarcodeTypePosition(uint16_t kind);
// The type of a kind; the first type (EAN-8) for a kind not offered.
const TBarcodeType& BarcodeTypeOf(uint16_t kind);

// The kinds used by the pages' special rules.
inline constexpr uint16_t kKindEan8 = 5022;
inline constexpr uint16_t kKindEan13 = 5023;
inline constexpr uint16_t kKindUpcA = 5027;
inline constexpr uint16_t kKindUpcE = 5028;
inline constexpr uint16_t kKindEanUcc = 5032;
inline constexpr uint16_t kKindCode39 = 5021;
inline constexpr uint16_t kKindCode39Ascii = 5029;
inline constexpr uint16_t kKindCode93 = 5030;
inline constexpr uint16_t kKindCode128 = 5031;
inline constexpr uint16_t kKindCode32 = 5024;
inline constexpr uint16_t kKindInt25 = 5025;
inline constexpr uint16_t kKindCodabar = 5026;
inline constexpr uint16_t kKindPdf417 = 5033;

// True for EAN-8, EAN-13, UPC-A and UPC-E.
bool IsEanUpcKind(uint16_t kind);
