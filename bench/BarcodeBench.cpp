// Barcode symbols: writes seeded test texts, or encodes every line of a
// file as a Code 128 or PDF417 symbol and dumps the bars drawn in rows of
// modules in hexadecimal, one row a line, as `zint --batch --dump` does. A
// bar counts in the row of its top edge (a bar the height of several rows
// appears in the first of them only).
//
//   texts <count> <seed>      marker and cable texts, one a line
//   code128|pdf417 <file>     the symbols of the file's lines
//   image code128|pdf417 <text> <out.pgm>
//                             the symbol of text drawn whole (every bar to
//                             its full height) into a grey image of three
//                             pixels a module with a quiet zone of four
//                             modules, for a barcode reader
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/BenchSupport.h"
#include "bench/CountedWork.h"
#include "core/barcode/Code93And128.h"
#include "core/barcode/CodePdf417.h"
#include "core/settings/GlobalSettings.h"
#include "core/Registration.h"

namespace {

constexpr const char* kUsage = "texts <count> <seed> | code128|pdf417 <file> | image code128|pdf417 <text> <out.pgm>";
constexpr int32_t kModule = 10;  // units of 0.01 mm per module

void WriteTexts(int64_t count, int64_t seed) {
  std::mt19937_64 random(static_cast<uint64_t>(seed));
  static const char kLetters[] = "ABCDEFGHKLMNPQRSTUVWXZ";
  for (int64_t i = 0; i < count; ++i) {
    std::string text;
    text += kLetters[random() % (sizeof(kLetters) - 1)];
    text += std::to_string(1 + random() % 99);
    text += random() % 2 == 0 ? "-" : ":";
    text += std::to_string(1 + random() % 4000);
    if (random() % 3 == 0) text += "/" + std::to_string(random() % 1000000);
    std::printf("%s\n", text.c_str());
  }
}

// Collects a symbol's bars and writes its rows of modules.
class TDumpSurface : public TBarcodeSurface {
 public:
  void Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    bars_.push_back({std::min(left, right), std::max(left, right), std::max(top, bottom)});
  }
  void Text(int32_t, int32_t, std::string_view, const TLogFont16&, int32_t) override {}

  void WriteRows(std::string& out) {
    if (bars_.empty()) return;
    int32_t origin = bars_.front().left;
    for (const TBar& bar : bars_) origin = std::min(origin, bar.left);
    // Rows from the top down; a bar belongs to the row of its top edge. The
    // bars arrive row by row, so the row of the bar before is tried first;
    // the rows' storage is kept for the next symbol.
    size_t used = 0;
    size_t current = 0;
    for (const TBar& bar : bars_) {
      if (used == 0 || rows_[current].top != bar.top) current = RowOf(bar.top, used);
      std::vector<uint8_t>& row = rows_[current].modules;
      const auto to = static_cast<size_t>((bar.right - origin) / kModule);
      if (row.size() < to) row.resize(to, 0);
      for (auto m = static_cast<size_t>((bar.left - origin) / kModule); m < to; ++m) row[m] = 1;
    }
    order_.clear();
    for (size_t r = 0; r < used; ++r) order_.push_back(r);
    std::sort(order_.begin(), order_.end(), [this](size_t a, size_t b) { return rows_[a].top > rows_[b].top; });
    for (size_t r : order_) AppendHex(rows_[r].modules, out);
    bars_.clear();
  }

 private:
  struct TBar {
    int32_t left, right, top;
  };
  struct TRow {
    int32_t top = 0;
    std::vector<uint8_t> modules;
  };

  // The row of the top edge given among the first used rows, or a new one.
  size_t RowOf(int32_t top, size_t& used) {
    for (size_t r = 0; r < used; ++r) {
      if (rows_[r].top == top) return r;
    }
    if (used == rows_.size()) rows_.emplace_back();
    rows_[used].top = top;
    rows_[used].modules.clear();
    return used++;
  }

  static void AppendHex(const std::vector<uint8_t>& modules, std::string& out) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (size_t m = 0; m < modules.size(); m += 8) {
      unsigned byte = 0;
      for (size_t b = 0; b < 8; ++b) byte = byte << 1 | (m + b < modules.size() ? modules[m + b] : 0);
      if (m > 0) out += ' ';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
    out += '\n';
  }

  std::vector<TBar> bars_;
  std::vector<TRow> rows_;
  std::vector<size_t> order_;
};

