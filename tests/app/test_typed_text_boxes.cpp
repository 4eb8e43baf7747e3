// Every box whose text the program keeps as 8-bit text, given Cyrillic,
// Greek and Chinese letters in the English and in the Russian window: the
// text is kept (it reads back as typed) or refused with a message that shows
// its letters, and then nothing is stored; it never turns into "?".
// Marker texts keep their letters through a script of the marker's face,
// free texts in the window language's code page, a job's name in any code
// page.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/articleeditor/FormEditField.h"
#include "app/catalogue/FormChooseOne.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/mainwindow/FormSavePrj.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/mainwindow/ProgramBlock.h"
#include "app/orders/FormSaveCommessa.h"
#include "app/properties/FormFastArt.h"
#include "app/properties/FormProp.h"
#include "app/properties/StripCustomization.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/convert/ConvPresets.h"
#include "core/model/Articolo.h"
#include "core/model/Commessa.h"
#include "core/model/Descr.h"
#include "core/model/FastArtInfo.h"
#include "core/model/JobName.h"
#include "core/model/MarkerCodePage.h"
#include "core/model/TrProjects.h"
#include "core/settings/GlobalSettings.h"
#include "core/settings/LangTable.h"
#include "core/stream/Collection.h"
#include "core/stream/ObjectStream.h"
#include "jobs/JobBuilders.h"
#include "output/convert/FormConvTxt.h"
#include "platform/codepage/CodePage.h"
#include "support/TestSupport.h"

