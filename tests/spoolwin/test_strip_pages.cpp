// The spool window's printer pass on a recording of its pages at 300 dots
// per inch: where each marker's text lands against the marker's model
// position (and the strip length factor of "TV" and "TH" plates), one page
// per strip on a thermal strip printer with its mark on the plate's first
// page, and no page for a strip that prints nothing (a barcode that cannot
// be made of its text among them); the letters of a "TL2K02" strip that
// print preparation copies, and of a sub-article's fields that take the
// presets of another script.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "SpoolWinFixture.h"
#include "app/mainwindow/JobBuild.h"
#include "core/attr/CoreMessages.h"
#include "core/barcode/EanCodes.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrProjects.h"
#include "core/stream/ObjectStream.h"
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
  // The spool of job written at file and listed, with the spool window set
  // to print it on a printer, a thermal strip printer or not, uncalibrated.
  TFileSpool& Spooled(TTrPrj& job, const std::filesystem::path& file, bool thermal) {
    WriteSpoolFile(job, TPrintSelection(), file);
    list.AddFile(file.string());
    TFileSpool& spool = *list.Spool(list.Count() - 1);
    FormSpool->PlotMode = false;
    FormSpool->ThermalMode = thermal;
    FormSpool->CalMeasured = {};
    FormSpool->CalNominal = {};
    return spool;
  }
  // Prints the plate of a spool of the case's job on recorded pages.
  void PrintCase(const TStripCase& c, TRecordedPages& pages) {
    auto job = StripJob(c.Type, c.Strips);
    TFileSpool& spool = Spooled(*job, dir.path() / "Spool" / (std::string(c.Name) + ".spl"), c.Thermal);
    EXPECT_TRUE(FormSpool->PrintSpoolPlate(spool, *spool.Entry(0), pages));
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

// A plate of six strips of three markers and a header field, each strip
// filled after its letter in `pattern`: 'X' every marker ("s.m"), 'x' the
// second marker only, 'H' the header ("Hs"), 'F' a frame round the slot
// and nothing else, '-' nothing.
std::unique_ptr<TTrPrj> PatternJob(const std::string& pattern) {
  RegisterAllStreamClasses();
  auto article = model_builders::MakeArticle(19000, 2000);
  article->Name = "Pattern";
  model_builders::AddSolid(*article, 0, 0, 19000, 2000);
  auto pool = std::make_unique<TAttrMng>();
  const int32_t id = pool->Intern(spoolwin::TextSet(0x000000));
  article->SetOwnPool(std::move(pool));
  for (int32_t m = 0; m < 3; ++m) {
    model_builders::AddField(*article->Fields, fkInput, "", kMarkerX[m], kMarkerY, 4000, 1200)->AttrId = id;
  }
  model_builders::AddField(*article->Fields, fkHeader, "", kMarkerX[3], kMarkerY, 2000, 1200)->AttrId = id;
  article->LinkTemplateFields();
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Pattern";
  job->AddArticle(std::move(article));
  TPiastra* plate = job->AddPlate(model_builders::MakePlate(kPlateWidth, 6 * kStripPitch));
  plate->Name = "P1";
  plate->OutputType = 3;
  for (size_t s = 0; s < pattern.size(); ++s) {
    const std::string n = std::to_string(s + 1);
    TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, static_cast<int32_t>(s) * kStripPitch, 1,
                                                 static_cast<int32_t>(s) + 1);
    slot->SetArticle(job->Article(0));
    slot->CreateFields();
    switch (pattern[s]) {
      case 'X':
        for (int32_t m = 0; m < 3; ++m) slot->StripField(m)->Text = n + "." + std::to_string(m + 1);
        break;
      case 'x': slot->StripField(1)->Text = n + ".2"; break;
      case 'H': slot->StripField(3)->Text = "H" + n; break;
      case 'F': slot->Framed = 1; break;
      default: break;
    }
  }
  return job;
}

struct TPatternCase {
  const char* Name;
  const char* Pattern;
  int CancelAt;  // the strip whose progress report presses Cancel; 0 none
  std::vector<std::vector<std::string>> Pages;  // the texts of each page, sorted
};

