// The main window's strip customisation command: Ctrl+A opens the dialog
// for the selected input field's strip; OK divides the strip, Cancel keeps
// the job as it was, an irregular strip is refused with a message.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <array>
#include <string>

#include "PropTestJob.h"
#include "app/properties/FormFastArt.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/LuDrawGrid.h"
#include "app/widgets/UiText.h"
#include "core/generator/GenMng.h"
#include "core/generator/GenRec.h"
#include "core/model/JobFile.h"

namespace {

using Rect = std::array<int32_t, 4>;

// Each test gets a job whose article has a single input field. Strip() reaches that field through
// the plate's first anchor and starts with no sub-fields.
class FastArtCommandTest : public ProgramJobTest {
 protected:
  // One input field of 175 mm by 10 mm.
  std::unique_ptr<TArticolo> Article() override {
    // Sizes are in hundredths of a millimetre, so the field of 17500 by 1000 is the 175 mm by 10
    // mm named above.
    auto article = model_builders::MakeArticle(20000, 3000);
    article->Code = "S";
    model_builders::AddField(*article->Fields, fkInput, "", 0, 0, 17500, 1000)->Position = 0;
    auto pool = job_builders::PoolOf({{0, "S"}});
    pool->Find(0)->Font.Name = "Arial";
    // The pool's one entry, id 0, gets its font name before the article takes ownership of the
    // pool.
    article->SetOwnPool(std::move(pool));
    article->LinkTemplateFields();
    return article;
  }
  TBaseField* Strip() const { return plate_->Anchor(0)->StripField(0); }
  // The key itself brings the command's state up to date.
  void PressCtrlA() {
    // The window must be active for the key click to reach its shortcut. The assert stops the test
    // if the window never becomes active.
    LogoAppForm->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(LogoAppForm));
    QTest::keyClick(LogoAppForm, Qt::Key_A, Qt::ControlModifier);
  }
  static Rect Geometry(const TBaseField& f) { return {f.X, f.Y, f.Width, f.Height}; }
  // Returns the job file's bytes followed by the bytes of its generator file, so two snapshots
  // compare both files at once.
  std::string Saved(const char* name) {
    const std::filesystem::path file = dir_ / name;
    SaveJobFile(*job_, file);
    return testing_support::ReadFileBytes(file) + testing_support::ReadFileBytes(GeneratorFileName(file));
  }
};

// Types into the open cell editor and lets the queued moves run.
void Type(TFormFastArt* dialog, const QString& text, bool enter) {
  // A null editor means no cell is being edited, and that fails the test that is running.
  QPlainTextEdit* editor = dialog->Grid()->Editor();
  ASSERT_NE(editor, nullptr);
  // Selecting everything first makes the typed text replace what the cell already holds instead of
  // being added to it.
  editor->selectAll();
  QTest::keyClicks(editor, text);
  if (enter) QTest::keyClick(editor, Qt::Key_Return);
  // Moves that the editor queues, such as the jump to the next cell after Return, run here before
  // the next Type call.
  QApplication::processEvents();
}

// With nothing selected the customisation action is disabled, so the strip must be selected before
// Ctrl+A can open the dialog.
TEST_F(FastArtCommandTest, CtrlAOpensTheDialogAndOkDividesTheStrip) {
  Select({});
  LogoAppForm->ApplyCommandState();
  EXPECT_FALSE(LogoAppForm->Action("ActFastArt")->isEnabled());
  Select({Strip()});

  bool opened = false;
  // The callback runs while the dialog is modal, so every check on the dialog happens inside it,
  // and `opened` proves that it ran at all.
  app_test::OnNextModal([&opened](QWidget* modal) {
    auto* dialog = dynamic_cast<TFormFastArt*>(modal);
    ASSERT_NE(dialog, nullptr);
    opened = true;
    // Letting events run first gives the dialog time to open its cell editor on the first width
    // cell before anything is typed.
    QApplication::processEvents();
    // Return after a width moves to that row's text, and Return after a text moves to the next
    // row's width. The sequence fills two markers: width 2 with text A, then width 3 with text B.
    Type(dialog, "2", true);
    Type(dialog, "A", true);
    Type(dialog, "3", true);
    Type(dialog, "B", false);
    // The strip is 175 mm long with a 17.50 mm pitch, so it holds 10 units. Widths 2 and 3 use 5
    // of them, and the 5 left are 5 × 17.50 = 87.50 mm.
    EXPECT_EQ(dialog->LInfo()->text(), UiText(6428) + "5 (87.50" + UiText(6427) + ")");
    dialog->findChild<QPushButton*>("BtnOk")->click();
  });
  PressCtrlA();
  ASSERT_TRUE(opened);
  // Each marker becomes a sub-field sized in pitch units of 1750. The first is 2 × 1750 = 3500
  // wide at x 0, and the second is 3 × 1750 = 5250 wide, starting where the first ends.
  ASSERT_EQ(Strip()->ChildCount(), 2);
  EXPECT_EQ(Geometry(*Strip()->Child(0)), (Rect{0, 0, 3500, 1000}));
  EXPECT_EQ(Geometry(*Strip()->Child(1)), (Rect{3500, 0, 5250, 1000}));
  const char* texts[] = {"A", "B"};
  const int32_t widths[] = {2, 3};
  for (int32_t i = 0; i < 2; ++i) {
    const TBaseField& marker = *Strip()->Child(i);
    EXPECT_EQ(marker.Text, texts[i]);
    // A marker must point at a generator row, and that row repeats the marker's text and its width
    // in pitch units.
    ASSERT_GE(marker.GenRow, 0);
    EXPECT_EQ(job_->Generator->Row(marker.GenRow)->StartText, texts[i]);
    EXPECT_EQ(job_->Generator->Row(marker.GenRow)->StripWidth, widths[i]);
  }
  EXPECT_TRUE(job_->Modified);
}

