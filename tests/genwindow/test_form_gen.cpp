// The generator window driven with keys and clicks: typing and running a
// row, the refused range, keyboard and focus of the editor, the symbol
// picker, the lock of the properties window, the editor's showing, the
// language refresh and the painting of the row list.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

#include "app/mainwindow/LogoAppForm.h"
#include "app/widgets/PrivateMessage.h"
#include "app/widgets/UiText.h"
#include "genwindow/FormGenFixture.h"
#include "output/generator/EditorText.h"
#include "output/generator/GenDrawGrid.h"
#include "app/widgets/SymbolPictures.h"
#include "core/model/FieldInterface.h"
#include "core/model/MarkerCodePage.h"
#include "core/settings/LangTable.h"
#include "platform/codepage/CodePage.h"
#include "core/attr/AttrMng.h"
#include "core/model/Articolo.h"

namespace {

using genwindow_test::FormGenTest;

// The Base role of the palette is the background of a text box, so reading it shows the focus
// highlight the window sets.
QColor BaseColour(const QWidget* widget) { return widget->palette().color(QPalette::Base); }

// New opens the editor and locks the properties window; Return steps from the start box to the end
// box; Page Down keeps the row. Run then hides the editor, fills the twelve fields and releases
// the lock.
TEST_F(FormGenTest, TypeARowAndRunIt) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 12));
  ShowWith(job.get());
  QTest::mouseClick(form->BtnNew(), Qt::LeftButton);
  EXPECT_TRUE(form->EditorPanel()->isVisible());
  EXPECT_TRUE(FormProp->Locked());
  EXPECT_FALSE(FormProp->ConfirmDefault());
  EXPECT_TRUE(form->BtnNew()->font().bold());
  ASSERT_TRUE(form->EPartenza()->hasFocus());

  QTest::keyClicks(form->EPartenza(), "X1-1");
  QTest::keyClick(form->EPartenza(), Qt::Key_Return);
  ASSERT_TRUE(form->EArrivo()->hasFocus());
  // The blank end box took the start, selected, so typing replaces it.
  EXPECT_EQ(form->EArrivo()->textCursor().selectedText(), "X1-1");
  QTest::keyClicks(form->EArrivo(), "X1-12");
  QTest::keyClick(form->EArrivo(), Qt::Key_PageDown);

  ASSERT_EQ(job->Generator->RowCount(), 1);
  EXPECT_EQ(job->Generator->Row(0)->EndText, "X1-12");
  // After the row is kept, the end box is emptied but the start box keeps its text. That text is
  // selected, so the next row can be typed over it.
  EXPECT_TRUE(form->EArrivo()->toPlainText().isEmpty());
  EXPECT_TRUE(form->EPartenza()->hasFocus());
  EXPECT_EQ(form->EPartenza()->textCursor().selectedText(), "X1-1");

  // The one kept row, X1-1 to X1-12, fills exactly the strip's twelve fields, and the run clears
  // the pending flag.
  QTest::mouseClick(form->BtnRun(), Qt::LeftButton);
  EXPECT_FALSE(form->EditorPanel()->isVisible());
  EXPECT_EQ(genrun_jobs::Texts(*job), genrun_jobs::Numbered("X1-", 1, 12));
  EXPECT_FALSE(FormProp->Locked());
  EXPECT_TRUE(FormProp->ConfirmDefault());
  EXPECT_FALSE(job->Generator->RunPending);
}

// A range from "1" to "A" cannot be counted. It is refused with message 3108, adds no row, and the
// focus stays in the end box with its text selected for retyping.
TEST_F(FormGenTest, AnUnrecognisedRangeIsRefused) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  QTest::keyClicks(form->EPartenza(), "1");
  QTest::keyClick(form->EPartenza(), Qt::Key_Return);
  QTest::keyClicks(form->EArrivo(), "A");
  QString shown;
  // The answer must be armed before the key that opens the box, because the box is modal and the
  // key press does not return until the box is answered.
  AnswerNextBox(shown);
  QTest::keyClick(form->EArrivo(), Qt::Key_PageDown);
  EXPECT_EQ(shown, UiText(3108));
  EXPECT_EQ(job->Generator->RowCount(), 0);
  EXPECT_EQ(form->focusWidget(), form->EArrivo());
  EXPECT_EQ(form->EArrivo()->textCursor().selectedText(), "A");
}