namespace {

namespace fs = std::filesystem;

constexpr int kEnglish = 2;
constexpr int kRussian = 6;
constexpr int kInputsPerStrip = 6;

const QString kCyrillic = QString::fromUtf8("Щит");
const QString kGreek = QString::fromUtf8("Ωμέγα");
const QString kChinese = QString::fromUtf8("中文");

// Which texts a box keeps.
enum class TRule {
  WindowCodePage,  // a free text: the window language's code page holds it
  FaceScripts,     // a marker's text: a script of the marker's face holds it
  AnyCodePage,     // a job's name: some code page holds it
};

bool Keeps(TRule rule, const QString& text, int language) {
  if (text == kChinese) return false;
  return rule != TRule::WindowCodePage || (text == kCyrillic && language == kRussian);
}

int32_t RefusalText(TRule rule) {
  switch (rule) {
    case TRule::WindowCodePage: return 6883;
    case TRule::FaceScripts: return 6882;
    case TRule::AnyCodePage: return 6884;
  }
  return 0;
}

// What one entry into a box did.
struct TEntry {
  // The text the box was given (a family folder's name is upper case).
  QString Given;
  // The message shown; empty when none.
  QString Message;
  // Whether the box stored anything, and what it stored as the program
  // reads it back.
  bool Stored = false;
  QString Kept;
};

struct TBox {
  const char* Name;
  TRule Rule;
  std::function<TEntry(const QString& text)> Enter;
};

// Runs enter and answers the message box it shows; the box's text.
QString MessageOf(const std::function<void()>& enter) {
  QString message;
  app_test::OnNextModal([&message](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
    message = box->LMessage()->text();
    box->BtnOk()->click();
  });
  enter();
  app_test::CancelModalWatchers();
  return message;
}

// The letters of text, each once (the message shows each once).
QString LettersOf(const QString& text) {
  QString letters;
  for (const QChar c : text) {
    if (!letters.contains(c)) letters += c;
  }
  return letters;
}

// The strip customisation dialog over the customisation of a strip, its
// first marker given width 1.
struct TStripDialog {
  TStripDialog(TTrPrj& job, TBaseField& strip) : Items(BuildStripCustomization(strip)), Dialog(LogoAppForm) {
    Dialog.SetTextCodePage(JobTextCodePage(job));
    Dialog.SetCustomization(Items.get());
    Dialog.GridSetEditText(1, 0, "1");
  }
  std::unique_ptr<TCollection> Items;
  TFormFastArt Dialog;
};

class TypedTextBoxesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    app_test::EnsureApplication();
    app_test::LayOutCatalogueFolder(dir_.path());
    fs::remove(dir_ / "Customs" / "MyFam" / "bad.art");
    WriteFamilies();
    testing_support::WriteFileBytes(dir_ / "torlenapp.ini", "[Properties]\r\nLanguageID=2\r\n");
    ASSERT_TRUE(app_test::StartMainWindow());
    AddStripJob();
  }
  void TearDown() override {
    CurrentLanguage = kEnglish;
    app_test::CancelModalWatchers();
    FreeProgramWindows();
    app_test::ProcessEventsFor(20);
    ResetGlobalSettings();
  }

  // A custom family folder for each text, named in upper case as the new
  // family dialog names them; the Cyrillic one holds an article whose
  // Russian description is the Cyrillic text.
  void WriteFamilies() {
    for (const QString& text : {kCyrillic, kGreek, kChinese}) {
      fs::create_directories(dir_ / "Customs" / text.toUpper().toStdString());
    }
    TArcMng archive;
    archive.Open(dir_ / "ARTDB.DBO");
    const fs::path file = dir_ / "Customs" / kCyrillic.toUpper().toStdString() / "RU-1.art";
    app_test::WriteCustomArticle(archive, file, "TB5-10", "RU-1", "");
    TObjectStream in(file, fmOpenRead);
    std::unique_ptr<TArticolo> article = in.GetAs<TArticolo>();
    article->Descriptions->ItemAs<TDescr>(kRussian - 1)->Text = FromQString(kCyrillic, 1251);
    TObjectStream out(file, fmCreate);
    out.Put(*article);
  }

  // A job of strips of input fields in a face that offers Cyrillic and
  // Greek.
  void AddStripJob() {
    auto job = std::make_unique<TTrPrj>();
    job->AddArticle(job_builders::StripArticle("S", kInputsPerStrip));
    plate_ = job->AddPlate(job_builders::RowPlate(3));
    job_builders::Place(*plate_, job->Article(0), {0, 1, 2});
    job->SetCurrentPlate(0);
    job_ = job.get();
    LogoAppForm->Projects()->Add(std::move(job));
    app_test::ProcessEventsFor(20);
  }

  // An input field no run has used yet.
  TBaseField* FreshInput() {
    const int slot = used_ / kInputsPerStrip;
    const int input = used_ % kInputsPerStrip;
    ++used_;
    return plate_->Anchor(slot)->StripField(1 + 2 * input);
  }

  TEntry JobOrderNote(const QString& text) {
    TCommessa order;
    order.Note1 = "N";
    FormSaveCommessa->SetCommessa(&order);
    FormSaveCommessa->Edit(6)->setText(text);
    FormSaveCommessa->EFile()->setText("order");
    TEntry entry{text, MessageOf([] { FormSaveCommessa->BtnOk()->click(); })};
    const bool applied = FormSaveCommessa->ApplyCommessa();
    FormSaveCommessa->SetCommessa(nullptr);
    EXPECT_EQ(applied, entry.Message.isEmpty());
    entry.Stored = order.Note1 != "N";
    entry.Kept = UiString(order.Note1);
    return entry;
  }

  // The save-job dialog with the notes and the file's name given.
  TEntry SaveJobDialog(const QString& notes, const QString& name) {
    job_->Notes = "N";
    job_->FilePath.clear();
    FormSavePrj->SetSaveMode(true);
    FormSavePrj->SetJob(job_);
    FormSavePrj->SetFileName(QString::fromStdString((dir_ / "").string()) + name + ".tlv");
    FormSavePrj->ENotes()->setPlainText(notes);
    TEntry entry{QString(), MessageOf([] { FormSavePrj->BtnOk()->click(); })};
    FormSavePrj->SetJob(nullptr);
    EXPECT_EQ(job_->FilePath.empty(), !entry.Message.isEmpty());
    return entry;
  }

  TEntry JobNotes(const QString& text) {
    TEntry entry = SaveJobDialog(text, "notes");
    entry.Given = text;
    entry.Stored = job_->Notes != "N";
    entry.Kept = UiString(job_->Notes);
    return entry;
  }

  TEntry JobName(const QString& text) {
    SetJobName(*job_, "old");
    TEntry entry = SaveJobDialog(QString(), text);
    entry.Given = text;
    entry.Kept = JobNameText(*job_);
    entry.Stored = entry.Kept != "old";
    return entry;
  }

  // The words searched for, and whether the list then shows the article of
  // the Cyrillic family.
  TEntry CatalogueSearch(const QString& text) {
    TFormChooseOne catalogue(LogoAppForm);
    catalogue.SetMode(0);
    catalogue.SetArchive(LogoAppForm->ArcMng());
    catalogue.show();
    catalogue.Timer1()->setInterval(0);
    TEntry entry{text, MessageOf([&catalogue, &text] {
                   catalogue.SearchBox()->setText(text);
                   app_test::WaitUntil([&catalogue] { return !catalogue.Timer1()->isActive(); });
                 })};
    entry.Stored = catalogue.SearchBox()->text() == text;
    QTreeWidget* list = catalogue.ListArt();
    if (list->topLevelItemCount() == 1 && list->topLevelItem(0)->text(0) == "RU-1") entry.Kept = text;
    return entry;
  }

  TEntry PresetName(const QString& text) {
    TFormConvTxt form(nullptr);
    form.LoadPresets();
    const int32_t before = form.Presets()->Count();
    form.EProName()->setText(text);
    TEntry entry{text, MessageOf([&form] { form.BtnSaveClick(); })};
    entry.Stored = form.Presets()->Count() > before;
    if (entry.Stored) entry.Kept = UiString(form.Presets()->Preset(before)->Name);
    return entry;
  }

  // The family of that name chosen in the save article dialog: it is
  // listed by its letters in every window language.
  TEntry SaveArticleFamily(const QString& text) {
    const QString family = text.toUpper();
    TArticolo article;
    article.Code = "NEW1";
    article.Family = "F";
    TFormSaveArt dialog(LogoAppForm);
    dialog.SetFileName("NEW1");
    dialog.SetArticle(&article);
    const int index = dialog.CBFam()->findText(family);
    EXPECT_GE(index, 0) << family.toStdString();
    dialog.CBFam()->setCurrentIndex(index);
    TEntry entry{family, MessageOf([&dialog] { dialog.BtnOk()->click(); })};
    entry.Stored = article.Family != "F";
    entry.Kept = UiString(article.Family);
    return entry;
  }

  // The first marker's text in the strip customisation dialog, then the
  // strip divided with it.
  TEntry StripMarker(const QString& text) {
    TBaseField* strip = FreshInput();
    TStripDialog open(*job_, *strip);
    TEntry entry{text, MessageOf([&open, &text] { open.Dialog.GridSetEditText(1, 1, text); })};
    job_->ApplyStripCustomization(*open.Items, false);
    EXPECT_EQ(strip->ChildCount(), 1);
    if (strip->ChildCount() == 1) return Written(entry, *strip->Child(0));
    return entry;
  }

  // The header of the strip customisation dialog, then the strip divided
  // under it.
  TEntry StripHeader(const QString& text) {
    TStripDialog open(*job_, *FreshInput());
    open.Dialog.findChild<QCheckBox*>("CKType2")->click();
    QLineEdit* header = open.Dialog.findChild<QLineEdit*>("EIntest");
    TEntry entry{text, MessageOf([header, &text] { header->setText(text); })};
    EXPECT_EQ(header->text(), entry.Message.isEmpty() ? text : QString());
    job_->ApplyStripCustomization(*open.Items, false);
    const TBaseField* sub = open.Items->ItemAs<TGenFastArtInfo>(0)->HeaderItem->SubField;
    EXPECT_NE(sub, nullptr);
    if (sub != nullptr) return Written(entry, *sub);
    return entry;
  }

  // The text box of the article editor on a field without child fields.
  TEntry ArticleEditorText(const QString& text) {
    std::unique_ptr<TArticolo> article = job_builders::StripArticle("E", 1);
    TFormEditField form;
    form.resize(1000, 700);
    form.show();
    form.Open(article.get());
    TBaseField* element = form.CurrentElement();
    EXPECT_NE(element, nullptr);
    if (element == nullptr) return {};
    TEntry entry{text, MessageOf([&form, &text] { form.EText->SetModelText(text); })};
    EXPECT_EQ(form.EText->ModelText(), entry.Message.isEmpty() ? text : QString());
    EXPECT_EQ(form.EText1->ModelText(), entry.Message.isEmpty() ? text : QString());
    return Written(entry, *element);
  }

  // What a marker holds, read in the code page its script draws it in.
  static TEntry Written(TEntry entry, const TBaseField& marker) {
    entry.Stored = !marker.Text.empty();
    entry.Kept = ToQString(marker.Text, FieldTextCodePage(marker));
    return entry;
  }

  testing_support::TempDir dir_;
  TTrPrj* job_ = nullptr;
  TPiastra* plate_ = nullptr;
  int used_ = 0;
};

