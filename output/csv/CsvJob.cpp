/*
 * Turns semicolon-separated job files into jobs and back. ApplyCsvStrips takes the generator's
 * rows out and walks every row copy. TStripItems gathers the copies as markers of one strip field
 * at a time. When a marker does not fit, the gathered strip is customised, its new rows get the
 * heads of their source rows, and FirstStripField gives the next strip, appending a plate when
 * needed. CsvJobText writes one line per linked input field, in the value order the row reader
 * expects.
 */
#include "output/csv/CsvJob.h"

#include <cmath>
#include <vector>

#include "core/archive/ArcInfo.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/generator/GenRowScript.h"
#include "core/model/Articolo.h"
#include "core/model/BaseField.h"
#include "core/model/FastArtInfo.h"
#include "core/model/FieldInterface.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/TrPrj.h"
#include "core/settings/LangTable.h"
#include "core/settings/StringDotComma.h"
#include "core/stream/Collection.h"
#include "output/csv/CsvLines.h"
#include "platform/codepage/CodePage.h"
#include "platform/text/AsciiCase.h"

namespace {

// StripWidth is multiplied by this to compare with field lengths, and marker widths are divided
// back by it.
constexpr int32_t kStripPitch = 100;

bool IsStripField(const TBaseField* field) { return field->Kind == fkInput && field->Parent == nullptr; }

TBaseField* FirstStripFieldFrom(TFieldInterface& list, int32_t from) {
  for (int32_t i = from; i < list.Count(); ++i) {
    if (IsStripField(list.Field(i))) return list.Field(i);
  }
  return nullptr;
}

std::unique_ptr<TGenFastArtInfo> NewStripSettings(TBaseField* field, bool horizontal) {
  auto settings = std::make_unique<TGenFastArtInfo>();
  settings->Field = field;
  settings->Horizontal = horizontal;
  settings->Pitch = kStripPitch;
  settings->Reset = false;
  settings->Header = false;
  settings->SetHeaderItem(nullptr);
  return settings;
}

int32_t StripLength(const TBaseField& field, bool horizontal) { return horizontal ? field.Width : field.Height; }

// The markers of one strip being collected, each with the row it came from.
class TStripItems {
 public:
  explicit TStripItems(TTrPrj& job) : job_(job) {}

  bool Empty() const { return items_ == nullptr; }
  void Start(TBaseField* field, bool horizontal) {
    items_ = std::make_unique<TCollection>();
    // Index 0 of the collection is always the strip settings, so marker i sits at index i + 1.
    items_->Insert(NewStripSettings(field, horizontal).release());
    sources_.clear();
  }
  void Add(int32_t length, const TGenRec& source) {
    auto item = std::make_unique<TFastArtInfo>();
    // Rounded to whole pitch units: a length of 20000 gives 200, and a whole-strip length of 50070
    // gives 501.
    item->Width = static_cast<int32_t>(std::nearbyint(static_cast<double>(length) / kStripPitch));
    item->Text = source.StartText;
    items_->Insert(item.release());
    // These point into the rows ApplyCsvStrips holds, which must outlive the next Apply.
    sources_.push_back(&source);
  }
  // Customises the strip, then gives each marker's row the heads and width
  // of its source row.
  void Apply() {
    if (items_ == nullptr) return;
    job_.ApplyStripCustomization(*items_, true);
    TGenMng& generator = *job_.Generator;
    for (size_t i = 0; i < sources_.size(); ++i) {
      // A marker whose SubField is missing or names no generator row keeps what the customisation
      // gave it.
      auto* item = items_->ItemAs<TFastArtInfo>(static_cast<int32_t>(i) + 1);
      TBaseField* sub = item != nullptr ? item->SubField : nullptr;
      if (sub == nullptr || sub->GenRow < 0 || sub->GenRow >= generator.RowCount()) continue;
      TGenRec* row = generator.Row(sub->GenRow);
      row->Group = sources_[i]->Group;
      row->Head1 = sources_[i]->Head1;
      row->Head2 = sources_[i]->Head2;
      row->Reference = sources_[i]->Reference;
      row->StripWidth = sources_[i]->StripWidth;
      SetRowCharset(*row, RowCharset(*sources_[i]));
    }
    items_.reset();
    sources_.clear();
  }

 private:
  TTrPrj& job_;
  std::unique_ptr<TCollection> items_;
  std::vector<const TGenRec*> sources_;
};

// The generator's rows, taken out of its list.
std::vector<std::unique_ptr<TGenRec>> TakeRows(TGenMng& generator) {
  std::vector<std::unique_ptr<TGenRec>> rows;
  // The vector takes each row pointer before the list is emptied, so the generator's list is empty
  // while the strips are cut.
  for (int32_t i = 0; i < generator.RowCount(); ++i) rows.emplace_back(generator.Row(i));
  generator.Rows->Clear();
  return rows;
}

}  // namespace

