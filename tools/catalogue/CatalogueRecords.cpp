/*
 * Turns the parsed catalogue description into archive records. MakeArticle lays out the strip and
 * checks it against its plate's slots. It converts each text to the code page of its language
 * through InLanguage and draws the outline as an EMF in hundredths of a millimetre. It then adds
 * template fields and the solid outline, and finishes with LinkTemplateFields and ApplyDefaults.
 * MakePlate draws the card with two feed holes and a cross at every slot anchor. MakeFamilyInfo
 * and MakeArticleInfo build catalogue entries, and the article entry takes its record offset from
 * the caller.
 */
#include "catalogue/CatalogueRecords.h"

#include "catalogue/StripGeometry.h"
#include "core/model/BaseField.h"
#include "core/model/Descr.h"
#include "core/model/Outline.h"
#include "platform/codepage/CodePage.h"
#include "platform/metafile/MetafileCanvas.h"

namespace {

constexpr ColorRef kBlack = 0x000000;
constexpr ColorRef kWhite = 0xFFFFFF;
constexpr ColorRef kCarrierGrey = MakeColorRef(0xD8, 0xD8, 0xD8);
constexpr ColorRef kCardColour = MakeColorRef(0xF4, 0xF4, 0xF0);

// A reference device of 100 pixels per millimetre: one logical unit of the
// drawing is one hundredth of a millimetre.
DeviceCaps HundredthMillimetreDevice() {
  // 2540 pixels per inch is 100 per millimetre, and 100000 pixels over 1000 mm agrees. Drawing
  // coordinates in hundredths of a millimetre therefore need no conversion.
  DeviceCaps caps;
  caps.logPixelsX = caps.logPixelsY = 2540;
  caps.horzSizeMm = caps.vertSizeMm = 1000;
  caps.horzRes = caps.vertRes = 100000;
  caps.technology = Technology::Metafile;
  return caps;
}

void DrawBox(Canvas& c, const TRect& r, ColorRef fill) {
  c.SelectBrush(LogBrush{kBrushSolid, fill, 0});
  c.Rectangle(r.Left, r.Top, r.Right, r.Bottom);
}

// The EMF's bytes are copied into a string that the returned TEmfBytes holds.
std::unique_ptr<TEmfBytes> ToEmfBytes(MetafileCanvas& c) {
  const TEnhMetafile emf = c.FinishEmf();
  const std::vector<uint8_t>& bytes = emf.Bytes();
  return std::make_unique<TEmfBytes>(std::string(bytes.begin(), bytes.end()));
}

std::unique_ptr<TEmfBytes> DrawArticleOutline(const TStripGeometry& g) {
  // The EMF canvas is the strip's own width and height; pen width 0 draws the thinnest line.
  auto c = MetafileCanvas::CreateEmf(HundredthMillimetreDevice(), g.width, g.height);
  c->SelectPen(LogPen{kPenSolid, 0, kBlack});
  // The order matters where boxes overlap: header, carrier, special, tags, then holes each paint
  // over what came before.
  if (g.header) DrawBox(*c, *g.header, kWhite);
  if (g.carrier) DrawBox(*c, *g.carrier, kCarrierGrey);
  if (g.special) DrawBox(*c, *g.special, kCarrierGrey);
  for (const TRect& tag : g.tags) DrawBox(*c, tag, kWhite);
  for (const TRect& hole : g.holes) {
    c->SelectBrush(LogBrush{kBrushSolid, kCarrierGrey, 0});
    c->Ellipse(hole.Left, hole.Top, hole.Right, hole.Bottom);
  }
  if (g.carrier) {
    // The tags break off the carrier along a perforation.
    c->SelectPen(LogPen{kPenDot, 0, kBlack});
    // A dotted line along the carrier's top edge, drawn after the boxes so nothing covers it.
    c->MoveTo(g.carrier->Left, g.carrier->Top);
    c->LineTo(g.carrier->Right, g.carrier->Top);
  }
  return ToEmfBytes(*c);
}

// Position is the 1-based number of the field within its list.
std::unique_ptr<TBaseField> MakeField(uint8_t kind, const TFieldBox& box, int32_t position) {
  auto f = std::make_unique<TBaseField>();
  f->Kind = kind;
  f->X = box.rect.Left;
  f->Y = box.rect.Top;
  f->Width = box.rect.Width();
  f->Height = box.rect.Height();
  f->Position = position;
  return f;
}

void AddField(TCollection& list, uint8_t kind, const TFieldBox& box, int32_t position) {
  list.Insert(MakeField(kind, box, position));
}

void AddTemplateFields(TArticolo& a, const TStripGeometry& g) {
  // Inputs and references are numbered from 1 in layout order. The header field, when present, is
  // the only entry in Heads, and the special field replaces Special.
  for (size_t i = 0; i < g.inputs.size(); ++i) AddField(*a.Fields, fkInput, g.inputs[i], static_cast<int32_t>(i) + 1);
  for (size_t i = 0; i < g.refs.size(); ++i) AddField(*a.Refs, fkReference, g.refs[i], static_cast<int32_t>(i) + 1);
  if (g.headerField) AddField(*a.Heads, fkHeader, *g.headerField, 1);
  if (g.specialField) a.Special = MakeField(fkSpecial, *g.specialField, 1);
}

std::unique_ptr<TSolidOutline> MakeSolidOutline(const TStripGeometry& g) {
  auto outline = std::make_unique<TSolidOutline>();
  for (const TRect& r : g.Solids()) outline->Solids->Insert(new TBaseSolid(r.Left, r.Top, r.Width(), r.Height()));
  return outline;
}

std::unique_ptr<TCollection> Descriptions(const TArticleSpec& spec) {
  // One description per language 1 to kCatalogueLanguages, each taken from descriptions[lang-1]
  // and encoded in that language's code page.
  auto list = std::make_unique<TCollection>(kCatalogueLanguages);
  for (int lang = 1; lang <= kCatalogueLanguages; ++lang) {
    auto* d = new TDescr;
    d->Text = InLanguage(spec.descriptions[static_cast<size_t>(lang - 1)], lang, "article " + spec.code);
    list->Insert(d);
  }
  return list;
}

// Every slot of the plate must take the strip without leaving the card, and
// neighbouring strips must not overlap.
void CheckFitsPlate(const TArticleSpec& spec, const TPlateSpec& plate, const TStripGeometry& g) {
  // right is the far edge of a strip in the last column. For left 500, 3 columns, step 4000 and
  // strip width 3800, that is 500+8000+3800 = 12300, which must not pass the card width. The strip
  // width 3800 must also not exceed the step 4000.
  const int32_t right = plate.left + (plate.columns - 1) * plate.columnStep + g.width;
  const int32_t bottom = plate.top + (plate.rows - 1) * plate.rowStep + g.height;
  if (g.width > plate.columnStep || g.height > plate.rowStep || right > plate.width || bottom > plate.height) {
    throw ECatalogueSource("article " + spec.code + " does not fit the slots of plate " + plate.name);
  }
}

// Language 2 is the one keyed "EN" in the description, since language numbers are key indices plus
// one.
std::string English(const std::string& utf8, const std::string& where) { return InLanguage(utf8, 2, where); }

}  // namespace

