// The mouse over a placed strip: which field and sub-field it is on.
#include <gtest/gtest.h>

#include "core/Registration.h"
#include "model/ModelBuilders.h"

using model_builders::AddField;
using model_builders::AddSlot;
using model_builders::MakeArticle;
using model_builders::MakePlate;

namespace {

struct ScreenDevice : TDeviceMetrics {
  int LogPixelsX() const override { return 254; }  // ten model units per pixel at zoom 1
  int LogPixelsY() const override { return 254; }
  int HorzSizeMm() const override { return 320; }
  int VertSizeMm() const override { return 240; }
  int HorzRes() const override { return 1280; }
  int VertRes() const override { return 960; }
  TDeviceTechnology DeviceTechnology() const override { return TDeviceTechnology::RasterDisplay; }
};

struct ScreenView : TPlateView {
  ScreenDevice device;
  const TDeviceMetrics& Device() const override { return device; }
  void SetPaintBoxSize(int32_t, int32_t) override {}
  TPoint ScrollPosition() const override { return {}; }
  void SetScrollPosition(const TPoint&) override {}
  TRect ClientRect() const override { return {0, 0, 1000, 1000}; }
  void DrawPlate(TPiastra&, long double) override {}
};

class StripHits : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    // An article whose origin lies at (50, 0): an input field split in two
    // sub-fields, its reference field, and a special field to the right.
    article_ = MakeArticle(1000, 300, 50, 0);
    TBaseField* input = AddField(*article_->Fields, fkInput, "I", 50, 0, 200, 100);
    input->SetHasChildren(true);
    AddField(*input->Children, fkInput, "a", 0, 0, 100, 100);
    AddField(*input->Children, fkInput, "b", 100, 0, 100, 100);
    input->LinkSubFields();
    AddField(*article_->Refs, fkReference, "R", 50, 100, 200, 100);
    auto special = std::make_unique<TBaseField>();
    special->Kind = fkSpecial;
    special->Text = "S";
    special->X = 600;
    special->Width = 100;
    special->Height = 100;
    article_->Special = std::move(special);
    article_->LinkTemplateFields();

    plate_ = MakePlate(10000, 10000);
    plate_->View = &view_;
    slot_ = AddSlot(*plate_, 1000, 2000, 1, 1);
    slot_->SetArticle(article_.get());
    slot_->CreateFields();
  }

  std::unique_ptr<TArticolo> article_;
  std::unique_ptr<TPiastra> plate_;
  TAnchorPoint* slot_ = nullptr;
  ScreenView view_;
};

TEST_F(StripHits, SlotAnswersTheTopLevelFieldAndTheInnermostOne) {
  struct Case {
    TPoint p;
    const char* field;     // text of the top-level field, "" for none
    const char* subField;  // text of the innermost field, "" for none
  };
  // The strip's origin lies at (950, 2000): input at 1000..1200 x 2000..2100.
  const Case cases[] = {
      {{1000, 2000}, "I", "a"}, {{1150, 2099}, "I", "b"},  {{1200, 2050}, "", ""},
      {{1000, 2150}, "R", "R"}, {{1560, 2050}, "S", ""},   {{1650, 2100}, "", ""},
  };
  for (const Case& c : cases) {
    TBaseField* field = nullptr;
    TBaseField* sub = nullptr;
    slot_->FieldAt(c.p, field, sub);
    EXPECT_EQ(field != nullptr ? field->Text : std::string(), c.field) << c.p.X << "," << c.p.Y;
    EXPECT_EQ(sub != nullptr ? sub->Text : std::string(), c.subField) << c.p.X << "," << c.p.Y;
  }
}

TEST_F(StripHits, PlateConvertsTheMousePointFirst) {
  TBaseField* field = nullptr;
  TBaseField* sub = nullptr;
  plate_->Zoom = 2.0L;
  // Device (210, 410) at 254 dpi and zoom 2 is model (1050, 2050).
  plate_->FieldAt({210, 410}, field, sub);
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(sub->Text, "a");
  plate_->FieldAt({0, 0}, field, sub);
  EXPECT_EQ(field, nullptr);
  EXPECT_EQ(sub, nullptr);
}

}  // namespace