TEST_F(StripPagesTest, AThermalPlateTakesAPageOnlyForTheStripsThatPrint) {
  const TPatternCase cases[] = {
      {"filled at the start", "XX----", 0, {{"1.1", "1.2", "1.3"}, {"2.1", "2.2", "2.3"}}},
      {"in the middle with gaps", "-X-x--", 0, {{"2.1", "2.2", "2.3"}, {"4.2"}}},
      {"only the last strip", "-----X", 0, {{"6.1", "6.2", "6.3"}}},
      {"nothing", "------", 0, {{}}},
      {"a header, a frame", "-H--F-", 0, {{"H2"}, {}}},
      {"cancelled at the fourth strip", "X-X-X-", 4, {{"1.1", "1.2", "1.3"}, {"3.1", "3.2", "3.3"}}},
  };
  for (const TPatternCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TFileSpool& spool =
        Spooled(*PatternJob(c.Pattern), dir.path() / "Spool" / ("pattern" + std::to_string(++written) + ".spl"), true);
    std::vector<std::string> progress;
    PrintProgress = [&progress, &c](const std::string& strip) {
      progress.push_back(strip);
      if (std::stoi(strip) == c.CancelAt) PrintAborted = 1;
    };
    TRecordedPages pages;
    EXPECT_TRUE(FormSpool->PrintSpoolPlate(spool, *spool.Entry(0), pages));
    PrintProgress = nullptr;
    PrintAborted = 0;

    // Every strip is drawn and counted up to Cancel, whatever it prints.
    const int counted = c.CancelAt > 0 ? c.CancelAt : 6;
    ASSERT_EQ(progress.size(), static_cast<size_t>(counted));
    EXPECT_EQ(progress.back(), std::to_string(counted));

    std::vector<std::vector<std::string>> texts(static_cast<size_t>(pages.Pages()));
    std::vector<bool> inked(texts.size(), false);
    std::vector<size_t> marks;
    std::optional<QRect> field;
    for (size_t i = 0; i < pages.Calls().size(); ++i) {
      const CanvasCall& call = pages.Calls()[i];
      const auto page = static_cast<size_t>(pages.PageOf(i));
      if (call.op == CanvasOp::SetPixel) {
        marks.push_back(i);
        continue;
      }
      inked[page] = true;
      if (call.op != CanvasOp::Text) {
        field.reset();
        continue;
      }
      // The characters of one field come one by one inside its clip.
      const QRect clip = call.clip ? call.clip->boundingRect() : QRect();
      if (field != clip) texts[page].emplace_back();
      field = clip;
      texts[page].back() += call.text.text.toStdString();
    }
    for (auto& page : texts) std::sort(page.begin(), page.end());
    EXPECT_EQ(texts, c.Pages);
    // No blank page: each holds a text or a frame, unless the plate prints
    // nothing at all, which keeps its one page with the mark.
    const bool printsNothing = std::string(c.Pattern).find_first_not_of('-') == std::string::npos;
    for (size_t p = 0; p < inked.size(); ++p) EXPECT_NE(inked[p], printsNothing) << "page " << p + 1;
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(pages.PageOf(marks[0]), 0);
    EXPECT_FALSE(StripNewPage);
  }
}

// The texts a print pass draws, field by field in drawing order: the
// characters of one field come one by one inside its clip.
std::vector<std::string> DrawnTexts(const TRecordedPages& pages) {
  std::vector<std::string> texts;
  std::optional<QRect> field;
  for (const CanvasCall& call : pages.Calls()) {
    if (call.op != CanvasOp::Text) {
      field.reset();
      continue;
    }
    const QRect clip = call.clip ? call.clip->boundingRect() : QRect();
    if (field != clip) texts.emplace_back();
    field = clip;
    texts.back() += call.text.text.toStdString();
  }
  return texts;
}

// A strip of a "TL2K02" article whose first marker shows "Щит" with a set
// that differs only by its Cyrillic script from the set before it in the
// pool, which the second marker shows "AB" with. Print preparation copies
// each marker's set keeping the angle of the strip's layout.
TEST_F(StripPagesTest, ATl2k02StripPrintsTheLettersOfItsMarkersScripts) {
  RegisterAllStreamClasses();
  auto article = model_builders::MakeArticle(19000, 2000);
  article->Name = "Carrier TL2K02 5mm";
  auto pool = std::make_unique<TAttrMng>();
  const int32_t western = pool->Intern(spoolwin::TextSet(0x000000));
  const int32_t cyrillic = pool->Intern(spoolwin::TextSet(0x000001));
  pool->Find(cyrillic)->Font.Color = 0x000000;  // now equal to the Western set but for its script
  pool->Find(western)->Font.Charset = 0;
  pool->Find(cyrillic)->Font.Charset = 204;
  article->SetOwnPool(std::move(pool));
  model_builders::AddField(*article->Fields, fkInput, "", kMarkerX[0], kMarkerY, 4000, 1200)->AttrId = cyrillic;
  model_builders::AddField(*article->Fields, fkInput, "", kMarkerX[1], kMarkerY, 4000, 1200)->AttrId = western;
  article->LinkTemplateFields();
  auto job = std::make_unique<TTrPrj>();
  job->Name = "Turned";
  job->AddArticle(std::move(article));
  TPiastra* plate = job->AddPlate(model_builders::MakePlate(kPlateWidth, kPlateHeight));
  plate->Name = "P1";
  plate->OutputType = 2;
  TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, 0, 1, 1);
  slot->SetArticle(job->Article(0));
  slot->CreateFields();
  slot->StripField(0)->Text = "\xD9\xE8\xF2";  // "Щит" in code page 1251
  slot->StripField(1)->Text = "AB";

  TFileSpool& spool = Spooled(*job, dir.path() / "Spool" / "turned.spl", false);
  TRecordedPages pages;
  EXPECT_TRUE(FormSpool->PrintSpoolPlate(spool, *spool.Entry(0), pages));
  EXPECT_EQ(DrawnTexts(pages), (std::vector<std::string>{"Щит", "AB"}));
  EXPECT_EQ(pages.Pages(), 1);
}

