/*
 * Checks where axisTicks places ticks between two ends and how labelledValue cleans up a tick's
 * number. The table runs axisTicks with a limit on the parts the axis is cut into, then compares
 * step, decimals and tick positions. The second test feeds ticks from axisTicks into labelledValue
 * together with the step they came with.
 */
#include "plot_data/axis_ticks.h"

#include <gtest/gtest.h>
#include <vector>

namespace tarvel {
namespace {

TEST(AxisTicksTest, TheStepIsOneTwoOrFiveTimesAPowerOfTenAndTheTicksItsMultiplesAlongTheAxis)
{
    struct Case
    {
        double low;
        double high;
        int most;
        double step;
        int decimals;
        std::vector<double> at;
    };
    // The limit counts parts, not ticks: 0 to 10 in 5 parts gives step 2 and six ticks. From 1 to
    // 999 in 3, a part is about 332.7, which goes up to 500 and leaves one multiple inside.
    const Case cases[] = {
        {0, 10, 5, 2, 0, {0, 2, 4, 6, 8, 10}},
        {0, 10, 10, 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {0, 95, 10, 10, 0, {0, 10, 20, 30, 40, 50, 60, 70, 80, 90}}, // 9.5 a part: up to 10
        {1, 999, 3, 500, 0, {500}},
        {-12, 37, 4, 20, 0, {0, 20}},
        {-1234, -1000, 2, 200, 0, {-1200, -1000}}, // the high end is a tick
        {3.25, 3.75, 2, 0.5, 1, {3.5}},
        {0.01, 0.07, 3, 0.02, 2, {0.02, 0.04, 0.06}},
        {99'000, 1'001'000, 4, 500'000, 0, {500'000, 1'000'000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.low << " to " << c.high << " in " << c.most);
        const auto ticks = axisTicks(c.low, c.high, c.most);
        EXPECT_DOUBLE_EQ(ticks.step, c.step);
        EXPECT_EQ(ticks.decimals, c.decimals);
        ASSERT_EQ(ticks.at.size(), c.at.size());
        // The tolerance scales with the step, so steps of 0.02 and 500'000 are held to the same
        // relative precision.
        for (std::size_t i = 0; i < c.at.size(); ++i)
            EXPECT_NEAR(ticks.at[i], c.at[i], c.step * 1e-9) << i;
    }
}

TEST(AxisTicksTest, ATickThatMissesZeroOnlyByTheSumsRoundingIsLabelledZero)
{
    // -0.3 + 0.1 + 0.1 + 0.1 is no exact 0.
    const auto ticks = axisTicks(-0.35, 0.25, 6);
    ASSERT_DOUBLE_EQ(ticks.step, 0.1);
    ASSERT_EQ(ticks.at.size(), 6u);
    // Proves that the tick really carries a rounding remainder; were it exactly 0, the next check
    // would show nothing about labelledValue.
    EXPECT_NE(ticks.at[3], 0.0);
    EXPECT_EQ(labelledValue(ticks.at[3], ticks.step), 0.0);
    EXPECT_NEAR(labelledValue(ticks.at[1], ticks.step), -0.2, 1e-12);
    EXPECT_NEAR(labelledValue(ticks.at[5], ticks.step), 0.2, 1e-12);
}

} // namespace
} // namespace tarvel
