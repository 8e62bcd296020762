/*
 * Picks number text apart by comparing characters directly, so the locale has no say; blanks are
 * stripped first, because the other functions look only at adjoining characters.
 */
#include "leading_number_parts.h"

#include <algorithm>
#include <limits>

namespace tarvel {

std::string withoutSkippedCharacters(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n')
            kept += c;
    return kept;
}

int digitValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    // Larger than any base, so one comparison with the base rejects the character.
    return std::numeric_limits<int>::max();
}

std::optional<int> wholeNumberBase(std::string_view text)
{
    if (text.size() < 2 || text[0] != '&')
        return std::nullopt;
    if (text[1] == 'H' || text[1] == 'h')
        return 16;
    if (text[1] == 'O' || text[1] == 'o')
        return 8;
    return std::nullopt;
}

std::int64_t exponentAt(std::string_view text)
{
    constexpr std::int64_t exponentLimit = 1'000'000'000;
    if (text.empty() || (text[0] != 'E' && text[0] != 'e'))
        return 0;
    // A sign or digits may be absent: "E" and "E-" both give 0.
    std::size_t next = 1;
    const bool negative = next < text.size() && text[next] == '-';
    if (next < text.size() && (text[next] == '+' || text[next] == '-'))
        ++next;
    std::int64_t exponent = 0;
    // Capped at each step, so a long run of digits cannot overflow the product.
    for (; next < text.size() && text[next] >= '0' && text[next] <= '9'; ++next)
        exponent = std::min(exponent * 10 + (text[next] - '0'), exponentLimit);
    return negative ? -exponent : exponent;
}

} // namespace tarvel
