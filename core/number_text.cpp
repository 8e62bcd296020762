/*
 * Writes an integer straight from to_chars, while a double is first split into 15 digits and a
 * power of ten, which the digits overload lays out without an exponent.
 */
#include "number_text.h"

#include <charconv>
#include <cmath>

namespace tarvel {

std::string numberText(std::int64_t number)
{
    // The longest value, the lowest 64-bit integer, takes 20 characters.
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, number).ptr;
    return (number < 0 ? "" : " ") + std::string(buffer, end);
}

std::string numberText(double number)
{
    // Infinities and NaN have no digits to lay out and give " 0", as negative zero does.
    if (number == 0 || !std::isfinite(number))
        return numberText(std::int64_t{0});
    // "d.dddddddddddddde+x": the 15 significant digits and the decimal exponent of the first.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(number),
                                   std::chars_format::scientific, 14)
                         .ptr;
    const std::string_view scientific(buffer, static_cast<std::size_t>(end - buffer));
    const auto e = scientific.find('e');
    std::string digits;
    digits += scientific[0];
    digits += scientific.substr(2, e - 2);
    int exponent = 0;
    // from_chars accepts a minus but no plus, so a plus is stepped over.
    std::from_chars(scientific.data() + e + (scientific[e + 1] == '+' ? 2 : 1),
                    scientific.data() + scientific.size(), exponent);
    // 250 arrives as "250000000000000" and 2 - 14 = -12; dropping 13 zeros leaves "25" and 1, so "
    // 250".
    return numberText(number < 0, digits, exponent - 14);
}

std::string numberText(bool negative, std::string_view digits, int exponent)
{
    while (digits.size() > 1 && digits.front() == '0')
        digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '0' && digits.size() > 1) {
        digits.remove_suffix(1);
        ++exponent;
    }
    if (digits == "0")
        return " 0";

    std::string text(1, negative ? '-' : ' ');
    const auto length = static_cast<int>(digits.size());
    if (exponent >= 0) {
        text += digits;
        text.append(static_cast<std::size_t>(exponent), '0');
    } else if (-exponent >= length) {
        // The point precedes all digits: "5" with -2 gives ".05".
        text += '.';
        text.append(static_cast<std::size_t>(-exponent - length), '0');
        text += digits;
    } else {
        // The point falls among the digits: "125" with -1 gives "12.5".
        text += digits.substr(0, static_cast<std::size_t>(length + exponent));
        text += '.';
        text += digits.substr(static_cast<std::size_t>(length + exponent));
    }
    return text;
}

} // namespace tarvel
