/*
 * Checks how the text of a cell becomes the number text of an export, or nothing when it is not a
 * plain decimal number. Tables pair accepted texts with their form and list the refused ones.
 */
#include "core/export_form.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(ExportForm, RoundsToOneDecimalHalvesAwayFromZero)
{
    // The digits themselves must be rounded: 0.15 as a double lies just below the half and would
    // give .1. A carry can run through the whole number, as from 99.95 to 100, and a zero result
    // loses its sign.
    const std::pair<std::string, std::string> cases[] = {
        {"12", "12"},
        {"-5", "-5"},
        {"0", "0"},
        {"7.04", "7"},
        {"12.24", "12.2"},
        {"12.25", "12.3"},
        {"-12.25", "-12.3"},
        {"0.5", ".5"},
        {"-0.5", "-.5"},
        {"234.56", "234.6"},
        {"007", "7"},
        {"0.15", ".2"}, // a half that no double holds exactly
        {"2.675", "2.7"},
        {"-0.05", "-.1"},
        {"0.05", ".1"},
        {"0.049999", "0"},
        {"-0.04", "0"}, // rounds to zero from below
        {"-0", "0"},
        {"-0.0", "0"},
        {"99.95", "100"},
        {"-99.96", "-100"},
        {"9.99", "10"},
        {"+5", "5"},
        {".25", ".3"},
        {"5.", "5"},
        {"1.0", "1"},
        {"12.3456789", "12.3"},
        {"123456789012345678.85", "123456789012345678.9"},
    };
    for (const auto& [text, form] : cases)
        EXPECT_EQ(exportForm(text), form) << '"' << text << '"';
}

TEST(ExportForm, AllowsBlanksAroundTheNumber)
{
    EXPECT_EQ(exportForm("  12.25 "), "12.3");
    EXPECT_EQ(exportForm(" -3"), "-3");
}

TEST(ExportForm, RefusesTextsThatAreNotANumber)
{
    // The last text is a no-break space before a 5. Its literal is split because the hex escape
    // would otherwise take the 5 as another digit.
    const std::string cases[] = {
        "",
        " ",
        "abc",
        "12 m",
        "1,000",
        "1 000",
        "1,5",
        "-",
        ".",
        "-.",
        "1e3",
        "&H10",
        "- 5",
        "1..2",
        "1.2.3",
        "+-1",
        "5-",
        "\t5",
        "5\n",
        "\xC2\xA0"
        "5",
    };
    for (const auto& text : cases)
        EXPECT_EQ(exportForm(text), std::nullopt) << '"' << text << '"';
}

} // namespace
} // namespace tarvel
