#pragma once

// The decimal number at the start of a text, kept as its own digits: an optional sign, whole
// digits, then after an optional "." fraction digits. No locale is consulted: "." is the point.

#include <cstddef>
#include <string_view>

namespace tarvel {

struct DecimalText
{
    bool negative = false;
    std::string_view whole;    // the digits before the point
    std::string_view fraction; // the digits after it
    // The characters that make up the number; 0 when the text does not start with one.
    std::size_t length = 0;
};

DecimalText scanDecimal(std::string_view text);

} // namespace tarvel
