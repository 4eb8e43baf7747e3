// Spool files for the print queue window tests, written by print
// preparation from small jobs: each plate holds one strip whose first field
// shows 2n letters "W" on plate n, so that a page's ink tells its plate,
// and whose second field is a black-bordered box with its left edge 100 mm
// from the plate's left edge.
#pragma once

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/model/TrPrj.h"
#include "core/spool/PrintSelection.h"
#include "core/spool/WriteSpoolFile.h"
#include "model/ModelBuilders.h"
#include "app/widgets/DeviceFile.h"
#include "core/spool/FilePiastraIdx.h"
#include "core/spool/FileSpool.h"
#include "core/spool/SpoolMng.h"
#include "output/spool/FormSpool.h"
#include "printwin/PrintWinFixture.h"

namespace spoolwin {

constexpr int32_t kMarkX = 10000;  // the box's left edge, model units

struct TJobSpec {
  std::string Name = "Panel 7";
  int Plates = 2;
  uint8_t OutputType = 2;
  // Font colours of the pool's sets, then one set with a border of this
  // colour (none when negative).
  std::vector<int32_t> FontColours{0x000000};
  int32_t BorderColour = 0x000000;
  int32_t PlateWidth = 15000;
};

inline std::unique_ptr<TAttrField> TextSet(int32_t colour) {
  auto set = std::make_unique<TAttrField>();
  set->Font.Name = "Arial";
  set->Font.Size = 14;
  set->Font.Color = colour;
  return set;
}

inline std::unique_ptr<TTrPrj> MarkerJob(const TJobSpec& spec) {
  RegisterAllStreamClasses();
  auto article = model_builders::MakeArticle(spec.PlateWidth - 500, 2500);
  article->Name = "Marker";
  article->Number = 12;
  auto pool = std::make_unique<TAttrMng>();
  std::vector<int32_t> ids;
  for (int32_t colour : spec.FontColours) ids.push_back(pool->Intern(TextSet(colour)));
  if (spec.BorderColour >= 0) {
    auto box = TextSet(0x000000);
    box->Font.Size = 12;  // a set of its own, not merged with the text's
    box->BorderLeft = box->BorderTop = box->BorderRight = box->BorderBottom = 1;
    box->BorderColor = spec.BorderColour;
    box->BorderWidth = 2;
    ids.push_back(pool->Intern(std::move(box)));
  }
  article->SetOwnPool(std::move(pool));
  model_builders::AddField(*article->Fields, fkInput, "", 200, 300, 6000, 1200)->AttrId = ids.front();
  model_builders::AddField(*article->Fields, fkInput, "", kMarkX, 300, 1500, 1500)->AttrId = ids.back();
  // Fields of the remaining colours, so that every set is in use.
  for (size_t i = 1; i + 1 < ids.size(); ++i) {
    model_builders::AddField(*article->Fields, fkInput, "", 200, 1600, 3000, 600)->AttrId = ids[i];
  }
  article->LinkTemplateFields();
  auto job = std::make_unique<TTrPrj>();
  job->Name = spec.Name;
  job->AddArticle(std::move(article));
  for (int p = 0; p < spec.Plates; ++p) {
    TPiastra* plate = job->AddPlate(model_builders::MakePlate(spec.PlateWidth, 3000));
    plate->Name = "P" + std::to_string(p + 1);
    plate->OutputType = spec.OutputType;
    TAnchorPoint* slot = model_builders::AddSlot(*plate, 0, 0, 1, 1);
    slot->SetArticle(job->Article(0));
    slot->CreateFields();
    slot->StripField(0)->Text = std::string(2 * (p + 1), 'W');
    slot->StripField(1)->Text = " ";  // the box prints only with a text
    for (int32_t f = 2; f < slot->Fields->Count(); ++f) slot->StripField(f)->Text = "X";
  }
  return job;
}

inline void WriteSpool(const TJobSpec& spec, const std::filesystem::path& file) {
  auto job = MarkerJob(spec);
  WriteSpoolFile(*job, TPrintSelection(), file);
}


// The print queue window over a spool list of the test's program folder,
// with the printing window, the message box and the private print server of
// the print window tests.
class SpoolWindowTest : public printwin::PrintWindowTest {
 protected:
  void SetUp() override {
    PrintWindowTest::SetUp();
    std::filesystem::create_directories(dir.path() / "Spool");
    FormSpool = new TFormSpool(nullptr);
    FormSpool->SetSpoolMng(&list);
  }
  void TearDown() override {
    delete FormSpool;
    FormSpool = nullptr;
    PrintWindowTest::TearDown();
  }

