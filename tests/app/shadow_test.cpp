/*
 * Checks the fade-out schedule, an even fall whose 33 entries are 160 / 5 = 32 steps plus the
 * starting value.
 */
#include <gtest/gtest.h>

#include "app/shadow.h"

TEST(Shadow, FadeRunsFrom160ToZeroInStepsOfFive)
{
    const auto steps = FadeOutSchedule();
    ASSERT_EQ(steps.size(), 33u);
    EXPECT_EQ(steps.front(), 160);
    EXPECT_EQ(steps.back(), 0);
    for (std::size_t i = 1; i < steps.size(); ++i)
        EXPECT_EQ(steps[i - 1] - steps[i], 5) << i;
}