TEST_F(FastArtCommandTest, CancelLeavesTheJobAsItWas) {
  Select({Strip()});
  // The job file and its generator file are saved together before the dialog runs, so a change to
  // either one would make the comparison fail.
  const std::string before = Saved("before.prj");
  app_test::OnNextModal([](QWidget* modal) {
    auto* dialog = dynamic_cast<TFormFastArt*>(modal);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    Type(dialog, "4", true);
    Type(dialog, "Z", false);
    dialog->findChild<QPushButton*>("BtnCancel")->click();
  });
  PressCtrlA();
  // After Cancel the strip still has no sub-fields, even though a width and a text were typed.
  EXPECT_EQ(Strip()->ChildCount(), 0);
  EXPECT_EQ(Saved("after.prj"), before);
}

TEST_F(FastArtCommandTest, AnIrregularStripIsRefusedWithAMessage) {
  TBaseField* strip = Strip();
  strip->SetHasChildren(true);
  // Both sub-fields are 1750 wide, but the second is 700 high against the strip's 1000. This
  // unequal layout is what the command refuses.
  for (const Rect& r : {Rect{0, 0, 1750, 1000}, Rect{1750, 0, 1750, 700}}) {
    TBaseField* child = model_builders::AddField(*strip->Children, fkInput, "", r[0], r[1], r[2], r[3]);
    // The hand-made sub-fields are given the strip's article and anchor before LinkSubFields runs.
    child->Article = strip->Article;
    child->Anchor = strip->Anchor;
  }
  strip->LinkSubFields();
  Select({strip});
  QString text;
  QString caption;
  app_test::OnNextModal([&](QWidget* modal) {
    auto* box = dynamic_cast<TFormMessageBox*>(modal);
    ASSERT_NE(box, nullptr);
    text = box->LMessage()->text();
    caption = box->windowTitle();
    box->BtnOk()->click();
  });
  PressCtrlA();
  EXPECT_EQ(text, UiText(6429));
  EXPECT_EQ(caption, UiText(1001));
  // The refusal leaves the strip's two sub-fields in place.
  EXPECT_EQ(strip->ChildCount(), 2);
}

// In the cell editor a text no script of the face holds is refused with its
// letters shown and the cell gets the marker's text back; Cyrillic letters
// in the English window make the marker take the Cyrillic script.
TEST_F(FastArtCommandTest, TheCellEditorRefusesLettersNoScriptHoldsAndKeepsOthers) {
  Select({Strip()});
  QString refusal;
  app_test::OnNextModal([&refusal](QWidget* modal) {
    auto* dialog = dynamic_cast<TFormFastArt*>(modal);
    ASSERT_NE(dialog, nullptr);
    QApplication::processEvents();
    Type(dialog, "2", true);
    QPlainTextEdit* editor = dialog->Grid()->Editor();
    ASSERT_NE(editor, nullptr);
    editor->insertPlainText(QString::fromUtf8("Щ"));
    // This handler is registered from inside the dialog's callback, so it catches the message box
    // that the next insertion raises while the dialog is still open.
    app_test::OnNextModal([&refusal](QWidget* box) {
      auto* message = dynamic_cast<TFormMessageBox*>(box);
      ASSERT_NE(message, nullptr);
      refusal = message->LMessage()->text();
      message->BtnOk()->click();
    });
    editor->insertPlainText(QString::fromUtf8("中"));
    // The refused letter never reaches the editor, and the accepted letter typed before it stays.
    EXPECT_EQ(editor->toPlainText(), QString::fromUtf8("Щ"));
    dialog->findChild<QPushButton*>("BtnOk")->click();
  });
  PressCtrlA();
  EXPECT_EQ(refusal, UiText(6882) + "\n" + QString::fromUtf8("中"));
  ASSERT_EQ(Strip()->ChildCount(), 1);
  const TBaseField& marker = *Strip()->Child(0);
  // The marker and its generator row hold the same stored byte, and the attribute set takes the
  // script that holds the accepted letter.
  EXPECT_EQ(marker.Text, "\xD9");
  EXPECT_EQ(marker.AttrSet()->Font.Charset, 204);
  ASSERT_GE(marker.GenRow, 0);
  EXPECT_EQ(job_->Generator->Row(marker.GenRow)->StartText, "\xD9");
}

}  // namespace
