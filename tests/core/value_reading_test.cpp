/*
 * Checks how the program tells the user what a value cell holds and what a write-back makes of it.
 * isPlainDecimal decides whether a text can be taken at its word; other texts are quoted next to
 * the value the store rule reads from them. The tooltip, the list of doubtful cells and the exact
 * value text show the same wording for metres.
 */
#include "../support/metre.h"
#include "core/qv_document.h"
#include "core/value_reading.h"
#include "support/qv_documents.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

using test::metre;

// At least one digit is needed, and a sign must stand directly before the number. Blanks count
// only at the ends and only as spaces: a tab, a line feed or a no-break space makes the text not
// plain.
TEST(ValueReading, APlainDecimalNumberIsSignDigitsAndOnePointWithBlanksAround)
{
    for (const char* plain : {"5", "-1", "+7", "12.5", ".5", "5.", "007", " 12 ", "-0.5", "  -.5"})
        EXPECT_TRUE(isPlainDecimal(plain)) << '"' << plain << '"';
    // What spreadsheets copy and what the store rule reads as something else.
    for (const char* other : {"",
                              " ",
                              "1,5",
                              "1,500",
                              "$12.50",
                              "50.00%",
                              "=A1*2",
                              "12,5",
                              "-0,5",
                              "12 m",
                              " 1 2",
                              "- 3",
                              "1e3",
                              "&H10",
                              "abc",
                              "-",
                              ".",
                              "1.2.3",
                              "\t5",
                              "5\n",
                              "\xC2\xA0"
                              "5"})
        EXPECT_FALSE(isPlainDecimal(other)) << '"' << other << '"';
}

TEST(ValueReading, AnExactValueGivesMetresToTwoDecimalsAndTheFileUnits)
{
    // The metres are rounded for reading and the file units are exact: 984 units are 0.04999 m and
    // show as 0.05. A negative value keeps its sign even when it rounds to zero. The argument is
    // 64 bits wide because the difference of two values can exceed 32 bits.
    const std::pair<std::int64_t, const char*> cases[] = {
        {250'000, "12.70 m (250 000 file units)"},
        {metre, "1.00 m (19 685 file units)"},
        {246'062, "12.50 m (246 062 file units)"},
        {984, "0.05 m (984 file units)"},
        {0, "0.00 m (0 file units)"},
        {1, "0.00 m (1 file unit)"},
        {-1, "-0.00 m (-1 file unit)"},
        {-metre - 1, "-1.00 m (-19 686 file units)"},
        {2147483647, "109092.39 m (2 147 483 647 file units)"},
        {-2147483647 - 1, "-109092.39 m (-2 147 483 648 file units)"},
        // The difference of the greatest and the least value.
        {4294967295, "218184.77 m (4 294 967 295 file units)"},
    };
    for (const auto& [fileUnits, text] : cases)
        EXPECT_EQ(exactValueText(fileUnits), text) << fileUnits;
}

TEST(ValueReading, ATooltipSaysWhatTheWriteBackStores)
{
    auto document = test::documentOf({250'000, 0, 0, 0, 0, 0, 0, 0});
    const std::string fifty(50, 'a');
    test::editValueCells(document, {{"12.70", "12.5", "1,5", "abc"}, //
                                    {"200000", "-12,5", "1e-4x", fifty}});
    // The store rule reads as far as the text makes a number: "1,5" stops at the comma and gives
    // 1, "abc" gives 0, and "1e-4x" gives 0.0001 m, which is 1.97 units and is stored as 2. "12.5"
    // is exactly 246062.5 units and goes to the even 246062. "200000" is a plain number, but its 3
    // 937 000 000 units do not fit 32 bits.
    const std::pair<ValueCell, std::string> cases[] = {
        // An edit that is a plain number: the file units the store rule makes of it.
        {{0, 0}, "12.70 m (250 000 file units)"},
        {{0, 1}, "12.50 m (246 062 file units)"},
        {{0, 2}, "\"1,5\" is written as 1 m (19 685 file units)"},
        {{0, 3}, "\"abc\" is written as 0"},
        {{1, 0}, "\"200000\" is out of the range of a QV value"},
        {{1, 1}, "\"-12,5\" is written as -12 m (-236 220 file units)"},
        {{1, 2}, "\"1e-4x\" is written as 0.0001 m (2 file units)"},
        {{1, 3},
         "\"" + std::string(20, 'a') + "\u2026" + std::string(20, 'a') + "\" is written as 0"},
    };
    for (const auto& [cell, tip] : cases)
        EXPECT_EQ(valueCellTip(document, cell), tip) << cell.record << ", " << cell.column;
}

TEST(ValueReading, ListsTheEditedValueCellsThatAreNoPlainNumbersRecordByRecord)
{
    auto document = test::documentOf(std::vector<std::int32_t>(12, 0));
    test::editValueCells(
        document,
        {{"12,5", "7", "", "1.5"}, {"3", "$12.50", "4", "4"}, {"50.00%", "=A1*2", "-0,5", "1 2"}});
    // The limit of 4 cuts only the list; the count goes on over all the cells. An emptied cell is
    // in it as well, since an empty text is no plain number.
    const auto found = notPlainNumbers(document, 4);
    EXPECT_EQ(found.count, 7u);
    EXPECT_EQ(found.listed, (std::vector<std::string>{
                                "Record 1, Forward1: \"12,5\" is written as 12 m",
                                "Record 1, Forward2: \"\" is written as 0",
                                "Record 2, Back1: \"$12.50\" is written as 0",
                                "Record 3, Forward1: \"50.00%\" is written as 50 m",
                            }));
    EXPECT_TRUE(notPlainNumbers(test::documentOf({1, 2, 3, 4}), 5).listed.empty());
}

TEST(ValueReading, AListedLongTextIsQuotedInPartOnceAsInEveryMessage)
{
    auto document = test::documentOf({0, 0, 0, 0});
    // Sixty characters, with different letters at the two ends, so the listed quote shows that
    // twenty were kept from each.
    test::editValueCells(document, {{std::string(30, 'a') + std::string(30, 'b'), "0", "0", "0"}});
    EXPECT_EQ(notPlainNumbers(document, 5).listed,
              (std::vector<std::string>{"Record 1, Forward1: \"" + std::string(20, 'a') + "\u2026" +
                                        std::string(20, 'b') + "\" is written as 0"}));
}

} // namespace
} // namespace tarvel
