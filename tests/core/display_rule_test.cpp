/*
 * Checks two conversions with tables of inputs and results: file units to the metres shown, and a
 * track length to the step between record starts.
 */
#include "core/display_rule.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(DisplayRule, ValuesAreShownFlooredToWholeMetres)
{
    // Negative values tell flooring from plain integer division: -19686 / 19685 truncates to -1
    // but must give -2. The lowest value is written as a difference because 2147483648 does not
    // fit an int.
    const std::pair<std::int32_t, std::int32_t> cases[] = {{5 * 19685, 5},
                                                           {5 * 19685 - 1, 4},
                                                           {19685 - 1, 0},
                                                           {0, 0},
                                                           {-1, -1},
                                                           {-19685, -1},
                                                           {-19685 - 1, -2},
                                                           {2147483647, 109092},
                                                           {-2147483647 - 1, -109093}};
    for (const auto& [fileUnits, metres] : cases)
        EXPECT_EQ(metresShown(fileUnits), metres) << fileUnits;
}

TEST(DisplayRule, StartStepSpreadsTheTrackLengthOverTheRecordsHalvesToEven)
{
    struct Case
    {
        std::int32_t trackLength, valueCount, step;
    };
    // Four values make a record, so 101 over 8 values is 101 / 2 = 50.5, which goes to the even
    // 50, while 103 gives 51.5 and goes to 52. No values give 0 instead of a division by zero.
    const Case cases[] = {
        {100, 8, 50},   {100, 12, 33},  {101, 8, 50},  {103, 8, 52}, {0, 8, 0},
        {-100, 8, -50}, {-101, 8, -50}, {100, 4, 100}, {100, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(startStep(c.trackLength, c.valueCount), c.step)
            << c.trackLength << " over " << c.valueCount;
}

} // namespace
} // namespace tarvel
