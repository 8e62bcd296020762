#include "store_rule.h"

#include "decimal_text.h"
#include "file_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tarvel {
namespace {

// Far beyond any QV value, and well inside the normal range of a double.
constexpr std::int64_t largestMagnitudeOrder = 300;
constexpr std::int64_t exponentLimit = 1'000'000'000;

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
    return std::numeric_limits<int>::max();
}

// The digits of `base` at the start of `text`, as a whole number. Beyond 2^53 the value is no
// longer exact, but it is then far outside any QV value anyway.
double wholeNumber(std::string_view text, int base)
{
    double value = 0;
    for (const char c : text) {
        const int digit = digitValue(c);
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    return value;
}

// The exponent after a decimal number, "E-3" or "e12"; 0 when none follows.
std::int64_t exponentAt(std::string_view text)
{
    if (text.empty() || (text[0] != 'E' && text[0] != 'e'))
        return 0;
    std::size_t next = 1;
    const bool negative = next < text.size() && text[next] == '-';
    if (next < text.size() && (text[next] == '+' || text[next] == '-'))
        ++next;
    std::int64_t exponent = 0;
    for (; next < text.size() && text[next] >= '0' && text[next] <= '9'; ++next)
        exponent = std::min(exponent * 10 + (text[next] - '0'), exponentLimit);
    return negative ? -exponent : exponent;
}

// The power of ten just above the number's magnitude: 3 for 123.4, -1 for 0.05; nothing when
// every digit is 0.
std::optional<std::int64_t> magnitudeOrder(const DecimalText& number, std::int64_t exponent)
{
    if (const auto first = number.whole.find_first_not_of('0'); first != std::string_view::npos)
        return static_cast<std::int64_t>(number.whole.size() - first) + exponent;
    if (const auto first = number.fraction.find_first_not_of('0'); first != std::string_view::npos)
        return exponent - static_cast<std::int64_t>(first);
    return std::nullopt;
}

double decimalValue(const DecimalText& number, std::int64_t exponent)
{
    const double sign = number.negative ? -1.0 : 1.0;
    const auto order = magnitudeOrder(number, exponent);
    if (!order || *order < -largestMagnitudeOrder)
        return sign * 0.0;
    if (*order > largestMagnitudeOrder)
        return sign * std::numeric_limits<double>::infinity();
    // The digits as from_chars reads them; within these orders it always yields a normal double.
    std::string digits(number.negative ? "-" : "");
    digits += number.whole.empty() ? "0" : number.whole;
    if (!number.fraction.empty()) {
        digits += '.';
        digits += number.fraction;
    }
    digits += 'e';
    digits += std::to_string(exponent);
    double value = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

} // namespace

double leadingNumber(std::string_view text)
{
    const std::string kept = withoutSkippedCharacters(text);
    const std::string_view rest(kept);
    if (rest.size() >= 2 && rest[0] == '&') {
        if (rest[1] == 'H' || rest[1] == 'h')
            return wholeNumber(rest.substr(2), 16);
        if (rest[1] == 'O' || rest[1] == 'o')
            return wholeNumber(rest.substr(2), 8);
    }
    const auto number = scanDecimal(rest);
    if (number.length == 0)
        return 0;
    return decimalValue(number, exponentAt(rest.substr(number.length)));
}

std::optional<std::int32_t> storedFileUnits(std::string_view cellText)
{
    // The default rounding of the floating-point environment sends halves to the even neighbour.
    const double nearest = std::nearbyint(leadingNumber(cellText) * fileUnitsPerMetre);
    if (!(nearest >= std::numeric_limits<std::int32_t>::min() &&
          nearest <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(nearest);
}

} // namespace tarvel
