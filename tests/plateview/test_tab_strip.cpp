// The plate tab strip: laid out like the platform's tab bar holding the same
// tabs, chosen by mouse, keys and wheel, scrolled by its arrow buttons, and
// measuring a constant number of tabs per tab appended however many there
// are.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/widgets/JobViewControls.h"
#include "app/widgets/TabStrip.h"
#include "core/model/Piastra.h"

namespace {

constexpr int kWidth = 878;

// A widget shown in a window at the width of the main window's tab bar.
template <typename T>
struct TShown {
  QWidget window;
  T* bar;
  int width;
  explicit TShown(int barWidth = kWidth) : bar(new T(&window)), width(barWidth) {
    window.resize(kWidth + 20, 100);
    window.show();
    Place();
    bar->show();
  }
  // At the height the bar asks for its tabs.
  void Place() { bar->setGeometry(0, 0, width, bar->sizeHint().height()); }
};

void AddNumbered(TTabStrip& strip, QTabBar& plain, int first, int last) {
  for (int t = first; t <= last; ++t) {
    strip.addTab(QString::number(t));
    plain.addTab(QString::number(t));
  }
}

QToolButton* Button(QWidget& bar, const char* name) {
  for (auto* button : bar.findChildren<QToolButton*>()) {
    if (button->objectName() == name) return button;
  }
  return nullptr;
}

// The scroll buttons of the platform's bar, told apart by their arrows.
QToolButton* ArrowButton(QWidget& bar, Qt::ArrowType arrow) {
  for (auto* button : bar.findChildren<QToolButton*>()) {
    if (button->arrowType() == arrow) return button;
  }
  return nullptr;
}

void ExpectSameTabs(TTabStrip& strip, QTabBar& plain, const std::vector<int>& tabs) {
  ASSERT_EQ(strip.count(), plain.count());
  EXPECT_EQ(strip.height(), plain.height());
  for (int t : tabs) {
    EXPECT_EQ(strip.tabRect(t), plain.tabRect(t)) << "tab " << t;
    EXPECT_EQ(strip.tabText(t), plain.tabText(t));
  }
  QToolButton* plainRight = ArrowButton(plain, Qt::RightArrow);
  EXPECT_EQ(Button(strip, "ScrollRightButton")->isVisible(), plainRight != nullptr && plainRight->isVisible());
}

}  // namespace

TEST(TabStrip, LaysOutTabsAsThePlatformTabBar) {
  TShown<TTabStrip> strip;
  TShown<QTabBar> plain;
  // Tabs that fit share the whole width.
  AddNumbered(*strip.bar, *plain.bar, 1, 3);
  strip.Place();
  plain.Place();
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 1, 2});
  // Too many to fit: their own widths, with the scroll buttons shown.
  AddNumbered(*strip.bar, *plain.bar, 4, 200);
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 1, 8, 98, 99, 150});
  ASSERT_NE(ArrowButton(*plain.bar, Qt::LeftArrow), nullptr);
  EXPECT_EQ(Button(*strip.bar, "ScrollLeftButton")->geometry(), ArrowButton(*plain.bar, Qt::LeftArrow)->geometry());
  // A current tab beyond the width is scrolled in at the right end.
  strip.bar->setCurrentIndex(150);
  plain.bar->setCurrentIndex(150);
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 140, 150, 151});
  strip.bar->setCurrentIndex(3);
  plain.bar->setCurrentIndex(3);
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 3, 4, 150});
  // Back under the width: stretched again, unscrolled.
  strip.bar->removeTabsFrom(2);
  for (int t = plain.bar->count() - 1; t >= 2; --t) plain.bar->removeTab(t);
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 1});
  EXPECT_EQ(strip.bar->currentIndex(), plain.bar->currentIndex());
}

TEST(TabStrip, MeasuresCaptionsAsThePlatformTabBar) {
  // Narrow: each tab as wide as it asks.
  TShown<TTabStrip> strip(150);
  TShown<QTabBar> plain(150);
  const char* captions[] = {"W", "iiii", "\u00c4rger 12", "a&b", "a&&b", "two words", "10000"};
  for (const char* caption : captions) {
    strip.bar->addTab(QString::fromUtf8(caption));
    plain.bar->addTab(QString::fromUtf8(caption));
  }
  strip.Place();
  plain.Place();
  ExpectSameTabs(*strip.bar, *plain.bar, {0, 1, 2, 3, 4, 5, 6});
}

