// The article tree window, the save article dialog and the new family and
// search article dialogs, on the built default archive and a "Customs"
// folder (offscreen).
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDockWidget>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "AppTestSupport.h"
#include "CatalogueFixture.h"
#include "app/widgets/FormMessageBox.h"
#include "app/catalogue/FormNewFam.h"
#include "app/catalogue/FormSaveArt.h"
#include "app/catalogue/FormSearchArt.h"
#include "app/catalogue/FormTreeArt.h"
#include "app/mainwindow/LogoAppForm.h"
#include "app/catalogue/MultiArticleHost.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/ProgramWindows.h"
#include "app/widgets/SpinEdit.h"
#include "app/widgets/UiText.h"
#include "core/archive/ArcMng.h"
#include "core/archive/CatalogueEntries.h"
#include "core/model/Articolo.h"
#include "core/model/Descr.h"
#include "core/settings/Beep.h"
#include "core/stream/AtomicSave.h"
#include "core/stream/ObjectStream.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

namespace {

// Records every call the tree window makes on its host instead of acting on it, so tests can read
// back the added entries with their counts, the finish requests and the dock sides reported.
class FakeHost : public TMultiArticleHost {
 public:
  void AddArticleToMultiJob(const TInfoArticolo* entry, int32_t count) override { added.emplace_back(entry, count); }
  void RequestFinishMultiJob() override { ++finishRequests; }
  void SetTreeDockKnown() override { dockKnown = true; }
  void SetTreeLeftDocked(bool left) override { leftDocked.push_back(left); }

  // Holds raw pointers to entries the window passes in, and never frees them; each pair is one
  // Add, with its repetition count.
  std::vector<std::pair<const TInfoArticolo*, int32_t>> added;
  int finishRequests = 0;
  bool dockKnown = false;
  // One value per dock report, in order, so back() is the side reported most recently.
  std::vector<bool> leftDocked;
};

// Each test gets a started program, a fresh catalogue folder laid out in its temporary directory,
// the archive opened from that folder, and a counter of beeps.
class CustomArticleWindowsTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    app_test::LayOutCatalogueFolder(dir_.path());
    ASSERT_TRUE(archive_.Open(dir_ / "ARTDB.DBO"));
    // The hook captures this, so TearDown must clear it before the fixture is destroyed; until
    // then every beep from the windows' key filters raises beeps_.
    SetBeepHook([this](uint32_t) { ++beeps_; });
    // Drains the error messages left by start-up and setup, so a test that counts errors sees only
    // those its own actions raise.
    app_test::TakeErrorMessages();
  }
  void TearDown() override {
    SetBeepHook(nullptr);
    StartedProgramTest::TearDown();
  }

  // Linear search by exact code that returns nullptr when no family matches; SetUp below
  // dereferences the result directly, so the laid-out catalogue must hold CBT and TB06.
  TInfoFamiglia* FamilyOf(const std::string& code) const {
    for (int32_t i = 0; i < archive_.Families->Count(); ++i) {
      if (archive_.Family(i)->Code == code) return archive_.Family(i);
    }
    return nullptr;
  }
  // Same linear search over the archive's article entries, by exact article code.
  const TInfoArticolo* ArchiveEntry(const std::string& code) const {
    for (int32_t i = 0; i < archive_.ArticleInfos->Count(); ++i) {
      if (archive_.ArticleInfo(i)->ArticleCode == code) return archive_.ArticleInfo(i);
    }
    return nullptr;
  }

  TArcMng archive_;
  int beeps_ = 0;
};

// Types text into widget one key at a time; QTest types ASCII only.
void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    // Letter key codes are upper case in Qt, so the key is the upper-cased code point while the
    // event text keeps the character as typed; for "é" the key is 0xC9 and the text "é". sendEvent
    // delivers at once, so the widget's text is updated when Type returns.
    const int key = c.toUpper().unicode();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &release);
  }
}

// ---- The article tree window ----

std::vector<QString> ChildTexts(const QTreeWidgetItem* node) {
  // Column 0 texts of the direct children only, in tree order.
  std::vector<QString> texts;
  for (int i = 0; i < node->childCount(); ++i) texts.push_back(node->child(i)->text(0));
  return texts;
}

