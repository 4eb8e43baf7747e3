// Tables of the PDF417 symbology: codeword patterns of the three clusters,
// start and stop patterns, and the Reed-Solomon error correction over GF(929).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

// kPdf417Clusters[k][codeword]: the 17 modules of the codeword in cluster 3k
// (used by the rows whose number modulo 3 is k).
extern const std::array<std::array<uint32_t, 929>, 3> kPdf417Clusters;

inline constexpr uint32_t kPdf417Start = 0x1FEA8;  // 17 modules
inline constexpr uint32_t kPdf417Stop = 0x3FA29;   // 18 modules

// The 2^(level+1) coefficients of the error correction level's generator
// polynomial, lowest power first (level 0: 27, 917).
const std::vector<uint16_t>& Pdf417Coefficients(int level);

// The 2^(level+1) error correction codewords of data, in the order they follow
// the data in the symbol.
std::vector<uint16_t> Pdf417ErrorCorrection(const std::vector<uint16_t>& data, int level);
