// Strip customisation without the main window: the list built from a strip
// field's sub-fields, the dialog's information line and grid size, and the
// keys of the grid's cell editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "app/properties/FormFastArt.h"
#include "app/widgets/LuDrawGrid.h"
#include "app/properties/StripCustomization.h"
#include "core/model/BaseField.h"
#include "core/model/FastArtInfo.h"
#include "core/settings/Beep.h"
#include "core/settings/GlobalSettings.h"
#include "jobs/JobBuilders.h"

namespace {

using Rect = std::array<int32_t, 4>;  // x, y, width, height

// A strip field with sub-fields of the given rectangles and texts.
struct Strip {
  // With no sub-fields the constructor only sets the size and leaves HasChildren unset. A
  // sub-field past the end of `texts` gets an empty text.
  Strip(int32_t width, int32_t height, const std::vector<Rect>& children, const std::vector<std::string>& texts = {}) {
    field.Width = width;
    field.Height = height;
    if (children.empty()) return;
    field.SetHasChildren(true);
    for (size_t i = 0; i < children.size(); ++i) {
      const Rect& r = children[i];
      model_builders::AddField(*field.Children, fkInput, i < texts.size() ? texts[i] : "", r[0], r[1], r[2], r[3]);
    }
  }
  TBaseField field;
};

// Entry 0 of a built list holds the settings, and markers start at entry 1. This is why Widths and
// MarkerTexts skip entry 0.
TGenFastArtInfo* SettingsOf(TCollection& items) { return items.ItemAs<TGenFastArtInfo>(0); }

std::vector<int32_t> Widths(const TCollection& items) {
  std::vector<int32_t> out;
  for (int32_t i = 1; i < items.Count(); ++i) out.push_back(items.ItemAs<TFastArtInfo>(i)->Width);
  return out;
}

std::vector<std::string> MarkerTexts(const TCollection& items) {
  std::vector<std::string> out;
  for (int32_t i = 1; i < items.Count(); ++i) out.push_back(items.ItemAs<TFastArtInfo>(i)->Text);
  return out;
}

class StripListTest : public ::testing::Test {
 protected:
  // Global settings are reset before and after each test, so every test starts from the defaults
  // and leaves them behind.
  void SetUp() override { ResetGlobalSettings(); }
  void TearDown() override { ResetGlobalSettings(); }
};

TEST_F(StripListTest, PitchesFromTheSubFields) {
  struct Case {
    const char* name;
    int32_t width, height;
    std::vector<Rect> children;
    int32_t storedPitch;
    bool built;
    int32_t pitch;
    std::vector<int32_t> widths;
    std::vector<std::string> texts;
  };
  // A StripPitch of -1 lets the pitch come from the sub-fields, while a stored pitch is used as it
  // is. In the first case the sorted widths 1750, 1750, 3500, 1750, 3500 share a 1750 pitch,
  // giving widths 1, 1, 2, 1, 2.
  const Case cases[] = {
      // Listed out of order: the markers follow x.
      {"shared pitch", 17500, 1000,
       {{1750, 0, 1750, 1000}, {0, 0, 1750, 1000}, {3500, 0, 3500, 1000}, {7000, 0, 1750, 1000}, {8750, 0, 3500, 1000}},
       -1, true, 1750, {1, 1, 2, 1, 2}, {"b", "a", "c", "d", "e"}},
      {"vertical by y descending", 1000, 8000, {{0, 0, 1000, 3500}, {0, 5250, 1000, 1750}, {0, 3500, 1000, 1750}},
       -1, true, 1750, {1, 1, 2}, {"b", "c", "a"}},
      {"no common pitch", 50000, 1000, {{0, 0, 1000, 1000}, {1000, 0, 45000, 1000}}, -1, false, 0, {}, {}},
      {"heights 2 mm apart", 17500, 1000, {{0, 0, 1750, 1000}, {1750, 0, 1750, 800}}, -1, false, 0, {}, {}},
      {"stored pitch wins", 17500, 1000, {{0, 0, 3500, 1000}, {3500, 0, 3500, 1000}}, 1000, true, 1000, {3, 3},
       {"a", "b"}},
      {"stored pitch 0", 17500, 1000, {{0, 0, 1750, 1000}}, 0, false, 0, {}, {}},
      {"no children", 17500, 1000, {}, -1, true, 1750, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> texts;
    // Sub-fields are named "a", "b" and so on in listed order, so the expected texts show the
    // order after sorting. A case with no expected texts names them all with empty strings.
    for (size_t i = 0; i < c.children.size(); ++i) texts.push_back(c.texts.empty() ? "" : std::string(1, "abcde"[i]));
    Strip strip(c.width, c.height, c.children, texts);
    strip.field.StripPitch = c.storedPitch;
    std::unique_ptr<TCollection> items = BuildStripCustomization(strip.field);
    ASSERT_EQ(items != nullptr, c.built);
    if (!items) continue;
    TGenFastArtInfo* settings = SettingsOf(*items);
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Field, &strip.field);
    // A strip counts as horizontal only when its width is greater than its height.
    EXPECT_EQ(settings->Horizontal, c.width > c.height);
    EXPECT_EQ(settings->Pitch, c.pitch);
    EXPECT_FALSE(settings->Header);
    EXPECT_EQ(Widths(*items), c.widths);
    if (!c.texts.empty()) {
      EXPECT_EQ(MarkerTexts(*items), c.texts);
    }
  }
}

TEST_F(StripListTest, ASubFieldAcrossTheStripIsTheHeader) {
  Strip strip(17500, 1000, {{0, 0, 17500, 500}, {0, 500, 1750, 500}, {1750, 500, 3500, 500}}, {"Head", "a", "b"});
  std::unique_ptr<TCollection> items = BuildStripCustomization(strip.field);
  ASSERT_NE(items, nullptr);
  TGenFastArtInfo* settings = SettingsOf(*items);
  ASSERT_TRUE(settings->Header);
  ASSERT_NE(settings->HeaderItem, nullptr);
  EXPECT_TRUE(settings->HeaderItem->IsHeader);
  EXPECT_EQ(settings->HeaderItem->Text, "Head");
  // The header entry is kept apart from the markers, so the widths list only the two sub-fields
  // below it: 1750 and 3500 at a 1750 pitch give 1 and 2.
  EXPECT_EQ(settings->HeaderItem->SubField, strip.field.Child(0));
  EXPECT_EQ(Widths(*items), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(items->ItemAs<TFastArtInfo>(1)->SubField, strip.field.Child(1));
}

TEST(StripPitchTest, CommonAndSnappedPitches) {
  ResetGlobalSettings();
  struct Case {
    int32_t pitch, length;
    bool found;
    int32_t result;
  };
  // CommonPitch updates the pitch in place. 3500 with 1750 becomes 1750, and 1000 with 1500
  // becomes 500. With 45000 no pitch is found and the pitch stays 1000.
  for (const Case& c : {Case{1750, 3500, true, 1750}, Case{3500, 1750, true, 1750}, Case{1750, 5300, true, 1750},
                        Case{1000, 1500, true, 500}, Case{1000, 45000, false, 1000}}) {
    int32_t pitch = c.pitch;
    EXPECT_EQ(CommonPitch(pitch, c.length), c.found) << c.pitch << " " << c.length;
    EXPECT_EQ(pitch, c.result) << c.pitch << " " << c.length;
  }
  // SnapPitch moves 1800 and 5200 to 1750 and leaves 1200 and 2600 as they are.
  EXPECT_EQ(SnapPitch(1800), 1750);
  EXPECT_EQ(SnapPitch(1200), 1200);
  EXPECT_EQ(SnapPitch(5200), 1750);
  EXPECT_EQ(SnapPitch(2600), 2600);
}

// Dialog ---------------------------------------------------------------------------

class FastArtDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetGlobalSettings();
    // Short texts are set for ids 6426 to 6428 so the information line can be compared as plain
    // strings. The beep hook counts the beeps instead of sounding them.
    job_builders::UseTexts({{6426, "Over: "}, {6427, " mm"}, {6428, "Free: "}});
    beeps_ = 0;
    SetBeepHook([this](uint32_t) { ++beeps_; });
  }
  void TearDown() override {
    SetBeepHook(nullptr);
    ResetGlobalSettings();
  }