// Rows typed in a script the markers lack, in the English and the Russian
// window: the markers take it, the list shows the typed letters; a row of
// characters no script holds is refused with them and adds nothing.
TEST_F(FormGenTest, RowsOfAnotherScriptReachTheMarkersAndTheList) {
  // CurrentLanguage is program-wide, so it is saved here and put back after both passes.
  const int32_t savedLanguage = CurrentLanguage;
  for (int language : {2, 6}) {
    CurrentLanguage = language;
    auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 20));
    job->Article(0)->Pool()->Set(0)->RefCount = 20;
    ShowWith(job.get());
    form->SetEditMode(TGenWindowState::emNew);
    form->EPartenza()->setPlainText(QString::fromUtf8("щ1"));
    form->EArrivo()->setPlainText(QString::fromUtf8("щ20"));
    QTest::keyClick(form->EArrivo(), Qt::Key_PageDown);
    ASSERT_EQ(job->Generator->RowCount(), 1);
    QTest::mouseClick(form->BtnRun(), Qt::LeftButton);
    TFieldInterface& fields = job->FieldList();
    // Each field i holds щ followed by i + 1 (field 0 holds щ1, field 19 holds щ20). Each is read
    // back through the code page that field records, so the check holds whichever page the markers
    // chose.
    for (int32_t i = 0; i < 20; ++i) {
      const TBaseField& field = *fields.Field(i);
      EXPECT_EQ(ToQString(field.Text, FieldTextCodePage(field)), QString::fromUtf8("щ") + QString::number(i + 1));
    }
    // Column 1 of row 0 shows the start text. The cell carries its own code page, so the letters
    // come back as typed.
    const TGenCell start = job->Generator->CellContent(0, 1);
    EXPECT_EQ(ToQString(start.Text, start.CodePage), QString::fromUtf8("щ1"));
    form->SetEditMode(TGenWindowState::emNew);
    // With the end box cleared, the row is only 中1. Message 6882 names the character, and the row
    // count stays at 1.
    form->EPartenza()->setPlainText(QString::fromUtf8("中1"));
    form->EArrivo()->clear();
    QString shown;
    AnswerNextBox(shown);
    QTest::keyClick(form->EArrivo(), Qt::Key_PageDown);
    EXPECT_TRUE(shown.startsWith(UiText(6882)));
    EXPECT_TRUE(shown.contains(QString::fromUtf8("中")));
    EXPECT_EQ(job->Generator->RowCount(), 1);
    // The window is unbound before the job goes out of scope at the end of the pass, so it never
    // holds a freed job.
    form->SetJob(nullptr);
  }
  CurrentLanguage = savedLanguage;
}

// Enter moves through the editor's nine fields in a fixed order. The field with the focus is drawn
// cyan, and it turns white again once it is left.
TEST_F(FormGenTest, EnterWalksTheFieldsAndTheFocusColours) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  QWidget* const order[] = {form->EPartenza(), form->EArrivo(), form->ERipetiz(), form->EStep(), form->EGruppo(),
                            form->CBDec(),     form->ETest1(),  form->ETest2(),   form->ERif()};
  QTest::keyClicks(form->EPartenza(), "A1");
  // The loop stops one short, because what Return does in the last field depends on the edit mode
  // and is checked after the loop.
  for (size_t i = 0; i + 1 < std::size(order); ++i) {
    SCOPED_TRACE(order[i]->objectName().toStdString());
    ASSERT_TRUE(order[i]->hasFocus());
    EXPECT_EQ(BaseColour(order[i]), QColor(0, 255, 255));
    QTest::keyClick(order[i], Qt::Key_Enter);
    EXPECT_EQ(BaseColour(order[i]), QColor(Qt::white));
  }
  ASSERT_TRUE(form->ERif()->hasFocus());
  QTest::keyClick(form->ERif(), Qt::Key_Return);
  EXPECT_TRUE(form->BtnConferma()->hasFocus());  // mode 1 only

  // In insert mode, Return in the last field does not move on to the confirm button; the focus
  // stays where it is.
  form->SetEditMode(TGenWindowState::emInsert);
  form->ERif()->setFocus();
  QTest::keyClick(form->ERif(), Qt::Key_Return);
  EXPECT_TRUE(form->ERif()->hasFocus());

  // Page Down confirms from any field; the group is upper-cased as typed.
  form->EGruppo()->setFocus();
  QTest::keyClicks(form->EGruppo(), "ab1");
  EXPECT_EQ(form->EGruppo()->text(), "AB1");
  QTest::keyClick(form->EGruppo(), Qt::Key_PageDown);
  // The row is kept with the group exactly as the box shows it, already upper-cased.
  ASSERT_EQ(job->Generator->RowCount(), 1);
  EXPECT_EQ(job->Generator->Row(0)->Group, "AB1");

  // Ctrl+Enter puts a line break into the start text, stored as CR LF.
  form->EPartenza()->setFocus();
  QTest::keyClicks(form->EPartenza(), "B");
  // The Control modifier turns Return into a line break inside the box instead of a move to the
  // next field.
  QTest::keyClick(form->EPartenza(), Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(form->EPartenza(), "C");
  EXPECT_TRUE(form->EPartenza()->hasFocus());
  EXPECT_EQ(form->ReadEditor().StartText, "B\r\nC");
}

