// The barcode format editor window driven with QTest: types, units, files,
// the font, the close question and the hand-back.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include "AppTestSupport.h"
#include "EditorFixture.h"
#include "app/barcodeeditor/BarcodePageValues.h"
#include "app/barcodeeditor/FormInput.h"
#include "app/widgets/UiText.h"
#include "core/barcode/BarcodeFile.h"
#include "core/barcode/Code39Family.h"
#include "core/barcode/EanCodes.h"

namespace barcode_editor_test {
namespace {

// Fixture that opens one editor window per test, publishes it as the global FormInput and records
// each name the window hands back.
class BarcodeEditor : public EditorTest {
 protected:
  TFormInput* Open() {
    editor_ = new TFormInput(nullptr);
    FormInput = editor_;
    // Collects each path the window hands back; the tests see one only when the format was saved.
    editor_->SetHandBack([this](const std::string& name) { handedBack_.push_back(name); });
    editor_->show();
    return editor_;
  }
  QLineEdit* Line(const char* name) const { return editor_->findChild<QLineEdit*>(name); }
  QString Text(const char* name) const { return Line(name)->text(); }
  void Close() {
    editor_->close();
    Settle();
  }
  void TearDown() override {
    // The window deletes itself when it closes, which clears the QPointer, so only a window still
    // open is deleted here, before the base tear-down settles events and removes the message box.
    if (editor_) delete editor_.data();
    EditorTest::TearDown();
  }

  QPointer<TFormInput> editor_;
  std::vector<std::string> handedBack_;
};

TEST_F(BarcodeEditor, NewWindowShowsEan8AndClosesWithoutQuestion) {
  Open();
  const TEan8 defaults;
  // Index 0 of the 13 types is EAN-8; width shows three decimals and height two, as FormatDecimal
  // renders the class defaults.
  EXPECT_EQ(editor_->ChooseBar()->currentIndex(), 0);
  EXPECT_EQ(editor_->ChooseBar()->count(), 13);
  EXPECT_EQ(editor_->PageSpec()->currentWidget()->objectName(), "TabSheetEAN");
  EXPECT_EQ(editor_->PageDesc()->currentWidget()->objectName(), "TabSheetDescEAN8");
  EXPECT_EQ(Text("E_wtb_EAN").toStdString(), FormatDecimal(defaults.Block.ModuleWidth, 3));
  EXPECT_EQ(Text("E_hig_EAN").toStdString(), FormatDecimal(defaults.Block.BarHeight, 2));
  EXPECT_EQ(Text("E_mag_EAN"), "100");
  EXPECT_EQ(editor_->findChild<QCheckBox*>("CautoCheck")->isChecked(), defaults.Block.AddCheck == 1);
  EXPECT_EQ(editor_->findChild<QLabel*>("NameFontEan")->text(), "Font: Arial");
  EXPECT_EQ(editor_->findChild<QLabel*>("mm1")->text(), "mm");
  EXPECT_EQ(editor_->windowTitle(), UiText(6571));
  EXPECT_EQ(editor_->Memo("EAN8")->toPlainText(), UiText(6520));
  // No is queued in case a question appears, and the empty messages_ afterwards shows that none
  // did.
  AnswerBox(7);
  Close();
  EXPECT_TRUE(editor_.isNull());
  EXPECT_TRUE(messages_.empty());
  EXPECT_TRUE(handedBack_.empty());
  EXPECT_EQ(FormInput, nullptr);
}

TEST_F(BarcodeEditor, UnitSwitchShowsTheSameValues) {
  Open();
  editor_->MenuAction("MenuInch")->trigger();
  // 0.330 mm divided by 25.4 is 0.01299 inch, shown with three decimals as 0.013.
  EXPECT_EQ(Text("E_wtb_EAN"), "0.013");
  EXPECT_EQ(editor_->findChild<QLabel*>("mm1")->text(), "inch");
  EXPECT_TRUE(editor_->MenuAction("MenuInch")->isChecked());
  EXPECT_EQ(BarcodeEditorMillimetres, 0);
  editor_->MenuAction("MenuMM")->trigger();
  EXPECT_EQ(Text("E_wtb_EAN"), "0.330");
  EXPECT_EQ(BarcodeEditorMillimetres, 1);

  // An invalid value blocks the switch with its message.
  Line("E_hig_EAN")->setText("");
  AnswerBox(1);
  editor_->MenuAction("MenuInch")->trigger();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], UiText(6572));
  EXPECT_EQ(BarcodeEditorMillimetres, 1);
  EXPECT_TRUE(editor_->MenuAction("MenuMM")->isChecked());
  EXPECT_EQ(editor_->findChild<QLabel*>("mm1")->text(), "mm");
  // Closing with a fault shows it and closes without the question.
  AnswerBox(1);
  Close();
  EXPECT_TRUE(editor_.isNull());
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_EQ(messages_[1], UiText(6572));
}

