// The import's rule for a number field, and the CSV export's shortest metres, which the rule
// and the store rule read back as the same file unit.

#include "../support/metre.h"
#include "core/store_rule.h"
#include "tools/csv_export.h"
#include "values_files/field_number.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>

namespace tarvel {
namespace {

using test::metre;
// The ends of the range of a stored value, about -109092.3875 m and 109092.3874 m at 19685 units
// to the metre.
constexpr auto least = std::numeric_limits<std::int32_t>::min();
constexpr auto greatest = std::numeric_limits<std::int32_t>::max();

// Reads a field that must be valid, with a decimal comma allowed. A refused text marks the test as
// failed but returns an empty number, so the remaining rows of a table still run.
FieldNumber field(std::string_view text)
{
    const auto number = readFieldNumber(text, true);
    EXPECT_TRUE(number) << text;
    return number.value_or(FieldNumber{});
}

// The field by the store rule, as a cell's text with "." for its point.
std::optional<std::int32_t> stored(std::string_view text)
{
    // "+40,02" reaches the store rule as "+40.02".
    std::string pointed(text);
    std::replace(pointed.begin(), pointed.end(), ',', '.');
    return storedFileUnits(pointed);
}

TEST(FieldNumber, AFieldKeepsItsValueWhenItIsTheValueOrItsExportRoundedToTheFieldsDecimals)
{
    // 787 711 file units are 40.0158 m; 804 400 are 40.8636 m; 805 706 are 40.92995 m, exported
    // as "40" in a .qv file and "40.92995" in CSV; 867 616 are 44.07498 m, exported as "44" and
    // "44.075".
    struct Case
    {
        std::int32_t value;
        std::string_view field;
        bool keepsInQv;
        bool keepsInCsv;
    };
    // A row keeps the value if the field equals either the value or its export, rounded to the
    // field's decimals. For 805706, "40.0" passes only as .qv, because the export "40" is 40.0 at
    // one decimal, and "40.929950" only as CSV, because the value itself is 40.929947 at six. For
    // -1 a plain "0" passes, as the value rounds to zero whatever its sign, but "0.00005" has the
    // wrong sign.
    const Case cases[] = {
        {787711, "40", true, true},
        {787711, "40.0", true, true},
        {787711, "40.02", true, true},
        {787711, "40.016", true, true},
        {787711, "0040.0158", true, true},
        {787711, "+40,02", true, true}, // a decimal comma, read where the separator allows it
        {787711, "40.1", false, false},
        {787711, "40.01", false, false},
        {787711, "41", false, false},
        {787711, "-40", false, false},
        // Rounded to whole metres, and floored as the .qv export writes them.
        {804400, "40", true, false},
        {804400, "41", true, true},
        {804400, "40.9", true, true},
        {804400, "40.86", true, true},
        {804400, "40.8", false, false},
        {804400, "40.87", false, false},
        // What the export wrote, saved again with other decimals.
        {805706, "40.0", true, false},
        {805706, "40.00", true, false},
        {805706, "40.93", true, true},
        {805706, "40.929950", false, true},
        {805706, "40.1", false, false},
        {867616, "44.08", false, true}, // "44.075" rounded, halves up
        {-867616, "-44.08", false, true},
        {867616, "44.07", true, true},
        {867616, "44.0750", true, true},
        {867616, "44.09", false, false},
        {867616, "44.1", true, true},
        {-1, "-1", true, false},
        {-1, "-0.0", true, true},
        {-1, "0.0", true, true},
        {-1, "0", true, true},
        {-1, "-0.00005", true, true},
        {-1, "0.00005", false, false},
        {5 * metre, "5", true, true},
        {5 * metre, "005.000", true, true},
        {5 * metre, "5.", true, true},
        {least, "-109092.3875", true, true},
        {least, "-109092.39", true, true},
        {greatest, "109092", true, true},
        {greatest, "109092.38745", true, true},
        // More decimals than 64 bits reckon with, and more digits.
        {787711, "40.015798831598", true, true},
        {787711, "40.0157988315976632", true, true},
        {787711, "40.015798831597663195", true, true},
        {787711, "40.0158000000000000000000000000000", false, true},
        {805706, "40.0000000000000000000000000000000", true, false},
        {787711, "40.015798831597", false, false},
        {787711, "40.015798831597663194", false, false},
    };
    for (const auto& [value, text, keepsInQv, keepsInCsv] : cases) {
        // Each row is tried in both forms, since they differ in the export that a field is
        // compared with.
        for (const auto& [form, keeps] :
             {std::pair{ValuesForm::qv, keepsInQv}, {ValuesForm::csv, keepsInCsv}}) {
            const auto name = testing::Message()
                              << value << " " << text << (form == ValuesForm::qv ? " .qv" : " CSV");
            EXPECT_EQ(keepsValue(field(text), value, form), keeps) << name;
            // A kept field must give back the exact old value, not the one its text would store:
            // "40" over 787711 leaves 787711, where the store rule alone gives 787400.
            EXPECT_EQ(importedValue(field(text), value, form), keeps ? value : stored(text))
                << name;
        }
    }
    // A number far beyond the range must be refused as no match, not wrap round to one.
    EXPECT_FALSE(keepsValue(field("1234567"), greatest, ValuesForm::qv));
    // The floor of the least value is a metre beyond the 32-bit range.
    EXPECT_TRUE(keepsValue(field("-109093"), least, ValuesForm::qv));
    // In CSV the field is neither the value rounded nor its export, so the store rule decides:
    // -109093 m is -2147495705 units, below the least 32-bit value, and there is no result. 109093
    // m fails likewise at the upper end.
    EXPECT_EQ(importedValue(field("-109093"), least, ValuesForm::csv), std::nullopt);
    EXPECT_EQ(importedValue(field("109093"), 0, ValuesForm::qv), std::nullopt);
}

TEST(FieldNumber, RoundingTheValueToManyDecimalsCarriesThroughItsNines)
{
    // 25 590 file units are 1.29997459994919989839... m, shown as 1.3 in CSV: its 21st decimal
    // rounds up through two 9s, its 9th through three.
    struct Case
    {
        std::string_view field;
        bool keeps;
    };
    // The fields come in near pairs, so cutting the digits off in place of rounding them, or
    // losing a carry, turns a row round: at nine decimals ...599 followed by 949 becomes ...600.
    const Case cases[] = {
        {"1.299974599949199898400", true},
        {"1.299974599949199898399", false},
        {"1.299974599949199898300", false},
        {"1.299974600", true},
        {"1.299974599", false},
        {"1.3", true},
        {"1.2999999999", false},
    };
    // Both forms agree on every row. Only "1.3" matches an export, the CSV one, and the value
    // itself also rounds to 1.3 at one decimal.
    for (const auto& [text, keeps] : cases)
        for (const auto form : {ValuesForm::qv, ValuesForm::csv})
            EXPECT_EQ(keepsValue(field(text), 25590, form), keeps) << text;
}

TEST(FieldNumber, TheStoreRuleOfAFieldIsTheStoreRuleOfItsText)
{
    // Some texts fall on half a unit: 12.5 m is 246062.5 units. Others stand on either side of the
    // range's ends: 109092.38745 rounds to the greatest value, while 109092.38748 is 2147483647.54
    // units and rounds past it. The longest have more digits than a 64-bit integer holds.
    const std::string_view texts[] = {"0",
                                      "-0",
                                      ".5",
                                      "0.5",
                                      "1.5",
                                      "12.5",
                                      "-12.5",
                                      "40.0158",
                                      "+7,75",
                                      "109092.38745",
                                      "109092.38748",
                                      "-109092.3875",
                                      "-109092.38753",
                                      "9007199254740993",
                                      "0.00000000000000000000001",
                                      "1234567890123456789012",
                                      "12345678901234567.5",
                                      "0000000000000000000000000000001.5",
                                      "1.0000000000000000000000000001"};
    for (const auto text : texts)
        EXPECT_EQ(storedValue(field(text)), stored(text)) << text;

    // The fixed seed repeats the same texts on each run, so a failure can be reproduced.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> digit(0, 9);
    std::uniform_int_distribution<int> length(1, 24);
    for (int i = 0; i < 200000; ++i) {
        std::string text = i % 2 ? "-" : "";
        // 0 to 7 digits before the point, so texts such as ".25" occur and so do numbers beyond
        // the range; the 1 to 24 digits after it go past what 64 bits hold.
        const int wholeDigits = length(random) % 8;
        const int fractionDigits = length(random);
        for (int k = 0; k < wholeDigits; ++k)
            text += static_cast<char>('0' + digit(random));
        text += '.';
        for (int k = 0; k < fractionDigits; ++k)
            text += static_cast<char>('0' + digit(random));
        // An assertion that ends the test, so one fault does not print thousands of failures.
        ASSERT_EQ(storedValue(field(text)), stored(text)) << text;
    }
}

TEST(FieldNumber, OnlyADecimalNumberIsAField)
{
    // Refused are a text without a digit, a second sign or separator, an exponent, spaces on
    // either side, a hexadecimal prefix and a digit outside ASCII.
    for (const std::string_view text :
         {"", ".", "-", "+", "1e3", "--2", " 5", "5 ", "&H10", "1.2.3", "1,5.0", "abc", "٣"}) {
        EXPECT_FALSE(readFieldNumber(text, true)) << text;
    }
    // The second argument says whether a comma may stand for the decimal point.
    EXPECT_FALSE(readFieldNumber("1,5", false));
    const auto number = readFieldNumber("-012,50", true);
    ASSERT_TRUE(number);
    EXPECT_TRUE(number->negative);
    // The digits stay as written, zeros at both ends included: the number of decimals decides how
    // the value is rounded for the comparison, so "50" must not shrink to "5".
    EXPECT_EQ(number->whole, "012");
    EXPECT_EQ(number->fraction, "50");
    EXPECT_TRUE(readFieldNumber(".25", false));
}

TEST(CsvExport, EachValueIsTheShortestDecimalThatTheStoreRuleReadsBackAsTheSameUnit)
{
    const auto shortest = [](std::int32_t value) {
        char text[longestMetresText];
        // shortestMetres fills the buffer and returns the length, which the string is built from,
        // so no terminating zero is needed.
        return std::string(text, shortestMetres(text, value));
    };
    EXPECT_EQ(shortest(0), "0");
    EXPECT_EQ(shortest(5 * metre), "5");
    EXPECT_EQ(shortest(-metre), "-1");
    EXPECT_EQ(shortest(metre / 2), "0.5"); // 0.5 m is half a unit above, and goes to the even one
    // 9843 units are 0.500025 m. Four decimals, 0.5000, would store 9842, so a fifth is needed.
    EXPECT_EQ(shortest(metre / 2 + 1), "0.50003");
    EXPECT_EQ(shortest(250000), "12.7");
    EXPECT_EQ(shortest(-1), "-0.00005");
    EXPECT_EQ(shortest(least), "-109092.3875");
    EXPECT_EQ(shortest(greatest), "109092.38745");

    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> anyValue(least, greatest);
    for (int i = 0; i < 200000; ++i) {
        // The first half runs through every unit from -50000 to 49999, about 2.5 m either side of
        // zero; the second half draws from the whole range.
        const auto value = i < 100000 ? i - 50000 : anyValue(random);
        const auto text = shortest(value);
        ASSERT_EQ(storedFileUnits(text), value) << text;
        // An exported file imported again must therefore leave each value unchanged.
        ASSERT_TRUE(keepsValue(field(text), value, ValuesForm::csv)) << text;
        // No shorter decimal does: one decimal fewer stores another unit.
        const auto point = text.find('.');
        // A text without a point has no decimal to drop.
        if (point != std::string::npos && text.size() - point > 1) {
            const auto decimals = static_cast<int>(text.size() - point - 1);
            char fewer[32];
            // Rounding the value itself gives the nearest decimal of that length, the best
            // candidate for a shorter text. For -1 that is "-0.0001", or -1.97 units, which stores
            // -2.
            std::snprintf(fewer, sizeof fewer, "%.*f", decimals - 1, value / double(metre));
            ASSERT_NE(storedFileUnits(fewer), value) << text << " " << fewer;
        }
    }
}

} // namespace
} // namespace tarvel
