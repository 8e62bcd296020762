/*
 * Splits a leading decimal number into views of the caller's text, which must outlive the result.
 * "-12.5x" gives negative, whole "12", fraction "5" and length 5; the "x" is left to the caller.
 */
#include "decimal_text.h"

namespace tarvel {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view digitsAt(std::string_view text, std::size_t from)
{
    auto end = from;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    return text.substr(from, end - from);
}

} // namespace

DecimalText scanDecimal(std::string_view text)
{
    DecimalText number;
    std::size_t next = 0;
    if (next < text.size() && (text[next] == '+' || text[next] == '-'))
        number.negative = text[next++] == '-';
    number.whole = digitsAt(text, next);
    next += number.whole.size();
    if (next < text.size() && text[next] == '.') {
        number.fraction = digitsAt(text, next + 1);
        next += 1 + number.fraction.size();
    }
    // A sign or point without digits is no number, while "12." and ".5" are.
    if (number.whole.empty() && number.fraction.empty())
        return {};
    number.length = next;
    return number;
}

} // namespace tarvel