QTreeWidgetItem* FindNode(QTreeWidget* tree, const QString& text) {
  // MatchRecursive looks at every level of the tree; the first match is taken, or nullptr when
  // nothing matches.
  const QList<QTreeWidgetItem*> found = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.first();
}

// The filter tags are set before the form is built so that the tree it builds already applies
// them; FormTreeArt points at this instance so program code reaching the window through the global
// finds it.
class TreeWindowTest : public CustomArticleWindowsTest {
 protected:
  void SetUp() override {
    CustomArticleWindowsTest::SetUp();
    FamilyOf("CBT")->FilterTag = "TAG5";
    FamilyOf("TB06")->FilterTag = "TAG4";
    form_ = std::make_unique<TFormTreeArt>(nullptr, &host_);
    FormTreeArt = form_.get();
    form_->SetArchive(&archive_);
    form_->show();
    // Lets queued events run before the tests read the tree.
    app_test::ProcessEventsFor(20);
  }
  void TearDown() override {
    // The global is cleared before the form is destroyed so it never points at a deleted window.
    FormTreeArt = nullptr;
    form_.reset();
    CustomArticleWindowsTest::TearDown();
  }
  // The custom folders node is taken to be the last top-level item.
  QTreeWidgetItem* Customs() const {
    QTreeWidget* tree = form_->TreeFamiglie();
    return tree->topLevelItem(tree->topLevelItemCount() - 1);
  }

  FakeHost host_;
  std::unique_ptr<TFormTreeArt> form_;
};

TEST_F(TreeWindowTest, FamiliesPassingTheFilterAndTheCustomFoldersWithTheirArticles) {
  QTreeWidget* tree = form_->TreeFamiglie();
  const auto shortName = [](const TInfoFamiglia* family) { return UiString(FamilyTexts(*family, 2).ShortName); };
  // Four of the six tags are used: TB06 (TAG4) stays, CBT (TAG5) goes.
  EXPECT_NE(FindNode(tree, shortName(FamilyOf("TB06"))), nullptr);
  EXPECT_EQ(FindNode(tree, shortName(FamilyOf("CBT"))), nullptr);
  EXPECT_EQ(Customs()->text(0), "Customs");
  EXPECT_EQ(ChildTexts(Customs()), (std::vector<QString>{"MYFAM", "OTHER"}));
  EXPECT_EQ(ChildTexts(Customs()->child(0)), std::vector<QString>{"CUST-1"});
  EXPECT_EQ(ChildTexts(Customs()->child(1)), (std::vector<QString>{"CX-A", "CX-B"}));
  // After the build the first top-level item is current.
  EXPECT_EQ(tree->currentItem(), tree->topLevelItem(0));
  EXPECT_TRUE(host_.dockKnown);
  EXPECT_EQ(form_->BtnAdd()->text(), UiText(6371));
  // The unreadable custom file is named once.
  const std::vector<QString> errors = app_test::TakeErrorMessages();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].contains("bad.art"));
}

TEST_F(TreeWindowTest, AddingTakesTheArticleSelectedLastAndTheRepetitions) {
  QTreeWidget* tree = form_->TreeFamiglie();
  // With no article selected yet, Add passes nothing to the host.
  form_->BtnAdd()->click();
  EXPECT_TRUE(host_.added.empty());
  tree->setCurrentItem(FindNode(tree, "CX-B"));
  // Selecting a folder node after CX-B does not replace the article chosen last, so Add still
  // takes CX-B.
  tree->setCurrentItem(Customs()->child(0));
  form_->ERip()->setValue(24);
  form_->BtnAdd()->click();
  ASSERT_EQ(host_.added.size(), 1u);
  EXPECT_EQ(host_.added[0].first->ArticleCode, "CX-B");
  EXPECT_EQ(host_.added[0].second, 24);
  tree->setCurrentItem(FindNode(tree, "CUST-1"));
  // A double click adds the clicked article just as Add does.
  emit tree->itemDoubleClicked(FindNode(tree, "CUST-1"), 0);
  EXPECT_EQ(host_.added.back().first->ArticleCode, "CUST-1");
}

