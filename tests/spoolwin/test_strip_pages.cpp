// The spool window's printer pass on a recording of its pages at 300 dots
// per inch: where each marker's text lands against the marker's model
// position (and the strip length factor of "TV" and "TH" plates), and one
// page per strip on a thermal strip printer with its mark on the plate's
// first page.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SpoolWinFixture.h"
#include "core/model/PlateDraw.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/print/PrintPages.h"

namespace {

constexpr int kDpi = 300;
constexpr int32_t kPlateWidth = 20000, kPlateHeight = 8000;
constexpr int32_t kStripPitch = 2500;
// The markers' left edges along a strip, model units.
constexpr int32_t kMarkerX[] = {500, 5000, 9500, 14000};
constexpr int32_t kMarkerY = 200;

// The pages of a print pass, recorded: every call on one canvas and the
// number of calls made before each new page.
class TRecordedPages : public TPrintPages {
 public:
  TRecordedPages() : canvas_(Caps()) {}
  ::Canvas& Canvas() override { return canvas_; }
  void NewPage() override { breaks_.push_back(canvas_.Calls().size()); }
  int PageWidth() const override { return canvas_.HorzRes(); }
  int PageHeight() const override { return canvas_.VertRes(); }

  const std::vector<CanvasCall>& Calls() const { return canvas_.Calls(); }
  int Pages() const { return static_cast<int>(breaks_.size()) + 1; }
  // The page, from 0, of call number index.
  int PageOf(size_t index) const {
    return static_cast<int>(std::count_if(breaks_.begin(), breaks_.end(), [index](size_t b) { return b <= index; }));
  }

 private:
  static DeviceCaps Caps() {
    DeviceCaps caps;
    caps.logPixelsX = caps.logPixelsY = kDpi;
    caps.horzRes = 2400;  // about 203 mm
    caps.vertRes = 3300;
    caps.horzSizeMm = 203;
    caps.vertSizeMm = 279;
    caps.technology = Technology::RasterPrinter;
    return caps;
  }

  RecordingCanvas canvas_;
  std::vector<size_t> breaks_;
};

// A plate of output type `type` with `strips` strips of four markers
// "s.m", one empty slot after the first strip.
std::unique_ptr<TTrPrj> StripJob(uint8_t type, int strips) {
  RegisterAllStreamClasses();
  auto article = model_builders::MakeArticle(19000, 2000);
  article->Name = "Strip";
  auto pool = std::make_unique<TAttrMng>();
  auto set = spoolwin::TextSet(0x000000);
  set->SetHorzAlign(0);  // left: the text starts at the field's left edge
  const int32_t id = pool->Intern(std::move(set));
  article->SetOwnPool(std::move(pool));
  for (int32_t x : kMarkerX) model_builders::AddField(*article->Fields, fkInput, "", x, kMarkerY, 4000, 1200)->AttrId = id;
  article->LinkTemplateFields();
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Strips";
  job->AddArticle(std::move(article));
  TPiastra* plate = job->AddPlate(model_builders::MakePlate(kPlateWidth, kPlateHeight));
  plate->Name = "P1";
  plate->OutputType = type;
  for (int s = 0; s < strips; ++s) {
    TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, s * kStripPitch, 1, s + 1);
    slot->SetArticle(job->Article(0));
    slot->CreateFields();
    for (int32_t m = 0; m < slot->Fields->Count(); ++m) {
      slot->StripField(m)->Text = std::to_string(s + 1) + "." + std::to_string(m + 1);
    }
    if (s == 0) model_builders::AddSlot(*plate, 0, 7000, 1, 9);  // empty: skipped on a thermal printer
  }
  return job;
}

struct TStripCase {
  const char* Name;
  uint8_t Type;
  int Strips;
  bool Thermal;
};

class StripPagesTest : public spoolwin::SpoolWindowTest {
 protected:
  // Prints the plate of a spool of the case's job on recorded pages.
  void PrintCase(const TStripCase& c, TRecordedPages& pages) {
    const auto file = dir.path() / "Spool" / (std::string(c.Name) + ".spl");
    auto job = StripJob(c.Type, c.Strips);
    WriteSpoolFile(*job, TPrintSelection(), file);
    list.AddFile(file.string());
    TFileSpool* spool = list.Spool(list.Count() - 1);
    FormSpool->PlotMode = false;
    FormSpool->ThermalMode = c.Thermal;
    FormSpool->CalMeasured = {};
    FormSpool->CalNominal = {};
    EXPECT_TRUE(FormSpool->PrintSpoolPlate(*spool, *spool->Entry(0), pages));
  }
};

