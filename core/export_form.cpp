#include "export_form.h"

#include "decimal_text.h"
#include "number_text.h"

namespace tarvel {
namespace {

std::string_view withoutBlanksAround(std::string_view text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// Adds one to the whole number that `digits` spell.
void increment(std::string& digits)
{
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::optional<std::string> exportForm(std::string_view cellText)
{
    const auto text = withoutBlanksAround(cellText);
    const auto number = scanDecimal(text);
    if (number.length == 0 || number.length != text.size())
        return std::nullopt;

    // The number in tenths: the whole digits and the first fraction digit; the second fraction
    // digit decides the rounding of the magnitude, which sends halves away from zero.
    std::string tenths(number.whole);
    tenths += number.fraction.empty() ? '0' : number.fraction[0];
    if (number.fraction.size() > 1 && number.fraction[1] >= '5')
        increment(tenths);

    auto form = numberText(number.negative, tenths, -1);
    if (form.front() == ' ')
        form.erase(0, 1);
    return form;
}

} // namespace tarvel
