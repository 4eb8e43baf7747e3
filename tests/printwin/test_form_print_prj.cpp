// The print preparation window: the page range check, one spool file per
// confirmation, the overflow question, and printing the selected texts on
// another article with and without keeping the new job. Spool files are
// read back by the spool file decoder.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>

#include "PrintWinFixture.h"
#include "app/widgets/SpinEdit.h"
#include "output/print/FormNewJobFromPrint.h"
#include "output/print/FormPrintPrj.h"
#include "platform/clipboard/ClipboardFormats.h"
#include "printprep/PrepFixture.h"

namespace {

using testing_support::QuoteArg;

// Lists every entry of the folder, sorted so the result does not depend on the order the file
// system returns them in.
std::vector<std::filesystem::path> SpoolFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// Runs the Python decoder on one file and takes the first object of the JSON array it prints; a
// failed run is recorded as a test failure, and output that cannot be parsed yields an empty
// object.
QJsonObject Decoded(const std::filesystem::path& file) {
  const auto run = testing_support::RunCommand(testing_support::Python() + " " +
                                               QuoteArg(TRL_SOURCE_DIR "/tests/spool/decode_spool.py") + " " +
                                               QuoteArg(file.string()));
  EXPECT_EQ(run.exitCode, 0) << run.output;
  return QJsonDocument::fromJson(QByteArray::fromStdString(run.output)).array().at(0).toObject();
}

class FormPrintPrjTest : public printwin::PrintWindowTest {
 protected:
  void SetUp() override {
    PrintWindowTest::SetUp();
    // Registers the clipboard format for jobs and puts the clipboard file in the test folder.
    ClipboardFormatJob = RegisterClipboardFormat("TRL_2000_LAV");
    ClipboardFileName = (dir / "Clp.tmp").string();
    // Three plates with two strips on each.
    job = prep_fixture::Job(3, 2, 3);
    form = std::make_unique<TFormPrintPrj>(nullptr);
    form->SetJob(job.get());
  }
  void TearDown() override {
    form.reset();
    PrintWindowTest::TearDown();
  }

  std::filesystem::path Spool() const { return dir / "Spool"; }

  // The fake catalogue answers the article "N" with a plate of two slots.
  void ChooseOtherArticle() {
    form->Services().ChooseArticle = [](QWidget*) {
      TCatalogueChoice choice;
      choice.Article = job_builders::StripArticle("N", 3);
      choice.PlateTemplate = job_builders::RowPlate(2);
      return choice;
    };
    // The add hook takes ownership of the new job into added and reports success, so a test can
    // inspect the job that would have been added.
    form->Services().AddNewJob = [this](std::unique_ptr<TTrPrj>& newJob) {
      added.push_back(std::move(newJob));
      return true;
    };
    form->ChangeArticle();
  }

  // Answers the new-job question.
  void AnswerNewJob(bool keep, bool print) {
    // The answer is given to the next modal window, which must be the new-job question: it sets
    // both boxes and presses OK.
    app_test::OnNextModal([keep, print](QWidget* modal) {
      auto* question = dynamic_cast<TFormNewJobFromPrint*>(modal);
      ASSERT_NE(question, nullptr);
      question->CKNewJob()->setChecked(keep);
      question->CKOkToPrint()->setChecked(print);
      question->BtnOk()->click();
    });
  }

  void SelectMarkers() {
    // Two inputs of the first strip get texts and are selected; the job is set again before the
    // mode is chosen, so the window works from this selection.
    prep_fixture::FieldOf(*job, 0, 0, prep_fixture::InputAt(1)).Text = "X1";
    prep_fixture::FieldOf(*job, 0, 0, prep_fixture::InputAt(2)).Text = "X2";
    job->SelectFilledFields();
    form->SetJob(job.get());
    form->ChooseMode(pmSelectedMarkers);
  }

  std::unique_ptr<TTrPrj> job;
  std::unique_ptr<TFormPrintPrj> form;
  std::vector<std::unique_ptr<TTrPrj>> added;
};

TEST_F(FormPrintPrjTest, InvertedPageRangeIsRefusedAndWritesNothing) {
  form->ChooseMode(pmPlateRange);
  form->EditFrom()->SetValueQuietly(3);
  form->EditTo()->SetValueQuietly(2);
  QString text, caption;
  // The refusal box is answered with OK after its text and caption are recorded.
  app_test::OnNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->LMessage()->text();
    caption = box->windowTitle();
    box->BtnOk()->click();
  });
  form->Confirm();
  EXPECT_EQ(text, QString::fromStdString(LangText(3110)));
  EXPECT_EQ(caption, QString::fromStdString(LangText(1001)));
  EXPECT_TRUE(SpoolFiles(Spool()).empty());
  // The window is not accepted, since an accepted window would read 1.
  EXPECT_NE(form->result(), 1);
}