double ToDevice(double model) { return model * kDpi / 2540.0; }

TEST_F(StripPagesTest, MarkersSitAtTheirPlacesAndThermalPrintersGetOneStripPerPage) {
  PrinterOffsetX = 120;
  PrinterOffsetY = -40;
  ThermalCorrectionV = -160;  // "TV": (8000 - 160) / 8000 along y
  ThermalCorrectionH = 200;   // "TH": (20000 + 200) / 20000 along x
  testing_support::WriteFileBytes(dir.path() / "PRNCTRTE.CFG", "30\n50\n");
  // A "TH" plate comes before the plain thermal plates: its factor is its own.
  const TStripCase cases[] = {
      {"printer", 2, 3, false},       {"th-several", 7, 3, true}, {"thermal-one", 3, 1, true},
      {"thermal-several", 3, 3, true}, {"tv-several", 6, 3, true}, {"th-one", 7, 1, true},
      {"none-type", 0, 2, true},
  };
  for (const TStripCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TRecordedPages pages;
    PrintCase(c, pages);
    const int32_t shiftX = PrinterOffsetX + (c.Thermal ? 30 : 0), shiftY = PrinterOffsetY + (c.Thermal ? 50 : 0);
    const double factorX = c.Type == 7 ? 20200.0 / 20000.0 : 1.0;
    const double factorY = c.Type == 6 ? 7840.0 / 8000.0 : 1.0;
    // The characters of one marker come one by one inside its clip.
    struct TMarkerText {
      QString Label;
      size_t First = 0;
      QRect Field;
      double StartX = 0;
    };
    std::vector<TMarkerText> markers;
    for (size_t i = 0; i < pages.Calls().size(); ++i) {
      const CanvasCall& call = pages.Calls()[i];
      if (call.op != CanvasOp::Text) continue;
      ASSERT_TRUE(call.clip.has_value());
      const QRect field = call.clip->boundingRect();
      if (markers.empty() || markers.back().Field != field) markers.push_back({{}, i, field, call.layout.origin.x()});
      markers.back().Label += call.text.text;
    }
    int texts = 0;
    for (const TMarkerText& m : markers) {
      const std::string label = m.Label.toStdString();
      const int strip = m.Label.section('.', 0, 0).toInt(), marker = m.Label.section('.', 1, 1).toInt();
      ASSERT_TRUE(strip >= 1 && strip <= c.Strips && marker >= 1 && marker <= 4) << label;
      ++texts;
      const double modelX = (kMarkerX[marker - 1] + shiftX) * factorX;
      const double modelY = (kMarkerY + (strip - 1) * kStripPitch + shiftY) * factorY;
      EXPECT_NEAR(m.Field.left(), ToDevice(modelX), 1.0) << label;
      EXPECT_NEAR(m.Field.top(), ToDevice(modelY), 1.0) << label;
      // Left aligned: the text starts at the field's edge.
      EXPECT_NEAR(m.StartX, ToDevice(modelX), 3.0) << label;
      EXPECT_EQ(pages.PageOf(m.First), c.Thermal ? strip - 1 : 0) << label;
    }
    EXPECT_EQ(texts, 4 * c.Strips);
    EXPECT_EQ(pages.Pages(), c.Thermal ? c.Strips : 1);
    std::vector<size_t> marks;
    for (size_t i = 0; i < pages.Calls().size(); ++i) {
      if (pages.Calls()[i].op == CanvasOp::SetPixel) marks.push_back(i);
    }
    ASSERT_EQ(marks.size(), c.Thermal ? 1u : 0u);
    if (c.Thermal) {
      EXPECT_EQ(pages.PageOf(marks[0]), 0);
      EXPECT_EQ(pages.Calls()[marks[0]].devicePoints.at(0), QPoint(1200, 60));
    }
    EXPECT_EQ(StripLengthFactor, 1.0);
    EXPECT_FALSE(StripNewPage);
  }
  EXPECT_EQ(PrinterOffsetX, 120);
}

}  // namespace