  // Binds a 175 mm horizontal strip whose markers have the given widths.
  void Bind(const std::vector<int32_t>& widths) {
    // A strip with no sub-fields builds a list that holds only its settings, and the given widths
    // are added after it as markers.
    items_ = BuildStripCustomization(strip_.field);
    for (int32_t width : widths) {
      auto marker = std::make_unique<TFastArtInfo>();
      marker->Width = width;
      items_->Insert(std::move(marker));
    }
    form_ = std::make_unique<TFormFastArt>(nullptr);
    form_->SetCustomization(items_.get());
  }
  // Shows the dialog and waits for the cell editor on row 1, column 0.
  void Show() {
    // The dialog must be shown and active before its grid opens the editor on the first width
    // cell.
    form_->show();
    form_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form_.get()));
    QApplication::processEvents();
    ASSERT_NE(Editor(), nullptr);
    ASSERT_EQ(Cell(), (std::pair<int, int>{1, 0}));
  }
  QPlainTextEdit* Editor() const { return form_->Grid()->Editor(); }
  std::pair<int, int> Cell() const { return {form_->Grid()->Row(), form_->Grid()->Col()}; }
  void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(Editor(), key, modifiers);
    QApplication::processEvents();
  }
  int32_t WidthOf(int row) const { return items_->ItemAs<TFastArtInfo>(row)->Width; }

  Strip strip_{17500, 1000, {}};
  std::unique_ptr<TCollection> items_;
  std::unique_ptr<TFormFastArt> form_;
  int beeps_ = 0;
};

