#include "../support/metre.h"
#include "core/qv_record.h"
#include "edit/shaping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace tarvel {
namespace {

using test::metre;

// `records` records whose Forward1 values are `forward1(record)`, every other value 5.
template <class Forward1> std::vector<std::int32_t> forward1Records(int records, Forward1 forward1)
{
    std::vector<std::int32_t> values;
    for (int record = 0; record < records; ++record)
        values.insert(values.end(), {forward1(record), 5, 5, 5});
    return values;
}

// Forward1 of records `first` to `last`.
ValueCellRange forward1Of(int first, int last)
{
    return {first, last, 0, 0};
}

TEST(LiftTest, WithoutFalloffEverySelectedValueOfTheColumnMovesByTheSameAmount)
{
    const auto values = forward1Records(10, [](int record) { return record * metre; });
    const auto lifted = liftValues(values, forward1Of(2, 6), 4, 3 * metre, Falloff::none);
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted.value().cells, forward1Of(2, 6));
    EXPECT_EQ(lifted.value().values, (std::vector{5 * metre, 6 * metre, 7 * metre, 8 * metre, 9 * metre}));
    EXPECT_EQ(lifted.value().changedCount, 5u);
    EXPECT_EQ(lifted.value().firstChanged, (ValueCell{2, 0}));
}

// The share of the lift the test reckons for itself: the raised cosine from an end to the
// grabbed record.
std::int64_t smoothly(std::int64_t lift, int record, int end, int grabbed)
{
    const double t = double(record - end) / double(grabbed - end);
    return std::llround(double(lift) * (1 - std::cos(std::numbers::pi * t)) / 2);
}

TEST(LiftTest, ASmoothFalloffMovesTheGrabbedRecordFullyAndTheEndsNotAtAll)
{
    const auto values = forward1Records(20, [](int) { return 0; });
    constexpr std::int64_t lift = 1'000'000; // no share of it lies on a half
    struct Case
    {
        const char* name;
        int first, last, grabbed;
    };
    const Case cases[] = {
        {"grabbed in the middle", 2, 12, 7},
        {"grabbed off the middle", 2, 12, 4},
        {"grabbed at the first record", 3, 9, 3},
        {"grabbed at the last record", 3, 9, 9},
        {"one record", 5, 5, 5},
    };
    for (const auto& [name, first, last, grabbed] : cases) {
        const auto lifted = liftValues(values, forward1Of(first, last), grabbed, lift,
                                       Falloff::smooth);
        ASSERT_TRUE(lifted) << name;
        ASSERT_EQ(lifted.value().values.size(), std::size_t(last - first + 1)) << name;
        const auto at = [&](int record) { return lifted.value().values[std::size_t(record - first)]; };
        EXPECT_EQ(at(grabbed), lift) << name;
        if (first != grabbed) {
            EXPECT_EQ(at(first), 0) << name;
        }
        if (last != grabbed) {
            EXPECT_EQ(at(last), 0) << name;
        }
        for (int record = first; record <= last; ++record) {
            const int end = record < grabbed ? first : last;
            const auto expected = record == grabbed ? lift : smoothly(lift, record, end, grabbed);
            EXPECT_EQ(at(record), expected) << name << ", record " << record;
        }
    }
}

TEST(LiftTest, AShareOnAHalfGoesToTheEvenUnit)
{
    // Grabbed at record 2 of records 0 to 4, record 1 lies half way: its share is exactly half.
    const auto values = forward1Records(5, [](int) { return 100; });
    const auto up = liftValues(values, forward1Of(0, 4), 2, 5, Falloff::smooth);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.value().values, (std::vector{100, 102, 105, 102, 100}));
    const auto down = liftValues(values, forward1Of(0, 4), 2, -7, Falloff::smooth);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.value().values, (std::vector{100, 96, 93, 96, 100}));
}

TEST(LiftTest, ALiftThatTakesAnyValueBeyond32BitsIsRefusedWhole)
{
    constexpr auto greatest = std::numeric_limits<std::int32_t>::max();
    const auto values = forward1Records(6, [](int record) { return record == 3 ? greatest - 10 : 0; });
    for (const auto falloff : {Falloff::none, Falloff::smooth}) {
        const auto lifted = liftValues(values, forward1Of(1, 5), 3, 11, falloff);
        ASSERT_FALSE(lifted);
        EXPECT_EQ(lifted.failure().title, "Value Out of Range");
        EXPECT_EQ(lifted.failure().message, "Record 4, Forward1 would be out of the range of a QV "
                                            "value. Nothing was changed.");
    }
    // A lift below the top stays.
    EXPECT_TRUE(liftValues(values, forward1Of(1, 5), 3, 10, Falloff::none));
}

} // namespace
} // namespace tarvel