TEST_F(BarcodeEditor, LoadedFormatComesBackAndIsSavedAsTheChosenType) {
  TCode39 code;
  code.Block.ModuleWidth = 0.5;
  code.Block.Factor = 2.5;
  code.Rotation = 1;
  WriteFormat(Formats() / "c39.brc", code);
  Open();
  // The openers pass the path in capitals.
  editor_->LoadFormat(QString::fromStdString((Formats() / "c39.brc").string()).toUpper().toStdString());
  const std::string loaded = (Formats() / "c39.brc").string();
  // The title shows the path as it was written, not the capitalised one passed in.
  EXPECT_EQ(editor_->windowTitle().toStdString(), loaded);
  // Code 39 sits at index 5, and its width and ratio edits show the loaded 0.5 and 2.5.
  EXPECT_EQ(editor_->ChooseBar()->currentIndex(), 5);
  EXPECT_EQ(Text("E_wtb_CODE39"), "0.500");
  EXPECT_EQ(Text("E_rbr_CODE39"), "2.50");

  editor_->ChooseBar()->setCurrentIndex(7);  // Code 93
  // Index 7 reuses the Code 32 page with its ratio edit hidden.
  EXPECT_EQ(editor_->PageSpec()->currentWidget()->objectName(), "TabSheetCODE32");
  EXPECT_TRUE(Line("E_rbr_CODE32")->isHidden());
  EXPECT_EQ(editor_->findChild<QLabel*>("NameFontCode32")->text(), "Font: Arial");
  editor_->ChooseBar()->setCurrentIndex(5);
  EXPECT_EQ(Text("E_wtb_CODE39"), "0.500");
  Line("E_wtb_CODE39")->setText("0.600");
  // The width was changed on the Code 39 page before the switch, and the save below stores the
  // chosen type, code 5030, at the loaded path.
  editor_->ChooseBar()->setCurrentIndex(7);

  // Yes to question 6581 saves before closing and hands the loaded path back.
  AnswerBox(6);
  Close();
  EXPECT_TRUE(editor_.isNull());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], UiText(6581));
  const std::string fields = DecodeFormat(loaded);
  EXPECT_NE(fields.find("\"code\": 5030"), std::string::npos) << fields;
  ASSERT_EQ(handedBack_.size(), 1u);
  EXPECT_EQ(handedBack_[0], loaded);
}

TEST_F(BarcodeEditor, SaveAsWritesTheRecordLayout) {
  Open();
  editor_->ChooseBar()->setCurrentIndex(1);  // EAN-13
  Line("E_wtb_EAN")->setText("0.40");
  Line("E_hig_EAN")->setText("20");
  const std::filesystem::path file = Formats() / "e13.brc";
  PickFile(file);
  editor_->MenuAction("MenuSaveAs")->trigger();
  EXPECT_EQ(editor_->windowTitle().toStdString(), file.string());
  const std::string fields = DecodeFormat(file);
  // The trailing commas anchor the numbers, so 0.4 cannot match a longer value such as 0.45.
  for (const char* expected : {"\"code\": 5023", "\"ModuleWidth\": 0.4,", "\"BarHeight\": 20.0,", "\"Factor\": 100.0",
                               "\"QuietZone\": 10.0", "\"FaceName\": \"Arial\"", "\"TextSize\": 100",
                               "\"AddCheck\": 1", "\"Rotation\": [0]"}) {
    EXPECT_NE(fields.find(expected), std::string::npos) << expected << " in " << fields;
  }
  // The record size the script reads must equal the size it expects for this type.
  EXPECT_NE(fields.find("\"Size\": 107, \"Expected\": 107"), std::string::npos) << fields;
  AnswerBox(7);
  Close();
  EXPECT_TRUE(messages_.empty());  // unchanged since the write
  EXPECT_EQ(handedBack_, std::vector<std::string>{file.string()});
}

