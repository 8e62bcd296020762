#pragma once

// The CSV form of the export, for spreadsheets: the header line
// Record,Start,Forward1,Back1,Forward2,Back2, then one line per record, ended by CR LF: the
// record number, the start in whole metres as the grid shows it, and each value as the shortest
// decimal in metres that the store rule turns back into the same file unit.

#include <cstdint>
#include <span>
#include <string>

namespace tarvel {

// The longest a value's metres can be written: "-109093.01456".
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

// The whole file for a QV block's values, in file order.
std::string csvExportText(std::span<const std::int32_t> values, std::int32_t startStep);

} // namespace tarvel
