// A job of a catalogue plate filled with texts, in the running program's
// plate view: every field shows its text.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <set>

#include "AppTestSupport.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/ProgramWindows.h"
#include "core/archive/ArcInfo.h"
#include "core/archive/ArcMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrPrj.h"
#include "core/model/TrProjects.h"
#include "core/settings/Units.h"

namespace {

// What the plate view shows of the whole plate.
QImage PlateView(TPlatePaintBox& paintBox) {
  QImage shown(paintBox.size(), QImage::Format_ARGB32_Premultiplied);
  shown.fill(Qt::white);
  paintBox.render(&shown, QPoint(0, 0), QRegion(paintBox.rect()), QWidget::RenderFlags());
  return shown;
}

bool Dark(const QImage& image, int x, int y) {
  const QColor c = image.pixelColor(x, y);
  return std::max({c.red(), c.green(), c.blue()}) < 100;
}

using PlateTextsTest = app_test::StartedProgramTest;

TEST_F(PlateTextsTest, EveryFieldOfACatalogueJobShowsItsText) {
  TArcMng archive;
  ASSERT_TRUE(archive.Open(std::filesystem::path(TRL_PROGRAM_DIR) / "ARTDB.DBO"));
  ASSERT_GT(archive.ArticleInfos->Count(), 0);
  const TInfoArticolo& info = *archive.ArticleInfo(0);
  auto job = std::make_unique<TTrPrj>();
  job->AddArticle(archive.LoadArticolo(info));
  std::unique_ptr<TPiastra> loaded = archive.LoadPlateCollection(info.PlateName);
  ASSERT_TRUE(loaded);
  loaded->FillWithArticle(*job->Article(0));
  TPiastra* plate = job->AddPlate(std::move(loaded));
  job->CreateAllFields();
  TTrPrj* shownJob = job.get();
  LogoAppForm->resize(1400, 1000);
  LogoAppForm->show();
  LogoAppForm->Projects()->Add(std::move(job));
  app_test::ProcessEventsFor(50);

  // The whole plate in view, drawn once without texts and once with them.
  TPlatePaintBox& paintBox = *LogoAppForm->PaintBox();
  TPoint size{plate->Width(), plate->Height()};
  ModelToDeviceXY(paintBox.Device(), size.X, size.Y, plate->Zoom);
  const TRect client = paintBox.ClientRect();
  ASSERT_LE(size.X, client.Right - client.Left);
  ASSERT_LE(size.Y, client.Bottom - client.Top);
  paintBox.SetScrollPosition(TPoint{0, 0});
  const QImage empty = PlateView(paintBox);
  TFieldInterface& fields = shownJob->FieldList();
  ASSERT_GT(fields.Count(), 1);
  // One digit a field, so that no text overflows its field.
  for (int32_t i = 0; i < fields.Count(); ++i) fields.Field(i)->SetText(std::to_string(i % 9 + 1));
  const QImage filled = PlateView(paintBox);

  // The fields under the pixels the texts darkened.
  std::set<const TBaseField*> inked;
  for (int y = 0; y < filled.height(); ++y) {
    for (int x = 0; x < filled.width(); ++x) {
      if (!Dark(filled, x, y) || Dark(empty, x, y)) continue;
      TBaseField* field = nullptr;
      TBaseField* subField = nullptr;
      plate->FieldAt(TPoint{x, y}, field, subField);
      inked.insert(subField != nullptr ? subField : field);
    }
  }
  EXPECT_EQ(inked.count(nullptr), 0u) << "no text ink outside the fields";
  for (int32_t i = 0; i < fields.Count(); ++i) EXPECT_EQ(inked.count(fields.Field(i)), 1u) << "field " << i + 1;
}

}  // namespace
