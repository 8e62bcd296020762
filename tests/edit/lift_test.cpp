#include "../support/metre.h"
#include "edit/shaping.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>
#include <vector>

namespace tarvel {
namespace {

using test::metre;

// The values of `held`, the Forward1 values of records from `first` on, lifted with the record
// `grabbed`, whose selection they are.
Outcome<std::vector<std::int32_t>> liftOf(const std::vector<std::int32_t>& held, ValueCell first,
                                          int grabbed, std::int64_t fileUnits, Falloff falloff)
{
    const int last = first.record + static_cast<int>(held.size()) - 1;
    return liftValues(held, first, liftShares(first.record, last, grabbed, falloff), fileUnits);
}

// The Forward1 values of records `first` to `last` of a track whose Forward1 of each record is
// `forward1(record)`.
template <class Forward1> std::vector<std::int32_t> held(int first, int last, Forward1 forward1)
{
    std::vector<std::int32_t> values;
    for (int record = first; record <= last; ++record)
        values.push_back(forward1(record));
    return values;
}

TEST(LiftTest, WithoutFalloffEverySelectedValueOfTheColumnMovesByTheSameAmount)
{
    const auto values = held(2, 6, [](int record) { return record * metre; });
    const auto lifted = liftOf(values, {2, 0}, 4, 3 * metre, Falloff::none);
    ASSERT_TRUE(lifted);
    EXPECT_EQ(lifted.value(), (std::vector{5 * metre, 6 * metre, 7 * metre, 8 * metre, 9 * metre}));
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
        const auto lifted = liftOf(held(first, last, [](int) { return 0; }), {first, 0}, grabbed,
                                   lift, Falloff::smooth);
        ASSERT_TRUE(lifted) << name;
        ASSERT_EQ(lifted.value().size(), std::size_t(last - first + 1)) << name;
        const auto at = [&](int record) { return lifted.value()[std::size_t(record - first)]; };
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
    const auto values = held(0, 4, [](int) { return 100; });
    const auto up = liftOf(values, {0, 0}, 2, 5, Falloff::smooth);
    ASSERT_TRUE(up);
    EXPECT_EQ(up.value(), (std::vector{100, 102, 105, 102, 100}));
    const auto down = liftOf(values, {0, 0}, 2, -7, Falloff::smooth);
    ASSERT_TRUE(down);
    EXPECT_EQ(down.value(), (std::vector{100, 96, 93, 96, 100}));
}

TEST(LiftTest, ALiftThatTakesAnyValueBeyond32BitsIsRefusedWhole)
{
    constexpr auto greatest = std::numeric_limits<std::int32_t>::max();
    const auto values = held(1, 5, [](int record) { return record == 3 ? greatest - 10 : 0; });
    for (const auto falloff : {Falloff::none, Falloff::smooth}) {
        const auto lifted = liftOf(values, {1, 2}, 3, 11, falloff);
        ASSERT_FALSE(lifted);
        EXPECT_EQ(lifted.failure().title, "Value Out of Range");
        EXPECT_EQ(lifted.failure().message, "Record 4, Forward2 would be out of the range of a QV "
                                            "value. Nothing was changed.");
    }
    // A lift below the top stays.
    EXPECT_TRUE(liftOf(values, {1, 2}, 3, 10, Falloff::none));
}

} // namespace
} // namespace tarvel
