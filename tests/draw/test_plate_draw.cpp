// The plate drawing chain on recording canvases: outlines, offsets, strips
// only, printing with progress and cancel, sub-fields, selection, attached
// fields, the thermal strip length and pages, the scroll shift of clip
// regions.
#include <gtest/gtest.h>

#include <functional>

#include "core/Registration.h"
#include "core/attr/AttrMng.h"
#include "core/attr/AttrState.h"
#include "core/model/PlateDraw.h"
#include "core/settings/GlobalSettings.h"
#include "draw/DrawTestSupport.h"
#include "model/ModelBuilders.h"

using namespace draw_test;
using namespace model_builders;

namespace {

// Each test gets a new article with one text field and an empty 20000 x 10000 plate, and DrawPlate
// reads the settings and callbacks that the tests set, such as PrinterOffsetX, PrintProgress and
// PrintMessagePump. Because of that, SetUp and TearDown both reset them, so values left by one
// test do not leak into the next.
class PlateDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterAllStreamClasses();
    ResetGlobalSettings();
    PrintMessagePump = nullptr;
    // An article 1000 x 3000 with its origin at (100, 0) and one input field
    // at (100, 500) of 800 x 400.
    article = MakeArticle(1000, 3000, 100, 0);
    // The article takes ownership of this pool through SetOwnPool. Set() looks the attribute set
    // up there by setId, and the fields name it through their AttrId.
    auto pool = std::make_unique<TAttrMng>();
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "Arial";
    setId = pool->Intern(std::move(set));
    article->SetOwnPool(std::move(pool));
    AddField(*article->Fields, fkInput, "", 100, 500, 800, 400)->AttrId = setId;
    // This runs after the template field is added so that the field is linked. The slots'
    // CreateFields later builds strip fields from these template fields.
    article->LinkTemplateFields();
    plate = MakePlate(20000, 10000);
  }
  void TearDown() override {
    ResetGlobalSettings();
    PrintMessagePump = nullptr;
  }

  // A slot with the article placed and its field holding text.
  TAnchorPoint* AddStrip(int32_t x, int32_t y, const std::string& text) {
    // Slots are numbered 1, 2, 3 and so on, in the order they are added, because the count is read
    // before the new slot exists.
    TAnchorPoint* slot = AddSlot(*plate, x, y, plate->AnchorCount() + 1, 1);
    slot->SetArticle(article.get());
    // This must follow SetArticle, since the strip's fields are created from the article's
    // template. StripField(0) is the copy of the single input field.
    slot->CreateFields();
    slot->StripField(0)->Text = text;
    return slot;
  }

  // The field rectangle read from the set after drawing belongs to the last field drawn with it.
  // Several tests therefore check positions through this set.
  TAttrField& Set() { return *article->Pool()->Find(setId); }

  std::unique_ptr<TArticolo> article;
  std::unique_ptr<TPiastra> plate;
  int32_t setId = 0;
};

TEST_F(PlateDrawTest, InvisiblePlateDrawsNothing) {
  AddStrip(1000, 1000, "A");
  plate->Visible = 0;
  RecordingCanvas canvas(Caps(254));
  DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmScreen, dmScreen, dfEditView);
  EXPECT_TRUE(canvas.Calls().empty());
}

