/*
 * Checks pointerValue, which turns a fractional number of file units into a 32-bit value: rounded
 * to the nearest unit with halves to the even one, and empty when the rounded result does not fit,
 * as for NaN and infinity.
 */
#include "edit/pointer_value.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>

namespace tarvel {
namespace {

struct Case
{
    double fileUnits;
    std::optional<std::int32_t> value;
};

TEST(PointerValueTest, TakesTheNearestUnitAHalfToTheEvenOneAndNothingBeyond32Bits)
{
    // A double holds both 32-bit limits exactly, and the halves next to them. So greatest + 0.5 is
    // a true tie, which rounds up out of range, while least - 0.5 rounds back to the even least.
    constexpr double greatest = std::numeric_limits<std::int32_t>::max();
    constexpr double least = std::numeric_limits<std::int32_t>::min();
    const Case cases[] = {
        {0.0, 0},
        {196.85, 197},
        {196.4, 196},
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {-0.4, 0},
        {-0.6, -1},
        {greatest, std::numeric_limits<std::int32_t>::max()},
        {greatest + 0.4, std::numeric_limits<std::int32_t>::max()},
        {greatest + 0.5, std::nullopt}, // the even neighbour lies beyond
        {greatest + 1, std::nullopt},
        {least, std::numeric_limits<std::int32_t>::min()},
        {least - 0.5, std::numeric_limits<std::int32_t>::min()},
        {least - 0.6, std::nullopt},
        {1e300, std::nullopt},
        {std::nan(""), std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
    };
    for (const auto& [fileUnits, value] : cases)
        EXPECT_EQ(pointerValue(fileUnits), value) << fileUnits;
}

} // namespace
} // namespace tarvel