// A picked symbol is added at the end of whichever text box had the focus last, here the end box,
// and leaves the start box unchanged.
TEST_F(FormGenTest, ASymbolGoesToTheEndOfTheLastMemo) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  QTest::keyClicks(form->EPartenza(), "S");
  QTest::keyClick(form->EPartenza(), Qt::Key_Return);  // the end box takes "S"
  form->CBSymbols()->setFocus();
  // The signal is emitted directly, as a pick from the list would emit it. The combo box holds the
  // focus at that moment, so the target has to come from the box that had the focus before it.
  emit form->CBSymbols()->activated(3);
  // The stored end text is the end box's "S" with the symbol's single byte, 133, appended after
  // it.
  EXPECT_EQ(form->ReadEditor().EndText, std::string("S") + static_cast<char>(133));
  EXPECT_EQ(form->ReadEditor().StartText, "S");
  ASSERT_TRUE(form->EArrivo()->hasFocus());
  const QTextCursor caret = form->EArrivo()->textCursor();
  EXPECT_FALSE(caret.hasSelection());
  EXPECT_TRUE(caret.atEnd());

  // The next entry selects all again.
  form->EPartenza()->setFocus();
  form->EArrivo()->setFocus();
  EXPECT_TRUE(form->EArrivo()->textCursor().hasSelection());
}

// Letters of another script than the row's keep their letters when the end
// box takes the start text and when a symbol is added; the symbol's byte
// goes into the script the row then takes.
TEST_F(FormGenTest, LettersOfAnotherScriptSurviveTheEndBoxAndASymbol) {
  // When the end box takes the start text, the surrounding spaces are trimmed, so " щ1 " becomes
  // "щ1".
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 4));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  form->EPartenza()->setFocus();
  form->EPartenza()->setPlainText(QString::fromUtf8(" щ1 "));
  QTest::keyClick(form->EPartenza(), Qt::Key_Return);
  ASSERT_TRUE(form->EArrivo()->hasFocus());
  EXPECT_EQ(form->EArrivo()->toPlainText(), QString::fromUtf8("щ1"));
  form->CBSymbols()->setFocus();
  emit form->CBSymbols()->activated(3);
  EXPECT_EQ(form->EArrivo()->toPlainText(), QString::fromUtf8("щ1…"));
  // ReadEditor gives single-byte text: one byte each for щ, 1 and the symbol, three in all.
  EXPECT_EQ(form->ReadEditor().EndText, "\xF9" "1\x85");
}