  // Writes and lists a spool file of spec; answers its header.
  TFileSpool* AddSpool(const TJobSpec& spec) {
    const auto file = dir.path() / "Spool" / ("job" + std::to_string(++written) + ".spl");
    WriteSpool(spec, file);
    list.AddFile(file.string());
    return list.Spool(list.Count() - 1);
  }

  // Selects the job node of spool, or its plate number n (from 1).
  void Select(const TFileSpool* spool, int plate = 0) {
    QTreeWidgetItem* node = FormSpool->JobNode(spool);
    ASSERT_NE(node, nullptr);
    if (plate > 0) node = node->child(plate - 1);
    FormSpool->TreeJob()->clearSelection();
    FormSpool->TreeJob()->setCurrentItem(node);
    node->setSelected(true);
  }

  // The printed flags of the file as the decoder reads them.
  std::vector<int> PrintedFlags(const TFileSpool* spool) {
    std::string command = testing_support::QuoteArg(testing_support::Python()) + " " +
                          testing_support::QuoteArg(std::string(TRL_SOURCE_DIR) + "/tests/spool/decode_spool.py") +
                          " " + testing_support::QuoteArg(spool->Path);
    const testing_support::CommandResult result = testing_support::RunCommand(command);
    EXPECT_EQ(result.exitCode, 0) << result.output;
    std::vector<int> flags;
    const QJsonArray files = QJsonDocument::fromJson(QByteArray::fromStdString(result.output)).array();
    for (const auto& entry : files.at(0).toObject().value("index").toArray()) {
      flags.push_back(entry.toObject().value("printed").toInt());
    }
    return flags;
  }

  // Shows the window and lets it handle what it posted to itself.
  void ShowWindow() {
    FormSpool->show();
    EXPECT_TRUE(app_test::WaitUntil([] {
      const auto& received = FormSpool->ReceivedMessages();
      return std::find(received.begin(), received.end(), UM_SPOOL_SHOW_NEW) != received.end();
    }));
  }

  // The dark pixels of each page of a PDF file.
  std::vector<int> PageInk(const std::string& pdfBytes, const std::string& name) {
    const auto pdf = dir / (name + ".pdf");
    testing_support::WriteFileBytes(pdf, pdfBytes);
    const auto stem = dir / name;
    const auto run = testing_support::RunCommand("pdftoppm -r 60 -gray -png " + testing_support::QuoteArg(pdf.string()) +
                                                 " " + testing_support::QuoteArg(stem.string()));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    std::vector<int> ink;
    for (int page = 1;; ++page) {
      const QImage image(QString::fromStdString(stem.string() + "-" + std::to_string(page) + ".png"));
      if (image.isNull()) return ink;
      int dark = 0;
      for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
      }
      ink.push_back(dark);
    }
  }

  // Makes the queue the printer of the single-device mode.
  void UsePrinter(const std::string& queue) {
    Printer().SetPrinter(queue, "", "", TDeviceMode());
    ::SaveDeviceFile(ProgramDeviceFilePath(kPrinterDeviceFile), Printer());
  }

  TSpoolMng list;
  int written = 0;
};

}  // namespace spoolwin
