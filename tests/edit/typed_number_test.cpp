#include "core/store_rule.h"
#include "edit/typed_number.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace tarvel {
namespace {

constexpr std::int32_t metre = 19685;

TEST(TypedNumberTest, MetresAreReadAsACellsTextIsRead)
{
    const std::pair<const char*, std::int32_t> read[] = {
        {"5", 5 * metre},
        {" 1 2", 12 * metre},
        {"12.5", 246'062},
        {"-1", -metre},
        {"1,5", metre},
        {"12 m", 12 * metre},
        {"&H10", 16 * metre},
        {"2e1", 20 * metre},
        {"-109000", -2'145'665'000},
        {"0", 0},
    };
    for (const auto& [text, fileUnits] : read) {
        const auto typed = typedMetres(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), fileUnits) << text;
    }
}

TEST(TypedNumberTest, TextsThatGiveNoNumberOrNoQvValueAreRefusedWithTheirReason)
{
    const std::pair<const char*, Failure> refused[] = {
        {"abc", {"Not a Number", "\"abc\" does not begin with a number."}},
        {"", {"Not a Number", "\"\" does not begin with a number."}},
        {" m", {"Not a Number", "\" m\" does not begin with a number."}},
        {"200000", {"Value Out of Range", "\"200000\" m is out of the range of a QV value."}},
    };
    for (const auto& [text, failure] : refused) {
        const auto typed = typedMetres(text);
        ASSERT_FALSE(typed) << text;
        EXPECT_EQ(typed.failure(), failure) << text;
    }
}

TEST(TypedNumberTest, AFactorKeepsItsDecimalDigitsExactly)
{
    const std::pair<const char*, ScaleFactor> read[] = {
        {"1.5", {15, -1}},
        {"0.70", {7, -1}},
        {"-2e3", {-2, 3}},
        {"1 000", {1, 3}},
        {"&H10", {16, 0}},
        {"&O17", {15, 0}},
        {"0", {0, 0}},
        {"-0.0", {0, 0}},
        {".000000000000000000001", {1, -21}},
        {"123456789012345678", {123'456'789'012'345'678, 0}},
        {"1234567890.12345678e-3", {123'456'789'012'345'678, -11}},
        {"2x", {2, 0}},
    };
    for (const auto& [text, factor] : read) {
        const auto typed = typedFactor(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), factor) << text;
    }
    const auto tooMany = typedFactor("1234567890123456789");
    ASSERT_FALSE(tooMany);
    EXPECT_EQ(tooMany.failure(),
              (Failure{"Factor Refused",
                       "\"1234567890123456789\" has more than 18 significant digits."}));
    EXPECT_FALSE(typedFactor("&HFFFFFFFFFFFFFFFFF"));
    EXPECT_FALSE(typedFactor("x2"));
}

TEST(TypedNumberTest, AFactorIsTheNumberTheStoreRuleReadsInTheSameText)
{
    for (const char* text :
         {" - 1 . 5 e 2", "1e",    "1e+",   "-.5",   ".5e-3", "&h1F",    "&o777x",
          "+3",           "1.2.3", "1e2e3", "\t\n5", "12,5",  "7 m",     "00012.3400",
          "-0",           "1E+05", "5e-0",  "&H",    "3.",    "-2.5e-1x"}) {
        const auto factor = typedFactor(text);
        ASSERT_TRUE(factor) << text;
        const double value =
            double(factor.value().digits) * std::pow(10.0, double(factor.value().exponent));
        EXPECT_NEAR(value, leadingNumber(text), 1e-12 * std::abs(value)) << text;
    }
}

TEST(TypedNumberTest, ASmoothingWindowIsAnOddWholeNumberOfRecords)
{
    for (const auto& [text, records] : {std::pair{"1", 1}, {"5", 5}, {" 1 1", 11}, {"7e0", 7}}) {
        const auto typed = typedRecordWindow(text);
        ASSERT_TRUE(typed) << text;
        EXPECT_EQ(typed.value(), records) << text;
    }
    for (const char* text : {"abc", ""})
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
