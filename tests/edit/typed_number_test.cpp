/*
 * Checks how numbers typed into a dialog are read: as metres turned into file units, as a decimal
 * text, as an exact scale factor and as a count of records for smoothing. Text that is no number
 * is refused with a title and message, and so is a number outside what its use allows. A decimal
 * comma reads like a decimal point, but a text may hold just one of the two. Most tests walk a
 * table of texts and name the text in a failure.
 */
#include "core/store_rule.h"
#include "edit/typed_number.h"
#include "../support/metre.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>

namespace tarvel {
namespace {

using test::metre;

TEST(TypedNumberTest, ADialogReadsADecimalPointOrALoneDecimalCommaAndRefusesAnyOtherText)
{
    // An empty expectation means the text is refused. A metre is 19685 file units, so \",5\" is
    // 9842.5 and goes to the even 9842, and 2,5E-1 is 4921.25 and gives 4921. Blanks and a TAB
    // around the number are allowed, blanks inside it are not.
    const std::pair<const char*, std::optional<std::int32_t>> read[] = {
        {"1,5", 29528}, // 1.5 m is 29527.5 file units: the even one
        {"1.5", 29528},
        {"1,5,0", std::nullopt},
        {"1.5,0", std::nullopt},
        {" 2", 2 * metre},
        {"2 m", std::nullopt},
        {"", std::nullopt},
        {"abc", std::nullopt},
        {"-1", -metre},
        {"+3\t", 3 * metre},
        {",5", 9842},
        {"5.", 5 * metre},
        {"2e1", 20 * metre},
        {"2,5E-1", 4921},
        {" 1 2", std::nullopt},
        {"&H10", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"-", std::nullopt},
        {"-109000", -2'145'665'000},
    };
    for (const auto& [text, fileUnits] : read) {
        const auto typed = typedMetres(text);
        // Both sides must agree on success before value() or failure() is called below; otherwise
        // the test stops here.
        ASSERT_EQ(bool(typed), fileUnits.has_value()) << text;
        if (fileUnits)
            EXPECT_EQ(typed.value(), *fileUnits) << text;
        else
            EXPECT_EQ(typed.failure(),
                      (Failure{"Not a Number", "\"" + std::string(text) +
                                                   "\" is not a number. Type digits with a "
                                                   "decimal point or a decimal comma, such as 1.5 "
                                                   "or 1,5."}))
                << text;
    }
}

TEST(TypedNumberTest, TheReadTextIsTheNumberWithAPointAndNoBlanks)
{
    // The comma turns into a point and the outer blanks go, but an exponent stays as typed: 3e2 is
    // not written out as 300.
    const std::pair<const char*, const char*> read[] = {
        {"1,5", "1.5"}, {"  -0,25 ", "-0.25"}, {"7", "7"}, {"3e2", "3e2"}};
    for (const auto& [text, number] : read) {
        const auto typed = typedDecimal(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), number) << text;
    }
}

TEST(TypedNumberTest, MetresBeyondAQvValueAreRefusedWithTheirReason)
{
    // 200,000 m would be 3,937,000,000 file units, beyond the 2,147,483,647 that 32 bits hold. The
    // text is a proper number, so the refusal has another title than \"Not a Number\".
    const auto typed = typedMetres("200000");
    ASSERT_FALSE(typed);
    EXPECT_EQ(typed.failure(),
              (Failure{"Value Out of Range", "\"200000\" m is out of the range of a QV value."}));
}

TEST(TypedNumberTest, AFactorKeepsItsDecimalDigitsExactly)
{
    // The value is digits times 10 to the exponent, with closing zeros dropped, so 0.70 gives {7,
    // -1}, and zero is {0, 0} whatever its sign. In 1234567890.12345678e-3 the 8 decimals and the
    // typed -3 add up to the exponent -11.
    const std::pair<const char*, ScaleFactor> read[] = {
        {"1.5", {15, -1}},
        {"1,5", {15, -1}},
        {"0.70", {7, -1}},
        {"-2e3", {-2, 3}},
        {"0", {0, 0}},
        {"-0.0", {0, 0}},
        {".000000000000000000001", {1, -21}},
        {"123456789012345678", {123'456'789'012'345'678, 0}},
        {"1234567890.12345678e-3", {123'456'789'012'345'678, -11}},
        {"1234567890,12345678e-3", {123'456'789'012'345'678, -11}},
    };
    for (const auto& [text, factor] : read) {
        const auto typed = typedFactor(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), factor) << text;
    }
    // One digit more than the 18 accepted in the table above.
    const auto tooMany = typedFactor("1234567890123456789");
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.failure(),
              (Failure{"Factor Refused",
                       "\"1234567890123456789\" has more than 18 significant digits."}));
    for (const char* text : {"2x", "x2", "1 000", "&H10", "1.000,5"})
        EXPECT_EQ(typedFactor(text).failure().title, "Not a Number") << text;
}

TEST(TypedNumberTest, AFactorIsTheNumberTheStoreRuleReadsInTheSameText)
{
    for (const char* text : {"-.5", ".5e-3", "+3", "\t5", "12.5", "00012.3400", "-0", "1E+05",
                             "5e-0", "3.", "-2.5e-1"}) {
        const auto factor = typedFactor(text);
        ASSERT_TRUE(factor) << text;
        // Puts the factor back together as a double, 12.5 being 125 times 10 to the -1.
        const double value =
            double(factor.value().digits) * std::pow(10.0, double(factor.value().exponent));
        // The power and the product may round, so the tolerance grows with the value. For \"-0\"
        // it is 0, and both readings must be exactly zero.
        EXPECT_NEAR(value, leadingNumber(text), 1e-12 * std::abs(value)) << text;
    }
}

TEST(TypedNumberTest, ASmoothingWindowIsAnOddWholeNumberOfRecords)
{
    // The number may be typed in other forms, such as 7e0, as long as its value is whole, odd and
    // positive.
    for (const auto& [text, records] : {std::pair{"1", 1}, {"5", 5}, {" 11 ", 11}, {"7e0", 7}}) {
        const auto typed = typedRecordWindow(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), records) << text;
    }
    // These texts are no numbers; here just the refusal counts, not its wording.
    for (const char* text : {"abc", "", "5 records", "1 1"})
        EXPECT_FALSE(typedRecordWindow(text)) << text;
    // A number that is no such window is refused in the command's own words.
    for (const char* text : {"4", "0", "-3", "2.5", "1e10"}) {
        const auto typed = typedRecordWindow(text);
        ASSERT_FALSE(typed) << text;
        EXPECT_EQ(typed.failure(),
                  (Failure{"Smooth", "Smooth takes an odd number of records, such as 3 or 5."}))
            << text;
    }
}

} // namespace
} // namespace tarvel
