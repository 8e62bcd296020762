/*
 * Pins down how a cell's text becomes a stored 32-bit number. leadingNumber reads the number at
 * the beginning of the text as a double and gives 0 where there is none; storedFileUnits scales it
 * by 19685, rounds it, and gives no value when the result does not fit. Each test is a table of
 * texts and results, and a failing row prints its text in quotes. Doubles are compared exactly,
 * with no tolerance.
 */
#include "core/store_rule.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace tarvel {
namespace {

TEST(StoreRule, ReadsTheNumberTheTextBeginsWith)
{
    // Reading stops at the first character that cannot continue the number, and the rest is
    // ignored: a comma ends "1,5" at 1, and the second point ends "12.5.7" at 12.5.
    const std::pair<std::string, double> cases[] = {
        {"5", 5},
        {"-1", -1},
        {"+7", 7},
        {"12.5", 12.5},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"12 m", 12},
        {"1,5", 1},
        {"12.5.7", 12.5},
        {"3-4", 3},
        {"", 0},
        {"abc", 0},
        {"-", 0},
        {".", 0},
        {"-.", 0},
        {"m12", 0},
        {"\xC2\xA0"
         "5",
         0},         // a no-break space is not a blank
        {"5\r7", 5}, // nor is a carriage return
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << '"' << text << '"';
}

TEST(StoreRule, SkipsBlanksTabsAndLineFeedsWhereverTheyStand)
{
    // These blanks are dropped even inside a number or an exponent. "1 e 2" is read as 1e2, which
    // is 100, and "1 2e\t-1" as 12e-1, which is 1.2.
    const std::pair<std::string, double> cases[] = {
        {" 1 2", 12},   {"  5  ", 5},     {"\t-\n3", -3},    {"- 3", -3},
        {"1 . 5", 1.5}, {"1\t2\n3", 123}, {"1 e 2", 100},    {"& H 1 0", 16},
        {"\n\n", 0},    {" 12 m 3", 12},  {"1 2e\t-1", 1.2},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << '"' << text << '"';
}

TEST(StoreRule, ReadsAnExponentAfterTheDigits)
{
    // An exponent without digits is dropped and the number before it stays. The exponent is a
    // whole number, so "7E2.5" is 7e2. Negative zero equals 0, so the last row does not check the
    // sign.
    const std::pair<std::string, double> cases[] = {
        {"1.5e1", 15}, {"2E-1", 0.2}, {"3e+2", 300},  {"5.e3", 5000}, {".5e1", 5},
        {"1e", 1},     {"1e+", 1},    {"1e-", 1},     {"1ex", 1},     {"7E2.5", 700},
        {"0e999", 0},  {"1e-999", 0}, {"-1e-999", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << '"' << text << '"';
    // Overflow gives an infinity here, not an error; storedFileUnits then reports it as out of
    // range.
    EXPECT_EQ(leadingNumber("1e999"), std::numeric_limits<double>::infinity());
    // This exponent has twenty digits and is too large even for a 64-bit integer, so it must not
    // wrap around to a small one.
    EXPECT_EQ(leadingNumber("-1e99999999999999999999"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(leadingNumber("0.000001e300"), 1e294);
}

TEST(StoreRule, ReadsHexadecimalAndOctalWholeNumbers)
{
    // Digits end at the first one outside the base, so "&O18" is 1. Eight F digits stay positive
    // and do not become -1. A sign before the prefix gives 0, and there is no fraction part.
    const std::pair<std::string, double> cases[] = {
        {"&H10", 16},
        {"&h10", 16},
        {"&HfF", 255},
        {"&H1G", 1},
        {"&H", 0},
        {"&Hx", 0},
        {"&HFFFFFFFF", 4294967295.0},
        {"&O17", 15},
        {"&o17", 15},
        {"&O18", 1},
        {"&O8", 0},
        {"&H1.5", 1},
        {"-&H10", 0},
        {"&X10", 0},
        {"&", 0},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(leadingNumber(text), number) << '"' << text << '"';
}

TEST(StoreRule, StoresToTheNearestFileUnitHalvesToEven)
{
    // A tie goes to the even neighbour whatever the sign: 1.5 gives 29527.5 and goes up to 29528,
    // while 0.5 gives 9842.5 and goes down to 9842.
    const std::pair<std::string, std::int32_t> cases[] = {
        {"5", 5 * 19685},
        {"-1", -19685},
        {"0", 0},
        {"-0", 0},
        {"12.5", 246062}, // 246062.5 goes down to its even neighbour
        {"0.5", 9842},    // 9842.5 goes down
        {"1.5", 29528},   // 29527.5 goes up
        {"-0.5", -9842},
        {"-1.5", -29528},
        {"0.1", 1968},  // 1968.5
        {"0.00002", 0}, // 0.39 file units
        {"0.00003", 1}, // 0.59 file units
        {"12 m", 12 * 19685},
        {" 1 2", 12 * 19685},
        {"1,5", 19685},
        {"", 0},
        {"abc", 0},
        {"&H10", 16 * 19685},
        {"&O17", 15 * 19685},
        {"2E-1", 3937},
    };
    for (const auto& [text, fileUnits] : cases)
        EXPECT_EQ(storedFileUnits(text), fileUnits) << '"' << text << '"';
}

TEST(StoreRule, ReportsValuesOutsideTheSigned32BitRange)
{
    // The range applies after rounding and is not symmetric. 109092.3875 rounds to 2147483648 and
    // has no place, while the same number with a minus sign is exactly the smallest value and is
    // kept.
    const std::pair<std::string, std::optional<std::int32_t>> cases[] = {
        {"109092", 2147476020},
        {"109092.3874", 2147483646},
        {"109092.38745", 2147483647},  // 2147483646.95: the largest QV value
        {"109092.38747", 2147483647},  // 2147483647.35, down to the largest
        {"109092.3875", std::nullopt}, // 2147483647.94, up to 2^31
        {"-109092.3875", -2147483647 - 1},
        {"-109092.3876", std::nullopt},
        {"-109093", std::nullopt},
        {"200000", std::nullopt},
        {"1e5", 1968500000},
        {"1e6", std::nullopt},
        {"1e999", std::nullopt},
        {"-1e999", std::nullopt},
        {"&HFFFFFFFF", std::nullopt},
        {"&H1AA1", 6817 * 19685},
    };
    for (const auto& [text, fileUnits] : cases)
        EXPECT_EQ(storedFileUnits(text), fileUnits) << '"' << text << '"';
}

} // namespace
} // namespace tarvel