// The text is encoded and then decoded again; any character the code page replaced makes the round
// trip differ and raises an error. It returns the code-page bytes, not UTF-8.
std::string InLanguage(const std::string& utf8, int language, const std::string& where) {
  const int codePage = CodePageOfLanguage(language);
  std::string bytes = EncodeCodePage(utf8, codePage);
  if (DecodeCodePage(bytes, codePage) != utf8) {
    throw ECatalogueSource(where + ": code page " + std::to_string(codePage) + " cannot hold \"" + utf8 + "\"");
  }
  return bytes;
}

std::unique_ptr<TArticolo> MakeArticle(const TCatalogueSource& src, const TArticleSpec& spec) {
  const TStripGeometry g = LayOutStrip(spec);
  // FindPlate's result is dereferenced without a test, so the source must already have passed
  // ReadCatalogueSource's checks, which reject unknown plates.
  CheckFitsPlate(spec, *src.FindPlate(spec.plate), g);
  const std::string where = "article " + spec.code;
  auto a = std::make_unique<TArticolo>();
  a->Family = English(spec.family, where);
  a->Code = English(spec.code, where);
  a->Name = English(spec.name, where);
  a->Descriptions = Descriptions(spec);
  a->PlateName = English(spec.plate, where);
  a->PictureName = English(spec.picture, where);
  // kind is "C" or "M" after checking and is stored without code-page conversion.
  a->Reserved2 = spec.kind;
  a->Outline = DrawArticleOutline(g);
  a->Origin = std::make_unique<TAnchorPoint>();
  AddTemplateFields(*a, g);
  a->SolidOutline = MakeSolidOutline(g);
  a->DefaultFonts = spec.fonts;
  a->TechData = English(spec.tech, where);
  a->Number = spec.number;
  a->StdZoom = spec.zoom;
  a->Angle = spec.angle;
  a->LinkTemplateFields();
  a->ApplyDefaults();
  return a;
}