TEST_F(TreeWindowTest, TheReferenceKeepsOnlyEntriesOfItsGroupKey) {
  const TInfoArticolo* reference = ArchiveEntry("TB5-10");
  ASSERT_NE(reference, nullptr);
  // The reference pointer travels as an intptr_t inside a private message that is handled from the
  // event queue, so events must run before checking.
  PostPrivateMessage(form_.get(), UM_TREE_REFRESH, reinterpret_cast<intptr_t>(reference));
  app_test::ProcessEventsFor(20);
  EXPECT_EQ(form_->Reference(), reference);
  // CUST-1 has a different group key from TB5-10 and is hidden, while both OTHER articles stay
  // listed and the reference itself becomes current.
  EXPECT_TRUE(ChildTexts(Customs()->child(0)).empty());
  EXPECT_EQ(ChildTexts(Customs()->child(1)), (std::vector<QString>{"CX-A", "CX-B"}));
  EXPECT_EQ(form_->TreeFamiglie()->currentItem()->text(0), "TB5-10");
  // Clearing the reference rebuilds the custom folders with all their articles.
  PostPrivateMessage(form_.get(), UM_TREE_CLEAR_REFERENCE);
  app_test::ProcessEventsFor(20);
  EXPECT_EQ(form_->Reference(), nullptr);
  EXPECT_EQ(ChildTexts(Customs()->child(0)), std::vector<QString>{"CUST-1"});
}

TEST_F(TreeWindowTest, ClosesOnlyThroughOkAndFollowsLanguageAndDock) {
  // The close request is refused, so the window stays visible.
  form_->close();
  EXPECT_TRUE(form_->isVisible());
  // Switching the language retranslates the button and the top label, whose text keeps a leading
  // space.
  LogoAppForm->SetLanguage(1);
  app_test::ProcessEventsFor(20);
  EXPECT_EQ(form_->BtnAdd()->text(), "&Aggiungi");
  EXPECT_EQ(form_->LTop()->text(), " " + UiText(6370));
  // Back to language 2 for the rest of the test.
  LogoAppForm->SetLanguage(2);
  app_test::ProcessEventsFor(20);

  QMainWindow main;
  auto* dock = new QDockWidget(&main);
  // The dock reparents the form; owned keeps it reachable, and at the end setParent(nullptr)
  // detaches it again so form_ holds it when TearDown resets it, after main is gone.
  dock->setWidget(form_.release());
  std::unique_ptr<TFormTreeArt> owned(static_cast<TFormTreeArt*>(dock->widget()));
  main.addDockWidget(Qt::RightDockWidgetArea, dock);
  main.show();
  app_test::ProcessEventsFor(20);
  // Moving the dock to the left area makes the window report a left dock to its host.
  main.addDockWidget(Qt::LeftDockWidgetArea, dock);
  app_test::ProcessEventsFor(20);
  ASSERT_FALSE(host_.leftDocked.empty());
  EXPECT_TRUE(host_.leftDocked.back());
  // Ok asks the host once to finish the multi-article job and hides the window.
  owned->BtnOk()->click();
  EXPECT_EQ(host_.finishRequests, 1);
  EXPECT_FALSE(owned->isVisible());
  owned->setParent(nullptr);
  form_ = std::move(owned);
}

// ---- The save article dialog ----

// An archive article with the given description texts.
std::unique_ptr<TArticolo> ArticleWith(const TArcMng& archive, const TInfoArticolo& entry,
                                       const std::vector<std::string>& descriptions) {
  // Loads the article for the entry and then replaces its descriptions with a fresh collection
  // holding one TDescr per text, in the given order.
  std::unique_ptr<TArticolo> article = archive.LoadArticolo(entry);
  article->Descriptions = std::make_unique<TCollection>();
  for (const std::string& text : descriptions) {
    auto* description = new TDescr;
    description->Text = text;
    article->Descriptions->Insert(description);
  }
  return article;
}

