/*
 * Checks how long or odd cell texts are shortened and quoted for messages. Lengths count
 * characters of UTF-8 text, not bytes, so a cut never splits a character. The message tests build
 * on the same rules: at most forty characters are quoted, with an ellipsis for the middle, and
 * control characters are escaped.
 */
#include "core/failures.h"
#include "core/text_excerpt.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(TextExcerpt, CutsBetweenCharactersNeverInsideOne)
{
    // "ä" and "€" take two and three bytes.
    const std::tuple<std::string, std::size_t, std::string> cases[] = {
        {"12.5", 10, "12.5"},
        {"12.5", 4, "12.5"},
        {"12.5", 2, "12"},
        {"", 3, ""},
        {"\xC3\xA4x", 1, "\xC3\xA4"},
        {"\xE2\x82\xAC\xE2\x82\xAC", 1, "\xE2\x82\xAC"},
        {"abc", 0, ""},
    };
    for (const auto& [text, count, leading] : cases)
        EXPECT_EQ(leadingCharacters(text, count), leading) << text << ", " << count;
}

TEST(TextExcerpt, ElidesInTheMiddleKeepingBothEnds)
{
    // Half the count, rounded down, is kept at each end, and the ellipsis comes on top: 8 keeps 4
    // and 4, while 5 keeps 2 and 2. The literals are split after the ellipsis because a hex escape
    // would otherwise swallow the digits or letters that follow it.
    const std::tuple<std::string, std::size_t, std::string> cases[] = {
        {"12345678", 8, "12345678"},
        {"123456789", 8,
         "1234\xE2\x80\xA6"
         "6789"},
        {"\xC3\xA4\xC3\xA4\xC3\xA4"
         "bcd",
         4,
         "\xC3\xA4\xC3\xA4\xE2\x80\xA6"
         "cd"},
        {"ab\xE2\x82\xAC\xE2\x82\xAC"
         "cd",
         5,
         "ab\xE2\x80\xA6"
         "cd"},
    };
    for (const auto& [text, count, elided] : cases)
        EXPECT_EQ(elidedInTheMiddle(text, count), elided) << text << ", " << count;
}

TEST(TextExcerpt, AMessageQuotesAtMostFortyCharactersOfACell)
{
    const std::string megabyte = "12" + std::string(1 << 20, '7') + "x";
    // Twenty characters from each end: "12" and eighteen sevens, then nineteen sevens and the "x".
    const auto quoted = '"' + std::string(20, '7').replace(0, 2, "12") + "\xE2\x80\xA6" +
                        std::string(19, '7') + "x\"";
    EXPECT_EQ(notANumber({2, 1}, megabyte).message,
              "Record 3, Back1: " + quoted + " is not a number. Nothing was exported.");
    EXPECT_EQ(valueOutOfRange({0, 2}, megabyte).message,
              "Record 1, Forward2: " + quoted +
                  " is out of the range of a QV value. Nothing was written.");
    // Forty characters or fewer are quoted whole.
    EXPECT_EQ(notANumber({0, 3}, std::string(40, 'a')).message,
              "Record 1, Back2: \"" + std::string(40, 'a') +
                  "\" is not a number. Nothing was exported.");
}

TEST(TextExcerpt, EveryMessageQuotesACellTextOneWayCutBetweenCharactersWithControlsEscaped)
{
    const std::pair<std::string, std::string> cases[] = {
        {"12,5", "\"12,5\""},
        {"", "\"\""},
        {"2\r3\n4\t5", "\"2\\r3\\n4\\t5\""},
        {"\x1b[1m\x7f", "\"\\x1b[1m\\x7f\""},
        // 41 two-byte characters: twenty of them on each side of the ellipsis, never a half.
        {[] {
             // 82 bytes but 41 characters, just one more than is quoted whole.
             std::string text;
             for (int i = 0; i < 41; ++i)
                 text += "\xC3\xA4";
             return text;
         }(),
         [] {
             std::string half;
             for (int i = 0; i < 20; ++i)
                 half += "\xC3\xA4";
             return "\"" + half + "\xE2\x80\xA6" + half + "\"";
         }()},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(quotedCellText(text), quoted) << text;
}

} // namespace
} // namespace tarvel
