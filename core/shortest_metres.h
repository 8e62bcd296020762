#pragma once

// A value's metres exactly, as the CSV export writes them and the grid shows them when asked for
// exact values: the shortest decimal that the store rule reads back as the same file units.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tarvel {

// Room for the longest a value's metres can be written: "-109092.38745".
inline constexpr std::size_t longestMetresText = 14;

// A decimal number of metres as `scaled` / 10^`decimals`.
struct ShortestDecimal
{
    std::int64_t scaled = 0;
    int decimals = 0;
};

// The shortest decimal of at most five places that the store rule reads back as `fileUnits`.
ShortestDecimal shortestDecimal(std::int32_t fileUnits);

// Writes the metres of `fileUnits` at `at` and returns the end: its shortest decimal, with "."
// as its point and a "0" before it. At most five decimals are needed, since a unit is a little
// more than 1/20 000 of a metre.
char* shortestMetres(char* at, std::int32_t fileUnits);
std::string shortestMetres(std::int32_t fileUnits);

} // namespace tarvel