// A field of a sub-article, with its text in the code page of its set's
// script and the text as typed.
struct TScriptField {
  uint8_t Kind;
  const char* Bytes;
  uint8_t Charset;
  const char* Typed;
};

// Presets of one script for every field kind, otherwise the sets of
// spoolwin::TextSet, in the presets file of the article named name in the
// program folder.
void WriteScriptPresets(const std::filesystem::path& folder, const std::string& name, uint8_t charset) {
  const std::filesystem::path file = folder / "Defaults" / TArticolo::PresetsFileBaseName(name);
  std::filesystem::create_directories(file.parent_path());
  TObjectStream stream(file, fmCreate);
  for (int kind = 0; kind < TArticolo::kKindCount; ++kind) {
    auto set = spoolwin::TextSet(0x000000);
    set->Font.Charset = charset;
    stream.Put(*set);
  }
}

// Adds f to sub, a marker wide at x.
TBaseField& AddScriptField(TArticolo& sub, const TScriptField& f, int32_t x) {
  if (f.Kind != fkSpecial) {
    TCollection& list = f.Kind == fkHeader ? *sub.Heads : f.Kind == fkInput ? *sub.Fields : *sub.Refs;
    return *model_builders::AddField(list, f.Kind, f.Bytes, x, kMarkerY, 4000, 1200);
  }
  sub.Special = std::make_unique<TBaseField>();
  TBaseField& special = *sub.Special;
  special.Kind = fkSpecial;
  special.Text = f.Bytes;
  special.X = x;
  special.Y = kMarkerY;
  special.Width = 4000;
  special.Height = 1200;
  return special;
}

// A custom article whose one sub-article shows the fields, a marker apart,
// each with a set of its script that is otherwise its presets' set.
std::unique_ptr<TArticolo> ArticleWithScriptFields(const std::vector<TScriptField>& fields) {
  auto sub = model_builders::MakeArticle(19000, 2000);
  sub->Name = "Scripts";
  for (size_t i = 0; i < fields.size(); ++i) {
    auto set = spoolwin::TextSet(0x000000);
    set->Font.Charset = fields[i].Charset;
    TBaseField& field = AddScriptField(*sub, fields[i], kMarkerX[i]);
    field.AttrId = sub->Pool()->InternForTexts(std::move(set), {field.Text});
  }
  sub->LinkTemplateFields();
  auto article = model_builders::MakeArticle(19000, 2000);
  article->Name = "Panel";
  article->SubArticles->Insert(sub.release());
  return article;
}

// A custom article whose sub-article's fields each show a text in a set of
// its own script that is otherwise equal to the sub-article's presets, which
// are of each script in turn. In the job built with it every field reads as
// typed on the screen and on the spool's printed page.
TEST_F(StripPagesTest, ASubArticleKeepsTheLettersOfItsFieldsScriptsUnderItsPresets) {
  RegisterAllStreamClasses();
  const std::vector<TScriptField> fields = {
      {fkHeader, "\xD9\xE8\xF2", 204, "Щит"},
      {fkInput, "Caf\xE9", 0, "Café"},
      {fkReference, "\xD9\xEC\xDD\xE3\xE1", 161, "Ωμέγα"},
      {fkSpecial, "\xC6" "1", 204, "Ж1"},
  };
  std::vector<std::string> typed;
  for (const TScriptField& f : fields) typed.emplace_back(f.Typed);
  for (uint8_t presets : {0, 204, 161}) {
    SCOPED_TRACE(int{presets});
    WriteScriptPresets(dir.path(), "Scripts", presets);
    TTrProjects projects;
    auto plate = model_builders::MakePlate(kPlateWidth, kPlateHeight);
    plate->Name = "P1";
    plate->OutputType = 2;
    for (int32_t s = 0; s < 2; ++s) model_builders::AddSlot(*plate, 0, s * kStripPitch, 1, s + 1);
    TTrPrj* job = BuildJob(projects, ArticleWithScriptFields(fields), std::move(plate));
    job->Name = "Scripts";

    TRecordedPages screen;
    DrawPlate(*job->CurrentPlate(), screen.Canvas(), std::nullopt, 1.0L, dmScreen, dmScreen, dfEditView);
    EXPECT_EQ(DrawnTexts(screen), typed);
    TFileSpool& spool = Spooled(*job, dir.path() / "Spool" / ("scripts" + std::to_string(++written) + ".spl"), false);
    TRecordedPages pages;
    EXPECT_TRUE(FormSpool->PrintSpoolPlate(spool, *spool.Entry(0), pages));
    EXPECT_EQ(DrawnTexts(pages), typed);
  }
}

