// The numeric box and the colour box that every dialog uses.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <memory>

#include "app/widgets/ColorComboBox.h"
#include "app/widgets/SpinEdit.h"
#include "tests/app/AppTestSupport.h"

namespace {

// The line edit inside the spin box, where the tests type text directly.
QLineEdit* Edit(TSpinEdit& box) { return box.findChild<QLineEdit*>(); }

// Text typed, the value the handler should receive, and whether the box should then report itself
// empty.
struct SpinCase {
  const char* typed;
  double value;
  bool empty;
};

class SpinEditTest : public ::testing::Test {
 protected:
  // The box is a member: the application must exist before the fixture.
  static void SetUpTestSuite() { app_test::EnsureApplication(); }
  // Range -5 to 100 with three decimals. Fallback 42 stands for empty text. OnChange records the
  // box's Value at each call, so tests see every notification in order.
  void SetUp() override {
    app_test::EnsureApplication();
    box = std::make_unique<TSpinEdit>();
    box->setRange(-5.0, 100.0);
    box->setDecimals(3);
    box->SetFallback(42.0);
    box->OnChange = [this] { values.push_back(box->Value()); };
  }
  std::unique_ptr<TSpinEdit> box;
  std::vector<double> values;
};

TEST_F(SpinEditTest, EveryEditReachesTheHandlerWithItsMeaning) {
  // Empty text and a lone minus give the fallback 42 and count as empty. 150 lies above the range
  // yet reaches the handler unclamped while typing.
  const SpinCase cases[] = {
      {"", 42.0, true}, {"-", 42.0, true}, {"0.125", 0.125, false}, {"150", 150.0, false}, {"-3.5", -3.5, false},
  };
  // With the default locale German, "0.125" with a dot still reads as 0.125. The default is set
  // back to the C locale after the loop.
  QLocale::setDefault(QLocale(QLocale::German));
  for (const SpinCase& c : cases) {
    values.clear();
    Edit(*box)->setText(QString::fromLatin1(c.typed));
    ASSERT_FALSE(values.empty()) << c.typed;
    EXPECT_DOUBLE_EQ(values.back(), c.value) << c.typed;
    EXPECT_EQ(box->IsEmpty(), c.empty) << c.typed;
  }
  QLocale::setDefault(QLocale::c());
}

TEST_F(SpinEditTest, TypedKeysAreTakenWithADotAndLettersRefused) {
  Edit(*box)->clear();
  // Typed key by key: 'x' is refused, so the box holds 12.5.
  QTest::keyClicks(box.get(), "1x2.5");
  EXPECT_EQ(box->cleanText(), QStringLiteral("12.5"));
  EXPECT_DOUBLE_EQ(box->Value(), 12.5);
}

TEST_F(SpinEditTest, LeavingTheBoxClampsAndTellsAgain) {
  Edit(*box)->setText(QStringLiteral("150"));
  values.clear();
  // A focus-out event is sent straight to the box, as leaving it with Tab would send.
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QCoreApplication::sendEvent(box.get(), &out);
  ASSERT_EQ(values.size(), 1u);
  // On leaving, 150 is clamped to the maximum of 100, told once, and shown with three decimals.
  EXPECT_DOUBLE_EQ(values[0], 100.0);
  EXPECT_EQ(box->cleanText(), QStringLiteral("100.000"));
}

// Leaving the box tells the owner only what it does not know yet: a value
// clamped into the range. A filled or already told value is not told again,
// whatever the text looked like.
TEST_F(SpinEditTest, LeavingTellsOnlyAChangedValue) {
  struct Case {
    const char* typed;  // nullptr: only filled
    std::vector<double> told;
    const char* shown;
  };
  // "-9" is told twice, as -9 while typing and as -5 once clamped on leaving. Only filling
  // (nullptr) and leaving tells nothing.
  const Case cases[] = {
      {nullptr, {}, "0.000"},         {"7", {7.0}, "7.000"},     {"7.", {7.0}, "7.000"},
      {"", {42.0}, "42.000"},         {"-", {42.0}, "42.000"},  {"-9", {-9.0, -5.0}, "-5.000"},
      {"250", {250.0, 100.0}, "100.000"},
  };
  for (const Case& c : cases) {
    // Each case starts from 0 filled quietly, so the fill itself adds nothing to the recorded
    // values.
    box->SetValueQuietly(0.0);
    values.clear();
    if (c.typed != nullptr) Edit(*box)->setText(QString::fromLatin1(c.typed));
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(box.get(), &out);
    EXPECT_EQ(values, c.told) << (c.typed != nullptr ? c.typed : "filled");
    EXPECT_EQ(box->cleanText(), QString::fromLatin1(c.shown));
  }
}

TEST_F(SpinEditTest, FillingQuietlyCallsNoHandler) {
  box->SetValueQuietly(7.25);
  EXPECT_TRUE(values.empty());
  EXPECT_DOUBLE_EQ(box->Value(), 7.25);
}

TEST(ColorComboBox, StandardColoursAndUnknownValues) {
  app_test::EnsureApplication();
  TColorComboBox box;
  EXPECT_EQ(box.StandardCount(), 16);
  box.SetColorValue(0x0000FF);  // red in Windows form
  EXPECT_EQ(box.currentText(), QStringLiteral("Red"));
  EXPECT_EQ(box.ColorValue(), 0x0000FFu);
  const int before = box.count();
  // A value outside the standard colours adds one item; setting the same value again adds none.
  // The last item stays "Custom...".
  box.SetColorValue(0x123456);
  EXPECT_EQ(box.count(), before + 1);
  EXPECT_EQ(box.ColorValue(), 0x123456u);
  box.SetColorValue(0x123456);
  EXPECT_EQ(box.count(), before + 1);
  EXPECT_EQ(box.itemText(box.count() - 1), QStringLiteral("Custom..."));
}

TEST(ColorComboBox, CustomAsksAndCancelKeepsTheColour) {
  app_test::EnsureApplication();
  TColorComboBox box;
  int changes = 0;
  box.OnChange = [&] { ++changes; };
  box.SetColorValue(0x008000);
  const int custom = box.count() - 1;
  // A refused colour dialog leaves the colour and fires no OnChange. An accepted one sets the
  // chosen colour and fires exactly once.
  box.AskCustomColour = [](uint32_t&) { return false; };
  // Emitting activated stands for the user picking the custom item.
  emit box.activated(custom);
  EXPECT_EQ(box.ColorValue(), 0x008000u);
  EXPECT_EQ(changes, 0);
  box.AskCustomColour = [](uint32_t& colour) {
    colour = 0x00ABCDEF;
    return true;
  };
  box.setCurrentIndex(custom);
  emit box.activated(custom);
  EXPECT_EQ(box.ColorValue(), 0x00ABCDEFu);
  EXPECT_EQ(changes, 1);
}

}  // namespace
