// The plate tab bar keeps its tabs' size hints while a change adds many
// tabs: the hints computed grow with the tabs added, not with their square,
// and the tabs end shown, current and laid out as in a plain tab bar holding
// the same tabs.
#include <gtest/gtest.h>

#include <QTabBar>
#include <QWidget>
#include <memory>
#include <string>

#include "app/lib/HintCacheTabBar.h"
#include "app/lib/JobViewControls.h"

namespace {

constexpr int kWidth = 900;

// Adds the tabs first..last (captions are their numbers) in one change.
void AddInOneChange(TPlateTabBar& tabs, int first, int last) {
  tabs.BeginTabChange();
  for (int t = first; t <= last; ++t) tabs.AddTab(std::to_string(t), nullptr);
  tabs.EndTabChange();
}

void ExpectSameLayout(QTabBar& plain, QTabBar& cached) {
  ASSERT_EQ(plain.count(), cached.count());
  EXPECT_EQ(plain.currentIndex(), cached.currentIndex());
  for (int t = 0; t < plain.count(); ++t) {
    EXPECT_TRUE(cached.isTabVisible(t)) << "tab " << t;
    EXPECT_EQ(plain.tabText(t), cached.tabText(t));
    EXPECT_EQ(plain.tabRect(t), cached.tabRect(t)) << "tab " << t;
  }
}

struct TShownBar {
  QWidget window;
  QTabBar* bar;
  explicit TShownBar(QTabBar* tabBar) : bar(tabBar) {
    bar->setParent(&window);
    bar->setGeometry(0, 0, kWidth, 30);
    window.resize(kWidth, 100);
    window.show();
  }
};

}  // namespace

TEST(HintCacheTabBar, ManyTabsAskLinearlyManyHintsAndLayOutAsAPlainBar) {
  constexpr int kTabs = 400;
  auto* cachedBar = new THintCacheTabBar;
  TShownBar cachedHost(cachedBar);
  TPlateTabBar tabs(cachedBar);
  AddInOneChange(tabs, 1, kTabs);
  cachedBar->tabRect(0);
  // A plain bar asks about kTabs * kTabs / 2 hints for the same tabs.
  EXPECT_LT(cachedBar->ComputedHints(), 6 * kTabs);
  EXPECT_GE(cachedBar->ComputedHints(), kTabs);

  TShownBar plainHost(new QTabBar);
  TPlateTabBar plainTabs(plainHost.bar);
  AddInOneChange(plainTabs, 1, kTabs);
  ExpectSameLayout(*plainHost.bar, *cachedBar);
}

TEST(HintCacheTabBar, TabsReplacedInsideAChangeGetTheirOwnHints) {
  auto* cachedBar = new THintCacheTabBar;
  TShownBar cachedHost(cachedBar);
  TPlateTabBar tabs(cachedBar);
  TShownBar plainHost(new QTabBar);
  TPlateTabBar plainTabs(plainHost.bar);
  for (TPlateTabBar* bar : {&tabs, &plainTabs}) {
    AddInOneChange(*bar, 1, 30);
    // A current tab inside the tabs kept stays current and shown.
    bar->SetTabIndex(5);
    // Shorter and longer captions in place of the last tabs.
    bar->BeginTabChange();
    bar->RemoveTabsFrom(10);
    for (int t = 0; t < 25; ++t) bar->AddTab(t % 2 == 0 ? "W" : "a much longer caption " + std::to_string(t), nullptr);
    bar->EndTabChange();
  }
  ExpectSameLayout(*plainHost.bar, *cachedBar);
}