class SaveArticleTest : public CustomArticleWindowsTest {
 protected:
  // button is a member-pointer getter, so one helper can press Yes, No or Ok; it must run before
  // the action that opens the box, since OnNextModal waits for the next modal window.
  void Answer(QPushButton* (TFormMessageBox::*button)() const, QString* text = nullptr) {
    app_test::OnNextModal([button, text](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr) << modal->objectName().toStdString();
      if (text != nullptr) *text = box->LMessage()->text();
      (box->*button)()->click();
    });
  }
  void NewFamily(TFormSaveArt& dialog, const char* typed) {
    // The field is cleared first because the new family dialog keeps the last name between shows,
    // and the name is typed key by key so its key filter applies.
    app_test::OnNextModal([typed](QWidget* modal) {
      auto* newFam = dynamic_cast<TFormNewFam*>(modal);
      ASSERT_NE(newFam, nullptr);
      newFam->ENewFam()->clear();
      Type(newFam->ENewFam(), QString::fromUtf8(typed));
      newFam->BtnOk()->click();
    });
    dialog.BtnNewFam()->click();
  }
};

TEST_F(SaveArticleTest, DescriptionsFamilyAndOverwriteQuestion) {
  auto article = ArticleWith(archive_, *ArchiveEntry("TB5-10"), {"Uno", "Two", "Trois"});
  article->Family = "myfam";
  TFormSaveArt dialog(LogoAppForm);
  // CUST-1 already exists in MYFAM, so Ok has to ask before overwriting it.
  dialog.SetFileName("CUST-1");
  dialog.SetArticle(article.get());
  dialog.show();
  // Wide enough for the longest of the languages' titles in the title bar.
  QFont bold = dialog.font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  EXPECT_GT(dialog.width(), metrics.horizontalAdvance("Enregistrer l'article") + 4 * metrics.height());
  EXPECT_EQ(dialog.CBFam()->currentText(), "MYFAM");
  EXPECT_EQ(dialog.Families(), (QStringList{"MYFAM", "OTHER"}));
  std::vector<QString> files;
  for (int i = 0; i < dialog.ListFiles()->count(); ++i) files.push_back(dialog.ListFiles()->item(i)->text());
  EXPECT_EQ(files, (std::vector<QString>{"bad", "CUST-1"}));
  EXPECT_EQ(dialog.EDesc(2)->text(), "Trois");
  // Only three descriptions were given, so the fourth field is empty.
  EXPECT_EQ(dialog.EDesc(3)->text(), "");
  EXPECT_TRUE(dialog.CKStartJob()->isChecked());
  // Spaces around a description are trimmed on save, leaving "Two".
  dialog.EDesc(1)->setText("  Two  ");
  // With EDesc(3) empty the saved list stops at three, so this text is not kept.
  dialog.EDesc(4)->setText("ignored");

  // The existing file asks; No keeps the dialog with the focus on the name.
  QString question;
  Answer(&TFormMessageBox::BtnNo, &question);
  dialog.BtnOk()->click();
  EXPECT_TRUE(question.startsWith(UiText(6324) + " MYFAM\\CUST-1"));
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_FALSE(dialog.Accepted());
  EXPECT_EQ(dialog.focusWidget(), dialog.EFileName());

  // A double click on a listed file takes its name; Yes overwrites.
  emit dialog.ListFiles()->itemDoubleClicked(dialog.ListFiles()->item(0));
  EXPECT_EQ(dialog.EFileName()->text(), "bad");
  Answer(&TFormMessageBox::BtnYes);
  dialog.BtnOk()->click();
  // Result 1 is acceptance; the article takes the chosen file name as its code and the upper-cased
  // family.
  EXPECT_EQ(dialog.result(), 1);
  EXPECT_EQ(article->Code, "bad");
  EXPECT_EQ(article->Family, "MYFAM");
  ASSERT_EQ(article->Descriptions->Count(), 3);
  EXPECT_EQ(article->Descriptions->ItemAs<TDescr>(1)->Text, "Two");
  // The lower-case folder on disk receives the file.
  EXPECT_EQ(dialog.ArticlePath(), dir_ / "Customs" / "MyFam" / "bad.art");
}

