#include "store_rule_reference.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace tarvel::reference {
namespace {

// A number as decimal digits (most significant first) times ten to `exponent`.
struct Decimal
{
    bool negative = false;
    std::string digits;
    std::int64_t exponent = 0;
};

// Far beyond every exponent that could bring a number of a few thousand digits near 1.
constexpr std::int64_t exponentCap = 10'000'000;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The digits of a hexadecimal or octal whole number; nothing for a character that is none.
std::optional<int> radixDigit(char c, int radix)
{
    int value = 16;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < radix ? std::optional(value) : std::nullopt;
}

class Reader
{
public:
    explicit Reader(std::string text) : m_text(std::move(text)) {}

    bool at(char wanted) const { return m_at < m_text.size() && m_text[m_at] == wanted; }
    bool atDigit() const { return m_at < m_text.size() && isDigit(m_text[m_at]); }
    char take() { return m_text[m_at++]; }
    bool takeIf(char wanted)
    {
        if (!at(wanted))
            return false;
        ++m_at;
        return true;
    }
    std::string rest() const { return m_text.substr(m_at); }

private:
    std::string m_text;
    std::size_t m_at = 0;
};

// Sign, whole digits, "." and fraction digits, then E or e, a sign and the exponent's digits.
// Without a digit before the exponent there is no number: zero.
Decimal readDecimal(Reader& reader)
{
    Decimal number;
    if (reader.takeIf('-'))
        number.negative = true;
    else
        reader.takeIf('+');
    while (reader.atDigit())
        number.digits += reader.take();
    std::int64_t fractionDigits = 0;
    if (reader.takeIf('.')) {
        while (reader.atDigit()) {
            number.digits += reader.take();
            ++fractionDigits;
        }
    }
    if (number.digits.empty())
        return {};
    std::int64_t exponent = 0;
    if (reader.takeIf('E') || reader.takeIf('e')) {
        bool negativeExponent = false;
        if (reader.takeIf('-'))
            negativeExponent = true;
        else
            reader.takeIf('+');
        while (reader.atDigit())
            exponent = std::min(exponent * 10 + (reader.take() - '0'), exponentCap);
        if (negativeExponent)
            exponent = -exponent;
    }
    number.exponent = exponent - fractionDigits;
    return number;
}

std::string timesSmall(const std::string& digits, int factor)
{
    std::string product;
    std::int64_t carry = 0;
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        carry += std::int64_t{*digit - '0'} * factor;
        product += static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry > 0; carry /= 10)
        product += static_cast<char>('0' + carry % 10);
    std::reverse(product.begin(), product.end());
    return product;
}

std::optional<std::int32_t> inRange(std::int64_t units)
{
    if (units < std::numeric_limits<std::int32_t>::min() ||
        units > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(units);
}

std::vector<std::optional<std::int32_t>> roundedProduct(const Decimal& number)
{
    // The exact product: its digits times ten to the number's exponent.
    std::string product = timesSmall(number.digits, 19685);
    product.erase(0, std::min(product.find_first_not_of('0'), product.size()));
    if (product.empty())
        return {0};
    // The count of digits before the point; beyond 12 the product passes 2^31 by far, below 0
    // it lies under 0.1 and rounds to 0.
    const std::int64_t wholeDigits = static_cast<std::int64_t>(product.size()) + number.exponent;
    if (wholeDigits > 12)
        return {std::nullopt};
    if (wholeDigits < 0)
        return {0};
    const auto split = std::min(product.size(), static_cast<std::size_t>(wholeDigits));
    std::string whole = product.substr(0, split);
    whole.append(static_cast<std::size_t>(wholeDigits) - split, '0');
    const std::string fraction = product.substr(split);

    const std::int64_t below = whole.empty() ? 0 : std::stoll(whole);
    const bool halfOrMore = !fraction.empty() && fraction[0] >= '5';
    const bool exactHalf =
        halfOrMore && fraction[0] == '5' && fraction.find_first_not_of('0', 1) == std::string::npos;
    const bool up = exactHalf ? below % 2 != 0 : halfOrMore;
    const std::int64_t sign = number.negative ? -1 : 1;
    std::vector<std::optional<std::int32_t>> results{inRange(sign * (below + (up ? 1 : 0)))};

    // How far the fraction lies from a half; a long double holds far more than that reach needs.
    long double fractionValue = 0;
    long double place = 0.1L;
    for (std::size_t i = 0; i < std::min<std::size_t>(fraction.size(), 40); ++i, place /= 10)
        fractionValue += (fraction[i] - '0') * place;
    const long double reach = (static_cast<long double>(below) + 1) * std::ldexp(1.0L, -50);
    if (!exactHalf && !fraction.empty() && std::fabs(fractionValue - 0.5L) <= reach)
        results.push_back(inRange(sign * (below + (up ? 0 : 1))));
    return results;
}

std::optional<std::int32_t> radixNumber(const std::string& digits, int radix)
{
    // Any number past 2^40 is refused anyway; the cap keeps the sum from overflowing.
    std::int64_t value = 0;
    for (const char c : digits) {
        const auto digit = radixDigit(c, radix);
        if (!digit)
            break;
        value = std::min(value * radix + *digit, std::int64_t{1} << 40);
    }
    return inRange(value * 19685);
}

} // namespace

std::vector<std::optional<std::int32_t>> storedFileUnits(std::string_view cellText)
{
    std::string kept;
    for (const char c : cellText)
        if (c != ' ' && c != '\t' && c != '\n')
            kept += c;
    Reader reader(kept);
    if (reader.takeIf('&')) {
        if (reader.takeIf('H') || reader.takeIf('h'))
            return {radixNumber(reader.rest(), 16)};
        if (reader.takeIf('O') || reader.takeIf('o'))
            return {radixNumber(reader.rest(), 8)};
        return {0};
    }
    return roundedProduct(readDecimal(reader));
}

} // namespace tarvel::reference
