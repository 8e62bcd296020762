/*
 * Turns text typed into a dialog into a decimal string, file units, an exact factor or a record
 * window, or into a failure that says why not. The other three readers go through typedDecimal
 * first, so the grammar and the comma are dealt with once and they handle only numbers written
 * with a point. Metres and factors are worked out from that string; only the window goes through a
 * double.
 */
#include "typed_number.h"

#include "core/decimal_text.h"
#include "core/leading_number_parts.h"
#include "core/store_rule.h"
#include "core/text_excerpt.h"

#include <algorithm>
#include <limits>
#include <string>

namespace tarvel {
namespace {

bool isBlank(char c)
{
    // A line feed is no blank here, so "1" followed by one is refused.
    return c == ' ' || c == '\t';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits at `at`; moves past them.
std::size_t skipDigits(std::string_view text, std::size_t& at)
{
    const std::size_t start = at;
    while (at < text.size() && isDigit(text[at]))
        ++at;
    return at - start;
}

// Whether `text` is a decimal number whole, with `separator` as its only decimal separator.
bool isDecimalNumber(std::string_view text, char separator)
{
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        ++at;
    std::size_t digits = skipDigits(text, at);
    if (at < text.size() && text[at] == separator) {
        ++at;
        digits += skipDigits(text, at);
    }
    // Digits on either side of the separator are enough: ".5" and "5." pass, "." and "+" do not.
    if (digits == 0)
        return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            ++at;
        if (skipDigits(text, at) == 0)
            return false;
    }
    // Anything left over refuses the text: "1.5.0" stops at its second point and "2 m" at the
    // blank.
    return at == text.size();
}

Failure tooManyDigits(std::string_view text)
{
    return {"Factor Refused", quotedCellText(text) + " has more than " +
                                  std::to_string(factorDigits) + " significant digits."};
}

} // namespace

Outcome<std::string> typedDecimal(std::string_view text)
{
    std::string_view number = text;
    while (!number.empty() && isBlank(number.front()))
        number.remove_prefix(1);
    while (!number.empty() && isBlank(number.back()))
        number.remove_suffix(1);
    // A comma is the decimal separator only where no point could be: "1,5" but not "1.5,0".
    const bool comma = number.find('.') == std::string_view::npos;
    if (!isDecimalNumber(number, '.') && !(comma && isDecimalNumber(number, ',')))
        return Failure{"Not a Number", quotedCellText(text) +
                                           " is not a number. Type digits with a decimal point "
                                           "or a decimal comma, such as 1.5 or 1,5."};
    std::string read(number);
    std::ranges::replace(read, ',', '.');
    return read;
}

Outcome<std::int32_t> typedMetres(std::string_view text)
{
    const auto number = typedDecimal(text);
    if (!number)
        return number.failure();
    const auto fileUnits = storedFileUnits(number.value());
    if (!fileUnits)
        return Failure{"Value Out of Range",
                       quotedCellText(text) + " m is out of the range of a QV value."};
    return *fileUnits;
}

// Keeps the digits as an integer and moves the decimal point into the exponent. "1.50e2" gives
// digits 150 and exponent 2 - 2 = 0; dropping the last zero leaves 15 x 10^1.
Outcome<ScaleFactor> typedFactor(std::string_view text)
{
    const auto typed = typedDecimal(text);
    if (!typed)
        return typed.failure();
    const std::string_view read = typed.value();
    const auto number = scanDecimal(read);
    std::string digits = std::string(number.whole) + std::string(number.fraction);
    std::int64_t exponent =
        exponentAt(read.substr(number.length)) - static_cast<std::int64_t>(number.fraction.size());
    // When every digit is zero the search gives npos, and the min makes that erase the whole
    // string. Zero then returns early, so the search for the last nonzero digit below always finds
    // one.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return ScaleFactor{0, 0};
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - last - 1);
    digits.erase(last + 1);
    // Counted after the zeros at both ends are gone, so 1 followed by thirty zeros is one digit.
    // The limit also keeps stoll within 64 bits.
    if (digits.size() > static_cast<std::size_t>(factorDigits))
        return tooManyDigits(text);
    const std::int64_t magnitude = std::stoll(digits);
    return ScaleFactor{number.negative ? -magnitude : magnitude, exponent};
}

Outcome<int> typedRecordWindow(std::string_view text)
{
    const auto typed = typedDecimal(text);
    if (!typed)
        return typed.failure();
    const double records = leadingNumber(typed.value());
    // The range test comes before the casts, since casting a double that int cannot hold is
    // undefined, and its negated form refuses NaN too. "3.0" passes; "2.5" and "1e1" are refused,
    // the latter as an even 10.
    if (!(records >= 1 && records <= std::numeric_limits<int>::max()) ||
        records != static_cast<int>(records) || static_cast<int>(records) % 2 == 0)
        return Failure{"Smooth", "Smooth takes an odd number of records, such as 3 or 5."};
    return static_cast<int>(records);
}

} // namespace tarvel