TEST_F(BarcodeEditor, OlderEan8FileIsSavedAsTheCurrentClass) {
  const std::filesystem::path file = Formats() / "old8.brc";
  // The script writes an EAN-8 format in an older layout, and saving must rewrite it as class code
  // 5022 with text size 120.
  const auto made = testing_support::RunCommand(testing_support::QuoteArg(testing_support::Python()) + " " +
                                                TRL_SOURCE_DIR "/tests/barcodeeditor/brc_file.py write-old-ean8 " +
                                                testing_support::QuoteArg(file.string()));
  ASSERT_EQ(made.exitCode, 0) << made.output;
  Open();
  editor_->LoadFormat(file.string());
  EXPECT_EQ(editor_->ChooseBar()->currentIndex(), 0);
  EXPECT_EQ(Text("E_wtb_EAN"), "0.310");
  EXPECT_EQ(Text("E_red_EAN"), "0.020");
  EXPECT_TRUE(editor_->findChild<QCheckBox*>("CautoCheck")->isChecked());
  editor_->MenuAction("MenuSave")->trigger();  // to the loaded file, no dialog
  const std::string fields = DecodeFormat(file);
  for (const char* expected : {"\"code\": 5022", "\"ModuleWidth\": 0.31,", "\"AddCheck\": 1", "\"TextSize\": 120"}) {
    EXPECT_NE(fields.find(expected), std::string::npos) << expected << " in " << fields;
  }
}

TEST_F(BarcodeEditor, FailedSaveKeepsTheFormatAndTheWindow) {
  TCode39 code;
  const std::filesystem::path file = Formats() / "kept.brc";
  WriteFormat(file, code);
  Open();
  editor_->LoadFormat(file.string());
  // A folder in place of the file: the write cannot put the new file there.
  std::filesystem::remove(file);
  std::filesystem::create_directory(file);
  Line("E_wtb_CODE39")->setText("0.600");
  // The save fails and raises one error box, leaving the title, the stored copy with its original
  // width and the loaded state untouched.
  editor_->MenuAction("MenuSave")->trigger();
  EXPECT_EQ(app_test::TakeErrorBoxes().size(), 1u);
  EXPECT_EQ(editor_->windowTitle().toStdString(), file.string());
  ASSERT_NE(editor_->State().Stored(), nullptr);
  EXPECT_EQ(editor_->State().Stored()->Block.ModuleWidth, code.Block.ModuleWidth);
  EXPECT_FALSE(editor_->State().NewFormat());

  // Yes to the close question and a failing save: the window stays.
  AnswerBox(6);
  Close();
  ASSERT_FALSE(editor_.isNull());
  EXPECT_TRUE(editor_->isVisible());
  EXPECT_EQ(app_test::TakeErrorBoxes().size(), 1u);
  // No closes it.
  AnswerBox(7);
  Close();
  EXPECT_TRUE(editor_.isNull());
  // Both close questions were answered: the failed Yes and the final No.
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(BarcodeEditor, MissingFileLeavesTheNewFormatState) {
  Open();
  // A missing file throws out of LoadFormat and must leave the window in its new-format state with
  // nothing stored.
  EXPECT_THROW(editor_->LoadFormat((Formats() / "none.brc").string()), std::exception);
  EXPECT_TRUE(editor_->State().NewFormat());
  EXPECT_EQ(editor_->State().Stored(), nullptr);
}

TEST_F(BarcodeEditor, PickedFontChangesTheLabelAndTheFormat) {
  Open();
  app_test::OnNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<QFontDialog*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->setCurrentFont(QFont("DejaVu Sans", 14));
    dialog->accept();
  });
  editor_->findChild<QPushButton*>("FontEAN")->click();
  EXPECT_EQ(editor_->findChild<QLabel*>("NameFontEan")->text(), "Font: DejaVu Sans");
  // The size is kept in tenths of a point, so 14 points become 140, which is copied into the
  // current barcode's TextSize.
  EXPECT_EQ(editor_->State().PickedSize(), 140);
  EXPECT_EQ(editor_->State().Current()->Block.TextSize, 140);
  AnswerBox(7);
  Close();
  ASSERT_EQ(messages_.size(), 1u);
  // The changed font makes closing ask question 6581, and No closes without a hand-back.
  EXPECT_EQ(messages_[0], UiText(6581));
  EXPECT_TRUE(handedBack_.empty());
}

