/*
 * Checks numberText against two tables, one of 64-bit integers and one of doubles, each row
 * holding a number and the exact text it must give. A blank stands where a minus would, so the
 * digits or the point start in the second column whatever the sign. A row that fails is named by
 * its number.
 */
#include "core/number_text.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(NumberText, WholeNumbersHaveABlankOrAMinusBeforeTheirDigits)
{
    // 2147483647 is the top of 32 bits and -9000000000 lies beyond them, so a narrower parameter
    // would fail the last row.
    const std::pair<std::int64_t, std::string> cases[] = {{250, " 250"},
                                                          {0, " 0"},
                                                          {7, " 7"},
                                                          {-2, "-2"},
                                                          {-15, "-15"},
                                                          {2147483647, " 2147483647"},
                                                          {-9000000000, "-9000000000"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text) << number;
}

TEST(NumberText, FractionsDropTheLeadingZeroAndTrailingZeros)
{
    // A negative zero shows no minus, 30.0 loses its point with its zeros, a third stops after 15
    // digits, and 1e15 and 0.00001 are written without an exponent.
    const std::pair<double, std::string> cases[] = {{2.25, " 2.25"},
                                                    {0.5, " .5"},
                                                    {-0.5, "-.5"},
                                                    {10.75, " 10.75"},
                                                    {-0.25, "-.25"},
                                                    {2.5, " 2.5"},
                                                    {30.0, " 30"},
                                                    {0.0, " 0"},
                                                    {-0.0, " 0"},
                                                    {0.1, " .1"},
                                                    {1.0 / 3, " .333333333333333"},
                                                    {123456.789, " 123456.789"},
                                                    {0.00001, " .00001"},
                                                    {1e15, " 1000000000000000"},
                                                    {-2048.75, "-2048.75"}};
    for (const auto& [number, text] : cases)
        EXPECT_EQ(numberText(number), text) << number;
}

} // namespace
} // namespace tarvel
