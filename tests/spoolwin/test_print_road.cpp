// The print road end to end on the private print server, once per kind of
// output device: a job whose markers the generator fills with X1-1 to
// X1-24, written by print preparation, printed from the print queue window
// on a single-device printer, a thermal and a normal printer device of the
// multi-device mode, and the plotter device in HP-GL and in GP-GL. The
// documents the server keeps are read by outside tools: pdftotext -bbox for
// where each marker's text lies, zxing-cpp for a barcode job's symbols,
// hp2xx for the HP-GL, and a small GP-GL reader here.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <algorithm>
#include <functional>
#include <map>

#include "SpoolWinFixture.h"
#include "core/barcode/Code39Family.h"
#include "core/generator/GenMng.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "core/generator/GenRec.h"
#include "core/model/FieldInterface.h"
#include "platform/print/PlotterCanvas.h"
#include "support/TestSupport.h"

namespace {

using testing_support::QuoteArg;
using testing_support::RunCommand;

constexpr int kMarkers = 12;           // per strip
constexpr int32_t kPitch = 1000;       // 10 mm between markers
constexpr int32_t kMarkerLeft = 300;   // first marker's left edge in the strip
constexpr int32_t kMarkerTop = 200;
constexpr int32_t kMarkerHeight = 800;
constexpr int32_t kStripTop[] = {500, 3500};
constexpr int32_t kStripPitch = kStripTop[1] - kStripTop[0];
constexpr int32_t kPlateWidth = 15000, kPlateHeight = 6000;

// One word of pdftotext -bbox: its page from 0 and its box in millimetres.
struct TWord {
  std::string Text;
  int Page = 0;
  double Left = 0, Top = 0, Bottom = 0;
};

// The model box of marker k (from 0) of the job, offsets not included.
QRectF MarkerBox(int k) {
  return QRectF((kMarkerLeft + (k % kMarkers) * kPitch) / 100.0, (kStripTop[k / kMarkers] + kMarkerTop) / 100.0,
                (kPitch - 100) / 100.0, kMarkerHeight / 100.0);
}

// Plotter units of a GP-GL or HP-GL document: pens, moves and pen-down
// points, read from the bytes the plotter gets.
struct TPlot {
  int Moves = 0;
  std::vector<QPoint> Drawn;
};

// GP-GL: "J n," selects a pen, "M x,y," moves with the pen up, "D x,y,..."
// up to ETX draws.
TPlot ReadGpgl(const std::string& bytes) {
  TPlot plot;
  static const QRegularExpression move(R"(^M(-?\d+),(-?\d+),)");
  static const QRegularExpression pen(R"(^J\d+,)");
  const QString text = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
  qsizetype at = 0;
  while (at < text.size()) {
    const QString rest = text.mid(at);
    if (rest.startsWith(QChar(3))) {
      ++at;
    } else if (const auto m = move.match(rest); m.hasMatch()) {
      ++plot.Moves;
      at += m.capturedLength();
    } else if (const auto j = pen.match(rest); j.hasMatch()) {
      at += j.capturedLength();
    } else if (rest.startsWith('D')) {
      const qsizetype end = text.indexOf(QChar(3), at);
      EXPECT_GT(end, at) << "a draw command without its end";
      if (end < 0) return plot;
      const QStringList numbers = text.mid(at + 1, end - at - 1).split(',');
      EXPECT_EQ(numbers.size() % 2, 0);
      for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) plot.Drawn.emplace_back(numbers[i].toInt(), numbers[i + 1].toInt());
      at = end + 1;
    } else {
      ADD_FAILURE() << "unknown GP-GL command at " << at << ": " << rest.left(10).toStdString();
      return plot;
    }
  }
  return plot;
}

// HP-GL: the points of every PD instruction.
TPlot ReadHpgl(const std::string& bytes) {
  TPlot plot;
  static const QRegularExpression instruction(R"((P[UD])([-\d,]*);)");
  for (const auto& m : instruction.globalMatch(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())))) {
    if (m.captured(1) == "PU") {
      ++plot.Moves;
      continue;
    }
    const QStringList numbers = m.captured(2).split(',', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) plot.Drawn.emplace_back(numbers[i].toInt(), numbers[i + 1].toInt());
  }
  return plot;
}

class PrintRoadTest : public spoolwin::SpoolWindowTest {
 protected:
  void SetUp() override {
    SpoolWindowTest::SetUp();
    PrinterOffsetX = 450;
    PrinterOffsetY = 250;
  }