// A click into a box selects its whole text as entering it by key does, so
// that typing replaces it; a click into the box that has the focus places
// the caret, and so does the first entry after a symbol.
TEST_F(FormGenTest, AClickIntoATextBoxSelectsItsWholeText) {
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 24));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  QTest::keyClicks(form->EPartenza(), "X1-1");
  // Clicks inside the box's viewport at height/2. With x = 2 the click lands before the first
  // character.
  auto click = [](QPlainTextEdit* box, int x) {
    QTest::mouseClick(box->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(x, box->viewport()->height() / 2));
  };
  click(form->EArrivo(), 2);
  ASSERT_TRUE(form->EArrivo()->hasFocus());
  EXPECT_EQ(form->EArrivo()->textCursor().selectedText(), "X1-1");
  QTest::keyClicks(form->EArrivo(), "X1-24");
  EXPECT_EQ(form->ReadEditor().EndText, "X1-24");

  click(form->EPartenza(), 2);
  EXPECT_EQ(form->EPartenza()->textCursor().selectedText(), "X1-1");
  // The second click goes into the box that already has the focus, so it only places the caret, at
  // position 0 before the first character.
  click(form->EPartenza(), 2);
  EXPECT_FALSE(form->EPartenza()->textCursor().hasSelection());
  EXPECT_EQ(form->EPartenza()->textCursor().position(), 0);

  // The symbol's entry leaves the caret after it; the next click entries
  // select all again.
  form->CBSymbols()->setFocus();
  // The start box had the focus last, so the symbol goes there and leaves the caret after it with
  // no selection.
  emit form->CBSymbols()->activated(3);
  ASSERT_TRUE(form->EPartenza()->hasFocus());
  EXPECT_FALSE(form->EPartenza()->textCursor().hasSelection());
  EXPECT_TRUE(form->EPartenza()->textCursor().atEnd());
  click(form->EArrivo(), 2);
  EXPECT_EQ(form->EArrivo()->textCursor().selectedText(), "X1-24");
  click(form->EPartenza(), 2);
  // Five characters are selected: "X1-1" plus the one symbol added above.
  EXPECT_EQ(form->EPartenza()->textCursor().selectedText().size(), 5);
}

// A confirmed row is drawn whole while the editor stays open: every cell
// of its line is painted again.
TEST_F(FormGenTest, AConfirmedRowIsDrawnWhole) {
  // In new mode the editor stays open after Confirm, and the row's whole line must be painted
  // again.
  auto job = genrun_jobs::Job(genrun_jobs::Strip(0, 12));
  ShowWith(job.get());
  form->SetEditMode(TGenWindowState::emNew);
  QTest::keyClicks(form->EPartenza(), "X1-1");
  QTest::keyClick(form->EPartenza(), Qt::Key_Return);
  QTest::keyClicks(form->EArrivo(), "X1-12");
  // Lets the paints caused by typing finish before the filter is installed, so only paints that
  // follow the confirm are counted.
  app_test::ProcessEventsFor(20);

  TGenDrawGrid* grid = form->Grid();
  // The filter adds up every region painted on the grid's viewport.
  struct TPaints : QObject {
    QRegion painted;
    bool eventFilter(QObject*, QEvent* event) override {
      if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
      // Returning false lets each paint go through to the grid unchanged.
      return false;
    }
  } paints;
  grid->viewport()->installEventFilter(&paints);
  QTest::mouseClick(form->BtnConferma(), Qt::LeftButton);
  app_test::ProcessEventsFor(20);
  grid->viewport()->removeEventFilter(&paints);

  ASSERT_EQ(job->Generator->RowCount(), 1);
  EXPECT_TRUE(form->EditorPanel()->isVisible());
  for (int column = 0; column < TGenDrawGrid::kColumns; ++column) {
    // Each cell is clipped to the viewport, and a column scrolled out of view is skipped, since it
    // cannot be painted.
    const QRect cell = grid->visualRect(grid->model()->index(0, column)) & grid->viewport()->rect();
    if (cell.isEmpty()) continue;
    EXPECT_TRUE(QRegion(cell).subtracted(paints.painted).isEmpty()) << "column " << column;
  }
}

// For languages 2, 6 and 7, every generator symbol byte plus two more high bytes pass through
// WriteEditor and come back unchanged from ReadEditor. This is checked for a text box (start) and
// for Head1.
TEST_F(FormGenTest, EveryByteOfTheEditorSurvivesTheRoundTrip) {
  for (int32_t language : {2, 6, 7}) {
    SCOPED_TRACE(language);
    // Each language is loaded before the round trip, so the editor reads and writes its bytes with
    // whatever that language brings.
    ASSERT_TRUE(LoadLanguage(language));
    std::string bytes;
    for (uint8_t symbol : kGeneratorSymbols) bytes += static_cast<char>(symbol);
    bytes += "\xE8\xF9";
    TGenEditorValues values;
    values.StartText = bytes;
    values.Head1 = bytes;
    form->WriteEditor(values);
    EXPECT_EQ(form->ReadEditor().StartText, bytes);
    EXPECT_EQ(form->ReadEditor().Head1, bytes);
  }
}

