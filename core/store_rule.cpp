#include "store_rule.h"

#include "decimal_text.h"
#include "file_units.h"
#include "leading_number_parts.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace tarvel {
namespace {

// Far beyond any QV value, and well inside the normal range of a double.
constexpr std::int64_t largestMagnitudeOrder = 300;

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
    if (const auto base = wholeNumberBase(rest))
        return wholeNumber(rest.substr(2), *base);
    const auto number = scanDecimal(rest);
    if (number.length == 0)
        return 0;
    return decimalValue(number, exponentAt(rest.substr(number.length)));
}

std::optional<std::int32_t> fileUnitsOfMetres(double metres)
{
    // The default rounding of the floating-point environment sends halves to the even neighbour.
    const double nearest = std::nearbyint(metres * fileUnitsPerMetre);
    if (!(nearest >= std::numeric_limits<std::int32_t>::min() &&
          nearest <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(nearest);
}

std::optional<std::int32_t> storedFileUnits(std::string_view cellText)
{
    return fileUnitsOfMetres(leadingNumber(cellText));
}

} // namespace tarvel
