#include "output/setup/PlotterCommands.h"

#include <QString>

#include "platform/print/PlotterModels.h"

namespace {

constexpr char kEtx = '\x03';

std::string Num(int32_t value) { return std::to_string(value); }

// Character size of the test texts: 1.1 mm wide, 2.2 mm high.
constexpr double kCharWidthMm = 1.1;
constexpr double kCharHeightMm = 2.2;
constexpr int32_t kPenSpeed = 3;

// Centimetres in general format, at most 4 significant digits.
std::string Centimetres(double millimetres) { return QString::number(millimetres / 10.0, 'g', 4).toStdString(); }

// Centre points of a band's texts relative to the band's origin: row 1 of
// each group, its first and second text; row 2 lies 440 units lower.
struct TGroupCentres {
  int32_t RowY;
  int32_t FirstX;
  int32_t SecondX;
};
struct TBandLayout {
  TGroupCentres Left;
  TGroupCentres Right;
};

constexpr TBandLayout kGpglType0{{-354, -100, 225}, {-134, 892, 229}};
constexpr TBandLayout kGpglType1{{-364, -296, 234}, {-144, 702, 244}};
constexpr TBandLayout kHpgl{{-349, -336, 154}, {-129, 652, 154}};
constexpr int32_t kRowPitch = 440;

// The texts of the three bands (Test 1; Test 2 first and second band).
struct TBandTexts {
  const char* First;
  const char* Second;
};
constexpr TBandTexts kTextsType0[3] = {
    {"- - - - - - -", "----"}, {"H H H H H H H", "HHHH"}, {"8 8 8 8 8 8 8", "8888"}};
constexpr TBandTexts kTextsType1[3] = {{"----", "--"}, {"HHHH", "HH"}, {"8888", "88"}};
constexpr TBandTexts kTextsHpgl[3] = {{"--------", "---"}, {"HHHHHHHH", "HHH"}, {"88888888", "888"}};
constexpr int32_t kBandOffsets[3] = {0, -880, -1760};

}  // namespace

PlotterCommands::PlotterCommands(int32_t plotterType)
    : type_(ValidPlotterType(plotterType)), hpgl_(PlotterModel(plotterType).Language == TPlotterLanguage::HpGl) {}

std::string PlotterCommands::Move(int32_t x, int32_t y, bool& firstMoveSent) const {
  if (hpgl_) return "INSP1PA" + Num(x) + "," + Num(y) + "IN";
  std::string bytes;
  if (!firstMoveSent) bytes = std::string("J1,M16000,0,P.") + kEtx;
  firstMoveSent = true;
  return bytes + "J1,M" + Num(x) + "," + Num(y) + ",P " + kEtx;
}

std::string PlotterCommands::Park() const {
  if (hpgl_) return "PA0,0;SP0;PA16000,0;IN;";
  return std::string("J0,M16000,0,P ") + kEtx;
}

std::string PlotterCommands::TestHead() const {
  if (hpgl_) {
    return "SP1;SI" + Centimetres(kCharWidthMm) + "," + Centimetres(kCharHeightMm) + ";DT" + kEtx + "VS" +
           Num(kPenSpeed) + ";";
  }
  // Height then width in plotter units (40 per millimetre).
  return "J1S" + Num(88) + "," + Num(44) + kEtx + "=;" + kEtx + "!" + Num(kPenSpeed) + kEtx;
}

std::string PlotterCommands::TestText(int32_t x, int32_t y, const std::string& text) const {
  if (hpgl_) return "PA" + Num(x) + "," + Num(y) + ";LB" + text + kEtx;
  return "M" + Num(x) + "," + Num(y) + ",P" + text + kEtx;
}

std::string PlotterCommands::TestEnd() const {
  if (hpgl_) return "PA0,0;SP0;PA15900,0;IN;";
  return std::string("M0,0,J0M16000,0,P ") + kEtx;
}

// A text of n characters is 66n - 22 units wide and 88 high: it is sent
// from its lower left corner so that its centre lies on the centre point.
std::string PlotterCommands::Band(int32_t x0, int32_t y0, const std::string& first, const std::string& second) const {
  const TBandLayout& layout = hpgl_ ? kHpgl : (type_ == 0 ? kGpglType0 : kGpglType1);
  auto text = [&](int32_t cx, int32_t cy, const std::string& t) {
    const int32_t n = static_cast<int32_t>(t.size());
    return TestText(x0 + cx - (33 * n - 11), y0 + cy - 44, t);
  };
  std::string bytes;
  for (const TGroupCentres& group : {layout.Left, layout.Right}) {
    for (int32_t row = 0; row < 2; ++row) {
      const int32_t cy = group.RowY - row * kRowPitch;
      bytes += text(group.FirstX, cy, first);
      bytes += text(group.SecondX, cy, second);
    }
  }
  return bytes;
}

std::string PlotterCommands::TestPattern(int test, int32_t x0, int32_t y0) const {
  const TBandTexts* texts = hpgl_ ? kTextsHpgl : (type_ == 0 ? kTextsType0 : kTextsType1);
  std::string bytes = TestHead();
  const int first = test == 1 ? 0 : 1;
  const int last = test == 1 ? 0 : 2;
  for (int band = first; band <= last; ++band) {
    bytes += Band(x0, y0 + kBandOffsets[band], texts[band].First, texts[band].Second);
  }
  return bytes + TestEnd();
}
