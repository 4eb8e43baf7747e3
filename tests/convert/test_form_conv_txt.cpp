// The conversion window driven through its widgets: position edits,
// position faults, presets and the conversion itself.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <vector>

#include "app/AppTestSupport.h"
#include "app/widgets/FormMessageBox.h"
#include "app/widgets/UiText.h"
#include "core/convert/ConvPresets.h"
#include "core/settings/Beep.h"
#include "output/convert/FormConvTxt.h"

namespace {

// Row index of the group column among the window's column edits; the OK test sets it to 9..10 and
// gets XY at the start of the output.
constexpr int kGroup = 3;

// Each test gets a new conversion window with no parent. Beeps are recorded in beeps_ so refused
// keys can be counted.
class FormConvTxtTest : public app_test::StartedProgramTest {
 protected:
  void SetUp() override {
    StartedProgramTest::SetUp();
    SetBeepHook([this](uint32_t kind) { beeps_.push_back(kind); });
    form_ = std::make_unique<TFormConvTxt>(nullptr);
  }
  // Teardown runs in the reverse order of SetUp: the window is destroyed while the beep hook still
  // points at beeps_, then the hook is cleared, then the started program is torn down.
  void TearDown() override {
    form_.reset();
    SetBeepHook(nullptr);
    StartedProgramTest::TearDown();
  }

  // Answers the next message box with the given button and keeps its text.
  void AnswerNextBox(QString& shown, bool yes = false) {
    // shown is captured by reference, so it must outlive the box. Without yes, the box is closed
    // by Ok when that button shows, otherwise by No.
    app_test::OnNextModal([&shown, yes](QWidget* modal) {
      auto* box = dynamic_cast<TFormMessageBox*>(modal);
      ASSERT_NE(box, nullptr);
      shown = box->LMessage()->text();
      (yes ? box->BtnYes() : (box->BtnOk()->isVisible() ? box->BtnOk() : box->BtnNo()))->click();
    });
  }

