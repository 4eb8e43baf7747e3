// A customised article saved as a custom article file and loaded back:
// the same bytes, the same layout in the editor, and the same bytes again
// after an unchanged session.
#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/properties/FormProp.h"
#include "app/widgets/SpinEdit.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/attr/AttrMng.h"
#include "core/model/AnchorPoint.h"
#include "core/model/Descr.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "platform/paths/StoredPath.h"
#include "tests/app/AppTestSupport.h"
#include "tests/editor/ArticleFixture.h"

namespace {

namespace fs = std::filesystem;
using article_fixture::SetOf;

// Uses ArticleEditorTest's setup, so each test starts from the five-element article with its
// sub-article.
class ArticleRoundTrip : public ArticleEditorTest {
 protected:
  // Serialises the article to memory, so that an article can be compared byte for byte with the
  // saved file.
  static std::string StoredBytes(const TArticolo& a) {
    std::unique_ptr<TObjectStream> stream = TObjectStream::CreateMemory();
    stream->Put(a);
    return stream->MemoryBytes();
  }
  // One field from the generation group, 5 x 4 mm, to the right of the
  // last one.
  void Generate() {
    form->EGenY->setValue(1.0);
    form->EGenWidth->setValue(5.0);
    form->EGenHeight->setValue(4.0);
    // One repetition makes each click create a single field, so three calls give three children.
    form->EGenRep->setValue(1);
    form->BtnCrea->click();
  }
  // The element number is 1-based like Element, while the child index is 0-based.
  TBaseField* Child(int32_t element, int32_t i) const { return Element(element)->Child(i); }
};

TEST_F(ArticleRoundTrip, ACustomisedArticleSurvivesSavingAndLoadingBack) {
  article->Family = "FAMX";
  article->Descriptions = std::make_unique<TCollection>();
  for (const char* text : {"Morsetto", "Terminal"}) {
    auto* descr = new TDescr();
    descr->Text = text;
    article->Descriptions->Insert(descr);
  }
  const fs::path picture = ProgramFolder() / "Pictures" / "logo.bmp";
  fs::create_directories(picture.parent_path());
  QImage(4, 4, QImage::Format_RGB32).save(QString::fromStdString(picture.string()), "BMP");
  fs::create_directories(ProgramFolder() / "BarCodes");
  const fs::path barcode = ProgramFolder() / "BarCodes" / "Code39.brc";
  std::ofstream(barcode) << "x";

  Open();
  form->EGenX->setValue(0.0);
  // The three generated children are, in order, the fixed, the pictured and the coded field used
  // below.
  for (int i = 0; i < 3; ++i) Generate();
  ASSERT_EQ(Element(1)->ChildCount(), 3);
  TBaseField* fixed = Child(1, 0);
  TBaseField* pictured = Child(1, 1);
  TBaseField* coded = Child(1, 2);
  Select({fixed});
  // The toggle makes the fixed child non-editable; the loaded children later show Editable 0.
  form->CKEditable->click();
  form->EText->SetModelText("L1");
  // The button takes its file from this function, so the test supplies the picture path itself.
  form->AskPictureFile = [&picture] { return QString::fromStdString(picture.string()); };
  Select({pictured});
  form->BtnPicture->click();
  // The path is polled until it appears, not checked at once after the click.
  ASSERT_TRUE(app_test::WaitUntil([&] { return !SetOf(*article, pictured)->PicturePath().empty(); }));
  Select({coded});
  form->BtnBarCode->click();
  form->BRCList->setCurrentIndex(0);
  // In Qt, setCurrentIndex does not emit activated, so the signal is emitted by hand to pick the
  // list entry.
  form->BRCList->activated(0);
  // Article 2 is the sub-article; one field is generated there before returning to article 1.
  TypeNumber(form->ENumArt, "2");
  form->EGenX->setValue(0.0);
  Generate();
  TypeNumber(form->ENumArt, "1");
  form->BtnClose->click();
  // Closing and destroying the form before saving makes the saved article the one left after the
  // session ends.
  form.reset();

  const fs::path file = ProgramFolder() / "Customs" / "FAMX" / "A5.art";
  fs::create_directories(file.parent_path());
  // The file is named after the article code in the FAMX family folder, and its bytes are kept as
  // the reference.
  SaveStreamAtomically(file, [this](TObjectStream& s) { s.Put(*article); });
  const std::string saved = testing_support::ReadFileBytes(file);

  std::unique_ptr<TInfoArticolo> entry = ReadCustomEntry(file, "FAMX");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ArticleCode, "A5");
  EXPECT_EQ(entry->FamilyCode, "FAMX");
  const TArcMng archive;
  std::unique_ptr<TArticolo> loaded = LoadCatalogueArticle(archive, *entry);
  ASSERT_TRUE(loaded);
  // The loaded article must serialise back to the very bytes of the file.
  EXPECT_EQ(StoredBytes(*loaded), saved);