TEST_F(PlateDrawTest, OutlinesAndFieldsTakeThePrinterOffsetBeforeThePlotterOffset) {
  AddStrip(1000, 2000, "A");
  PrinterOffsetX = 300;
  PrinterOffsetY = 400;
  PlotterOffsetX = 7000;
  PlotterOffsetY = 7000;
  struct Case {
    uint16_t flags;
    int dx, dy;
  };
  // Flag 0 gives no offset. Both flags together give the printer offset (300, 400), not the
  // plotter one. The plotter flag alone gives (7000, 7000).
  for (const Case c : {Case{0, 0, 0}, Case{dfPrinterOffset | dfPlotterOffset, 300, 400},
                       Case{dfPlotterOffset, 7000, 7000}}) {
    // At 2540 dpi one pixel is one model unit, so each device rectangle below can be compared with
    // model sums directly.
    RecordingCanvas canvas(Caps(2540));  // one pixel per model unit
    DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput | c.flags);
    const auto played = CallsOf(canvas, CanvasOp::PlayMetafile);
    // The first metafile is the plate outline and the second is the article outline of the single
    // strip.
    ASSERT_EQ(played.size(), 2u);
    EXPECT_EQ(played[0].rect, (CanvasRect{c.dx, c.dy, c.dx + 20000, c.dy + 10000})) << c.flags;
    // the article's outline: slot - origin
    EXPECT_EQ(played[1].rect, (CanvasRect{900 + c.dx, 2000 + c.dy, 1900 + c.dx, 5000 + c.dy})) << c.flags;
    // the field: its position + slot - origin
    EXPECT_EQ(Set().DeviceFieldRect(), (CanvasRect{1000 + c.dx, 2500 + c.dy, 1800 + c.dx, 2900 + c.dy}));
  }
  // Without the outline flags' permission nothing of the outlines is played.
  RecordingCanvas canvas(Caps(2540));
  // Without dfOutput and with both outline suppressions, the strip's text is still drawn, but no
  // outline picture is played.
  DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfNoPlateOutline | dfNoArticleOutline);
  EXPECT_TRUE(CallsOf(canvas, CanvasOp::PlayMetafile).empty());
  EXPECT_EQ(TextOf(canvas), "A");
}

TEST_F(PlateDrawTest, StripsOnlySkipsEmptySlotsAndCountsStrips) {
  AddStrip(1000, 1000, "A");
  // Slot 2 has no article, only a special field. It draws "X" while printing, but it adds no
  // progress entry: three slots give two entries.
  TAnchorPoint* empty = AddSlot(*plate, 3000, 1000, 2, 1);
  empty->Special = std::make_unique<TBaseField>();
  empty->Special->Text = "X";
  empty->Special->Width = empty->Special->Height = 500;
  empty->Special->AttrId = setId;
  empty->Special->SetArticle(article.get());
  empty->Special->SetAnchor(empty);
  AddStrip(5000, 1000, "B");

  std::vector<std::string> progress;
  PrintProgress = [&](const std::string& text) { progress.push_back(text); };
  RecordingCanvas all(Caps(254));
  DrawPlate(*plate, all, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfPrinting);
  EXPECT_EQ(TextOf(all), "AXB");
  EXPECT_EQ(progress, (std::vector<std::string>{"1", "2"}));

  progress.clear();
  RecordingCanvas strips(Caps(254));
  // With dfStripsOnly the special field of the slot without an article is skipped. The progress
  // list is the same as before.
  DrawPlate(*plate, strips, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfPrinting | dfStripsOnly);
  EXPECT_EQ(TextOf(strips), "AB");
  EXPECT_EQ(progress, (std::vector<std::string>{"1", "2"}));
}

