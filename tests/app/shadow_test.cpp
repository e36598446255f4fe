#include <gtest/gtest.h>

#include "app/shadow.h"

TEST(Shadow, AlphaFromPercentRoundsHalfToEven)
{
    const struct {
        int percent, alpha;
    } cases[] = {{0, 0}, {50, 128}, {100, 255}, {1, 3}, {10, 26}, {30, 76}, {-5, 0}, {120, 255}};
    for (const auto& c : cases)
        EXPECT_EQ(TraspaAlpha(c.percent), c.alpha) << c.percent;
}

TEST(Shadow, FadeRunsFrom160ToZeroInStepsOfFive)
{
    const auto steps = FadeOutSchedule();
    ASSERT_EQ(steps.size(), 33u);
    EXPECT_EQ(steps.front(), 160);
    EXPECT_EQ(steps.back(), 0);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i - 1] - steps[i], 5) << i;
}