TEST_F(SaveArticleTest, NameKeysNewFamilyAndTheSavedFileReadByOutsideReaders) {
  auto article = ArticleWith(archive_, *ArchiveEntry("TB5-10"),
                             {"Perch\xe9", "Two", "Trois", "Cuatro", "F\xfcnf", "\xcf\xf0\xe8\xe2\xe5\xf2",
                              "Za\xbf\xf3\xb3\xe6", "\x8elu\x9duk\xfd"});
  TFormSaveArt dialog(LogoAppForm);
  dialog.SetArticle(article.get());
  dialog.show();
  EXPECT_EQ(dialog.CBFam()->currentIndex(), -1);
  EXPECT_EQ(dialog.EDesc(5)->text(), QString::fromUtf8("Привет"));
  EXPECT_EQ(dialog.EDesc(6)->text(), QString::fromUtf8("Zażółć"));
  EXPECT_EQ(dialog.EDesc(7)->text(), QString::fromUtf8("Žluťuký"));

  Type(dialog.EFileName(), QString::fromUtf8("n-1 é_"));
  // The hyphen and the space are refused, one beep each, so beeps_ reaches 2 and "n1é_" stays.
  EXPECT_EQ(dialog.EFileName()->text(), QString::fromUtf8("n1é_"));
  EXPECT_EQ(beeps_, 2);
  QApplication::clipboard()->setText("../x");
  // Pasting "../x" keeps only the x, with a single beep for the refused characters.
  dialog.EFileName()->paste();
  EXPECT_EQ(dialog.EFileName()->text(), QString::fromUtf8("n1é_x"));
  EXPECT_EQ(beeps_, 3);

  // No family yet: told, focus on the family box.
  QString told;
  // Ok without a family shows message 6322 and moves the focus to the family box.
  Answer(&TFormMessageBox::BtnOk, &told);
  dialog.BtnOk()->click();
  EXPECT_EQ(told, UiText(6322));
  EXPECT_EQ(dialog.focusWidget(), dialog.CBFam());

  // A new family typed in lower case is created and chosen in upper case;
  // an existing one is only chosen.
  NewFamily(dialog, "tb9");
  // The new family's folder is made under the upper-case name, and the new family dialog keeps
  // that name afterwards.
  EXPECT_TRUE(fs::is_directory(dir_ / "Customs" / "TB9"));
  EXPECT_EQ(dialog.CBFam()->currentText(), "TB9");
  EXPECT_EQ(FormNewFam->ENewFam()->text(), "TB9");
  NewFamily(dialog, "other");
  EXPECT_EQ(dialog.CBFam()->currentText(), "OTHER");
  EXPECT_FALSE(fs::exists(dir_ / "Customs" / "OTHER"));
  EXPECT_EQ(dialog.Families(), (QStringList{"MYFAM", "OTHER", "TB9"}));
  // Each description takes only what its language's code page holds.
  Type(dialog.EDesc(0), QString::fromUtf8("Ж"));
  Type(dialog.EDesc(5), QString::fromUtf8("Ж"));
  EXPECT_EQ(dialog.EDesc(0)->text(), QString::fromUtf8("Perché"));
  EXPECT_EQ(dialog.EDesc(5)->text(), QString::fromUtf8("ПриветЖ"));
  // The Ж refused by the first description makes the fourth beep; the fifth description accepts
  // it.
  EXPECT_EQ(beeps_, 4);
  // The Ж is removed again, and index 2 chooses TB9 in the three-family list before Ok.
  dialog.EDesc(5)->backspace();
  dialog.CBFam()->setCurrentIndex(2);
  dialog.BtnOk()->click();
  ASSERT_EQ(dialog.result(), 1);

  // Written as the customise command writes it.
  const fs::path file = dialog.ArticlePath();
  EXPECT_EQ(file, dir_ / "Customs" / "TB9" / "n1\xc3\xa9_x.art");
  // The article is written through an atomic save and then read back as a custom entry of family
  // TB9; description 8 is the last one, checked in its code-page bytes.
  SaveStreamAtomically(file, [&](TObjectStream& stream) { stream.Put(*article); });
  const std::unique_ptr<TInfoArticolo> entry = ReadCustomEntry(file, "TB9");
  EXPECT_EQ(entry->ArticleCode, "n1\xe9_x");
  EXPECT_EQ(EntryDescription(*entry, 8), "\x8elu\x9duk\xfd");
  // An outside Python reader parses the same file and prints the family, the code and all eight
  // descriptions as UTF-8, so the on-disk layout is checked independently of the program's own
  // reader.
  const auto read = testing_support::RunCommand(testing_support::QuoteArg(testing_support::Python()) + " " +
                                                TRL_SOURCE_DIR "/tests/app/read_custom_article.py " +
                                                testing_support::QuoteArg(file.string()));
  ASSERT_EQ(read.exitCode, 0) << read.output;
  EXPECT_EQ(read.output, "1130 TB9 n1é_x\nPerché|Two|Trois|Cuatro|Fünf|Привет|Zażółć|Žluťuký\n");
}

