#pragma once

// Number text: the sign as one blank (zero and above) or "-", then the magnitude in decimal
// digits with "." as the point, no grouping, no leading "0" before the point, no trailing zeros.
// 250 gives " 250", -0.5 gives "-.5".

#include <cstdint>
#include <string>
#include <string_view>

namespace tarvel {

std::string numberText(std::int64_t number);

// A fraction keeps at most 15 significant digits.
std::string numberText(double number);

// The layout shared by every number text: `digits` (no sign, at least one digit) times ten to
// the power `exponent`. Leading and trailing zeros of `digits` are dropped.
std::string numberText(bool negative, std::string_view digits, int exponent);

} // namespace tarvel