  std::unique_ptr<TFormConvTxt> form_;
  std::vector<uint32_t> beeps_;
};

// A non-digit key is refused with one default beep and the other keys are kept. The edit holds at
// most three characters, so after the backspace only 34 of 345 is taken. A pasted text with a
// letter is refused whole, not cut down to the 9.
TEST_F(FormConvTxtTest, PositionEditsTakeOnlyDigits) {
  form_->LoadPresets();
  QLineEdit* edit = form_->InEdit(0);
  edit->clear();
  QTest::keyClicks(edit, "1a2");
  EXPECT_EQ(edit->text(), "12");
  EXPECT_EQ(beeps_, std::vector<uint32_t>{kBeepDefault});
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClicks(edit, "345");
  EXPECT_EQ(edit->text(), "134");
  QApplication::clipboard()->setText("x9");
  edit->clear();
  QTest::keySequence(edit, QKeySequence::Paste);
  EXPECT_EQ(edit->text(), "");
  EXPECT_EQ(beeps_.size(), 2u);
}

// The first fault found is reported. Here that is a group whose from 9 comes after its to 8; once
// the group is off and hidden, it is the empty output file. Each time, focus goes to the edit that
// needs mending.
TEST_F(FormConvTxtTest, FaultsAreToldWithTheFocusWhereToMendThem) {
  form_->LoadPresets();
  form_->ColumnBox(kGroup)->setChecked(true);
  EXPECT_TRUE(form_->InEdit(kGroup)->isVisibleTo(form_.get()));
  form_->InEdit(kGroup)->setText("9");
  form_->OutEdit(kGroup)->setText("8");
  QString shown;
  AnswerNextBox(shown);
  form_->RunAsciiConversion();
  EXPECT_EQ(shown, UiText(6142));
  EXPECT_EQ(form_->focusWidget(), form_->OutEdit(kGroup));

  form_->ColumnBox(kGroup)->setChecked(false);
  EXPECT_FALSE(form_->InEdit(kGroup)->isVisibleTo(form_.get()));
  AnswerNextBox(shown);
  form_->RunAsciiConversion();
  EXPECT_EQ(shown, UiText(6145));
  EXPECT_EQ(form_->focusWidget(), form_->EFileOut());

  // Saving without a preset name shows text 6143, focuses the name and writes no preset file.
  AnswerNextBox(shown);
  form_->BtnSaveClick();
  EXPECT_EQ(shown, UiText(6143));
  EXPECT_EQ(form_->focusWidget(), form_->EProName());
  EXPECT_FALSE(std::filesystem::exists(ConvPresetFile()));

  // With a name set but the text column's from empty, saving raises runtime_error and adds no
  // preset.
  form_->InEdit(0)->clear();
  form_->EProName()->setText("P");
  EXPECT_THROW(form_->BtnSaveClick(), std::runtime_error);
  EXPECT_EQ(form_->Presets()->Count(), 0);
}

TEST_F(FormConvTxtTest, PresetsAreSavedLoadedAndDeleted) {
  form_->LoadPresets();
  // Saving twice under one name keeps both presets. The name is trimmed, and after each save the
  // list has no selection and the name edit is empty.
  for (const char* position : {"4", "7"}) {
    form_->InEdit(0)->setText(position);
    form_->OutEdit(0)->setText("20");
    form_->EProName()->setText("  Same ");
    form_->BtnSaveClick();
  }
  ASSERT_EQ(form_->CBPro()->count(), 2);
  EXPECT_EQ(form_->CBPro()->itemText(1), "Same");
  EXPECT_EQ(form_->CBPro()->currentIndex(), -1);
  EXPECT_TRUE(form_->EProName()->text().isEmpty());

  // A new window starts from the defaults, text from 1. Only Load with a selected preset fills the
  // edits, here with 4 from the first save.
  TFormConvTxt reopened(nullptr);
  reopened.LoadPresets();
  EXPECT_EQ(reopened.InEdit(0)->text(), "1");
  reopened.CBPro()->setCurrentIndex(0);
  reopened.BtnLoadClick();
  EXPECT_EQ(reopened.InEdit(0)->text(), "4");

  // Answering No keeps both presets in the file. Yes deletes the selected first preset, so the one
  // left is the second, with from 7.
  QString shown;
  AnswerNextBox(shown, false);
  reopened.BtnDeleteClick();
  EXPECT_EQ(shown, UiText(6144) + " Same?");
  EXPECT_EQ(LoadConvPresets(ConvPresetFile())->Count(), 2);
  AnswerNextBox(shown, true);
  reopened.BtnDeleteClick();
  EXPECT_EQ(reopened.CBPro()->count(), 1);
  const std::unique_ptr<TConvMng> stored = LoadConvPresets(ConvPresetFile());
  ASSERT_EQ(stored->Count(), 1);
  EXPECT_EQ(stored->Preset(0)->Text.From, 7);
}

// A preset name is stored in the language's code page, as the list reads it.
TEST_F(FormConvTxtTest, APresetNameWithAccentsIsStoredInTheCodePageAndListedAgain) {
  form_->LoadPresets();
  // The UTF-8 à becomes the single byte 0xE0 in the stored name, and loading turns it back into
  // the same QString.
  const QString name = QString::fromUtf8("Quadro Citt\xC3\xA0");
  form_->EProName()->setText(name);
  form_->BtnSaveClick();
  const std::unique_ptr<TConvMng> stored = LoadConvPresets(ConvPresetFile());
  ASSERT_EQ(stored->Count(), 1);
  EXPECT_EQ(stored->Preset(0)->Name, "Quadro Citt\xE0");
  TFormConvTxt reopened(nullptr);
  reopened.LoadPresets();
  ASSERT_EQ(reopened.CBPro()->count(), 1);
  EXPECT_EQ(reopened.CBPro()->itemText(0), name);
}

// A preset file that cannot be read costs only its presets: it is named
// once, the window opens with none, and the file keeps its bytes until a
// preset is saved.
TEST_F(FormConvTxtTest, ADamagedPresetFileIsNamedAndTheWindowOpensWithoutPresets) {
  TConvMng good;
  for (const char* name : {"First", "Second"}) {
    auto preset = std::make_unique<TConvInfo>();
    preset->Name = name;
    good.Append(std::move(preset));
  }
  SaveConvPresets(good, ConvPresetFile());
  const std::string goodBytes = testing_support::ReadFileBytes(ConvPresetFile());
  // The collection's count follows the two stream codes.
  std::string hugeCount = goodBytes;
  hugeCount.replace(4, 4, std::string("\xFF\xFF\xFF\x7F", 4));
  // 3072 bytes from a fixed linear congruential sequence seeded with 60, taking the top byte of
  // each state, so every run damages the file the same way.
  std::string random(3072, '\0');
  uint32_t seed = 60;
  for (char& c : random) {
    seed = seed * 1103515245u + 12345u;
    c = static_cast<char>(seed >> 24);
  }
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"cut", goodBytes.substr(0, goodBytes.size() * 2 / 5)},
      {"random", random},
      {"huge count", hugeCount},
  };
  // For each damage the window still opens, with no presets, and a reject makes Execute return 0.
  // Exactly one error is shown: it has the file's path on its first line and includes text 6860.
  // The file keeps its bytes.
  for (const auto& [damage, bytes] : cases) {
    SCOPED_TRACE(damage);
    testing_support::WriteFileBytes(ConvPresetFile(), bytes);
    // Drops messages left over from earlier, so the count below sees only this window's.
    app_test::TakeErrorMessages();
    TFormConvTxt form(nullptr);
    bool shown = false;
    int presets = -1;
    app_test::OnNextModal([&](QWidget* modal) {
      shown = modal == &form;
      presets = form.CBPro()->count();
      form.reject();
    });
    EXPECT_EQ(form.Execute(), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(presets, 0);
    const std::vector<QString> told = app_test::TakeErrorMessages();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_TRUE(told[0].startsWith(QString::fromStdString(ConvPresetFile().string()) + "\n")) << told[0].toStdString();
    EXPECT_TRUE(told[0].contains(UiText(6860))) << told[0].toStdString();
    EXPECT_EQ(testing_support::ReadFileBytes(ConvPresetFile()), bytes);
  }

  // Saving a preset writes a good file of that preset alone.
  TFormConvTxt form(nullptr);
  // The last damaged file is still in place; any message from loading it is discarded before the
  // save replaces the file.
  form.LoadPresets();
  app_test::TakeErrorMessages();
  form.EProName()->setText("Fresh");
  form.BtnSaveClick();
  const std::unique_ptr<TConvMng> stored = LoadConvPresets(ConvPresetFile());
  ASSERT_EQ(stored->Count(), 1);
  EXPECT_EQ(stored->Preset(0)->Name, "Fresh");
}