TEST_F(SaveArticleTest, CancelAsksAndAFamilyFolderThatCannotBeMadeIsTold) {
  auto article = ArticleWith(archive_, *ArchiveEntry("TB5-10"), {});
  TFormSaveArt dialog(LogoAppForm);
  dialog.SetArticle(article.get());
  dialog.show();
  // With the Customs folder gone the family folder cannot be made: one error is raised and the
  // family list stays as it was.
  fs::remove_all(dir_ / "Customs");
  NewFamily(dialog, "new");
  EXPECT_EQ(app_test::TakeErrorMessages().size(), 1u);
  EXPECT_EQ(dialog.Families(), (QStringList{"MYFAM", "OTHER"}));

  QString question;
  Answer(&TFormMessageBox::BtnNo, &question);
  // Cancel asks question 6320, and No keeps the dialog open.
  dialog.BtnCancel()->click();
  EXPECT_EQ(question, UiText(6320));
  EXPECT_TRUE(dialog.isVisible());
  Answer(&TFormMessageBox::BtnYes);
  // Escape goes through the same question; Yes closes the dialog with result 2.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), 2);
}

// ---- The new family and search dialogs ----

TEST_F(CustomArticleWindowsTest, NewFamilyAndSearchKeysAndTexts) {
  FormNewFam->show();
  // Letters are upper-cased while the hyphen, the space and the underscore are refused, three
  // beeps in all, leaving "ABCé9".
  Type(FormNewFam->ENewFam(), QString::fromUtf8("ab-c é_9"));
  EXPECT_EQ(FormNewFam->ENewFam()->text(), QString::fromUtf8("ABCé9"));
  EXPECT_EQ(beeps_, 3);
  EXPECT_EQ(FormNewFam->windowTitle(), UiText(6266));
  EXPECT_EQ(FormNewFam->ListFam()->focusPolicy(), Qt::NoFocus);
  FormNewFam->BtnOk()->click();
  EXPECT_EQ(FormNewFam->result(), 1);
  FormNewFam->show();
  // The accepted name stays in the field when the dialog is shown again.
  EXPECT_EQ(FormNewFam->ENewFam()->text(), QString::fromUtf8("ABCé9"));
  FormNewFam->hide();

  FormSearchArt->show();
  EXPECT_EQ(FormSearchArt->windowTitle(), UiText(6337));
  EXPECT_EQ(FormSearchArt->LCod()->text(), UiText(6338));
  // The search field upper-cases what is typed but keeps the spaces, "*" and "-" without beeping;
  // GetCode returns the text trimmed.
  Type(FormSearchArt->EText(), " *tb5-1 ");
  EXPECT_EQ(FormSearchArt->EText()->text(), " *TB5-1 ");
  EXPECT_EQ(FormSearchArt->GetCode(), "*TB5-1");
  EXPECT_EQ(beeps_, 3);
  FormSearchArt->hide();
  FormSearchArt->show();
  // The code is kept when the dialog is hidden and shown again.
  EXPECT_EQ(FormSearchArt->GetCode(), "*TB5-1");
  FormSearchArt->hide();
}

}  // namespace