TEST(TabStrip, AppendingTabsMeasuresAConstantNumberEach) {
  TShown<TTabStrip> shown;
  TTabStrip& strip = *shown.bar;
  for (int t = 1; t <= 10000; ++t) strip.addTab(QString::number(t));
  strip.repaint();
  // Only the tabs within the width are measured.
  EXPECT_LT(strip.MeasuredTabs(), 200);
  strip.setCurrentIndex(9999);
  const int allMeasured = strip.MeasuredTabs();
  EXPECT_LE(allMeasured, 10200);
  // Number tabs alike in caption width and place are asked of the style
  // once in a pass: a few times for each number of digits.
  EXPECT_LT(allMeasured, 200 + 40);
  EXPECT_EQ(strip.tabRect(9999).right(), Button(strip, "ScrollLeftButton")->x() - 1);
  // Each appended tab made current, as a generator run's plates are.
  for (int t = 10001; t <= 12000; ++t) {
    strip.setCurrentIndex(strip.addTab(QString::number(t)));
  }
  strip.repaint();
  EXPECT_LE(strip.MeasuredTabs() - allMeasured, 2000 + 200);
  EXPECT_EQ(strip.tabAt(strip.tabRect(11999).center()), 11999);
  // Removing the last tabs keeps the measures of the others.
  const int beforeRemoval = strip.MeasuredTabs();
  strip.removeTabsFrom(6000);
  EXPECT_EQ(strip.currentIndex(), 5999);
  EXPECT_EQ(strip.MeasuredTabs(), beforeRemoval);
}

// What the user does to a bar of 200 plate tabs and what the main window is
// told; tabs changed by the program are not reported.
TEST(TabStrip, TheUsersChoiceIsReportedWithItsPlate) {
  std::vector<std::unique_ptr<TPiastra>> plates;
  TShown<TTabStrip> shown;
  TTabStrip& strip = *shown.bar;
  TPlateTabBar tabs(&strip);
  std::vector<TPiastra*> reported;
  tabs.SetOnChange([&reported](TPiastra* plate) { reported.push_back(plate); });
  for (int p = 0; p < 200; ++p) {
    plates.push_back(std::make_unique<TPiastra>());
    tabs.AddTab(std::to_string(p + 1), plates.back().get());
  }
  tabs.SetTabIndex(5);
  EXPECT_TRUE(reported.empty());
  EXPECT_EQ(strip.currentIndex(), 5);

  QTest::mouseClick(&strip, Qt::RightButton, {}, strip.tabRect(2).center());
  EXPECT_TRUE(reported.empty());
  QTest::mouseClick(&strip, Qt::LeftButton, {}, strip.tabRect(2).center());
  ASSERT_EQ(reported.size(), 1U);
  EXPECT_EQ(reported.back(), plates[2].get());

  struct TStep {
    const char* what;
    std::function<void()> act;
    int current;
  };
  const auto wheel = [&strip](int delta) {
    QWheelEvent event(QPointF(10, 10), strip.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&strip, &event);
  };
  const std::vector<TStep> steps = {
      {"right key", [&strip] { QTest::keyClick(&strip, Qt::Key_Right); }, 3},
      {"left key", [&strip] { QTest::keyClick(&strip, Qt::Key_Left); }, 2},
      {"wheel down", [&wheel] { wheel(-120); }, 3},
      {"wheel up", [&wheel] { wheel(120); }, 2},
  };
  for (const TStep& step : steps) {
    step.act();
    EXPECT_EQ(strip.currentIndex(), step.current) << step.what;
    EXPECT_EQ(reported.back(), plates[static_cast<size_t>(step.current)].get()) << step.what;
  }
  // No tab before the first.
  tabs.SetTabIndex(0);
  const size_t before = reported.size();
  QTest::keyClick(&strip, Qt::Key_Left);
  EXPECT_EQ(reported.size(), before);

  // The arrow buttons scroll the tabs, the current tab stays.
  QToolButton* left = Button(strip, "ScrollLeftButton");
  QToolButton* right = Button(strip, "ScrollRightButton");
  ASSERT_TRUE(right->isVisible());
  EXPECT_FALSE(left->isEnabled());
  const int firstCut = strip.tabAt(QPoint(left->x() - 1, 5));
  QTest::mouseClick(right, Qt::LeftButton);
  EXPECT_EQ(strip.tabRect(firstCut).right(), left->x() - 1) << "the cut tab is shown whole";
  EXPECT_TRUE(left->isEnabled());
  QTest::mouseClick(left, Qt::LeftButton);
  EXPECT_EQ(strip.tabRect(0).left(), 0);
  EXPECT_EQ(strip.currentIndex(), 0);
  EXPECT_EQ(reported.size(), before);

  // Removing the current tab makes the last one left current, quietly.
  tabs.SetTabIndex(150);
  tabs.RemoveTabsFrom(100);
  EXPECT_EQ(strip.currentIndex(), 99);
  EXPECT_EQ(tabs.PlateAt(99), plates[99].get());
  EXPECT_EQ(reported.size(), before);
}