TEST_F(BarcodeEditor, KeysOfTheEditsAndTheErrorLevelLabels) {
  Open();
  struct KeyCase {
    const char* edit;
    char key;
    bool taken;
  };
  // Width edits refuse letters, comma and minus; reduction edits take minus; height takes digits;
  // magnification takes a dot; the Interleaved 2 of 5 ratio edit refuses letters.
  const KeyCase cases[] = {
      {"E_wtb_EAN", 'a', false}, {"E_wtb_EAN", ',', false}, {"E_wtb_EAN", '-', false},
      {"E_red_EAN", '-', true},  {"E_red_PDF", '-', true},  {"E_hig_CODE39", '7', true},
      {"E_mag_EAN", '.', true},  {"E_rbr_INT25", 'x', false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(std::string(c.edit) + " " + c.key);
    QLineEdit* line = Line(c.edit);
    // Each case starts from an empty edit and zero beeps, so a refused key shows as no text and
    // exactly one beep.
    line->clear();
    beeps_ = 0;
    QTest::keyClick(line, c.key);
    EXPECT_EQ(line->text(), c.taken ? QString(QChar(c.key)) : QString());
    EXPECT_EQ(beeps_, c.taken ? 0 : 1);
  }

  // Index 12 is PDF417. Its level labels stay hidden while the level is empty, 9 or 2.5, and are
  // shown for 3, with texts 6607 and 6609 on the first and third labels.
  editor_->ChooseBar()->setCurrentIndex(12);
  QLineEdit* level = Line("EPDFErrLev");
  auto* first = editor_->findChild<QLabel*>("LLev1");
  auto* third = editor_->findChild<QLabel*>("LLev3");
  for (const char* hidden : {"", "9", "2.5"}) {
    level->setText(hidden);
    EXPECT_TRUE(first->isHidden()) << hidden;
  }
  level->setText("3");
  EXPECT_FALSE(first->isHidden());
  EXPECT_EQ(first->text(), UiText(6607));
  EXPECT_EQ(third->text(), UiText(6609));
  AnswerBox(7);
}

TEST_F(BarcodeEditor, DescriptionFollowsTheFocus) {
  Open();
  editor_->ChooseBar()->setCurrentIndex(11);  // Codabar
  auto enter = [](QWidget* widget) {
    // Focus-in events are sent straight to the widgets, so the description switch does not depend
    // on the window holding real focus.
    QFocusEvent event(QEvent::FocusIn);
    QApplication::sendEvent(widget, &event);
  };
  // Codabar, at index 11, uses the Code 39 page edits: the width edit shows the thin-bar
  // description and the check box shows the Codabar add-check one.
  enter(Line("E_wtb_CODE39"));
  EXPECT_EQ(editor_->PageDesc()->currentWidget()->objectName(), "TabSheetDescThinBar");
  EXPECT_EQ(editor_->Memo("ThinBar")->toPlainText(), UiText(6547));
  enter(editor_->findChild<QCheckBox*>("Cack_CODE39"));
  EXPECT_EQ(editor_->PageDesc()->currentWidget()->objectName(), "TabSheetDescAddCheckCODABAR");
  // The load button has no description of its own, so focusing it falls back to the type's
  // description.
  enter(editor_->findChild<QWidget*>("ButLoad"));
  EXPECT_EQ(editor_->PageDesc()->currentWidget()->objectName(), "TabSheetDescCODABAR");
  // The EAN13 memo text changes from 6579 to 6519 once the type combo takes focus.
  EXPECT_EQ(editor_->Memo("EAN13")->toPlainText(), UiText(6579));
  enter(editor_->ChooseBar());
  EXPECT_EQ(editor_->Memo("EAN13")->toPlainText(), UiText(6519));
  AnswerBox(7);
}

}  // namespace
}  // namespace barcode_editor_test
