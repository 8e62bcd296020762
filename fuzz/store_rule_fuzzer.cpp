// Any cell text through the store rule: the value written is the one the rule reckoned exactly
// gives, and it is refused exactly when that lies outside 32 bits; a text that is a values file's
// field gives the same by the field's own reading. Blanks, tabs and line feeds
// anywhere, or a character that cannot continue the number at the end, change nothing.

#include "core/store_rule.h"
#include "fuzz_check.h"
#include "store_rule_reference.h"
#include "values_files/field_number.h"

#include <algorithm>
#include <cmath>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto stored = tarvel::storedFileUnits(text);
    const auto allowed = tarvel::reference::storedFileUnits(text);
    FUZZ_CHECK(std::ranges::find(allowed, stored) != allowed.end());

    // A values file's field takes the store rule from its one reading of the digits: the same
    // result, with a decimal point or comma.
    if (const auto number = tarvel::readFieldNumber(text, false)) {
        FUZZ_CHECK(tarvel::storedValue(*number) == stored);
        std::string comma = text;
        std::replace(comma.begin(), comma.end(), '.', ',');
        FUZZ_CHECK(tarvel::storedValue(tarvel::readFieldNumber(comma, true).value()) == stored);
    }

    const double number = tarvel::leadingNumber(text);
    std::string spaced;
    for (const char c : text)
        spaced += std::string(" \t\n") + c;
    const double spacedNumber = tarvel::leadingNumber(spaced);
    FUZZ_CHECK(spacedNumber == number || (std::isnan(spacedNumber) && std::isnan(number)));
    FUZZ_CHECK(tarvel::leadingNumber(text + "x") == number || std::isnan(number));
    return 0;
}