TEST_F(FormPrintPrjTest, EachConfirmationWritesItsOwnSpoolFile) {
  form->ChooseMode(pmPlateRange);
  form->EditFrom()->SetValueQuietly(2);
  form->EditTo()->SetValueQuietly(3);
  form->Confirm();
  EXPECT_EQ(form->result(), 1);
  const auto first = form->SpoolFile();
  // Clearing the result makes the second Confirm start fresh; its file must differ from the first,
  // even if both are written within one millisecond.
  form->setResult(0);
  form->Confirm();
  const auto second = form->SpoolFile();
  const auto files = SpoolFiles(Spool());
  ASSERT_EQ(files.size(), 2u);
  EXPECT_NE(first, second);
  for (const auto& file : files) {
    const QJsonObject spool = Decoded(file);
    EXPECT_EQ(spool["job_name"].toString(), "Panel 7");
    EXPECT_EQ(spool["index"].toArray().size(), 2);  // plates 2 and 3
  }
}

TEST_F(FormPrintPrjTest, OverflowQuestionOnlyForHpglPlottersUnderNt) {
  // A text far too long for its field of 10 mm.
  prep_fixture::FieldOf(*job, 0, 0, prep_fixture::InputAt(1)).Text = std::string(80, 'W');
  struct Setting {
    int32_t version;
    int32_t type;
    bool asked;
  };
  // The question is expected at version 2 with type 2 and at version 3 with type 4, but not at
  // version 1 or with type 1.
  for (const Setting& s : {Setting{2, 2, true}, Setting{3, 4, true}, Setting{1, 2, false}, Setting{2, 1, false}}) {
    SCOPED_TRACE(testing::Message() << "version " << s.version << " type " << s.type);
    WindowsVersion = s.version;
    PlotterType = s.type;
    bool asked = false;
    app_test::OnNextModal([&](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      asked = true;
      box->BtnNo()->click();
    });
    const size_t before = SpoolFiles(Spool()).size();
    form->setResult(0);
    form->Confirm();
    // Cancelling the watcher keeps an unused answer from a case without a question from pressing
    // No in the next case.
    app_test::CancelModalWatchers();
    EXPECT_EQ(asked, s.asked);
    EXPECT_EQ(SpoolFiles(Spool()).size(), before + (s.asked ? 0 : 1));
    // Answering No writes nothing and leaves result 2; without the question a file is written and
    // the result is 1.
    EXPECT_EQ(form->result(), s.asked ? 2 : 1);
  }
}

TEST_F(FormPrintPrjTest, KeptNewJobWithoutPrintingAddsAJobAndWritesNothing) {
  SelectMarkers();
  ChooseOtherArticle();
  // A pending article change shows the Reset button and names the chosen article in the label.
  ASSERT_TRUE(form->ArticleChangePending());
  EXPECT_FALSE(form->BtnReset()->isHidden());
  EXPECT_TRUE(form->LArticle()->text().endsWith("N strip"));
  AnswerNewJob(true, false);
  form->Confirm();
  ASSERT_EQ(added.size(), 1u);
  EXPECT_TRUE(SpoolFiles(Spool()).empty());
  // Keeping the new job without printing adds it, writes no spool file, ends with result 2 and
  // clears the pending change.
  EXPECT_EQ(form->result(), 2);
  EXPECT_FALSE(form->ArticleChangePending());
  // The texts travelled, in the new article's strips.
  TTrPrj& made = *added[0];
  EXPECT_EQ(made.Article(0)->Code, "N");
  EXPECT_EQ(made.Plate(0)->Anchor(0)->StripField(prep_fixture::InputAt(1))->Text, "X1");
  EXPECT_EQ(made.Plate(0)->Anchor(0)->StripField(prep_fixture::InputAt(2))->Text, "X2");
  // The window still holds the job it was given, not the new one.
  EXPECT_EQ(form->Job(), job.get());
}

TEST_F(FormPrintPrjTest, NewJobNotKeptIsPrintedAndFreed) {
  SelectMarkers();
  // Setting PasteOptions to 5 checks that printing the new job leaves the paste options as they
  // were.
  PasteOptions = 5;
  ChooseOtherArticle();
  AnswerNewJob(false, false);  // not kept: printed whatever the second box says
  form->Confirm();
  EXPECT_TRUE(added.empty());
  EXPECT_EQ(form->result(), 1);
  EXPECT_EQ(PasteOptions, 5);
  EXPECT_EQ(form->Job(), job.get());
  const auto files = SpoolFiles(Spool());
  ASSERT_EQ(files.size(), 1u);
  const QJsonObject spool = Decoded(files[0]);
  // The spool names the chosen article N and not M.
  EXPECT_TRUE(spool["article_list"].toString().contains("N")) << spool["article_list"].toString().toStdString();
  EXPECT_FALSE(spool["article_list"].toString().contains("M"));
}

TEST_F(FormPrintPrjTest, DeclinedQuestionKeepsTheArticleChosen) {
  SelectMarkers();
  ChooseOtherArticle();
  // Cancel on the question stops the confirmation.
  app_test::OnNextModal([](QWidget* modal) {
    auto* question = dynamic_cast<TFormNewJobFromPrint*>(modal);
    ASSERT_NE(question, nullptr);
    question->BtnCancel()->click();
  });
  form->Confirm();
  EXPECT_TRUE(form->ArticleChangePending());
  EXPECT_TRUE(SpoolFiles(Spool()).empty());
  // Only ResetArticle drops the pending change and hides the Reset button again.
  form->ResetArticle();
  EXPECT_FALSE(form->ArticleChangePending());
  EXPECT_TRUE(form->BtnReset()->isHidden());
}

}  // namespace