TEST_F(PlateDrawTest, CancelWhileTheThirdStripIsDrawn) {
  for (const char* text : {"1", "2", "3", "4", "5"}) AddStrip(1000 * (text[0] - '0'), 1000, text);
  std::vector<std::string> progress;
  PrintProgress = [&](const std::string& text) { progress.push_back(text); };
  int pumped = 0;
  // The cancel button is pressed while strip 3 is drawn; the next pump
  // delivers the click.
  PrintMessagePump = [&] {
    ++pumped;
    // The abort flag is raised only once three progress entries exist. Strips 4 and 5 are
    // therefore never drawn, and the count of four pump calls pins how often DrawPlate pumps
    // before it notices.
    if (progress.size() == 3) PrintAborted = 1;
  };
  RecordingCanvas canvas(Caps(254));
  DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput | dfPrinting);
  EXPECT_EQ(progress, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(TextOf(canvas), "123");
  EXPECT_EQ(pumped, 4);
  // Without the printing flag nothing is pumped and the flag is not read.
  pumped = 0;
  RecordingCanvas again(Caps(254));
  // Without dfPrinting the pump is never called, so all five strips are drawn.
  DrawPlate(*plate, again, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
  EXPECT_EQ(TextOf(again), "12345");
  EXPECT_EQ(pumped, 0);
}

TEST_F(PlateDrawTest, APlateFreedDuringThePumpEndsItsDrawing) {
  AddStrip(1000, 1000, "A");
  AddStrip(3000, 1000, "B");
  bool drawnSeen = false;
  PrintMessagePump = [&] {
    // On the first pump call PrintProgress is still null after SetUp. This branch records whether
    // the plate is registered as being drawn, then sets PrintProgress so that the next call takes
    // the freeing path.
    if (plate && PrintProgress == nullptr) {
      drawnSeen = PlateIsBeingDrawn(plate.get());
      PrintProgress = [](const std::string&) {};
      return;
    }
    plate.reset();  // a careless window frees the plate
  };
  // The raw pointer keeps the plate's address for DrawPlate and the later check, because
  // plate.reset() nulls the unique_ptr.
  TPiastra* raw = plate.get();
  RecordingCanvas canvas(Caps(254));
  DrawPlate(*raw, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfPrinting);
  EXPECT_TRUE(drawnSeen);
  // Only "A" appears: once the plate is freed during the pump, DrawPlate draws nothing more of it.
  EXPECT_EQ(TextOf(canvas), "A");
  // The plate's address is no longer registered once drawing has ended.
  EXPECT_FALSE(PlateIsBeingDrawn(raw));
}

TEST_F(PlateDrawTest, SelectedSubFieldsOnly) {
  TAnchorPoint* slot = AddStrip(1000, 1000, "");
  TBaseField& field = *slot->StripField(0);
  field.SetHasChildren(true);
  for (const char* text : {"P", "Q", "R"}) {
    TBaseField* child = AddField(*field.Children, fkInput, text, 0, 0, 200, 200);
    child->AttrId = setId;
    child->SetArticle(article.get());
    child->SetAnchor(slot);
  }
  field.Attached = std::make_unique<TCollection>();
  TBaseField* attached = AddField(*field.Attached, fkInput, "T", 0, 300, 200, 200);
  attached->AttrId = setId;
  attached->SetArticle(article.get());
  attached->SetAnchor(slot);
  // This links the children and the attached field to their parent. It is called after all of them
  // have been added.
  field.LinkSubFields();
  field.Child(1)->Selected = 1;

  RecordingCanvas only(Caps(254));
  // With dfSelectedSubOnly only the selected child "Q" is drawn. The unselected children and the
  // attached "T" are left out.
  DrawPlate(*plate, only, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput | dfSelectedSubOnly);
  EXPECT_EQ(TextOf(only), "Q");
  RecordingCanvas all(Caps(254));
  DrawPlate(*plate, all, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
  EXPECT_EQ(TextOf(all), "TPQR");  // a field with sub-fields draws its attached fields first
  // Sub-field positions are relative to their parent.
  EXPECT_EQ(Set().DeviceFieldRect().left, (1000 - 100 + 100 + 0) / 10);
}

TEST_F(PlateDrawTest, SelectionMarkAndAttachedFieldOrderDependOnTheDevice) {
  TAnchorPoint* slot = AddStrip(1000, 1000, "F");
  TBaseField& field = *slot->StripField(0);
  field.Selected = 1;
  field.Attached = std::make_unique<TCollection>();
  TBaseField* attached = AddField(*field.Attached, fkInput, "T", 0, 0, 200, 200);
  attached->AttrId = setId;
  attached->SetArticle(article.get());
  attached->SetAnchor(slot);
  field.LinkSubFields();

  // On a raster display the field comes before its attached field. The only fill is the selected
  // colour, because the attached field gets no editing-view fill.
  RecordingCanvas screen(Caps(96, Technology::RasterDisplay));
  DrawPlate(*plate, screen, std::nullopt, 1.0L, dmScreen, dmScreen, dfEditView);
  EXPECT_EQ(TextOf(screen), "FT");
  std::vector<ColorRef> fills;
  for (const auto& f : CallsOf(screen, CanvasOp::FillRect)) fills.push_back(f.brush.color);
  // the selected field's fill; the attached field is drawn without the editing view
  EXPECT_EQ(fills, (std::vector<ColorRef>{0x78F96A}));

  RecordingCanvas printer(Caps(254));
  // On a printer with the same flags, the attached field is drawn first. The selected field gets
  // the plain editing-view fill 0x98FBFF instead of the selection colour.
  DrawPlate(*plate, printer, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfEditView);
  EXPECT_EQ(TextOf(printer), "TF");
  fills.clear();
  for (const auto& f : CallsOf(printer, CanvasOp::FillRect)) fills.push_back(f.brush.color);
  EXPECT_EQ(fills, (std::vector<ColorRef>{0x98FBFF}));
}

TEST_F(PlateDrawTest, ThermalStripLengthScalesPositionsAlongTheStripOfItsOwnPlate) {
  // Output type 7: strips run along x; 20000 wide with a correction of 1 mm.
  plate->OutputType = 7;
  // The factor comes from the plate width plus the correction: (20000 + 100) / 20000 = 1.005.
  // Model x 1000 becomes 1005, while the width of 800 and the y values stay unscaled.
  ThermalCorrectionH = 100;
  TAnchorPoint* slot = AddStrip(1000, 1000, "A");
  slot->StripField(0)->X = 100;  // model x = 100 + (1000 - 100) = 1000
  const TDrawFlags thermal = dfOutput | dfStripsOnly | dfStripLength;
  RecordingCanvas canvas(Caps(2540));
  DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter, thermal);
  EXPECT_EQ(Set().DeviceFieldRect(), (CanvasRect{1005, 1500, 1005 + 800, 1900}));
  // The factor was the plate's own: nothing is left for the next drawing.
  EXPECT_EQ(StripLengthFactor, 1.0);

  // Output type 6 runs along y; a plate without height has the factor 1.0.
  plate->OutputType = 6;
  // The plate height is taken from the outline picture. A picture of zero height gives the factor
  // 1.0, even though MakePlate made the plate 10000 high.
  ThermalCorrectionV = -100;
  plate->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, 20000, 0}));
  RecordingCanvas flat(Caps(2540));
  DrawPlate(*plate, flat, std::nullopt, 1.0L, dmPrinter, dmPrinter, thermal);
  EXPECT_EQ(Set().DeviceFieldRect(), (CanvasRect{1000, 1500, 1800, 1900}));
  // For a height of 10000 and a correction of -100, the factor is 9900 / 10000 = 0.99. The top
  // 1500 becomes 1485 and the height of 400 is kept, giving a bottom of 1885.
  plate->Outline = std::make_unique<TEmfBytes>(model_fixtures::MakeEmf({0, 0, 20000, 10000}));
  RecordingCanvas vertical(Caps(2540));
  DrawPlate(*plate, vertical, std::nullopt, 1.0L, dmPrinter, dmPrinter, thermal);
  EXPECT_EQ(Set().DeviceFieldRect(), (CanvasRect{1000, 1485, 1800, 1885}));  // 1500 x 0.99

  // Any other plate prints at its model positions, whatever came before.
  plate->OutputType = 3;
  RecordingCanvas plain(Caps(2540));
  // The corrections and dfStripLength are still set, but output type 3 leaves the rectangle
  // unscaled.
  DrawPlate(*plate, plain, std::nullopt, 1.0L, dmPrinter, dmPrinter, thermal);
  EXPECT_EQ(Set().DeviceFieldRect(), (CanvasRect{1000, 1500, 1800, 1900}));
}

