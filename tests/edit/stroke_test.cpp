/*
 * Checks how a stroke between two points becomes values for the records it passes. straightStroke
 * and lineValues draw a straight line rounded to whole units, while takenStroke copies values from
 * another set of records and uses the points just for their records. A stroke in either direction
 * yields its first record and the values in rising record order.
 */
#include "edit/shaping.h"
#include "edit/stroke.h"

#include <gtest/gtest.h>
#include <limits>
#include <tuple>
#include <vector>

namespace tarvel {
namespace {

struct Case
{
    const char* name;
    StrokePoint from, to;
    // The stroke's lowest record and one value for each record from there on, even when the stroke
    // runs backwards.
    RecordValues values;
};

TEST(StrokeTest, EveryRecordBetweenTwoPlacesTakesTheStraightLineToTheNearestUnit)
{
    constexpr auto greatest = std::numeric_limits<std::int32_t>::max();
    constexpr auto least = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {"one record", {4, 70}, {4, 70}, {4, {70}}},
        {"two records", {4, 70}, {5, -3}, {4, {70, -3}}},
        // 10 + 5 * k / 2: 12.5 and 17.5 go to the even unit, as Fill Linearly takes them.
        {"halves to even", {0, 10}, {4, 20}, {0, {10, 12, 15, 18, 20}}},
        {"backwards", {4, 20}, {0, 10}, {0, {10, 12, 15, 18, 20}}},
        {"falling", {2, 9}, {5, 0}, {2, {9, 6, 3, 0}}},
        {"the whole 32 bits", {0, least}, {2, greatest}, {0, {least, 0, greatest}}},
    };
    for (const auto& [name, from, to, values] : cases)
        EXPECT_EQ(straightStroke(from, to), values) << name;
}

TEST(StrokeTest, ALongLineEndsExactlyOnItsTwoValues)
{
    // The third argument counts the values, both ends included, so 10,000 of them make the 9,999
    // steps used as the divisor below.
    const auto line = lineValues(-7, 1'000'003, 10'000);
    ASSERT_EQ(line.size(), 10'000u);
    EXPECT_EQ(line.front(), -7);
    EXPECT_EQ(line.back(), 1'000'003);
    // Record k lies at -7 + 1 000 010 k / 9 999, reckoned here in whole numbers.
    for (int k : {1, 17, 4'999, 9'998}) {
        // Positive for each k tried, starting with 930,017 for k = 1, so plain division already
        // gives the floor. It needs the wider type: for k = 9,998 it is near 10 to the 10th.
        const long long numerator = -7LL * 9'999 + 1'000'010LL * k;
        const long long floor = numerator / 9'999;
        const long long remainder = numerator % 9'999;
        const long long nearest =
            2 * remainder > 9'999 || (2 * remainder == 9'999 && floor % 2 != 0) ? floor + 1 : floor;
        EXPECT_EQ(line[static_cast<std::size_t>(k)], nearest) << k;
    }
}

TEST(StrokeTest, ATakenStrokeGivesItsPlacesValuesOverTheRecordsItHoldsWhateverThePointer)
{
    // Five records, record r holding 10r + place at each place.
    std::vector<std::int32_t> taken;
    // Four values a record, one after another, so record 3 at place 1 is entry 13 and holds 31. A
    // value thus tells which record and place it was read from.
    for (int record = 0; record < 5; ++record)
        for (int place = 0; place < 4; ++place)
            taken.push_back(10 * record + place);
    // The point values, such as -7 and 99, must not show in the results. A stroke that runs past
    // record 4 is cut there, and one that starts beyond it gives no values but keeps its first
    // record, 6.
    const std::tuple<const char*, StrokePoint, StrokePoint, int, RecordValues> cases[] = {
        {"forwards", {1, -7}, {3, 99}, 2, {1, {12, 22, 32}}},
        {"backwards", {3, 0}, {1, 0}, 0, {1, {10, 20, 30}}},
        {"one record", {2, 5}, {2, 6}, 3, {2, {23}}},
        {"past the last record", {3, 0}, {9, 0}, 1, {3, {31, 41}}},
        {"beyond it all", {6, 0}, {8, 0}, 1, {6, {}}},
    };
    for (const auto& [name, from, to, place, values] : cases)
        EXPECT_EQ(takenStroke(taken, place, from, to), values) << name;
}

} // namespace
} // namespace tarvel
