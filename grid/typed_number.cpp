/*
 * Turns typed text into a length in file units, a scale factor or an odd record window, or into a
 * Failure that quotes the text. Each of the three entry points first checks, on a copy without
 * blanks, that a number begins the text, so whatever goes wrong later can be reported as a matter
 * of range, digits or parity. The factor is worked out on decimal digits and an integer exponent,
 * never in floating point, so no digit is lost to rounding.
 */
#include "typed_number.h"

#include "core/decimal_text.h"
#include "core/store_rule.h"
#include "core/text_excerpt.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace tarvel {
namespace {

// Enough of a typed text to recognise it.
constexpr std::size_t quotedCharacters = 40;
// Capping at this value after every digit keeps exponent * 10 + 9 far inside 64 bits, however many
// digits are typed.
constexpr std::int64_t exponentLimit = 1'000'000'000;

std::string quoted(std::string_view text)
{
    return "\"" + elidedInTheMiddle(text, quotedCharacters) + "\"";
}

// Blanks go from between digits too, so "1 000" is read as 1000.
std::string withoutSkippedCharacters(std::string_view text)
{
    std::string kept;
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
    // Larger than either base, so the one test digit >= base ends a number both at a foreign
    // character and at a digit too high for it, such as 8 after &O.
    return std::numeric_limits<int>::max();
}

// &H or &O before the digits of a whole number.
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

// A base prefix is enough without digits: "&H" passes, and typedFactor reads it as 0.
bool beginsWithNumber(std::string_view kept)
{
    return wholeNumberBase(kept) || scanDecimal(kept).length > 0;
}

Failure noNumber(std::string_view text)
{
    return {"Not a Number", quoted(text) + " does not begin with a number."};
}

Failure tooManyDigits(std::string_view text)
{
    return {"Factor Refused", quoted(text) + " has more than " + std::to_string(factorDigits) +
                                  " significant digits."};
}

} // namespace

Outcome<std::int32_t> typedMetres(std::string_view text)
{
    if (!beginsWithNumber(withoutSkippedCharacters(text)))
        return noNumber(text);
    const auto fileUnits = storedFileUnits(text);
    if (!fileUnits)
        return Failure{"Value Out of Range",
                       quoted(text) + " m is out of the range of a QV value."};
    return *fileUnits;
}

// The result is a whole number times a power of ten, without trailing zeros. "-12.50e3" gives
// digits 1250 and exponent 3 - 2 = 1; dropping the zero leaves 125 and exponent 2, so -125 and 2.
Outcome<ScaleFactor> typedFactor(std::string_view text)
{
    const std::string kept = withoutSkippedCharacters(text);
    if (!beginsWithNumber(kept))
        return noNumber(text);
    std::string digits;
    bool negative = false;
    std::int64_t exponent = 0;
    if (const auto base = wholeNumberBase(kept)) {
        // A whole number: its digits in decimal, found as the store rule finds them.
        unsigned long long whole = 0;
        for (const char c : std::string_view(kept).substr(2)) {
            const int digit = digitValue(c);
            if (digit >= *base)
                break;
            // Tested before multiplying, since unsigned arithmetic would wrap silently: sixteen F
            // digits after &H still fit, a seventeenth is refused.
            if (whole > (std::numeric_limits<unsigned long long>::max() - digit) / *base)
                return tooManyDigits(text);
            whole = whole * *base + digit;
        }
        digits = std::to_string(whole);
    } else {
        const auto number = scanDecimal(kept);
        negative = number.negative;
        digits = std::string(number.whole) + std::string(number.fraction);
        exponent = exponentAt(std::string_view(kept).substr(number.length)) -
                   static_cast<std::int64_t>(number.fraction.size());
    }
    // With nothing but zeros the search gives npos, and the min turns that into erasing the whole
    // string. Zero then has one form, whatever its sign or exponent.
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return ScaleFactor{0, 0};
    // A nonzero digit is certain here, so the search can't fail. "1200" has its last one at 1,
    // which adds 2 to the exponent.
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - last - 1);
    digits.erase(last + 1);
    // Must come before stoll, which throws on a number too large for it; any 18 digits fit, but
    // not every 19.
    if (digits.size() > static_cast<std::size_t>(factorDigits))
        return tooManyDigits(text);
    const std::int64_t magnitude = std::stoll(digits);
    return ScaleFactor{negative ? -magnitude : magnitude, exponent};
}

Outcome<int> typedRecordWindow(std::string_view text)
{
    const std::string kept = withoutSkippedCharacters(text);
    if (!beginsWithNumber(kept))
        return noNumber(text);
    const double records = leadingNumber(text);
    // The range is tested first because casting a double outside int's range is undefined; written
    // as a negation, the test refuses NaN too. 5.5 fails against its cast 5, and 4 fails as even.
    if (!(records >= 1 && records <= std::numeric_limits<int>::max()) ||
        records != static_cast<int>(records) || static_cast<int>(records) % 2 == 0)
        return Failure{"Window Refused", quoted(text) +
                                             " is no odd whole number of records, 1 or more: the "
                                             "window is centred on each value."};
    return static_cast<int>(records);
}

} // namespace tarvel