TEST_F(FormGenTest, ThePropertiesLockFollowsThePendingState) {
  auto job = genwindow_test::JobWithRows({"A", "B"});
  ShowWith(job.get());
  // Entering modify mode locks the properties window even before any change, and Confirm stays
  // disabled, because modify mode applies changes directly as they are typed.
  form->SetEditMode(TGenWindowState::emModify);
  EXPECT_TRUE(FormProp->Locked());
  EXPECT_FALSE(form->BtnConferma()->isEnabled());
  form->BtnHideModClick();
  EXPECT_FALSE(FormProp->Locked());  // nothing changed

  form->Grid()->setCurrentIndex(form->Grid()->model()->index(0, 0));
  form->SetEditMode(TGenWindowState::emModify);
  // Row 1 becomes the only row the edit applies to; row 0, which was current before, must stay
  // untouched.
  form->State().ClickRow(1, false, false);
  form->EGruppo()->setFocus();
  QTest::keyClicks(form->EGruppo(), "g");
  // The change reaches the row as soon as it is typed, already upper-cased, without any confirm.
  EXPECT_EQ(job->Generator->Row(1)->Group, "G");
  EXPECT_EQ(job->Generator->Row(0)->Group, "");
  form->BtnHideModClick();
  // After a real change the run is pending, so hiding the editor keeps the lock on. Only the run
  // releases it.
  EXPECT_TRUE(FormProp->Locked());
  QTest::mouseClick(form->BtnRun(), Qt::LeftButton);
  EXPECT_FALSE(FormProp->Locked());
  // Row 1 fills field 1, so the field takes the group that was typed for that row.
  EXPECT_EQ(job->FieldList().Field(1)->GenGroup, "G");
}

// Opening the editor makes the window taller by exactly the panel's height while the list stays at
// the same place on screen. Closing it undoes both.
TEST_F(FormGenTest, TheListKeepsItsPlaceOnScreenWhileTheEditorShowsAndHides) {
  auto job = genwindow_test::JobWithRows({"A"});
  ShowWith(job.get());
  form->move(100, 400);
  // Processing events lets the move and the resizes take effect before any positions are read.
  QApplication::processEvents();
  const QPoint before = form->Grid()->mapToGlobal(QPoint(0, 0));
  const int height = form->height();
  form->SetEditMode(TGenWindowState::emNew);
  QApplication::processEvents();
  EXPECT_EQ(form->Grid()->mapToGlobal(QPoint(0, 0)), before);
  EXPECT_EQ(form->height(), height + form->EditorPanel()->height());
  form->SetEditMode(TGenWindowState::emBrowse);
  QApplication::processEvents();
  EXPECT_EQ(form->Grid()->mapToGlobal(QPoint(0, 0)), before);
  EXPECT_EQ(form->height(), height);
}

TEST_F(FormGenTest, TextsFollowTheLanguage) {
  // Mode 7 is kept as given, but it shows no editor panel.
  form->SetEditMode(static_cast<uint8_t>(7));  // stored only
  EXPECT_EQ(form->EditMode(), 7);
  EXPECT_FALSE(form->EditorPanel()->isVisibleTo(form));
  // Index 2 is chosen before the refresh to show that reloading the list's texts keeps the
  // selection.
  form->CBDec()->setCurrentIndex(2);
  PostPrivateMessage(form, UM_REFRESH_TEXTS);
  // The message is posted, so the texts only change once the event loop delivers it. The wait is
  // for the English text that UiText(6250) gives.
  ASSERT_TRUE(app_test::WaitUntil([&] { return form->BtnNew()->text() == "New"; }));
  EXPECT_EQ(form->BtnNew()->text(), UiText(6250));
  EXPECT_EQ(form->BtnRun()->toolTip(), UiText(6261));
  EXPECT_EQ(form->windowTitle(), UiText(6230));
  EXPECT_EQ(form->CBDec()->itemText(0), UiText(6264));
  EXPECT_EQ(form->CBDec()->currentIndex(), 2);
  // The window records the messages it handles, and exactly one arrived.
  EXPECT_EQ(form->ReceivedMessages(), std::vector<int32_t>{UM_REFRESH_TEXTS});

  ASSERT_TRUE(LoadLanguage(6));
  form->LoadTexts();
  form->show();
  EXPECT_TRUE(form->windowTitle().isEmpty());
}

