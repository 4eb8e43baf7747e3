#include <gtest/gtest.h>

#include "core/attr/FitScale.h"

TEST(FitScale, FitsSourceInsideTargetKeepingProportions) {
  struct Case {
    TRect target;
    TRect source;
    float expected;
  };
  const Case cases[] = {
      {{0, 0, 600, 600}, {0, 0, 300, 100}, 2.0f},   // width decides
      {{0, 0, 600, 600}, {0, 0, 100, 300}, 2.0f},   // height decides
      {{0, 0, 300, 150}, {0, 0, 100, 100}, 1.5f},   // wide target: height decides
      {{10, 20, 310, 170}, {5, 5, 105, 105}, 1.5f},  // only sizes count, not positions
      {{0, 0, 1000, 500}, {0, 0, 2000, 1}, 0.5f},   // a one-unit high source: width ratio
  };
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(FitScale(c.target, c.source), c.expected)
        << c.source.Width() << "x" << c.source.Height() << " into " << c.target.Width() << "x" << c.target.Height();
  }
}

TEST(FitScale, EmptyRectanglesGiveOneInsteadOfInfinity) {
  EXPECT_EQ(FitScale({0, 0, 0, 100}, {0, 0, 10, 10}), 1.0f);
  EXPECT_EQ(FitScale({0, 0, 100, 100}, {0, 0, 10, 0}), 1.0f);
}