  // The job through the generator and print preparation into a listed
  // spool file of output type `type`.
  TFileSpool* PrepareJob(uint8_t type) { return SpoolTwoStrips(MarkerArticle(), "Road", kPlateWidth, type, "X1-24"); }

  // The article "X1": one strip of twelve markers.
  static std::unique_ptr<TArticolo> MarkerArticle() {
    RegisterAllStreamClasses();
    auto article = model_builders::MakeArticle(kPlateWidth - 500, 3000);
    article->Name = "X1";
    auto pool = std::make_unique<TAttrMng>();
    auto set = spoolwin::TextSet(0x000000);
    set->Font.Size = 10;
    set->SetHorzAlign(0);
    const int32_t id = pool->Intern(std::move(set));
    article->SetOwnPool(std::move(pool));
    for (int k = 0; k < kMarkers; ++k) {
      TBaseField* field = model_builders::AddField(*article->Fields, fkInput, "", kMarkerLeft + k * kPitch, kMarkerTop,
                                                   kPitch - 100, kMarkerHeight);
      field->AttrId = id;
      field->Position = k;
    }
    article->LinkTemplateFields();
    return article;
  }

  // A job of one plate with two strips of `article`, filled X1-1 to `last`,
  // written to a spool file of the list.
  TFileSpool* SpoolTwoStrips(std::unique_ptr<TArticolo> article, const std::string& name, int32_t plateWidth,
                             uint8_t type, const std::string& last) {
    return SpoolStrips(std::move(article), name, plateWidth, type, last, 2, [](TPiastra&) {});
  }

