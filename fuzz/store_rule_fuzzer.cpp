// Any cell text through the store rule: the value written is the leading number times 19685 to
// the nearest file unit whenever that fits in 32 bits, and is refused exactly when it does not;
// blanks, tabs and line feeds anywhere, or a character that cannot continue the number at the
// end, change nothing.

#include "core/store_rule.h"
#include "fuzz_check.h"

#include <cmath>
#include <limits>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double number = tarvel::leadingNumber(text);
    const auto stored = tarvel::storedFileUnits(text);

    const double product = std::nearbyint(number * 19685);
    const bool fits = product >= std::numeric_limits<std::int32_t>::min() &&
                      product <= std::numeric_limits<std::int32_t>::max();
    FUZZ_CHECK(stored.has_value() == fits);
    if (stored)
        FUZZ_CHECK(*stored == product);

    std::string spaced;
    for (const char c : text)
        spaced += std::string(" \t\n") + c;
    const double spacedNumber = tarvel::leadingNumber(spaced);
    FUZZ_CHECK(spacedNumber == number || (std::isnan(spacedNumber) && std::isnan(number)));
    FUZZ_CHECK(tarvel::leadingNumber(text + "x") == number || std::isnan(number));
    return 0;
}
