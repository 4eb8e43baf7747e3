// Texts of any script typed or pasted into the properties window's text box:
// the marker takes a script of its face that holds them, as if picked in the
// script box, and the box, the stored bytes and the plate show the same
// letters in every window language; a text no script holds is refused with
// one message and changes nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <string>
#include <vector>

#include "PropTestJob.h"
#include "app/properties/FontComboBox.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/UiText.h"
#include "core/attr/AttrMng.h"
#include "core/attr/DrawFlags.h"
#include "core/model/Articolo.h"
#include "core/model/MarkerScript.h"
#include "core/settings/LangTable.h"
#include "draw/DrawTestSupport.h"
#include "platform/canvas/RecordingCanvas.h"
#include "platform/codepage/CodePage.h"

namespace {

class PropTextScriptTest : public ProgramJobTest {
 protected:
  TBaseField* Input(int slot, int i) const { return plate_->Anchor(slot)->StripField(1 + 2 * i); }
  TPropTextBox* EText() const { return FormProp->findChild<TPropTextBox*>("EText"); }
  QComboBox* Scripts() const { return FormProp->findChild<QComboBox*>("CBCharSet"); }

  // Pastes text over the whole box, as Ctrl+A, Ctrl+V do.
  void Paste(const QString& text) {
    QApplication::clipboard()->setText(text);
    EText()->selectAll();
    EText()->paste();
    app_test::ProcessEventsFor(10);
  }

  static QString Drawn(const TBaseField& field) {
    RecordingCanvas canvas(draw_test::Caps(254));
    uint8_t overflow = 0;
    field.Article->Pool()->DrawText(field.AttrId, canvas, field.Text, {0, 0, 4000, 1000}, 1.0L, dmPrinter, dmPrinter,
                                    dfOutput, 0, 0, overflow);
    QString drawn;
    for (const CanvasCall& call : draw_test::CallsOf(canvas, CanvasOp::Text)) drawn += call.text.text;
    return drawn;
  }
};

TEST_F(PropTextScriptTest, ATextOfAnotherScriptMakesTheMarkerTakeItInEveryWindowLanguage) {
  struct Case {
    const char* text;
    int charset;
  };
  const std::vector<Case> cases = {{"Щит-Ж1", 204}, {"Ωμέγα 2", 161}, {"Łódź", 238}, {"Café", 1}};
  const int32_t savedLanguage = CurrentLanguage;
  int slot = 0;
  for (int language : {1, 2, 6}) {
    CurrentLanguage = language;
    for (const Case& c : cases) {
      TBaseField* field = Input(slot % 2, (slot / 2) % 3);
      ++slot;
      Select({field});
      const QString text = QString::fromUtf8(c.text);
      Paste(text);
      EXPECT_EQ(CodePageOfCharset(TMarkerScript::CharsetOf(*field)), CodePageOfCharset(c.charset)) << c.text;
      EXPECT_EQ(Drawn(*field), text) << c.text << " in language " << language;
      EXPECT_EQ(EText()->ModelText(), text);
      if (c.charset != 1) {
        EXPECT_EQ(Scripts()->currentData().toInt(), c.charset) << c.text;
      }
      // Reloading the window shows the stored letters again.
      Select({field});
      EXPECT_EQ(EText()->ModelText(), text) << c.text << " in language " << language;
    }
  }
  CurrentLanguage = savedLanguage;
}

TEST_F(PropTextScriptTest, TypedLettersOfAnotherScriptReachThePlate) {
  TBaseField* field = Input(0, 0);
  Select({field});
  for (const QString& key : {QString::fromUtf8("ж"), QStringLiteral("2")}) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, key);
    QApplication::sendEvent(EText(), &press);
  }
  EXPECT_EQ(field->Text, "\xE6" "2");
  EXPECT_EQ(TMarkerScript::CharsetOf(*field), 204);
  EXPECT_EQ(Drawn(*field), QString::fromUtf8("ж2"));
  // The marker beside it keeps the script of the set they shared.
  EXPECT_EQ(TMarkerScript::CharsetOf(*Input(0, 1)), 1);
}

TEST_F(PropTextScriptTest, ATextNoScriptHoldsIsRefusedWithOneMessageAndChangesNothing) {
  TBaseField* field = Input(0, 0);
  field->Text = "X1";
  Select({field});
  job_->Modified = false;
  const int32_t id = field->AttrId;
  for (const char* text : {"中文", "😀", "Ж-Ω"}) {
    QString message;
    int boxes = 0;
    app_test::OnNextModal([&](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      message = box->LMessage()->text();
      ++boxes;
      box->BtnOk()->click();
    });
    Paste(QString::fromUtf8(text));
    EXPECT_EQ(boxes, 1) << text;
    EXPECT_TRUE(message.startsWith(UiText(6882))) << text;
    EXPECT_TRUE(message.contains(QString::fromUtf8(text).remove('-'))) << text;
    EXPECT_EQ(field->Text, "X1");
    EXPECT_EQ(field->AttrId, id);
    EXPECT_EQ(EText()->ModelText(), "X1");
    EXPECT_FALSE(job_->Modified);
  }
}

}  // namespace
