// A plate of two colours for the plotter checks: a field with red text and
// red borders beside a lower black barcode field (no symmetry hides a
// mirrored plot), drawn in plotter mode one pen colour after the other, as
// spool plotting does.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "core/Registration.h"
#include "core/attr/AttrField.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/barcode/Code93And128.h"
#include "core/model/PlateDraw.h"
#include "core/model/TrPrj.h"
#include "core/settings/GlobalSettings.h"
#include "core/stream/ObjectStream.h"
#include "model/ModelBuilders.h"
#include "platform/canvas/Canvas.h"

namespace plot_fixture {

constexpr ColorRef kRed = 0x0000FF;
constexpr ColorRef kBlack = 0x000000;

struct TwoColourPlate {
  std::unique_ptr<TTrPrj> Job;
  std::vector<ColorRef> Pens{kRed, kBlack};
  TPiastra& Plate() const { return *Job->Plate(0); }
};

// Field boxes in model units, relative to the plate: the text field, then
// the barcode field.
constexpr TModelRect kTextField{400, 400, 1200, 1000};
constexpr TModelRect kBarcodeField{1800, 900, 1600, 800};

inline std::unique_ptr<TwoColourPlate> MakeTwoColourPlate(const std::filesystem::path& folder) {
  RegisterAllStreamClasses();
  ResetGlobalSettings();
  {
    TCode128 code;
    code.Block.ShowText = 0;
    TObjectStream stream(folder / "code.brc", fmCreate);
    stream.Put(code);
  }
  auto result = std::make_unique<TwoColourPlate>();
  auto article = model_builders::MakeArticle(3200, 1200);
  article->Name = "Two colours";
  auto pool = std::make_unique<TAttrMng>();
  auto text = std::make_unique<TAttrField>();
  text->Font.Name = "Arial";
  text->Font.Size = 24;
  text->Font.Color = static_cast<int32_t>(kRed);
  text->BorderLeft = text->BorderTop = text->BorderRight = text->BorderBottom = 1;
  text->BorderColor = static_cast<int32_t>(kRed);
  const int32_t textId = pool->Intern(std::move(text));
  auto bars = std::make_unique<TAttrField>();
  bars->SetKind(akBarcode);
  bars->BarcodeFile = (folder / "code.brc").string();
  const int32_t barsId = pool->Intern(std::move(bars));
  article->SetOwnPool(std::move(pool));
  model_builders::AddField(*article->Fields, fkInput, "", 100, 100, 1200, 1000)->AttrId = textId;
  model_builders::AddField(*article->Fields, fkInput, "", 1500, 600, 1600, 800)->AttrId = barsId;
  article->LinkTemplateFields();
  result->Job = std::make_unique<TTrPrj>();
  result->Job->Name = "Plot test";
  result->Job->AddArticle(std::move(article));
  TPiastra* plate = result->Job->AddPlate(model_builders::MakePlate(4000, 2000));
  TAnchorPoint* slot = model_builders::AddSlot(*plate, 300, 300, 1, 1);
  slot->SetArticle(result->Job->Article(0));
  slot->CreateFields();
  slot->StripField(0)->Text = "48";
  slot->StripField(1)->Text = "PLT-7";
  return result;
}

// One pass per pen colour on the same page.
inline void PlotPasses(TwoColourPlate& plate, Canvas& canvas) {
  TDrawFlags flags = dfOutput | dfNoPlateOutline | dfNoArticleOutline | dfPrinting | dfPenPass | dfPlotterOffset;
  for (ColorRef pen : plate.Pens) {
    CurrentPenColor = pen;
    DrawPlate(plate.Plate(), canvas, std::nullopt, 1.0L, dmPlotter, dmPlotter, flags);
    flags |= dfNoPictures;
  }
}

}  // namespace plot_fixture
