#pragma once

// The numbers typed into the shaping dialogs. Each is read by the rule a cell's text is read by:
// blanks anywhere skipped, an optional sign, digits with an optional ".", an optional exponent,
// or &H and &O whole numbers. A text that begins with no number is refused, where a cell would
// take it for 0: a dialog asks for a number, and the user sees why it was not taken.

#include "core/outcome.h"

#include <cstdint>
#include <string_view>

namespace tarvel {

// A factor exactly as typed: digits x 10^exponent.
struct ScaleFactor
{
    std::int64_t digits = 1;
    std::int64_t exponent = 0;

    bool operator==(const ScaleFactor&) const = default;
};

// The most significant digits a factor may have: with them, a value times a factor is reckoned
// exactly in 128 bits.
inline constexpr int factorDigits = 18;

// Metres for Add and Set, in file units by the store rule.
Outcome<std::int32_t> typedMetres(std::string_view text);
// The factor for Scale, exactly as typed, not through a double.
Outcome<ScaleFactor> typedFactor(std::string_view text);
// The window of Smooth: an odd whole number of records, so that it is centred on a record.
Outcome<int> typedRecordWindow(std::string_view text);

} // namespace tarvel