TEST_F(PlateDrawTest, ClipRegionsAreShiftedByTheScrollPositionOnScreen) {
  AddStrip(1000, 2000, "A");
  RecordingCanvas screen(Caps(2540, Technology::RasterDisplay));
  // The scroll position (50, 80) is subtracted only from the clip region. The text point stays at
  // the field's position, as the check on x below shows.
  DrawPlate(*plate, screen, TPoint{50, 80}, 1.0L, dmScreen, dmScreen, dfEditView);
  const auto texts = CallsOf(screen, CanvasOp::Text);
  ASSERT_EQ(texts.size(), 1u);
  ASSERT_TRUE(texts[0].clip.has_value());
  // field (1000, 2500) 800 x 400
  EXPECT_EQ(texts[0].clip->boundingRect(), QRect(950, 2420, 801, 401));
  EXPECT_GE(texts[0].text.point.x(), 1000);
  EXPECT_FALSE(screen.ClipRegion().has_value());  // the whole device again

  // Printers take no scroll correction.
  RecordingCanvas printer(Caps(2540));
  DrawPlate(*plate, printer, TPoint{50, 80}, 1.0L, dmPrinter, dmPrinter, dfOutput);
  EXPECT_EQ(CallsOf(printer, CanvasOp::Text)[0].clip->boundingRect(), QRect(1000, 2500, 801, 401));
}

