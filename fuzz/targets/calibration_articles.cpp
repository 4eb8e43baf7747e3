// The calibration articles "Calinfo.txt", read from the program folder as
// the printer centring window reads them, each article's name as the window
// shows it in every language, and the calibration page drawn for the
// articles as the window prints it. Every article read must be one the page
// can place: its start and end in hundredths of a millimetre within 32 bits
// (the drawing rounds them to 32-bit coordinates). The program never writes
// the file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "fuzz/support/FuzzSupport.h"
#include "output/setup/CalibrationArticles.h"
#include "output/setup/CentringPrints.h"
#include "output/setup/SetupWindowParts.h"
#include "output/spool/SpoolOutputRules.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

const DeviceCaps kPrinter{300, 300, 2480, 3508, 210, 297, Technology::RasterPrinter, false};
// The pages drawn per input: enough to reach every article of a small file.
constexpr size_t kMaxPages = 64;

const TInfoCal* At(const std::vector<TInfoCal>& articles, size_t i) {
  return i < articles.size() ? &articles[i] : nullptr;
}

bool Fits(long double millimetres) {
  return std::isfinite(millimetres) &&
         std::fabs(millimetres * 100.0L) <= static_cast<long double>(std::numeric_limits<int32_t>::max());
}

void ShowAndPrint(const TCalibrationArticles& articles) {
  for (const auto* list : {&articles.X, &articles.Y}) {
    for (const TInfoCal& article : *list) {
      if (!Fits(article.Start) || !Fits(static_cast<long double>(article.Start) + article.Length)) {
        fuzz::Finding("an article whose marks the calibration page cannot place");
      }
      for (int32_t language = 1; language <= 8; ++language) CalibrationDisplayName(article.Text, language);
      CalibrationScale(article.Length - 0.5f, article.Length);
    }
  }
  const size_t pages = std::min(std::max(articles.X.size(), articles.Y.size()), kMaxPages);
  for (size_t i = 0; i < pages; ++i) {
    RecordingCanvas canvas(kPrinter);
    DrawCalibrationPage(canvas, At(articles.X, i), At(articles.Y, i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Init();
  fuzz::WriteInput(kCalibrationArticleFile, fuzz::Bytes(data, size));
  TCalibrationArticles articles;
  if (!fuzz::Reads([&] { articles = ReadCalibrationArticles(ProgramFile(kCalibrationArticleFile)); })) return 0;
  ShowAndPrint(articles);
  return 0;
}