std::unique_ptr<TArticolo> FindArticleForCsv(const TArcMng& archive, const std::filesystem::path& programFolder,
                                             const std::string& code) {
  // Both sides are upper-cased in ASCII only, so "ab-1" matches "AB-1". The first match wins, so
  // an archive entry hides a custom article with the same code.
  const std::string wanted = AsciiUpperCase(code);
  for (int32_t i = 0; i < archive.ArticleInfos->Count(); ++i) {
    const TInfoArticolo* entry = archive.ArticleInfo(i);
    if (entry != nullptr && AsciiUpperCase(entry->ArticleCode) == wanted) return LoadCatalogueArticle(archive, *entry);
  }
  const TCustomArticles customs = ListCustomArticles(programFolder);
  for (const std::unique_ptr<TInfoArticolo>& entry : customs.Entries) {
    if (AsciiUpperCase(entry->ArticleCode) == wanted) return LoadCatalogueArticle(archive, *entry);
  }
  return nullptr;
}

TBaseField* FirstStripField(TTrPrj& job) {
  TFieldInterface& list = job.FieldList();
  if (TBaseField* field = FirstStripFieldFrom(list, 0)) return field;
  if (list.Plates() == nullptr || list.Plates()->Count() == 0) return nullptr;
  TPiastra* plate = list.AddPlate();
  if (plate == nullptr) return nullptr;
  // Searching from the old count looks only at the fields the new plate added.
  const int32_t before = list.Count();
  list.AddPlateFields(*plate);
  // Every later copy of the first plate would add no strip field either.
  return FirstStripFieldFrom(list, before);
}

TCsvStripResult ApplyCsvStrips(TTrPrj& job) {
  TBaseField* first = FirstStripField(job);
  if (first == nullptr) return TCsvStripResult::TooLong;
  // The strip runs along its longer side: a field 50000 wide and 1200 high is horizontal and 50000
  // long; a square field is vertical.
  const bool horizontal = first->Width > first->Height;
  const int64_t length = StripLength(*first, horizontal);
  TGenMng& generator = *job.Generator;
  // A negative width is no marker length either.
  for (int32_t i = 0; i < generator.RowCount(); ++i) {
    const int64_t width = generator.Row(i)->StripWidth;
    // Checked before TakeRows, so these failures leave the rows in place. A width of 600 against a
    // 50000 strip gives 60000 and fails.
    if (width < 0 || width * 100 > length) return TCsvStripResult::TooLong;
  }
  const std::vector<std::unique_ptr<TGenRec>> rows = TakeRows(generator);
  TStripItems items(job);
  int64_t remaining = 0;
  for (const std::unique_ptr<TGenRec>& row : rows) {
    for (int32_t copy = 0; copy < row->Copies; ++copy) {
      // A width of 0 takes the whole strip, so such a copy always starts a fresh strip; remaining
      // starts at 0 so the first copy does too.
      const int64_t g = row->StripWidth == 0 ? length : int64_t{row->StripWidth} * 100;
      // A marker that exactly fills what is left also starts a new strip. With 50000-long strips
      // and three copies of width 200, 30000 is left, then 10000, and the third copy opens a
      // second strip.
      if (g >= remaining) {
        items.Apply();
        TBaseField* field = FirstStripField(job);
        if (field == nullptr) return TCsvStripResult::TooLong;
        items.Start(field, horizontal);
        remaining = StripLength(*field, horizontal);
      }
      items.Add(static_cast<int32_t>(g), *row);
      remaining -= g;
    }
  }
  // The last strip is applied here, while rows is still alive, because the items point into it.
  items.Apply();
  return TCsvStripResult::Applied;
}

std::string CsvJobText(TTrPrj& job) {
  std::string text;
  const TGenMng& generator = *job.Generator;
  TFieldInterface& list = job.FieldList();
  const int32_t count = list.Count();
  const std::string code = job.ArticleCount() > 0 ? job.Article(0)->Code : std::string();
  bool first = true;
  for (int32_t i = 0; i < count; ++i) {
    const TBaseField* field = list.Field(i);
    if (field->Kind != fkInput) continue;
    // Rows deleted in the generator window leave links that name no row
    // until the next run.
    if (field->GenRow < 0 || field->GenRow >= generator.RowCount()) break;
    const TGenRec& row = *generator.Row(field->GenRow);
    // Each text in the script it is written in: the row's, the marker's.
    const int rowCodePage = RowTextCodePage(generator, &row);
    TStringDotComma values;
    for (const std::string* value : {&row.Group, &row.Head1, &row.Head2, &row.Reference}) {
      values.Add(DecodeCodePage(*value, rowCodePage));
    }
    // Copies are always 1, since each line is one field; reading the file back gives one row per
    // field.
    values.Add("1");
    values.Add(DecodeCodePage(JoinLineBreaks(field->Text), FieldTextCodePage(*field)));
    // The article code goes only in the first line, encoded in the current language's code page.
    values.Add(first ? DecodeCodePage(code, CodePageOfLanguage(CurrentLanguage)) : std::string());
    values.Add(job.HasCustomStrips ? std::to_string(row.StripWidth) : std::string());
    values.Add(DecodeCodePage(row.Numbering, rowCodePage));
    text += values.JoinText() + "\r\n";
    first = false;
  }
  return text;
}