TEST_F(PlateDrawTest, ArticleSolidsAreFilledWhiteInTheEditingViewAndFramed) {
  AddSolid(*article, 0, 0, 1000, 3000);
  TAnchorPoint* slot = AddStrip(1000, 1000, "");
  RecordingCanvas plain(Caps(254));
  // Plain output with an unframed slot draws the solid with neither a fill nor a frame.
  DrawPlate(*plate, plain, std::nullopt, 1.0L, dmPrinter, dmPrinter, dfOutput);
  EXPECT_TRUE(CallsOf(plain, CanvasOp::FillRect).empty());
  EXPECT_TRUE(CallsOf(plain, CanvasOp::FrameRegion).empty());

  slot->Framed = 1;
  RecordingCanvas view(Caps(254));
  // The slot's frame and the solid's white fill both appear even though dfNoArticleOutline is set.
  DrawPlate(*plate, view, std::nullopt, 1.0L, dmScreen, dmScreen, dfEditView | dfNoArticleOutline);
  const auto fills = CallsOf(view, CanvasOp::FillRect);
  ASSERT_FALSE(fills.empty());
  EXPECT_EQ(fills[0].brush.color, 0xFFFFFFu);
  // the slot's frame is drawn even without the article outline
  EXPECT_FALSE(CallsOf(view, CanvasOp::FrameRegion).empty());
}