void DumpSymbols(TBaseCodBar& code, const std::string& file) {
  std::ifstream in(file);
  if (!in) bench::Fail("cannot read " + file);
  code.SetDefaults();
  code.Block.ModuleWidth = kModule / 100.0;
  code.Block.BarReduction = 0;
  code.Block.ShowText = 0;
  TDumpSurface surface;
  std::string out;
  int64_t failed = 0;
  for (std::string text; std::getline(in, text);) {
    code.SetText(text);
    code.Render(surface, text);
    if (code.BarcodeError != 0) ++failed;
    surface.WriteRows(out);
    if (out.size() > (1 << 16)) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  if (failed > 0) bench::Fail(std::to_string(failed) + " texts could not be encoded");
}

// Collects a symbol's bars whole and draws them into an image.
class TImageSurface : public TBarcodeSurface {
 public:
  void Bar(int32_t left, int32_t top, int32_t right, int32_t bottom) override {
    bars_.push_back({std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)});
  }
  void Text(int32_t, int32_t, std::string_view, const TLogFont16&, int32_t) override {}

  void WriteImage(const std::string& path) const {
    if (bars_.empty()) bench::Fail("the symbol has no bars");
    constexpr int32_t kPixels = 3;  // a module
    constexpr int32_t kQuiet = 4;   // modules
    TRect box = bars_.front();
    for (const TRect& bar : bars_) {
      box = {std::min(box.left, bar.left), std::min(box.top, bar.top), std::max(box.right, bar.right),
             std::max(box.bottom, bar.bottom)};
    }
    auto pixel = [](int32_t units) { return units * kPixels / kModule; };
    const int32_t width = pixel(box.right - box.left) + 2 * kQuiet * kPixels;
    const int32_t height = pixel(box.bottom - box.top) + 2 * kQuiet * kPixels;
    std::vector<uint8_t> image(static_cast<size_t>(width) * static_cast<size_t>(height), 255);
    for (const TRect& bar : bars_) {
      for (int32_t y = pixel(bar.top - box.top); y < pixel(bar.bottom - box.top); ++y) {
        for (int32_t x = pixel(bar.left - box.left); x < pixel(bar.right - box.left); ++x) {
          image[static_cast<size_t>(y + kQuiet * kPixels) * static_cast<size_t>(width) +
                static_cast<size_t>(x + kQuiet * kPixels)] = 0;
        }
      }
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) bench::Fail("cannot write " + path);
    std::fprintf(file, "P5 %d %d 255\n", width, height);
    const bool written = std::fwrite(image.data(), 1, image.size(), file) == image.size();
    if (std::fclose(file) != 0 || !written) bench::Fail("cannot write " + path);
  }

 private:
  struct TRect {
    int32_t left, top, right, bottom;
  };
  std::vector<TRect> bars_;
};

void DrawSymbolImage(TBaseCodBar& code, const std::string& text, const std::string& path) {
  code.SetDefaults();
  code.Block.ModuleWidth = kModule / 100.0;
  code.Block.BarReduction = 0;
  code.Block.ShowText = 0;
  TImageSurface surface;
  code.SetText(text);
  code.Render(surface, text);
  if (code.BarcodeError != 0) bench::Fail("the text could not be encoded: " + text);
  surface.WriteImage(path);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = bench::TextArgument(argc, argv, 1, kUsage);
  if (mode == "texts") {
    WriteTexts(bench::SizeArgument(argc, argv, 2, kUsage), bench::SizeArgument(argc, argv, 3, kUsage));
    return 0;
  }
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  if (mode == "image") {
    const std::string symbology = bench::TextArgument(argc, argv, 2, kUsage);
    const std::string text = bench::TextArgument(argc, argv, 3, kUsage);
    const std::string out = bench::TextArgument(argc, argv, 4, kUsage);
    if (symbology == "code128") {
      TCode128 code;
      DrawSymbolImage(code, text, out);
    } else if (symbology == "pdf417") {
      TCodePDF417 code;
      DrawSymbolImage(code, text, out);
    } else {
      bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
    }
    return 0;
  }
  const std::string file = bench::TextArgument(argc, argv, 2, kUsage);
  if (mode == "code128") {
    TCode128 code;
    bench::CountedWork([&] { DumpSymbols(code, file); });
  } else if (mode == "pdf417") {
    TCodePDF417 code;
    bench::CountedWork([&] { DumpSymbols(code, file); });
  } else {
    bench::Fail(std::string("usage: ") + argv[0] + " " + kUsage);
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
