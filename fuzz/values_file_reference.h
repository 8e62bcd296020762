#pragma once

// A values file read plainly, for the fuzz target to hold the streamed reader against: the
// whole text split into lines and fields with string operations, and the import's rule
// reckoned on decimal digit strings, without any 64-bit shortcut.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel::reference {

struct ValuesRead
{
    // Each record's four number fields, Forward1, Back1, Forward2, Back2, as the file spells them.
    std::vector<std::array<std::string, 4>> records;
    bool refused = false;
    // The line the refusal names; 0 for a file refused as a whole (a model or track header file,
    // or one whose lines end with CR alone).
    std::size_t refusedLine = 0;
    bool crOnly = false;
};

// `csvName`: the file's name ends in ".csv".
ValuesRead readValues(std::string_view text, bool csvName);

// Whether the number field keeps the value in file units: a number with d decimals within half
// a unit of the d-th decimal of the value's metres, or the export's text for the value (the
// floor in whole metres in a .qv file, `exported` in CSV) as a number or rounded to d decimals,
// halves away from zero.
bool keeps(std::string_view field, std::int32_t fileUnits, bool csv, std::string_view exported);

} // namespace tarvel::reference