TEST_F(TypedTextBoxesTest, EachBoxKeepsTheLettersOrRefusesThemWithTheLettersShown) {
  const std::vector<TBox> boxes = {
      {"job order note", TRule::WindowCodePage, [this](const QString& t) { return JobOrderNote(t); }},
      {"job notes", TRule::WindowCodePage, [this](const QString& t) { return JobNotes(t); }},
      {"job name", TRule::AnyCodePage, [this](const QString& t) { return JobName(t); }},
      {"catalogue search", TRule::WindowCodePage, [this](const QString& t) { return CatalogueSearch(t); }},
      {"conversion preset name", TRule::WindowCodePage, [this](const QString& t) { return PresetName(t); }},
      {"save article family", TRule::WindowCodePage, [this](const QString& t) { return SaveArticleFamily(t); }},
      {"strip marker", TRule::FaceScripts, [this](const QString& t) { return StripMarker(t); }},
      {"strip header", TRule::FaceScripts, [this](const QString& t) { return StripHeader(t); }},
      {"article editor text", TRule::FaceScripts, [this](const QString& t) { return ArticleEditorText(t); }},
  };
  for (const int language : {kEnglish, kRussian}) {
    CurrentLanguage = language;
    for (const TBox& box : boxes) {
      for (const QString& text : {kCyrillic, kGreek, kChinese}) {
        const TEntry entry = box.Enter(text);
        const std::string what = std::string(box.Name) + " " + text.toStdString() + " in language " +
                                 std::to_string(language);
        if (Keeps(box.Rule, text, language)) {
          EXPECT_EQ(entry.Message, QString()) << what;
          EXPECT_TRUE(entry.Stored) << what;
          EXPECT_EQ(entry.Kept, entry.Given) << what;
        } else {
          const std::string message = entry.Message.toStdString();
          EXPECT_TRUE(entry.Message.startsWith(UiText(RefusalText(box.Rule)))) << what << ": " << message;
          EXPECT_TRUE(entry.Message.endsWith(LettersOf(entry.Given))) << what << ": " << message;
          EXPECT_FALSE(entry.Stored) << what << ": " << entry.Kept.toStdString();
        }
        EXPECT_FALSE(entry.Kept.contains('?')) << what;
      }
    }
  }
}