TEST_F(FormGenTest, TheListPaintsMarkedRowsAndErrorRows) {
  auto job = genwindow_test::JobWithRows({"A", "B", "C"});
  job->Generator->Row(0)->Marked = true;
  job->Generator->Row(1)->ParseError = true;
  ShowWith(job.get());
  TGenDrawGrid* grid = form->Grid();
  // The grid has one row more than the generator: three rows give 4. The same count shows in the
  // row editor and import tests.
  EXPECT_EQ(grid->RowCount(), 4);
  const QImage picture = grid->viewport()->grab().toImage();
  // Samples the pixel 3 pixels inside the left edge of column 2, at the cell's vertical centre,
  // from one picture of the viewport.
  auto probe = [&](int row) {
    const QRect cell = grid->visualRect(grid->model()->index(row, 2));
    return picture.pixelColor(cell.left() + 3, cell.center().y());
  };
  EXPECT_EQ(probe(0), grid->palette().color(QPalette::Active, QPalette::Highlight));
  EXPECT_EQ(probe(1), QColor(Qt::red));
  EXPECT_EQ(probe(2), QColor(Qt::white));
  // The row height is the font's line height plus 2 pixels.
  EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), grid->fontMetrics().height() + 2);
}

TEST_F(FormGenTest, AClosedJobIsNeverPaintedThrough) {
  auto job = genwindow_test::JobWithRows({"A", "B"});
  ShowWith(job.get());
  // Paints once while the job is bound, so drawing went through the job before it was freed.
  form->Grid()->viewport()->grab();
  job.reset();  // the main window frees the job before it calls back
  form->SetJob(nullptr);
  // Unbinding removes the grid's draw handler, so later paints cannot reach the freed job, while
  // the grid keeps its last row count of 2.
  EXPECT_FALSE(form->Grid()->HasDrawHandler());
  EXPECT_EQ(form->Grid()->RowCount(), 2);
  form->Grid()->viewport()->grab();
  form->Grid()->horizontalHeader()->grab();
  form->SetEditMode(TGenWindowState::emNew);
  // ConfirmRow is called directly here, with no generator behind the window.
  form->ConfirmRow();  // no generator: nothing kept, nothing touched
  form->BtnHideModClick();
  EXPECT_FALSE(FormProp->Locked());
}

// A plain click, then a Shift click, marks rows 0 to 2. The editor shows the last clicked row, so
// Copies reads 5 from row 2.
TEST_F(FormGenTest, ClicksInTheListMarkAndShowTheRow) {
  auto job = genwindow_test::JobWithRows({"A", "B", "C"});
  job->Generator->Row(2)->Copies = 5;
  ShowWith(job.get());
  auto click = [&](int row, Qt::KeyboardModifiers modifiers) {
    const QRect cell = form->Grid()->visualRect(form->Grid()->model()->index(row, 0));
    QTest::mouseClick(form->Grid()->viewport(), Qt::LeftButton, modifiers, cell.center());
  };
  click(0, Qt::NoModifier);
  click(2, Qt::ShiftModifier);
  EXPECT_EQ(genwindow_test::Marks(*job->Generator), (std::vector<bool>{true, true, true}));
  EXPECT_EQ(form->ERipetiz()->value(), 5);
  // A Control click toggles only row 1 off. The editor shows that row, and new rows would now go
  // in at index 1.
  click(1, Qt::ControlModifier);
  EXPECT_EQ(genwindow_test::Marks(*job->Generator), (std::vector<bool>{true, false, true}));
  EXPECT_EQ(form->EPartenza()->toPlainText(), "B");
  EXPECT_EQ(form->State().InsertPosition, 1);
}

}  // namespace
