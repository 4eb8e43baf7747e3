// Finding generator rows by a piece of their start text through the search
// window.
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLineEdit>
#include <QToolButton>

#include "app/widgets/UiText.h"
#include "core/generator/GenRowScript.h"
#include "genwindow/FormGenFixture.h"
#include "output/generator/GenDrawGrid.h"

namespace {

class SearchTest : public genwindow_test::FormGenTest {
 protected:
  void SetUp() override {
    FormGenTest::SetUp();
    job = genwindow_test::JobWithRows({"X-ab1", "Q", "xAB2", "R"});
    job->Generator->Row(1)->EndText = "AB";
    job->Generator->Row(3)->Group = "AB";
    form->SetJob(job.get());
  }
  int32_t CurrentRow() const { return form->Grid()->CurrentLine() - 1; }
  void Search(const QString& text) {
    FormSearchGenRec->ESearch()->setText(text);
    FormSearchGenRec->SearchClick();
  }

  std::unique_ptr<TTrPrj> job;
};

TEST_F(SearchTest, FindsInTheStartTextOnlyIgnoringCaseAndWraps) {
  form->Grid()->SetCurrentLine(1);
  Search("Ab");
  EXPECT_EQ(CurrentRow(), 2);
  Search("Ab");
  EXPECT_EQ(CurrentRow(), 0);
  Search("Ab");
  EXPECT_EQ(CurrentRow(), 2);
}

// The only match is the current first row: the wrap comes back to it and no
// message shows.
TEST_F(SearchTest, AMatchOnlyInTheCurrentFirstRowIsFound) {
  form->Grid()->SetCurrentLine(1);
  int boxes = 0;
  app_test::OnNextModal([&boxes](QWidget* modal) {
    ++boxes;
    modal->close();
  });
  Search("x-a");
  EXPECT_EQ(CurrentRow(), 0);
  EXPECT_EQ(boxes, 0);
  app_test::CancelModalWatchers();
}

// One byte, three scripts: each row is read in its own code page, so the
// search finds its letters, in any case, and never a row whose bytes only
// agree.
TEST_F(SearchTest, FindsTheLettersOfEachRowInItsOwnScript) {
  job = genwindow_test::JobWithRows({"A", "\xD9" "1", "\xD9" "2", "\xD9" "3"});
  SetRowCharset(*job->Generator->Row(2), 204);  // Щ2
  SetRowCharset(*job->Generator->Row(3), 161);  // Ω3
  form->SetJob(job.get());
  struct Case {
    const char* text;
    int32_t row;  // -1: not found
  };
  const Case cases[] = {
      {"\u00f91", 1},   // ù1
      {"\u04492", 2},   // щ2
      {"\u0429", 2},    // Щ
      {"\u03c93", 3},   // ω3
      {"\u00d93", -1},  // Ù3: row 3 holds its bytes
      {"\u04291", -1},  // Щ1: row 1 holds its bytes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    form->Grid()->SetCurrentLine(1);
    QString shown;
    if (c.row < 0) AnswerNextBox(shown);
    Search(QString::fromUtf8(c.text));
    EXPECT_EQ(CurrentRow(), c.row < 0 ? 0 : c.row);
    EXPECT_EQ(shown, c.row < 0 ? UiText(6342) : QString());
    app_test::CancelModalWatchers();
  }
}

TEST_F(SearchTest, NothingFoundAndAnEmptyTextTellTheOperator) {
  for (const char* text : {"", "zz"}) {
    SCOPED_TRACE(text);
    QString shown;
    AnswerNextBox(shown);
    Search(QString::fromLatin1(text));
    EXPECT_EQ(shown, UiText(6342));
  }
  form->SetJob(nullptr);
  EXPECT_FALSE(form->FindText("ab"));
}

TEST_F(SearchTest, TheWindowKeepsItsTextAndTakesItsTexts) {
  app_test::OnNextModal([](QWidget* modal) {
    auto* search = dynamic_cast<TFormSearchGenRec*>(modal);
    ASSERT_NE(search, nullptr);
    EXPECT_EQ(search->windowTitle(), UiText(6339));
    EXPECT_TRUE(search->ESearch()->hasFocus());
    search->ESearch()->setText("xab");
    search->BtnSearch()->click();
    search->BtnClose()->click();
  });
  QTest::mouseClick(form->BtnFind(), Qt::LeftButton);
  EXPECT_EQ(CurrentRow(), 2);
  EXPECT_FALSE(FormSearchGenRec->isVisible());
  EXPECT_EQ(FormSearchGenRec->ESearch()->text(), "xab");
}

// The title bar shows the title whole in every language: the window is as
// wide as the longest title of the eight languages needs.
TEST_F(SearchTest, TheWindowIsWideEnoughForItsTitleInEveryLanguage) {
  std::vector<QString> titles;
  for (int32_t language = 1; language <= kLanguageCount; ++language) {
    ASSERT_TRUE(LoadLanguage(language));
    titles.push_back(UiText(6339));
  }
  ASSERT_TRUE(LoadLanguage(2));
  FormSearchGenRec->show();
  QFont bold = FormSearchGenRec->font();
  bold.setBold(true);
  const QFontMetrics metrics(bold);
  for (const QString& title : titles) {
    EXPECT_GT(FormSearchGenRec->width(), metrics.horizontalAdvance(title) + 4 * metrics.height()) << title.toStdString();
  }
  FormSearchGenRec->hide();
}

}  // namespace
