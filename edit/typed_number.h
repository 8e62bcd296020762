#pragma once

// The numbers typed into dialogs (Add, Scale, Set, Smooth, and any dialog that asks for a
// number). A dialog takes a decimal number and nothing else: an optional sign, digits with one
// decimal point, or one decimal comma when the text holds no point, and an optional exponent,
// with blanks before and after. Any other text is refused with a message that quotes it, where
// a cell's text would be read as the number it begins with: "2 m" is no 2, and "1,5,0" no 1.5.

#include "core/outcome.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

// What a dialog says of the separators it takes, after what it asks for.
inline constexpr char typedNumberSeparators[] = "A decimal point or a decimal comma: 1.5 or 1,5.";

// The number as the store rule reads it exactly: without the blanks around it, its decimal
// comma a point.
Outcome<std::string> typedDecimal(std::string_view text);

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
