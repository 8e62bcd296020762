/*
 * Reads a values file whole and judges its fields by schoolbook arithmetic. readValues cuts the
 * text into lines, settles the separator from the first line or the file's name, then walks the
 * lines in order and stops at the first refusal, keeping the records before it. keeps takes one
 * such field and reckons on digit strings of any length through times, minus and compare. These
 * rest on one form, digits without leading zeros and zero as the empty string, which normalised
 * restores after each step.
 */
#include "values_file_reference.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tarvel::reference {
namespace {

// In bytes, counted without the line end and the first line's byte order mark; a line of exactly
// 4096 still passes.
constexpr std::size_t longestLine = 4096;

// Empty parts are kept, so "1,,2" gives three and an empty text one. Quotes do not shield a
// separator.
std::vector<std::string> splitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

// A run of blanks separates once and blanks at either end give nothing, so no field is ever empty,
// unlike with splitAt.
std::vector<std::string> blankSeparated(std::string_view line)
{
    std::vector<std::string> fields;
    std::string field;
    for (const char c : line) {
        if (c == ' ' || c == '\t') {
            if (!field.empty())
                fields.push_back(field);
            field.clear();
        } else {
            field += c;
        }
    }
    if (!field.empty())
        fields.push_back(field);
    return fields;
}

std::string trimmed(std::string field)
{
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t'))
        field.erase(0, 1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t'))
        field.pop_back();
    // One pair of quotes comes off, after the outer blanks; blanks inside it stay and make
    // isNumber refuse the field. The size test keeps a lone quote from counting as both.
    if (field.size() >= 2 && field.front() == '"' && field.back() == '"')
        field = field.substr(1, field.size() - 2);
    return field;
}

std::string lowered(std::string text)
{
    // tolower is undefined for a negative char, hence the cast.
    for (auto& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool isHeader(std::string_view line, char separator)
{
    const auto fields = splitAt(line, separator);
    const char* names[] = {"record", "start", "forward1", "back1", "forward2", "back2"};
    if (fields.size() != 6)
        return false;
    for (std::size_t i = 0; i < 6; ++i)
        if (lowered(trimmed(fields[i])) != names[i])
            return false;
    return true;
}

// "5." and ".5" pass, "-" and "." do not. With `decimalComma` either mark may stand, but only one
// in all: "1,234.5" fails.
bool isNumber(const std::string& field, bool decimalComma)
{
    std::size_t i = 0;
    if (i < field.size() && (field[i] == '+' || field[i] == '-'))
        ++i;
    int digits = 0;
    int points = 0;
    for (; i < field.size(); ++i) {
        if (std::isdigit(static_cast<unsigned char>(field[i])))
            ++digits;
        else if ((field[i] == '.' || (decimalComma && field[i] == ',')) && points == 0)
            ++points;
        else
            return false;
    }
    return digits > 0;
}

bool isTrackHeader(std::string_view text)
{
    // B8 0B 00 00 is 3000 as a little-endian 32-bit number. The size is tested first, so the
    // indexing stays inside the text.
    return text.size() >= 12 && text.substr(0, 4) == "KART" && text[4] == '\xB8' &&
           text[5] == '\x0B' && text[6] == 0 && text[7] == 0;
}

// Decimal digit strings, most significant first, without leading zeros ("" is zero).
std::string normalised(std::string digits)
{
    const auto first = digits.find_first_not_of('0');
    return first == std::string::npos ? "" : digits.substr(first);
}

// Works from the last digit up: "12" times 19685 writes 0 and carries 3937, then 23622 writes 2
// and carries 2362, giving "236220".
std::string times(const std::string& digits, int factor)
{
    std::string product;
    long carry = 0;
    for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
        const long value = (*d - '0') * long{factor} + carry;
        product += static_cast<char>('0' + value % 10);
        carry = value / 10;
    }
    for (; carry > 0; carry /= 10)
        product += static_cast<char>('0' + carry % 10);
    std::reverse(product.begin(), product.end());
    return normalised(product);
}

int compare(const std::string& a, const std::string& b)
{
    // Without leading zeros the longer number is the larger; at equal length, text order is number
    // order.
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// a - b for a >= b.
std::string minus(const std::string& a, const std::string& b)
{
    std::string difference;
    int borrow = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        int digit = a[a.size() - 1 - i] - '0' - borrow;
        if (i < b.size())
            digit -= b[b.size() - 1 - i] - '0';
        borrow = digit < 0;
        // `digit` lies between -10 and 9, so adding ten before the remainder keeps it a decimal
        // digit.
        difference += static_cast<char>('0' + (digit + 10) % 10);
    }
    std::reverse(difference.begin(), difference.end());
    return normalised(difference);
}

// "199" becomes "200", "99" grows to "100", and the empty zero becomes "1".
std::string plusOne(const std::string& digits)
{
    std::string sum = digits.empty() ? "0" : digits;
    auto digit = sum.rbegin();
    for (; digit != sum.rend() && *digit == '9'; ++digit)
        *digit = '0';
    if (digit == sum.rend())
        sum.insert(sum.begin(), '1');
    else
        ++*digit;
    return sum;
}

// The number `text` to `decimals` places, halves away from zero, as the digits of its
// magnitude times 10^decimals.
std::string roundedHalfUp(std::string_view text, std::size_t decimals)
{
    const auto point = text.find('.');
    const std::string whole(text.substr(0, point));
    std::string fraction(point == std::string_view::npos ? "" : text.substr(point + 1));
    if (fraction.size() <= decimals)
        return normalised(whole + fraction + std::string(decimals - fraction.size(), '0'));
    const auto kept = normalised(whole + fraction.substr(0, decimals));
    // The first dropped digit alone decides: "2.345" to two places keeps "234" and becomes "235".
    return fraction[decimals] >= '5' ? plusOne(kept) : kept;
}

} // namespace

ValuesRead readValues(std::string_view text, bool csvName)
{
    ValuesRead read;
    if (text.substr(0, 4) == "4OD3" || isTrackHeader(text)) {
        read.refused = true;
        return read;
    }
    std::vector<std::string> lines;
    // Noted now, because the loop below consumes `text`.
    const bool endsWithLineEnd = text.ends_with('\n');
    while (!text.empty()) {
        const auto end = text.find('\n');
        std::string line(text.substr(0, end));
        // Only a CR before an LF is dropped; one in an unended last line stays for the check
        // further down.
        if (end != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    if (!lines.empty() && lines[0].starts_with("\xEF\xBB\xBF"))
        lines[0].erase(0, 3);

    char separator = 0;
    std::size_t first = 0;
    if (!lines.empty() && lines[0].size() <= longestLine) {
        if (isHeader(lines[0], ','))
            separator = ',', first = 1;
        if (isHeader(lines[0], ';'))
            separator = ';', first = 1;
    }
    // Without a header, one semicolon in the first line chooses ';', which also admits decimal
    // commas. If `separator` stays 0, fields are split at blanks.
    if (!separator && csvName)
        separator = !lines.empty() && lines[0].find(';') != std::string::npos ? ';' : ',';

    const auto refuse = [&](std::size_t line) {
        read.refused = true;
        read.refusedLine = line + 1;
        return read;
    };
    // Lines end with LF: a CR left in a line too long, or in a last line without its LF, is a
    // line end of a file whose lines end with CR alone.
    std::size_t firstBlank = 0; // from 1; a blank line is refused only when a record follows
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size() && !endsWithLineEnd;
        if (lines[i].size() > longestLine || (last && lines[i].find('\r') != std::string::npos)) {
            // A CR beyond the first 4097 bytes does not count; such a line is refused by its
            // number.
            if (lines[i].substr(0, longestLine + 1).find('\r') != std::string::npos) {
                read.refused = true;
                read.crOnly = true;
                return read;
            }
            return refuse(i);
        }
        if (lines[i].find_first_not_of(" \t") == std::string::npos) {
            if (firstBlank == 0)
                firstBlank = i + 1;
            continue;
        }
        // Names the first blank line, not this one; blank lines at the end of the file pass.
        if (firstBlank != 0)
            return refuse(firstBlank - 1);
        if (i < first)
            continue;
        std::array<std::string, 4> record;
        if (separator) {
            auto fields = splitAt(lines[i], separator);
            if (fields.size() != 6)
                return refuse(i);
            for (auto& field : fields)
                field = trimmed(field);
            // Counts records, not lines, so a header does not shift it. Leading zeros pass: "007"
            // is the seventh.
            const auto number = std::to_string(read.records.size() + 1);
            if (fields[0].empty() ||
                fields[0].find_first_not_of("0123456789") != std::string::npos ||
                normalised(fields[0]) != number)
                return refuse(i);
            // The second field, the start, is left out unchecked.
            std::copy(fields.begin() + 2, fields.end(), record.begin());
        } else {
            const auto fields = blankSeparated(lines[i]);
            if (fields.size() != 4)
                return refuse(i);
            std::copy(fields.begin(), fields.end(), record.begin());
        }
        for (const auto& field : record)
            if (!isNumber(field, separator == ';'))
                return refuse(i);
        read.records.push_back(record);
    }
    return read;
}

bool keeps(std::string_view field, std::int32_t fileUnits, bool csv, std::string_view exported)
{
    const bool negative = !field.empty() && field[0] == '-';
    if (!field.empty() && (field[0] == '-' || field[0] == '+'))
        field.remove_prefix(1);
    const auto point = field.find_first_of(".,");
    const std::string whole(field.substr(0, point));
    const std::string fraction(point == std::string_view::npos ? "" : field.substr(point + 1));
    // Widened so that the magnitude of the lowest 32-bit value can be held.
    const long long value = fileUnits;
    // |number * 19685 - |value| * 10^d| < 19685 / 2, with the sign of a number not zero the
    // value's.
    const auto number = normalised(whole + fraction);
    const auto scaled =
        normalised(std::to_string(std::llabs(value)) + std::string(fraction.size(), '0'));
    const auto product = times(number, 19685);
    const auto distance =
        compare(product, scaled) >= 0 ? minus(product, scaled) : minus(scaled, product);
    // "0.5" against 10826: 98425 and 108260 differ by 9835, doubled 19670, so it is near; against
    // 10827 the double is 19690 and it is not. A double is even and 19685 odd, so no tie arises.
    const bool near = compare(times(distance, 2), "19685") < 0;
    // A field of zero fits either sign, so "-0.0" can keep a small positive value.
    if (near && (number.empty() || negative == (value < 0)))
        return true;

    std::string text(exported);
    if (!csv) {
        // The floor of value / 19685.
        long long floor = value / 19685;
        // Division truncates towards zero: -19686 gives -1, lowered here to -2.
        if (value % 19685 != 0 && value < 0)
            --floor;
        text = std::to_string(floor);
    }
    const bool exportedNegative = text.starts_with('-');
    // The sign is taken off first, so rounding the magnitude half up moves halves away from zero.
    const auto target =
        roundedHalfUp(std::string_view(text).substr(exportedNegative ? 1 : 0), fraction.size());
    return number == normalised(target) && (number.empty() || negative == exportedNegative);
}

} // namespace tarvel::reference