// The catalogue and the save article dialog list a family folder by the
// letters it was made with, whatever the window language.
TEST_F(TypedTextBoxesTest, FamilyFoldersKeepTheirLettersInEveryWindowLanguage) {
  const QString family = kCyrillic.toUpper();
  for (const int language : {kEnglish, kRussian}) {
    CurrentLanguage = language;
    TFormChooseOne catalogue(LogoAppForm);
    catalogue.SetMode(0);
    catalogue.SetArchive(LogoAppForm->ArcMng());
    catalogue.show();
    const QList<QTreeWidgetItem*> found =
        catalogue.TreeFamiglie()->findItems(family, Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(found.size(), 1) << language;
    catalogue.TreeFamiglie()->setCurrentItem(found.front());
    ASSERT_EQ(catalogue.ListArt()->topLevelItemCount(), 1) << language;
    EXPECT_EQ(catalogue.ListArt()->topLevelItem(0)->text(0), "RU-1");
    // A folder of other letters lists nothing of it.
    const QList<QTreeWidgetItem*> greek =
        catalogue.TreeFamiglie()->findItems(kGreek.toUpper(), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(greek.size(), 1) << language;
    catalogue.TreeFamiglie()->setCurrentItem(greek.front());
    EXPECT_EQ(catalogue.ListArt()->topLevelItemCount(), 0) << language;

    TArticolo article;
    article.Code = "NEW1";
    TFormSaveArt dialog(LogoAppForm);
    dialog.SetArticle(&article);
    EXPECT_TRUE(dialog.Families().contains(family)) << language;
    dialog.SelectFamily(family);
    ASSERT_EQ(dialog.ListFiles()->count(), 1);
    EXPECT_EQ(dialog.ListFiles()->item(0)->text(), "RU-1");
  }
}

}  // namespace
