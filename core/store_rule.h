#pragma once

// The store rule: how the text of a value cell becomes a QV value in file units.

#include <cstdint>
#include <optional>
#include <string_view>

namespace tarvel {

// The number the text begins with. Blanks, tabs and line feeds are skipped wherever they stand;
// then come an optional sign, digits with an optional ".", and an optional exponent (E or e and
// a signed whole number), or instead &H or &O and a hexadecimal or octal whole number. Reading
// stops at the first character that cannot continue the number; a text that begins with no
// number gives 0.
double leadingNumber(std::string_view text);

// `metres` times 19685, to the nearest file unit with halves to even; nothing when that lies
// outside the signed 32-bit range.
std::optional<std::int32_t> fileUnitsOfMetres(double metres);

// The leading number times 19685, to the nearest file unit with halves to even; nothing when
// that lies outside the signed 32-bit range.
std::optional<std::int32_t> storedFileUnits(std::string_view cellText);

} // namespace tarvel