  // In the editor again: the editable children first, then the fixed one.
  article = std::move(loaded);
  Open();
  for (int32_t i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(Element(i)->ChildCount(), 3);
    EXPECT_EQ(SetOf(*article, Child(i, 0))->Kind(), akPicture);
    EXPECT_EQ(SetOf(*article, Child(i, 0))->PicturePath(), picture.string());
    EXPECT_EQ(SetOf(*article, Child(i, 1))->Kind(), akBarcode);
    EXPECT_EQ(SetOf(*article, Child(i, 1))->BarcodeFile, barcode.string());
    EXPECT_EQ(Child(i, 2)->Text, "L1");
    EXPECT_EQ(Child(i, 2)->Editable, 0);
    EXPECT_EQ(Element(i)->LayoutMark, i == 1 ? 1 : 0);
  }
  // The single field generated in the sub-article may be held as a child or as an attached field,
  // so both counts are summed.
  EXPECT_EQ(article->SubArticle(0)->Field(0)->AttachedCount() + article->SubArticle(0)->Field(0)->ChildCount(), 1);
  EXPECT_EQ(article->Descriptions->Count(), 2);
  form->BtnClose->click();
  form.reset();
  // An unchanged editor session must leave the serialised bytes equal to the saved file.
  EXPECT_EQ(StoredBytes(*article), saved);

  // A strip placed from the loaded article carries the layout on every
  // marker.
  std::unique_ptr<TArticolo> placed = LoadCatalogueArticle(archive, *entry);
  TAnchorPoint anchor;
  std::unique_ptr<TCollection> strip = placed->CreateStripFields(&anchor);
  int32_t markers = 0;
  for (int32_t i = 0; i < strip->Count(); ++i) {
    const TBaseField* field = strip->ItemAs<TBaseField>(i);
    // Only input fields count as markers; each of them must carry the two editable children and,
    // as an attached field, the fixed L1.
    if (field->Kind != fkInput) continue;
    ++markers;
    EXPECT_EQ(field->ChildCount(), 2);
    ASSERT_EQ(field->AttachedCount(), 1);
    EXPECT_EQ(field->AttachedField(0)->Text, "L1");
  }
  EXPECT_EQ(markers, 5);

  // An external decoder reads the saved file and is given L1 and the picture and barcode paths to
  // look for. A non-zero exit fails the test and prints its output.
  const auto decoded = testing_support::RunCommand(
      testing_support::QuoteArg(testing_support::Python()) + " " + TRL_SOURCE_DIR "/tests/editor/decode_custom_article.py " +
      testing_support::QuoteArg(file.string()) + " L1 " + testing_support::QuoteArg(picture.string()) + " " +
      testing_support::QuoteArg(barcode.string()));
  ASSERT_EQ(decoded.exitCode, 0) << decoded.output;
  EXPECT_EQ(decoded.output, "1130 2 FAMX|A5|A5 strip 150 2 3040,3040\nL1: yes\n" + picture.string() + ": yes\n" +
                                barcode.string() + ": yes\n");
}

}  // namespace
