#pragma once

// The pieces of the number a cell's text begins with, as the store rule reads it: shared by the
// store rule and by anything else that reads a typed number by the same rule (the shaping
// dialogs), so that both read every text alike.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tarvel {

// The text without its blanks, tabs and line feeds, which the rule skips wherever they stand.
std::string withoutSkippedCharacters(std::string_view text);

// The value of a hexadecimal digit in either case; a number no base reaches for any other
// character.
int digitValue(char c);

// 16 or 8 when the text (without skipped characters) begins with &H or &O, in either case.
std::optional<int> wholeNumberBase(std::string_view text);

// The exponent at the start of `text`, "E-3" or "e12", after a decimal number; 0 when none
// stands there. Its magnitude stops at a billion, far beyond any order a value can have.
std::int64_t exponentAt(std::string_view text);

} // namespace tarvel