  // A job of one plate with `strips` strips of `article`, 30 mm apart,
  // filled X1-1 to `last` and then by `more`, written to a spool file of
  // the list.
  TFileSpool* SpoolStrips(std::unique_ptr<TArticolo> article, const std::string& name, int32_t plateWidth,
                          uint8_t type, const std::string& last, int strips,
                          const std::function<void(TPiastra&)>& more) {
    auto job = std::make_unique<TTrPrj>();
    job->Name = name;
    job->AddArticle(std::move(article));
    TPiastra* plate =
        job->AddPlate(model_builders::MakePlate(plateWidth, std::max(kPlateHeight, kStripTop[0] + strips * kStripPitch)));
    plate->Name = "P1";
    plate->OutputType = type;
    for (int s = 0; s < strips; ++s) {
      TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, kStripTop[0] + s * kStripPitch, 1, s + 1);
      slot->SetArticle(job->Article(0));
      slot->CreateFields();
    }
    Fill(*job, last);
    more(*job->Plate(0));
    const auto file = dir.path() / "Spool" / (name + std::to_string(++written) + ".spl");
    WriteSpoolFile(*job, TPrintSelection(), file);
    list.AddFile(file.string());
    return list.Spool(list.Count() - 1);
  }

  // The generator fills the job's markers from X1-1 to last.
  static void Fill(TTrPrj& job, const std::string& last) {
    job.FieldList().Rebuild();
    auto row = std::make_unique<TGenRec>();
    row->StartText = "X1-1";
    row->EndText = last;
    row->Copies = 1;
    row->Step = 1.0;
    row->Numbering = "D";
    TGenMng::ParseRow(*row);
    job.Generator->AddRow(std::move(row));
    job.Generator->Run();
    EXPECT_EQ(job.PlateCount(), 1);
  }

  // A plate of two strips of three Code 39 markers, 50 mm apart, filled
  // X1-1 to X1-6.
  TFileSpool* PrepareBarcodeJob(uint8_t type) {
    RegisterAllStreamClasses();
    TCode39 code;
    code.Block.ModuleWidth = 0.25;
    const auto format = dir.path() / "Road39.brc";
    SaveStreamAtomically(format, [&code](TObjectStream& stream) { stream.Put(code); });
    auto article = model_builders::MakeArticle(15500, 3000);
    article->Name = "BC";
    auto pool = std::make_unique<TAttrMng>();
    auto set = std::make_unique<TAttrField>();
    set->SetKind(akBarcode);
    set->BarcodeFile = format.string();
    const int32_t id = pool->Intern(std::move(set));
    article->SetOwnPool(std::move(pool));
    for (int k = 0; k < 3; ++k) {
      TBaseField* field = model_builders::AddField(*article->Fields, fkInput, "", 300 + k * 5000, 100, 4600, 1400);
      field->AttrId = id;
      field->Position = k;
    }
    article->LinkTemplateFields();
    return SpoolTwoStrips(std::move(article), "Codes", 16000, type, "X1-6");
  }

  // What zxing-cpp decodes on each page of a PDF document, sorted.
  std::vector<std::vector<std::string>> DecodedPages(const std::string& document, const std::string& name) {
    const auto pdf = dir / (name + ".pdf");
    testing_support::WriteFileBytes(pdf, document);
    const auto stem = dir / name;
    EXPECT_EQ(RunCommand("pdftoppm -r 300 -gray -png " + QuoteArg(pdf.string()) + " " + QuoteArg(stem.string())).exitCode,
              0);
    std::vector<std::vector<std::string>> pages;
    for (int page = 1;; ++page) {
      const auto png = dir / (name + "-" + std::to_string(page) + ".png");
      if (!std::filesystem::exists(png)) return pages;
      const auto read = RunCommand("ZXingReader -format Code39 -1 " + QuoteArg(png.string()));
      std::vector<std::string> texts;
      for (const QString& line : QString::fromStdString(read.output).split('\n', Qt::SkipEmptyParts)) {
        // "<file> Code39 "<text>""
        const QString text = line.section(' ', -1).trimmed().remove('"');
        if (text.startsWith("X1-")) texts.push_back(text.toStdString());
      }
      std::sort(texts.begin(), texts.end());
      pages.push_back(texts);
    }
  }

  // The one job the command sent.
  PrivateCupsd::KeptJob PrintOnce(const std::function<void()>& command) {
    const size_t before = cupsd_->Jobs().size();
    command();
    const auto jobs = cupsd_->Jobs();
    EXPECT_EQ(jobs.size(), before + 1);
    return jobs.size() == before + 1 ? jobs.back() : PrivateCupsd::KeptJob();
  }

  // The words of a kept PDF document (PostScript goes through ps2pdf first).
  std::vector<TWord> Words(const std::string& document, const std::string& name) {
    auto pdf = dir / (name + ".pdf");
    if (document.rfind("%!PS", 0) == 0) {
      const auto ps = dir / (name + ".ps");
      testing_support::WriteFileBytes(ps, document);
      EXPECT_EQ(RunCommand("ps2pdf " + QuoteArg(ps.string()) + " " + QuoteArg(pdf.string())).exitCode, 0);
    } else {
      testing_support::WriteFileBytes(pdf, document);
    }
    const auto html = dir / (name + ".html");
    const auto run = RunCommand("pdftotext -bbox " + QuoteArg(pdf.string()) + " " + QuoteArg(html.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const QString text = QString::fromStdString(testing_support::ReadFileBytes(html));
    static const QRegularExpression token(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="[\d.]+" yMax="([\d.]+)">([^<]*)</word>)re");
    std::vector<TWord> words;
    int page = -1;
    constexpr double kMm = 25.4 / 72.0;
    for (const auto& m : token.globalMatch(text)) {
      if (m.captured(0).startsWith("<page")) {
        ++page;
        continue;
      }
      words.push_back({m.captured(4).toStdString(), page, m.captured(1).toDouble() * kMm,
                       m.captured(2).toDouble() * kMm, m.captured(3).toDouble() * kMm});
    }
    return words;
  }

  // Every marker once, its text's left edge within 0.5 mm of the marker's
  // model position plus the offsets and the page's printable origin, its
  // middle inside the marker; on a thermal device strip s on page s.
  void ExpectMarkersInPlace(const std::vector<TWord>& words, QPointF offsetMm, bool thermal) {
    QPrinter queue;
    Printer().ConfigurePrinter(queue);
    const QPointF origin = queue.pageLayout().paintRect(QPageLayout::Millimeter).topLeft() + offsetMm;
    std::map<std::string, const TWord*> byText;
    for (const TWord& w : words) byText[w.Text] = &w;
    for (int k = 0; k < 2 * kMarkers; ++k) {
      const std::string text = "X1-" + std::to_string(k + 1);
      SCOPED_TRACE(text);
      const auto found = byText.find(text);
      ASSERT_NE(found, byText.end());
      const TWord& w = *found->second;
      const QRectF box = MarkerBox(k).translated(origin);
      EXPECT_NEAR(w.Left, box.left(), 0.5);
      const double middle = (w.Top + w.Bottom) / 2.0;
      EXPECT_TRUE(middle > box.top() && middle < box.bottom()) << middle << " in " << box.top() << ".." << box.bottom();
      EXPECT_EQ(w.Page, thermal ? k / kMarkers : 0);
    }
    EXPECT_EQ(words.size(), static_cast<size_t>(2 * kMarkers));
  }

  void SetDevice(int number, const std::string& queue) {
    TPrinterObject device;
    device.SetPrinter(queue, "", "", TDeviceMode());
    ::SaveDeviceFileN(ProgramDeviceFilePath(DeviceFileNName(number)), device);
  }

  // The plotter bounds of the plate at the plotter offsets, in plotter units.
  static QRect PlateOnPlotter(int32_t model) {
    TPrinterObject plotter;
    plotter.SetPrinter("Plotter", "", "", TDeviceMode());
    PlotterCanvas canvas(plotter.DeviceMode().Settings(), model, WindowsVersion);
    const double perModel = PlotterCanvas::kDotsPerInch / 2540.0;
    const QPoint a = canvas.ToPlotter(QPointF(PlotterOffsetX * perModel, PlotterOffsetY * perModel));
    const QPoint b = canvas.ToPlotter(
        QPointF((PlotterOffsetX + kPlateWidth) * perModel, (PlotterOffsetY + kPlateHeight) * perModel));
    return QRect(a, b).normalized();
  }

  static void ExpectStrokesInsideThePlate(const TPlot& plot, int32_t model) {
    ASSERT_GT(plot.Drawn.size(), 100u);
    EXPECT_GT(plot.Moves, 24);
    const QRect plate = PlateOnPlotter(model).adjusted(-1, -1, 1, 1);
    int outside = 0;
    for (const QPoint& p : plot.Drawn) outside += plate.contains(p) ? 0 : 1;
    EXPECT_EQ(outside, 0) << "plate " << plate.left() << "," << plate.top() << " " << plate.width() << "x"
                          << plate.height();
  }
};

TEST_F(PrintRoadTest, EveryDeviceKindPrintsTheMarkersAtTheirPlaces) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftotext");
  REQUIRE_PROGRAM("hp2xx");

  // (a) The single-device printer.
  UsePrinter("Laser");
  TFileSpool* printer = PrepareJob(2);
  Select(printer);
  ASSERT_TRUE(FormSpool->BtnPrint()->isEnabled());
  const auto single = PrintOnce([&] { FormSpool->BtnPrint()->click(); });
  {
    SCOPED_TRACE("single-device printer");
    ExpectMarkersInPlace(Words(single.Document, "single"), QPointF(4.5, 2.5), false);
  }

  // The multi-device mode as a newcomer sets it up: device 1 a printer the
  // set-up marked thermal, device 2 a normal printer, device 3 the plotter.
  MultiDeviceMode = 1;
  SetDevice(1, "Laser");
  SetDevice(2, "Laser");
  SetDevice(3, "Plotter");
  DeviceThermal[0] = 1;
  DeviceOffsets[0] = {300, 200};
  DeviceOffsets[1] = {600, 100};
  DeviceOffsets[2] = {1690, 1500};
  ShowWindow();

  // (b) The thermal printer device: one strip per page.
  TFileSpool* thermal = PrepareJob(3);
  Select(thermal);
  ASSERT_TRUE(FormSpool->BtnPr(1)->isEnabled());
  const auto strips = PrintOnce([&] { FormSpool->BtnPr(1)->click(); });
  {
    SCOPED_TRACE("thermal printer device");
    ExpectMarkersInPlace(Words(strips.Document, "thermal"), QPointF(3.0, 2.0), true);
  }

  // (c) The normal printer device.
  TFileSpool* normal = PrepareJob(2);
  Select(normal);
  ASSERT_TRUE(FormSpool->BtnPr(2)->isEnabled());
  const auto plain = PrintOnce([&] { FormSpool->BtnPr(2)->click(); });
  {
    SCOPED_TRACE("normal printer device");
    ExpectMarkersInPlace(Words(plain.Document, "normal"), QPointF(6.0, 1.0), false);
  }

  // (d) and (e) The plotter device, in HP-GL and in GP-GL.
  PlotterOffsetX = 1690;
  PlotterOffsetY = 1500;
  for (const int32_t model : {2, 0}) {
    SCOPED_TRACE(model == 2 ? "HP-GL" : "GP-GL");
    DevicePlotterType[2] = model;
    TFileSpool* plotted = PrepareJob(1);
    Select(plotted, 1);
    ASSERT_TRUE(FormSpool->BtnPr(3)->isEnabled());
    const auto kept = PrintOnce([&] { FormSpool->BtnPr(3)->click(); });
    EXPECT_EQ(kept.Queue, "Plotter");
    if (model == 2) {
      const auto file = dir / "road.hpgl";
      const auto svg = dir / "road.svg";
      testing_support::WriteFileBytes(file, kept.Document);
      const auto run = RunCommand("hp2xx -q -m svg -f " + QuoteArg(svg.string()) + " " + QuoteArg(file.string()));
      EXPECT_EQ(run.exitCode, 0) << run.output;
      EXPECT_GT(QString::fromStdString(testing_support::ReadFileBytes(svg)).count('M'), 24);
      ExpectStrokesInsideThePlate(ReadHpgl(kept.Document), model);
    } else {
      ExpectStrokesInsideThePlate(ReadGpgl(kept.Document), model);
    }
  }
  FormSpool->done(QDialog::Accepted);
}