// Counts the messages the core would show.
class TMessageCount : public TCoreMessageSink {
 public:
  void ShowMessage(int, const std::string&) override { ++Shown; }
  int Shown = 0;
};

// A thermal plate of strips with a text marker and an EAN-13 barcode
// marker, each strip filled after its letter: 'T' the text "T<n>", 'H' the
// barcode of "HELLO", which EAN-13 cannot encode, 'E' the barcode of twelve
// digits, '-' nothing. A barcode that cannot be made prints nothing: its
// strip takes no page, and its drawing leaves nothing and says nothing.
TEST_F(StripPagesTest, AThermalStripWhoseBarcodeCannotBeMadeTakesNoPage) {
  RegisterAllStreamClasses();
  std::filesystem::create_directories(dir.path() / "BarCodes");
  {
    TEan13 format;
    format.Block.ShowText = 0;  // bars only: the recorded texts are the text markers'
    TObjectStream stream(dir.path() / "BarCodes" / "EAN13.brc", fmCreate);
    stream.Put(format);
  }
  struct TCase {
    const char* Pattern;
    int Pages;
    std::vector<std::string> Texts;
  };
  const TCase cases[] = {
      {"THEH", 2, {"T1"}},
      {"HHT-", 1, {"T3"}},
      {"HH--", 1, {}},
      {"EHTH", 2, {"T3"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Pattern);
    auto article = model_builders::MakeArticle(19000, 2000);
    article->Name = "Coded";
    auto pool = std::make_unique<TAttrMng>();
    const int32_t text = pool->Intern(spoolwin::TextSet(0x000000));
    auto barcode = spoolwin::TextSet(0x000000);
    barcode->SetKind(akBarcode);
    barcode->BarcodeFile = "BarCodes\\EAN13.brc";
    const int32_t coded = pool->Intern(std::move(barcode));
    article->SetOwnPool(std::move(pool));
    model_builders::AddField(*article->Fields, fkInput, "", kMarkerX[0], kMarkerY, 4000, 1200)->AttrId = text;
    model_builders::AddField(*article->Fields, fkInput, "", kMarkerX[1], 0, 8000, 2000)->AttrId = coded;
    article->LinkTemplateFields();
    auto job = std::make_unique<TTrPrj>();
    job->Name = "Coded";
    job->AddArticle(std::move(article));
    const std::string pattern = c.Pattern;
    TPiastra* plate = job->AddPlate(model_builders::MakePlate(kPlateWidth, 4 * kStripPitch));
    plate->Name = "P1";
    plate->OutputType = 3;
    for (size_t s = 0; s < pattern.size(); ++s) {
      TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, static_cast<int32_t>(s) * kStripPitch, 1,
                                                   static_cast<int32_t>(s) + 1);
      slot->SetArticle(job->Article(0));
      slot->CreateFields();
      if (pattern[s] == 'T') slot->StripField(0)->Text = "T" + std::to_string(s + 1);
      if (pattern[s] == 'H') slot->StripField(1)->Text = "HELLO";
      if (pattern[s] == 'E') slot->StripField(1)->Text = "400638133393";
    }
    TFileSpool& spool = Spooled(*job, dir.path() / "Spool" / ("coded" + std::to_string(++written) + ".spl"), true);
    TMessageCount messages;
    SetCoreMessageSink(&messages);
    TRecordedPages pages;
    EXPECT_TRUE(FormSpool->PrintSpoolPlate(spool, *spool.Entry(0), pages));
    SetCoreMessageSink(nullptr);

    EXPECT_EQ(pages.Pages(), c.Pages);
    EXPECT_EQ(DrawnTexts(pages), c.Texts);
    // Every page but that of a plate printing nothing holds ink besides the
    // plate's mark: the text, or the bars of the barcode that can be made.
    std::vector<bool> inked(static_cast<size_t>(pages.Pages()), false);
    for (size_t i = 0; i < pages.Calls().size(); ++i) {
      if (pages.Calls()[i].op != CanvasOp::SetPixel) inked[static_cast<size_t>(pages.PageOf(i))] = true;
    }
    const bool printsNothing = pattern.find_first_of("TE") == std::string::npos;
    for (size_t p = 0; p < inked.size(); ++p) EXPECT_NE(inked[p], printsNothing) << "page " << p + 1;
    EXPECT_EQ(messages.Shown, 0);
  }
}

}  // namespace