// One strip per page: between the strips "A" and "B" a strip that prints
// something takes a page of its own, one that prints nothing is drawn and
// counted but takes none.
TEST_F(PlateDrawTest, OnlyAStripThatPrintsTakesAPage) {
  struct TCase {
    const char* Name;
    bool Prints;
    TDrawFlags Extra;
    std::function<void(TAnchorPoint&)> Fill;
  };
  // Every field added by a case needs these three links before it is drawn: its attribute set, its
  // article and its slot.
  const auto link = [this](TBaseField& field, TAnchorPoint& slot) {
    field.AttrId = setId;
    field.SetArticle(article.get());
    field.SetAnchor(&slot);
  };
  // A single child "P" is added under the marker's field. Whether it is drawn under
  // dfSelectedSubOnly depends on selected.
  const auto subField = [&link](TAnchorPoint& slot, bool selected) {
    TBaseField& field = *slot.StripField(0);
    field.SetHasChildren(true);
    TBaseField* child = AddField(*field.Children, fkInput, "P", 0, 0, 200, 200);
    child->Selected = selected ? 1 : 0;
    link(*child, slot);
    field.LinkSubFields();
  };
  // A set of the marker's own, so that "A" and "B" keep theirs.
  const auto ownSet = [this](TAnchorPoint& slot, uint8_t kind) -> TAttrField& {
    auto set = std::make_unique<TAttrField>();
    set->Font.Name = "Arial";
    set->SetKind(kind);
    // The barcode cases use this format file name as one that does not exist.
    set->BarcodeFile = "Missing.brc";
    TBaseField& field = *slot.StripField(0);
    field.AttrId = article->Pool()->Intern(std::move(set));
    return *article->Pool()->Find(field.AttrId);
  };
  const TCase cases[] = {
      {"an empty marker", false, 0, [](TAnchorPoint&) {}},
      {"a hidden marker with a text", false, 0,
       [](TAnchorPoint& slot) {
         slot.StripField(0)->Text = "H";
         slot.StripField(0)->Visible = 0;
       }},
      {"a special text", true, 0,
       [&link](TAnchorPoint& slot) {
         slot.Special = std::make_unique<TBaseField>();
         slot.Special->Text = "S";
         slot.Special->Width = slot.Special->Height = 500;
         link(*slot.Special, slot);
       }},
      {"an attached field's text", true, 0,
       [&link](TAnchorPoint& slot) {
         TBaseField& field = *slot.StripField(0);
         field.Attached = std::make_unique<TCollection>();
         link(*AddField(*field.Attached, fkInput, "T", 0, 300, 200, 200), slot);
         field.LinkSubFields();
       }},
      {"a border round an empty marker", true, 0,
       [&ownSet](TAnchorPoint& slot) { ownSet(slot, akText).BorderTop = 1; }},
      {"an unselected sub-field, selected only", false, dfSelectedSubOnly,
       [&subField](TAnchorPoint& slot) { subField(slot, false); }},
      {"a selected sub-field, selected only", true, dfSelectedSubOnly,
       [&subField](TAnchorPoint& slot) { subField(slot, true); }},
      {"a barcode without a text", false, 0, [&ownSet](TAnchorPoint& slot) { ownSet(slot, akBarcode); }},
      {"a barcode whose format file is missing", false, 0,
       [&ownSet](TAnchorPoint& slot) {
         ownSet(slot, akBarcode);
         slot.StripField(0)->Text = "12";
       }},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // The plate is freed before the article because its slots hold the article's address. SetUp
    // then builds both again, giving each case a clean model.
    plate.reset();
    article.reset();
    SetUp();
    AddStrip(1000, 0, "A");
    // "A" is at y 0, the marker under test at 3000 and "B" at 6000, so the marker always lies
    // between the two printing strips.
    c.Fill(*AddStrip(1000, 3000, ""));
    AddStrip(1000, 6000, "B");
    RecordingCanvas canvas(Caps(254));
    std::vector<size_t> breaks;
    // Each page break records how many canvas calls had been made so far. The calls between two
    // breaks form one page.
    StripNewPage = [&] { breaks.push_back(canvas.Calls().size()); };
    // These clear any page state left by the previous case's drawing before this case starts.
    StripDrawn = StripPagePending = false;
    std::vector<std::string> progress;
    PrintProgress = [&](const std::string& text) { progress.push_back(text); };
    DrawPlate(*plate, canvas, std::nullopt, 1.0L, dmPrinter, dmPrinter,
              dfOutput | dfPrinting | dfNoPlateOutline | dfNoArticleOutline | dfStripsOnly | c.Extra);
    StripNewPage = nullptr;
    PrintProgress = nullptr;
    // All three strips report progress, including a marker that prints nothing.
    EXPECT_EQ(progress, (std::vector<std::string>{"1", "2", "3"}));
    // The calls of each page: none is empty, "A" opens the first and "B"
    // is alone on the last.
    breaks.insert(breaks.begin(), 0);
    // Adding 0 at the front and the total at the end gives bounds on both sides of every page,
    // including the first and the last.
    breaks.push_back(canvas.Calls().size());
    std::vector<std::string> pages;
    for (size_t p = 0; p + 1 < breaks.size(); ++p) {
      EXPECT_LT(breaks[p], breaks[p + 1]) << "page " << p + 1 << " is blank";
      std::string text;
      for (size_t i = breaks[p]; i < breaks[p + 1]; ++i) text += canvas.Calls()[i].text.bytes;
      pages.push_back(text);
    }
    // A marker that prints something gets a page of its own, giving three pages. Otherwise there
    // are two, with "A" first and "B" alone on the last.
    ASSERT_EQ(pages.size(), c.Prints ? 3u : 2u);
    EXPECT_EQ(pages.front().substr(0, 1), "A");
    EXPECT_EQ(pages.back(), "B");
  }
}

}  // namespace
