/*
 * Reads decimal numbers as views of their digits and weighs them against file units.
 * scanFieldNumber() splits a number into sign, whole and fraction without copying, so the text
 * must outlive the FieldNumber. keepsValue() asks whether a value, rounded to the field's own
 * number of decimals, is what the field says; storedValue() reckons the units anew;
 * importedValue() tries them in that order. The fixed buffers expect fields no longer than
 * LineStream::longestLine.
 */
#include "field_number.h"

#include "core/display_rule.h"
#include "core/file_units.h"
#include "core/store_rule.h"
#include "line_stream.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tarvel {
namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Whole metres of a 32-bit value have at most six digits.
constexpr std::size_t longestWhole = 6;
// Below 10^9, the value's file units times the scale fit 64 bits.
constexpr std::size_t longestExactFraction = 9;

// Does not check for overflow: callers pass at most 9 digits. No digits give 0.
std::int64_t digitsValue(std::string_view digits)
{
    std::int64_t value = 0;
    for (const char c : digits)
        value = value * 10 + (c - '0');
    return value;
}

// Zero becomes empty, so ".5" and "0.5" have equal wholes.
std::string_view withoutLeadingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

// The magnitude of `fileUnits` in metres to `decimals` places, to the nearest, as digits whose
// last `decimals` are the fraction: digits of long division, then the last one rounded.
// 19685 being odd, no value lies halfway between two such numbers.
std::string_view roundedDigits(std::int64_t magnitude, std::size_t decimals,
                               std::array<char, LineStream::longestLine + 8>& room)
{
    char* end = room.data();
    std::int64_t remainder = magnitude % fileUnitsPerMetre;
    const std::int64_t whole = magnitude / fileUnitsPerMetre;
    // One spare digit in front, for a carry that rounding sends into a new place.
    *end++ = '0';
    char wholeDigits[8];
    const int wholeLength =
        std::snprintf(wholeDigits, sizeof wholeDigits, "%lld", static_cast<long long>(whole));
    end = std::copy(wholeDigits, wholeDigits + wholeLength, end);
    // The remainder stays below 19685, so each step gives one digit, whatever the number of
    // decimals.
    for (std::size_t i = 0; i < decimals; ++i) {
        remainder *= 10;
        *end++ = static_cast<char>('0' + remainder / fileUnitsPerMetre);
        remainder %= fileUnitsPerMetre;
    }
    // 196849 to three decimals gives 09999 with a remainder above half; the carry turns it into
    // 10000, that is 10.000. The spare 0 in front stops the run of nines.
    if (2 * remainder > fileUnitsPerMetre) {
        char* digit = end - 1;
        while (*digit == '9')
            *digit-- = '0';
        ++*digit;
    }
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}

// Compares digits as text, since the scaled number might not fit 64 bits.
bool keepsWithManyDecimals(const FieldNumber& field, std::int32_t fileUnits)
{
    std::array<char, LineStream::longestLine + 8> room;
    const auto decimals = field.fraction.size();
    const auto digits = roundedDigits(std::llabs(std::int64_t{fileUnits}), decimals, room);
    const auto whole = withoutLeadingZeros(digits.substr(0, digits.size() - decimals));
    const auto fraction = digits.substr(digits.size() - decimals);
    const bool zero = whole.empty() && fraction.find_first_not_of('0') == fraction.npos;
    return whole == withoutLeadingZeros(field.whole) && fraction == field.fraction &&
           (zero || field.negative == (fileUnits < 0));
}

} // namespace

// Moves `at` past what it takes. "5." and ".5" pass, a lone sign or point does not. Without
// decimalComma the scan stops at a comma, so "1,5" yields 1.
bool scanFieldNumber(const char*& at, const char* end, bool decimalComma, FieldNumber& number)
{
    const char* const start = at;
    number.negative = false;
    if (at != end && (*at == '+' || *at == '-'))
        number.negative = *at++ == '-';
    const char* const wholeStart = at;
    while (at != end && isDigit(*at))
        ++at;
    number.whole = {wholeStart, static_cast<std::size_t>(at - wholeStart)};
    number.fraction = {};
    if (at != end && (*at == '.' || (decimalComma && *at == ','))) {
        const char* const fractionStart = ++at;
        while (at != end && isDigit(*at))
            ++at;
        number.fraction = {fractionStart, static_cast<std::size_t>(at - fractionStart)};
    }
    number.text = {start, static_cast<std::size_t>(at - start)};
    return !number.whole.empty() || !number.fraction.empty();
}

std::optional<FieldNumber> readFieldNumber(std::string_view text, bool decimalComma)
{
    FieldNumber number;
    const char* at = text.data();
    const char* const end = at + text.size();
    // Text left over after the number, as in "12m", refuses the whole.
    if (!scanFieldNumber(at, end, decimalComma, number) || at != end)
        return std::nullopt;
    return number;
}

bool keepsValue(const FieldNumber& field, std::int32_t fileUnits)
{
    const auto whole = withoutLeadingZeros(field.whole);
    if (whole.size() > longestWhole)
        return false;
    // A whole number is held against the metres as shown; "5." counts as one too.
    if (field.fraction.empty()) {
        const auto metres = digitsValue(whole);
        return (field.negative ? -metres : metres) == metresShown(fileUnits);
    }
    if (field.fraction.size() > longestExactFraction)
        return keepsWithManyDecimals(field, fileUnits);
    const std::int64_t magnitude = std::llabs(std::int64_t{fileUnits});
    std::int64_t scale = 1;
    for (std::size_t i = 0; i < field.fraction.size(); ++i)
        scale *= 10;
    // Adding half the divisor rounds to the nearest: 20000 units at two decimals give 4019685 /
    // 39370 = 102, so "1.02" keeps them.
    const std::int64_t rounded =
        (2 * magnitude * scale + fileUnitsPerMetre) / (2 * std::int64_t{fileUnitsPerMetre});
    const std::int64_t number = digitsValue(whole) * scale + digitsValue(field.fraction);
    // Zero has no sign: "-0.00" keeps 1 unit, which rounds to 0.
    return number == rounded && (number == 0 || field.negative == (fileUnits < 0));
}

std::optional<std::int32_t> storedValue(const FieldNumber& field)
{
    // The store rule reads "." as the point; the field's own point may have been a comma.
    std::array<char, LineStream::longestLine + 2> text;
    char* end = text.data();
    if (field.negative)
        *end++ = '-';
    end = std::copy(field.whole.begin(), field.whole.end(), end);
    *end++ = '.';
    end = std::copy(field.fraction.begin(), field.fraction.end(), end);
    return storedFileUnits({text.data(), static_cast<std::size_t>(end - text.data())});
}

std::optional<std::int32_t> importedValue(const FieldNumber& field, std::int32_t fileUnits)
{
    // Tried first, so that a rounded field does not move the value: "1.00" leaves 19700 as it is,
    // where storing would give 19685.
    if (keepsValue(field, fileUnits))
        return fileUnits;
    return storedValue(field);
}

} // namespace tarvel