std::unique_ptr<TPiastra> MakePlate(const TPlateSpec& spec) {
  auto plate = std::make_unique<TPiastra>();
  plate->Name = English(spec.name, "plate " + spec.name);
  plate->RowCount = spec.rows;
  plate->ColumnCount = spec.columns;
  auto c = MetafileCanvas::CreateEmf(HundredthMillimetreDevice(), spec.width, spec.height);
  c->SelectPen(LogPen{kPenSolid, 0, kBlack});
  DrawBox(*c, TRect{0, 0, spec.width, spec.height}, kCardColour);
  // Two feed holes along the top edge guide the card into the printer.
  c->SelectBrush(LogBrush{kBrushSolid, kWhite, 0});
  // Two holes 400 wide, centred at a quarter and three quarters of the width and reaching from 150
  // to 550 down. A card 20000 wide gets centres at 5000 and 15000.
  for (int32_t x : {spec.width / 4, spec.width * 3 / 4}) c->Ellipse(x - 200, 150, x + 200, 550);
  for (int32_t row = 1; row <= spec.rows; ++row) {
    for (int32_t column = 1; column <= spec.columns; ++column) {
      auto slot = std::make_unique<TAnchorPoint>();
      // Slot anchors step from the grid's origin: column 2, row 3 with left 500, top 1000 and
      // steps 4000 and 2500 lies at (4500, 6000).
      slot->X = spec.left + (column - 1) * spec.columnStep;
      slot->Y = spec.top + (row - 1) * spec.rowStep;
      slot->Column = column;
      slot->Row = row;
      slot->MarkSize = spec.mark;
      // Each slot starts with ArticleIndex -1.
      slot->ArticleIndex = -1;
      // A cross with arms mark long each way. The +1 carries each line past its end point, which a
      // LineTo in the GDI manner leaves undrawn, so both arms reach the same length.
      c->MoveTo(slot->X - spec.mark, slot->Y);
      c->LineTo(slot->X + spec.mark + 1, slot->Y);
      c->MoveTo(slot->X, slot->Y - spec.mark);
      c->LineTo(slot->X, slot->Y + spec.mark + 1);
      plate->AddAnchor(std::move(slot));
    }
  }
  plate->Outline = ToEmfBytes(*c);
  return plate;
}

std::unique_ptr<TInfoFamiglia> MakeFamilyInfo(const TFamilySpec& spec) {
  auto info = std::make_unique<TInfoFamiglia>();
  const std::string where = "family " + spec.code;
  info->Code = English(spec.code, where);
  info->FilterTag = English(spec.filterTag, where);
  for (int lang = 1; lang <= kCatalogueLanguages; ++lang) {
    const size_t i = static_cast<size_t>(lang - 1);
    // Each language gets a pair of short name and path, both encoded in that language's code page.
    info->Descriptions->Insert(
        new TSiglaDescr(InLanguage(spec.shortNames[i], lang, where), InLanguage(spec.paths[i], lang, where)));
  }
  return info;
}

std::unique_ptr<TInfoArticolo> MakeArticleInfo(const TArticleSpec& spec, int32_t offset) {
  auto info = std::make_unique<TInfoArticolo>();
  const std::string where = "article " + spec.code;
  info->FamilyCode = English(spec.family, where);
  info->ArticleCode = English(spec.code, where);
  info->ArticleName = English(spec.name, where);
  info->SetDescriptions(Descriptions(spec));
  // The offset is the record position the archive writer passes in; its first pass passes 0.
  info->Offset = offset;
  info->PlateName = English(spec.plate, where);
  info->Application = spec.kind;
  return info;
}