// The input path is set before the window runs. Inside, the handler turns on the header skip, sets
// text 3..6 and group 9..10, puts out.txt beside the input and clicks Ok. Execute then returns 1
// and HEAD is not in the output.
TEST_F(FormConvTxtTest, OkConvertsAndClosesWithResultOne) {
  testing_support::WriteFileBytes(dir_ / "in.txt", "HEAD\n  ab12  xy\n");
  form_->SetInputFile(QString::fromStdString((dir_ / "in.txt").string()));
  EXPECT_EQ(form_->EFileIn()->text().toStdString(), (dir_ / "in.txt").string());
  app_test::OnNextModal([](QWidget* modal) {
    auto* form = dynamic_cast<TFormConvTxt*>(modal);
    ASSERT_NE(form, nullptr);
    form->CRecIntest()->setChecked(true);
    form->InEdit(0)->setText("3");
    form->OutEdit(0)->setText("6");
    form->ColumnBox(kGroup)->setChecked(true);
    form->InEdit(kGroup)->setText("9");
    form->OutEdit(kGroup)->setText("10");
    form->SetOutputFile(QString::fromStdString((std::filesystem::path(form->EFileIn()->text().toStdString())
                                                    .replace_filename("out.txt"))
                                                   .string()));
    form->BtnOk()->click();
  });
  EXPECT_EQ(form_->Execute(), 1);
  EXPECT_EQ(testing_support::ReadFileBytes(dir_ / "out.txt"), "XY" + std::string(40, ' ') + "ab12\r\n");
}

}  // namespace
