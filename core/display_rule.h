#pragma once

// What the grid shows of a loaded QV block: values floored to whole metres, and start distances
// spread evenly over the track length.

#include "file_units.h"

#include <cstdint>

namespace tarvel {

// floor(value / 19685): the metres shown for a value in file units. The floor of the exact
// quotient, which for every 32-bit value is also the floor of the quotient taken in double
// precision. Inline: a load and an export take it for every value.
inline std::int32_t metresShown(std::int32_t fileUnits)
{
    const std::int32_t quotient = fileUnits / fileUnitsPerMetre;
    return fileUnits % fileUnitsPerMetre < 0 ? quotient - 1 : quotient;
}

// The metres from one record's start to the next: the track length over the number of
// records, to the nearest metre, halves to even; 0 for a block without records.
std::int32_t startStep(std::int32_t trackLength, std::int32_t valueCount);

} // namespace tarvel
