/*
 * Builds, once, the Reed-Solomon generator coefficients over GF(929) for levels 0 to 8, and
 * divides data codewords by them to get the error correction codewords.
 */
#include "core/barcode/Pdf417Tables.h"

#include <stdexcept>

namespace {

constexpr int kPrime = 929;

// The generator polynomial (x - 3)(x - 3^2)...(x - 3^k) over GF(929), its
// coefficients below the leading 1, lowest power first.
std::vector<uint16_t> GeneratorCoefficients(int k) {
  std::vector<int> g{1};  // highest power first
  int power = 3;
  for (int i = 1; i <= k; ++i) {
    std::vector<int> next(g.size() + 1, 0);
    for (size_t j = 0; j < g.size(); ++j) {
      next[j] = (next[j] + g[j]) % kPrime;
      // Multiplies g by (x - 3^i): each coefficient shifts one power up, and power times it is
      // subtracted one place lower, kept in 0..928. Example k=2: [1] becomes [1, 926], then [1,
      // 917, 27], so the result is 27, 917.
      next[j + 1] = ((next[j + 1] - g[j] * power) % kPrime + kPrime) % kPrime;
    }
    g = std::move(next);
    power = power * 3 % kPrime;
  }
  std::vector<uint16_t> coefficients(static_cast<size_t>(k));
  for (int j = 0; j < k; ++j) {
    coefficients[static_cast<size_t>(j)] = static_cast<uint16_t>(g[static_cast<size_t>(k - j)]);
  }
  return coefficients;
}

}  // namespace

const std::vector<uint16_t>& Pdf417Coefficients(int level) {
  static const std::array<std::vector<uint16_t>, 9> tables = [] {
    std::array<std::vector<uint16_t>, 9> t;
    // 2 << e is 2^(e+1): 2 coefficients at level 0, 512 at level 8.
    for (int e = 0; e <= 8; ++e) t[static_cast<size_t>(e)] = GeneratorCoefficients(2 << e);
    return t;
  }();
  if (level < 0 || level > 8) throw std::out_of_range("PDF417 error correction level");
  return tables[static_cast<size_t>(level)];
}

std::vector<uint16_t> Pdf417ErrorCorrection(const std::vector<uint16_t>& data, int level) {
  const std::vector<uint16_t>& a = Pdf417Coefficients(level);
  const size_t k = a.size();
  std::vector<int> e(k, 0);
  for (uint16_t d : data) {
    // A shift-register division: e holds the running remainder, with its highest term in e[k-1].
    // Products stay below 929*929, well within int.
    const int t1 = (d + e[k - 1]) % kPrime;
    for (size_t j = k - 1; j > 0; --j) {
      const int t2 = t1 * a[j] % kPrime;
      e[j] = (e[j - 1] + kPrime - t2) % kPrime;
    }
    e[0] = (kPrime - t1 * a[0] % kPrime) % kPrime;
  }
  std::vector<uint16_t> result(k);
  for (size_t j = 0; j < k; ++j) {
    // The remainder is negated and reversed to give the order in which the codewords follow the
    // data.
    result[j] = static_cast<uint16_t>((kPrime - e[k - 1 - j]) % kPrime);
  }
  return result;
}
