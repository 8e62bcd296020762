// The import's rule for a number field, and the CSV export's shortest metres, which the rule
// and the store rule read back as the same file unit.

#include "core/store_rule.h"
#include "tools/csv_export.h"
#include "tools/field_number.h"

#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace tarvel {
namespace {

constexpr std::int32_t metre = 19685;
constexpr auto least = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest = std::numeric_limits<std::int32_t>::max();

FieldNumber field(std::string_view text)
{
    const auto number = readFieldNumber(text, true);
    EXPECT_TRUE(number) << text;
    return number.value_or(FieldNumber{});
}

TEST(FieldNumber, AFieldKeepsItsValueExactlyWhenItIsTheValueRoundedToItsOwnDecimals)
{
    // 787 711 file units are 40.0158 m; 804 400 are 40.8636 m.
    struct Case
    {
        std::int32_t value;
        std::string_view field;
        std::int32_t imported; // the value itself when the field keeps it
    };
    const Case cases[] = {
        {787711, "40", 787711},
        {787711, "40.0", 787711},
        {787711, "40.02", 787711},
        {787711, "40.016", 787711},
        {787711, "0040.0158", 787711},
        {787711, "+40,02", 787711}, // a decimal comma, read where the separator allows it
        {787711, "40.1", 789368},   // 40.1 m by the store rule, to the even unit
        {787711, "40.01", 787597},
        {787711, "41", 807085},
        {787711, "-40", -787400},
        // Whole metres are floored, as the grid and the .qv export show them; decimals round.
        {804400, "40", 804400},
        {804400, "40.9", 804400},
        {804400, "41", 807085},
        {804400, "40.8", 803148},
        {-1, "-1", -1},
        {-1, "-0.0", -1},
        {-1, "0.0", -1},
        {-1, "-0.00005", -1},
        {-1, "0", 0},
        {-1, "0.00005", 1},
        {5 * metre, "5", 5 * metre},
        {5 * metre, "005.000", 5 * metre},
        {5 * metre, "5.", 5 * metre},
        {least, "-109093", least},
        {least, "-109092.3875", least},
        {greatest, "109092", greatest},
        {greatest, "109092.38745", greatest},
        // More decimals than 64 bits reckon with: long division.
        {787711, "40.015798831598", 787711},
        {787711, "40.015798831597663195", 787711},
    };
    for (const auto& [value, text, imported] : cases) {
        EXPECT_EQ(importedValue(field(text), value), std::optional(imported))
            << value << " " << text;
        EXPECT_EQ(keepsValue(field(text), value), imported == value) << value << " " << text;
    }
    // Digits beyond the rounding that are not its digits: the store rule, which here happens
    // to give the same unit.
    EXPECT_FALSE(keepsValue(field("40.015798831597"), 787711));
    EXPECT_FALSE(keepsValue(field("40.015798831597663194"), 787711));
    EXPECT_FALSE(keepsValue(field("1234567"), greatest));
    EXPECT_EQ(importedValue(field("109093"), 0), std::nullopt);
    EXPECT_EQ(importedValue(field("-109093"), 0), std::nullopt);
}

TEST(FieldNumber, OnlyADecimalNumberIsAField)
{
    for (const std::string_view text :
         {"", ".", "-", "+", "1e3", "--2", " 5", "5 ", "&H10", "1.2.3", "1,5.0", "abc", "٣"}) {
        EXPECT_FALSE(readFieldNumber(text, true)) << text;
    }
    EXPECT_FALSE(readFieldNumber("1,5", false));
    const auto number = readFieldNumber("-012,50", true);
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->negative);
    EXPECT_EQ(number->whole, "012");
    EXPECT_EQ(number->fraction, "50");
    EXPECT_TRUE(readFieldNumber(".25", false));
}

TEST(CsvExport, EachValueIsTheShortestDecimalThatTheStoreRuleReadsBackAsTheSameUnit)
{
    const auto shortest = [](std::int32_t value) {
        char text[longestMetresText];
        return std::string(text, shortestMetres(text, value));
    };
    EXPECT_EQ(shortest(0), "0");
    EXPECT_EQ(shortest(5 * metre), "5");
    EXPECT_EQ(shortest(-metre), "-1");
    EXPECT_EQ(shortest(metre / 2), "0.5"); // 0.5 m is half a unit above, and goes to the even one
    EXPECT_EQ(shortest(metre / 2 + 1), "0.50003");
    EXPECT_EQ(shortest(250000), "12.7");
    EXPECT_EQ(shortest(-1), "-0.00005");
    EXPECT_EQ(shortest(least), "-109092.3875");
    EXPECT_EQ(shortest(greatest), "109092.38745");

    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> anyValue(least, greatest);
    for (int i = 0; i < 200000; ++i) {
        const auto value = i < 100000 ? i - 50000 : anyValue(random);
        const auto text = shortest(value);
        ASSERT_EQ(storedFileUnits(text), value) << text;
        ASSERT_TRUE(keepsValue(field(text), value)) << text;
        // No shorter decimal does: one decimal fewer stores another unit.
        const auto point = text.find('.');
        if (point != std::string::npos && text.size() - point > 1) {
            const auto decimals = static_cast<int>(text.size() - point - 1);
            char fewer[32];
            std::snprintf(fewer, sizeof fewer, "%.*f", decimals - 1, value / double(metre));
            ASSERT_NE(storedFileUnits(fewer), value) << text << " " << fewer;
        }
    }
}

} // namespace
} // namespace tarvel