TEST_F(FastArtDialogTest, InformationLineAndGridSize) {
  struct Case {
    std::vector<int32_t> widths;
    QString info;
    bool overflow;
    int gridRows;
  };
  const Case cases[] = {
      {{}, "Free: 10 (175.00 mm)", false, 2},
      {{2, 3, 0}, "Free: 5 (87.50 mm)", false, 4},
      {{6, 5}, "Over: 17.50 mm", true, 4},
  };
  for (const Case& c : cases) {
    Bind(c.widths);
    EXPECT_EQ(form_->LInfo()->text(), c.info);
    EXPECT_EQ(form_->Overflow(), c.overflow);
    EXPECT_EQ(form_->LInfo()->palette().color(QPalette::WindowText), c.overflow ? QColor(Qt::red) : QColor(Qt::black));
    // The grid has two more rows than there are filled markers: 2 rows with none, and 4 rows with
    // two.
    EXPECT_EQ(form_->Model()->GridRows(), c.gridRows);
    // Binding fills the list up to MaxItems entries, whatever number of markers it started with.
    EXPECT_EQ(items_->Count(), TFormFastArt::MaxItems);
  }
}

TEST_F(FastArtDialogTest, CompactOnlyOnceTheFirstWidthIsZero) {
  Bind({2, 1});
  auto* compact = form_->findChild<QPushButton*>("BtnCompact");
  EXPECT_FALSE(compact->isEnabled());
  // Reset sets the first width to 0. Only after that is Compact enabled, the settings' Reset flag
  // set and the grid back to 2 rows.
  QTest::mouseClick(form_->findChild<QPushButton*>("BtnReset"), Qt::LeftButton);
  EXPECT_TRUE(compact->isEnabled());
  EXPECT_TRUE(SettingsOf(*items_)->Reset);
  EXPECT_EQ(WidthOf(1), 0);
  EXPECT_EQ(form_->Model()->GridRows(), 2);
}

TEST_F(FastArtDialogTest, WidthColumnTakesThreeDigitsOnly) {
  Bind({});
  Show();
  Editor()->selectAll();
  QTest::keyClicks(Editor(), "x");
  // A non-digit beeps once and stores nothing.
  EXPECT_EQ(beeps_, 1);
  EXPECT_EQ(WidthOf(1), 0);
  QTest::keyClicks(Editor(), "1234");
  // A fourth digit is dropped without a beep, and 123 is stored.
  EXPECT_EQ(Editor()->toPlainText(), "123");
  EXPECT_EQ(WidthOf(1), 123);
  EXPECT_EQ(beeps_, 1);
}

TEST_F(FastArtDialogTest, ZeroBeforeAFilledWidthStoresOne) {
  Bind({2, 3});
  Show();
  Editor()->selectAll();
  QTest::keyClicks(Editor(), "0");
  // A 0 typed in the first width is stored as 1, because width 3 still follows in row 2.
  EXPECT_EQ(WidthOf(1), 1);
  // The last filled width may become 0: the list ends there.
  form_->GridSetEditText(2, 0, "0");
  EXPECT_EQ(WidthOf(2), 0);
}

TEST_F(FastArtDialogTest, EditorKeysMoveBetweenCells) {
  Bind({});
  Show();
  QTest::keyClicks(Editor(), "2");
  Key(Qt::Key_Return);
  EXPECT_EQ(Cell(), (std::pair<int, int>{1, 1}));
  const int oneLine = form_->Grid()->rowHeight(0);
  QTest::keyClicks(Editor(), "A");
  // Ctrl+Return inserts a line break into the text, which is stored as CR LF, and the row grows to
  // fit it.
  Key(Qt::Key_Return, Qt::ControlModifier);
  QTest::keyClicks(Editor(), "B");
  QApplication::processEvents();
  EXPECT_EQ(items_->ItemAs<TFastArtInfo>(1)->Text, "A\r\nB");
  EXPECT_EQ(form_->Grid()->rowHeight(0), 2 * oneLine) << "the row grows by a line";
  Key(Qt::Key_Return);
  EXPECT_EQ(Cell(), (std::pair<int, int>{2, 0})) << "Enter in the text goes to the next row";

  // Backspace at the start of a text goes back to the width.
  Key(Qt::Key_Up);
  // The first Right press only ends the selection of the width, and the second one moves to the
  // text cell.
  Key(Qt::Key_Right);  // the first press ends the selection of the width
  Key(Qt::Key_Right);
  ASSERT_EQ(Cell(), (std::pair<int, int>{1, 1}));
  QTextCursor start = Editor()->textCursor();
  start.setPosition(0);
  Editor()->setTextCursor(start);
  Key(Qt::Key_Backspace);
  // Backspace at position 0 moves back to the width column without deleting anything from the
  // text.
  EXPECT_EQ(Cell(), (std::pair<int, int>{1, 0}));
  EXPECT_EQ(items_->ItemAs<TFastArtInfo>(1)->Text, "A\r\nB");
}

}  // namespace
