// A field whose barcode format file is damaged: the plate view draws it as a
// barcode that cannot be made, names the file once, and paints and types on.
#include <gtest/gtest.h>

#include <QImage>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTest>

#include "AppTestSupport.h"
#include "DamagedFiles.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/mainwindow/FieldScroll.h"
#include "app/properties/FormProp.h"
#include "app/widgets/JobViewControls.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramForms.h"
#include "app/widgets/ProgramWindows.h"
#include "app/properties/PropEditor.h"
#include "core/attr/AttrField.h"
#include "core/model/AnchorPoint.h"
#include "core/model/BaseField.h"
#include "core/model/Piastra.h"
#include "core/model/TrProjects.h"
#include "core/settings/Units.h"
#include "jobs/JobBuilders.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kTextSet = 1;
constexpr int32_t kBarcodeSet = 2;

// An article "A": a header, then three input fields 4 mm high, each with a
// reference field that draws nothing. The first input field draws a barcode
// of "BarCodes\broken.brc", the others their text.
std::unique_ptr<TArticolo> BarcodeArticle() {
  auto article = model_builders::MakeArticle(1000, 1300);
  article->Code = "A";
  model_builders::AddField(*article->Heads, fkHeader, "", 0, 0, 1000, 100);
  for (int i = 0; i < 3; ++i) {
    TBaseField* input = model_builders::AddField(*article->Fields, fkInput, "", 0, 100 + 400 * i, 1000, 400);
    input->Position = i;
    input->AttrId = i == 0 ? kBarcodeSet : kTextSet;
    model_builders::AddField(*article->Refs, fkReference, "", 0, 100 + 400 * i, 10, 10);
  }
  auto pool = job_builders::PoolOf({{kTextSet, "text"}, {kBarcodeSet, "barcode"}});
  TAttrField* barcode = pool->Find(kBarcodeSet);
  barcode->SetKind(akBarcode);
  barcode->BarcodeFile = "BarCodes\\broken.brc";
  article->SetOwnPool(std::move(pool));
  article->LinkTemplateFields();
  return article;
}

class DamagedBarcodePlateTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    fs::create_directories(dir_ / "BarCodes");
    testing_support::WriteFileBytes(dir_ / "BarCodes" / "broken.brc", std::string("\xD9\x13\x00\x00", 4));
    LogoAppForm->resize(700, 420);
    LogoAppForm->show();
    app_test::ProcessEventsFor(50);
    app_test::TakeErrorMessages();
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(BarcodeArticle());
    plate_ = job->AddPlate(job_builders::RowPlate(2));
    for (int i = 0; i < 2; ++i) {
      plate_->Anchor(i)->SetArticle(job->Article(0));
      plate_->Anchor(i)->CreateFields();
    }
    job->SetCurrentPlate(0);
    job_ = job.get();
    LogoAppForm->Projects()->Add(std::move(job));
    app_test::ProcessEventsFor(20);
  }

  TBaseField* Input(int slot, int i) const { return plate_->Anchor(slot)->StripField(1 + 2 * i); }

  // Pixels darker than mid-grey inside the field's box on the plate view.
  int DarkPixels(const QImage& view, const TBaseField* field) const {
    TRect rect;
    EXPECT_TRUE(FieldPlateRect(*field, rect));
    ModelToDeviceRect(LogoAppForm->PaintBox()->Device(), rect, LogoAppForm->Projects()->CurrentZoom());
    int dark = 0;
    for (int y = std::max(rect.Top, 0); y < std::min(rect.Bottom, view.height()); ++y) {
      for (int x = std::max(rect.Left, 0); x < std::min(rect.Right, view.width()); ++x) {
        if (qGray(view.pixel(x, y)) < 128) ++dark;
      }
    }
    return dark;
  }

  QImage Paint() const { return LogoAppForm->PaintBox()->grab().toImage(); }

  TTrPrj* job_ = nullptr;
  TPiastra* plate_ = nullptr;
};

TEST_F(DamagedBarcodePlateTest, TheFieldShowsItCannotBeMadeAndThePlateGoesOn) {
  Input(0, 0)->Text = "12345";
  Input(0, 1)->Text = "WWW";
  Input(1, 0)->Text = "678";
  damaged_test::TBoxWatcher watcher;
  const QImage first = Paint();
  app_test::ProcessEventsFor(30);
  const std::vector<QString> shown = watcher.Take();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].contains(QString::fromStdString((dir_ / "BarCodes" / "broken.brc").string())))
      << shown[0].toStdString();
  EXPECT_TRUE(shown[0].contains("barcode format")) << shown[0].toStdString();
  EXPECT_GT(DarkPixels(first, Input(0, 0)), 0) << "the box and its cross";
  EXPECT_GT(DarkPixels(first, Input(0, 1)), 0) << "the text of the next field";
  EXPECT_EQ(DarkPixels(first, Input(0, 2)), 0) << "an empty field stays empty";

  // Typing goes on in the properties window; the plate repaints without
  // naming the file again.
  job_->ClearSelection();
  job_->ToggleSelect(Input(0, 2), Input(0, 2), kCtrlKey);
  app_test::ProcessEventsFor(20);
  auto* text = FormProp->findChild<TPropTextBox*>("EText");
  ASSERT_NE(text, nullptr);
  QTest::keyClicks(text, "MMM");
  EXPECT_EQ(Input(0, 2)->Text, "MMM");
  const QImage second = Paint();
  app_test::ProcessEventsFor(30);
  EXPECT_TRUE(watcher.Take().empty());
  EXPECT_GT(DarkPixels(second, Input(0, 2)), 0);
  EXPECT_GT(DarkPixels(second, Input(0, 0)), 0);
}

}  // namespace

namespace {

// "Modifica" on the barcode page for a field whose damaged format the list
// cannot show (its path is kept as the article has it) names the file and
// opens no editor; a format that is chosen in the list is named too.
TEST_F(DamagedBarcodePlateTest, ModifyingADamagedFormatNamesTheFile) {
  FormProp->ListBarCodeFiles();
  job_->ClearSelection();
  job_->ToggleSelect(Input(0, 0), Input(0, 0), kCtrlKey);
  app_test::ProcessEventsFor(20);
  auto* list = FormProp->findChild<QComboBox*>("BRCList");
  auto* modify = FormProp->findChild<QPushButton*>("BtnModBarCode");
  ASSERT_NE(list, nullptr);
  ASSERT_NE(modify, nullptr);
  const QString file = QString::fromStdString((dir_ / "BarCodes" / "broken.brc").string());
  for (const bool chosen : {false, true}) {
    SCOPED_TRACE(chosen);
    if (chosen) list->setCurrentIndex(0);
    EXPECT_EQ(list->currentIndex(), chosen ? 0 : -1);
    damaged_test::TBoxWatcher watcher;
    bool editorShown = false;
    app_test::OnNextModal([&editorShown](QWidget* modal) {
      editorShown = dynamic_cast<TFormInput*>(modal) != nullptr;
      static_cast<QDialog*>(modal)->reject();
    });
    modify->click();
    app_test::ProcessEventsFor(30);
    app_test::CancelModalWatchers();
    const std::vector<QString> shown = watcher.Take();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].startsWith(file + "\n")) << shown[0].toStdString();
    EXPECT_TRUE(shown[0].contains("barcode format")) << shown[0].toStdString();
    EXPECT_FALSE(editorShown);
  }
}

}  // namespace