// The barcodes of a thermal device's strips, one strip per page, each
// symbol whole and readable.
TEST_F(PrintRoadTest, BarcodesOnAThermalDeviceDecode) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdftoppm");
  REQUIRE_PROGRAM("ZXingReader");
  MultiDeviceMode = 1;
  SetDevice(1, "Laser");
  DeviceThermal[0] = 1;
  ShowWindow();
  TFileSpool* codes = PrepareBarcodeJob(3);
  Select(codes);
  ASSERT_TRUE(FormSpool->BtnPr(1)->isEnabled());
  const auto kept = PrintOnce([&] { FormSpool->BtnPr(1)->click(); });
  EXPECT_EQ(DecodedPages(kept.Document, "codes"),
            (std::vector<std::vector<std::string>>{{"X1-1", "X1-2", "X1-3"}, {"X1-4", "X1-5", "X1-6"}}));
  FormSpool->done(QDialog::Accepted);
}

// A partly filled plate on a thermal device: strips 1 to 3 filled by the
// generator (the third in part), strip 5 by hand, strips 4 and 6 empty. The
// kept document has a page for each strip that holds texts, in order, and
// no blank page.
TEST_F(PrintRoadTest, AThermalDeviceSkipsTheStripsWithoutTexts) {
  if (!NeedServer()) GTEST_SKIP();
  REQUIRE_PROGRAM("pdfinfo");
  REQUIRE_PROGRAM("pdftotext");
  MultiDeviceMode = 1;
  SetDevice(1, "Laser");
  DeviceThermal[0] = 1;
  ShowWindow();
  TFileSpool* partly = SpoolStrips(MarkerArticle(), "Partly", kPlateWidth, 3, "X1-30", 6, [](TPiastra& plate) {
    plate.Anchor(4)->StripField(6)->Text = "Y5-7";
  });
  // The range the window shows runs to the last strip that holds a text.
  Select(partly, 1);
  EXPECT_EQ(FormSpool->LRange()->text(), "Strip 1 , marker 1 -->Strip 5");
  Select(partly);
  ASSERT_TRUE(FormSpool->BtnPr(1)->isEnabled());
  const auto kept = PrintOnce([&] { FormSpool->BtnPr(1)->click(); });
  FormSpool->done(QDialog::Accepted);

  const auto pdf = dir / "partly.pdf";
  testing_support::WriteFileBytes(pdf, kept.Document);
  const auto info = RunCommand("pdfinfo " + QuoteArg(pdf.string()));
  ASSERT_EQ(info.exitCode, 0) << info.output;
  static const QRegularExpression pages(R"(^Pages:\s+(\d+)$)", QRegularExpression::MultilineOption);
  EXPECT_EQ(pages.match(QString::fromStdString(info.output)).captured(1), "4") << info.output;

  std::map<std::string, int> found;
  for (const TWord& w : Words(kept.Document, "partly")) found[w.Text] = w.Page;
  std::map<std::string, int> expected{{"Y5-7", 3}};
  for (int k = 1; k <= 30; ++k) expected["X1-" + std::to_string(k)] = (k - 1) / kMarkers;
  EXPECT_EQ(found, expected);
}

}  // namespace
