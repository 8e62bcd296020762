#include "field_number.h"

#include "core/display_rule.h"
#include "core/file_units.h"
#include "core/shortest_metres.h"
#include "core/store_rule.h"
#include "line_stream.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>

namespace tarvel {
namespace {

// Twice a value's file units times 10^28 and more than 19 digits: beyond 64 bits.
__extension__ using Wide = unsigned __int128;

// Whole metres of a 32-bit value have at most six digits.
constexpr std::size_t longestWhole = 6;
// Below 10^9, twice the value's file units times the scale fit 64 bits.
constexpr std::size_t mostNarrowDecimals = 9;
// Below 10^28 they fit 128.
constexpr std::size_t mostWideDecimals = 28;
// Whole numbers up to 2^53 and powers of ten up to 10^22 are exact in a double.
constexpr std::uint64_t mostExactDouble = std::uint64_t{1} << 53;
constexpr std::array<double, 23> exactPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                  1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

constexpr auto powersOfTen = [] {
    std::array<Wide, mostWideDecimals + 1> powers{};
    Wide power = 1;
    for (auto& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view withoutLeadingZeros(std::string_view digits)
{
    while (!digits.empty() && digits.front() == '0')
        digits.remove_prefix(1);
    return digits;
}

// What the export writes for the value: whole metres floored in a .qv file, the shortest exact
// decimal in a CSV file.
ShortestDecimal exportedDecimal(std::int32_t fileUnits, ValuesForm form)
{
    if (form == ValuesForm::qv)
        return {metresShown(fileUnits), 0};
    return shortestDecimal(fileUnits);
}

// Whether the field's number is `magnitude` / 10^(its decimals), of that sign; zero has none.
template <typename Number> bool isNumber(const FieldNumber& field, Number magnitude, bool negative)
{
    return field.digits == magnitude && (magnitude == 0 || field.negative == negative);
}

// The rule on the field's digits as one whole number, in `Number` arithmetic wide enough for
// its decimals.
template <typename Number>
bool keepsByDigits(const FieldNumber& field, std::int32_t fileUnits, ValuesForm form)
{
    const auto decimals = field.fraction.size();
    const auto scale = static_cast<Number>(powersOfTen[decimals]);
    const auto magnitude = static_cast<Number>(std::llabs(std::int64_t{fileUnits}));
    // 19685 being odd, no value lies halfway between two numbers of these decimals: halves to
    // even and halves up round it alike.
    const Number nearest = (2 * magnitude * scale + fileUnitsPerMetre) / (2 * fileUnitsPerMetre);
    if (isNumber(field, nearest, fileUnits < 0))
        return true;
    const auto exported = exportedDecimal(fileUnits, form);
    const auto exportedMagnitude = static_cast<Number>(std::llabs(exported.scaled));
    const auto exportedDecimals = static_cast<std::size_t>(exported.decimals);
    if (decimals >= exportedDecimals)
        return isNumber(field,
                        exportedMagnitude *
                            static_cast<Number>(powersOfTen[decimals - exportedDecimals]),
                        exported.scaled < 0);
    const auto dropped = static_cast<Number>(powersOfTen[exportedDecimals - decimals]);
    return isNumber(field, (exportedMagnitude + dropped / 2) / dropped, exported.scaled < 0);
}

// The magnitude of `fileUnits` in metres to `decimals` places, to the nearest, as digits whose
// last `decimals` are the fraction: digits of long division, then the last one rounded.
std::string_view roundedDigits(std::int64_t magnitude, std::size_t decimals,
                               std::array<char, LineStream::longestLine + 8>& room)
{
    char* end = room.data();
    std::int64_t remainder = magnitude % fileUnitsPerMetre;
    const std::int64_t whole = magnitude / fileUnitsPerMetre;
    // One spare digit in front, for a carry that rounding sends into a new place.
    *end++ = '0';
    end = std::to_chars(end, end + 8, whole).ptr;
    for (std::size_t i = 0; i < decimals; ++i) {
        remainder *= 10;
        *end++ = static_cast<char>('0' + remainder / fileUnitsPerMetre);
        remainder %= fileUnitsPerMetre;
    }
    if (2 * remainder > fileUnitsPerMetre) {
        char* digit = end - 1;
        while (*digit == '9')
            *digit-- = '0';
        ++*digit;
    }
    return {room.data(), static_cast<std::size_t>(end - room.data())};
}

// Whether a field of these digits, `negative` or not, is the number whose digits these are,
// with `decimals` places.
bool isDigitsNumber(const FieldNumber& field, std::string_view digits, std::size_t decimals,
                    bool negative)
{
    const auto whole = withoutLeadingZeros(digits.substr(0, digits.size() - decimals));
    const auto fraction = digits.substr(digits.size() - decimals);
    const auto beyond = field.fraction.substr(std::min(decimals, field.fraction.size()));
    const bool zero = whole.empty() && fraction.find_first_not_of('0') == fraction.npos;
    return field.fraction.size() >= decimals && whole == withoutLeadingZeros(field.whole) &&
           field.fraction.starts_with(fraction) && beyond.find_first_not_of('0') == beyond.npos &&
           (zero || field.negative == negative);
}

// The rule for a field of more digits than 64 bits or decimals than 128 bits reckon with, on
// digit strings. Such a field has at least 14 decimals, more than the export writes.
bool keepsByDigitStrings(const FieldNumber& field, std::int32_t fileUnits, ValuesForm form)
{
    if (withoutLeadingZeros(field.whole).size() > longestWhole)
        return false;
    std::array<char, LineStream::longestLine + 8> room;
    const auto decimals = field.fraction.size();
    const auto digits = roundedDigits(std::llabs(std::int64_t{fileUnits}), decimals, room);
    if (isDigitsNumber(field, digits, decimals, fileUnits < 0))
        return true;
    const auto exported = exportedDecimal(fileUnits, form);
    // Zeros in front, so that the places always have a whole part before them.
    char text[32];
    std::fill(text, text + 8, '0');
    const auto end = std::to_chars(text + 8, text + sizeof text, std::llabs(exported.scaled)).ptr;
    const std::string_view exportedDigits(text, static_cast<std::size_t>(end - text));
    return isDigitsNumber(field, exportedDigits, static_cast<std::size_t>(exported.decimals),
                          exported.scaled < 0);
}

// The store rule's reading of the field, through its text: the digits as from_chars reads them.
std::optional<std::int32_t> storedByText(const FieldNumber& field)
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

} // namespace

bool scanFieldNumber(const char*& at, const char* end, bool decimalComma, FieldNumber& number)
{
    const char* const start = at;
    number.negative = false;
    number.digits = 0;
    number.significantDigits = 0;
    if (at != end && (*at == '+' || *at == '-'))
        number.negative = *at++ == '-';
    const auto takeDigits = [&] {
        const char* const first = at;
        for (; at != end && isDigit(*at); ++at) {
            if (number.significantDigits == 0 && *at == '0')
                continue;
            if (++number.significantDigits <= FieldNumber::mostExactDigits)
                number.digits = number.digits * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        return std::string_view(first, static_cast<std::size_t>(at - first));
    };
    number.whole = takeDigits();
    number.fraction = {};
    if (at != end && (*at == '.' || (decimalComma && *at == ','))) {
        ++at;
        number.fraction = takeDigits();
    }
    number.text = {start, static_cast<std::size_t>(at - start)};
    return !number.whole.empty() || !number.fraction.empty();
}

std::optional<FieldNumber> readFieldNumber(std::string_view text, bool decimalComma)
{
    FieldNumber number;
    const char* at = text.data();
    const char* const end = at + text.size();
    if (!scanFieldNumber(at, end, decimalComma, number) || at != end)
        return std::nullopt;
    return number;
}

bool keepsValue(const FieldNumber& field, std::int32_t fileUnits, ValuesForm form)
{
    const auto decimals = field.fraction.size();
    if (field.significantDigits > FieldNumber::mostExactDigits || decimals > mostWideDecimals)
        return keepsByDigitStrings(field, fileUnits, form);
    if (decimals <= mostNarrowDecimals)
        return keepsByDigits<std::uint64_t>(field, fileUnits, form);
    return keepsByDigits<Wide>(field, fileUnits, form);
}

std::optional<std::int32_t> storedValue(const FieldNumber& field)
{
    const auto decimals = field.fraction.size();
    if (field.significantDigits <= FieldNumber::mostExactDigits &&
        field.digits <= mostExactDouble && decimals < exactPowersOfTen.size()) {
        // Both exact, so that one division rounds the field's number as from_chars rounds it
        // from the field's text: the store rule's own reading.
        const double metres = static_cast<double>(field.digits) / exactPowersOfTen[decimals];
        return fileUnitsOfMetres(field.negative ? -metres : metres);
    }
    return storedByText(field);
}

} // namespace tarvel
