#include "typed_number.h"

#include "core/decimal_text.h"
#include "core/leading_number_parts.h"
#include "core/store_rule.h"
#include "core/text_excerpt.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace tarvel {
namespace {

bool beginsWithNumber(std::string_view kept)
{
    return wholeNumberBase(kept) || scanDecimal(kept).length > 0;
}

Failure noNumber(std::string_view text)
{
    return {"Not a Number", quotedCellText(text) + " does not begin with a number."};
}

Failure tooManyDigits(std::string_view text)
{
    return {"Factor Refused", quotedCellText(text) + " has more than " +
                                  std::to_string(factorDigits) + " significant digits."};
}

} // namespace

Outcome<std::int32_t> typedMetres(std::string_view text)
{
    if (!beginsWithNumber(withoutSkippedCharacters(text)))
        return noNumber(text);
    const auto fileUnits = storedFileUnits(text);
    if (!fileUnits)
        return Failure{"Value Out of Range",
                       quotedCellText(text) + " m is out of the range of a QV value."};
    return *fileUnits;
}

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
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size()));
    if (digits.empty())
        return ScaleFactor{0, 0};
    const auto last = digits.find_last_not_of('0');
    exponent += static_cast<std::int64_t>(digits.size() - last - 1);
    digits.erase(last + 1);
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
    if (!(records >= 1 && records <= std::numeric_limits<int>::max()) ||
        records != static_cast<int>(records) || static_cast<int>(records) % 2 == 0)
        return Failure{"Smooth", "Smooth takes an odd number of records, such as 3 or 5."};
    return static_cast<int>(records);
}

} // namespace tarvel
