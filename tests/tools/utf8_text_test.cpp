// Names of any bytes in messages and JSON: what is not UTF-8 shows as U+FFFD, byte by byte.

#include "tools/utf8_text.h"

#include <gtest/gtest.h>

namespace tarvel {
namespace {

TEST(Utf8Text, EveryByteOfNoWellFormedCharacterBecomesAReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    const std::pair<std::string, std::string> cases[] = {
        {"oval.3do", "oval.3do"},
        {"\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8F\x81", "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x8F\x81"},
        {"bad\xFF.3do", "bad" + replacement + ".3do"},
        {"\xC3", replacement},                                     // cut short
        {"\xC3(", replacement + "("},                              // no continuation
        {"\xC0\xAF", replacement + replacement},                   // overlong
        {"\xE0\x80\xAF", replacement + replacement + replacement}, // overlong
        {"\xED\xA0\x80", replacement + replacement + replacement}, // a surrogate
        {"\xF4\x90\x80\x80", replacement + replacement + replacement + replacement}, // > U+10FFFF
        {"\x80", replacement},
    };
    for (const auto& [bytes, shown] : cases)
        EXPECT_EQ(withReplacementCharacters(bytes), shown) << bytes;
}

} // namespace
} // namespace tarvel
