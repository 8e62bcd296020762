// Any cell text through the export form: a number's form reads back within 0.05 of it, has at
// most one decimal and no leading zero, and never reads "-0"; anything else is refused.

#include "core/export_form.h"
#include "fuzz_check.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace {

// The text as a double, read without the locale; false when it is not wholly a number. A
// number too large for a double reads as infinite.
bool readNumber(std::string_view text, double& value)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-')
        text.remove_prefix(1);
    if (text.empty() || text.find_first_of("eEinINxXpP") != std::string_view::npos)
        return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    return result.ec != std::errc::invalid_argument && result.ptr == text.data() + text.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto form = tarvel::exportForm(text);
    double number = 0;
    const bool isNumber = readNumber(text, number);
    FUZZ_CHECK(form.has_value() == isNumber);
    if (!form)
        return 0;

    double written = 0;
    FUZZ_CHECK(readNumber(*form, written));
    // Digits beyond a double's precision blur the comparison of very large numbers.
    if (std::isfinite(number))
        FUZZ_CHECK(std::fabs(written - number) <= 0.05 + 1e-12 * std::fabs(number));
    FUZZ_CHECK(*form != "-0" && form->front() != '+' && form->front() != ' ');
    const auto point = form->find('.');
    FUZZ_CHECK(point == std::string::npos || point + 2 == form->size());
    const auto digits = form->front() == '-' ? form->substr(1) : *form;
    FUZZ_CHECK(digits == "0" || digits.front() != '0');
    return 0;
}
